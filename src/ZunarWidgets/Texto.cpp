/*
 * Draws the widgets' texts, with their label, dot and rule. Texto splits its text with lineasA(),
 * and heightForWidth() counts those lines to tell the layout how high it must be. resizeEvent()
 * may shrink the font first, which changes both results, so measuring and painting read font()
 * afresh.
 */
#include "ZunarWidgets/Texto.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QResizeEvent>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

#include "ZunarWidgets/W.h"

namespace zunar {

Texto::Texto(const QString& texto, const QFont& fuente, const QColor& color, int lineas, QWidget* padre)
    : QWidget(padre), texto_(texto), color_(color), lineas_(lineas) {
    setFont(fuente);
    // Ignored lets a one-line text be squeezed below its full width, where it is cut with an
    // ellipsis, instead of forcing its row wider.
    setSizePolicy(lineas == 1 ? QSizePolicy::Ignored : QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Remembers the current font as the full size, so it must be called after the final font is set.
void Texto::encogerHasta(double puntos) {
    minimo_ = puntos;
    original_ = font();
}

void Texto::resizeEvent(QResizeEvent* evento) {
    if (minimo_ > 0 && width() > 0) {
        QFont f = original_;
        // Measured with the original font, not the shrunken one, so the text grows back when room
        // returns. A 19 point text 200 wide in 150 gets 19 * 150 / 200 * 0.98, about 13.97 points;
        // the 0.98 leaves a little slack.
        const double ancho = QFontMetricsF(original_).horizontalAdvance(texto_);
        if (ancho > width()) f.setPointSizeF(std::max(minimo_, original_.pointSizeF() * width() / ancho * 0.98));
        if (f != font()) setFont(f);
    }
    // A new width can change the number of lines, so the layout is asked again, but not when the
    // height already fits.
    if (lineas_ != 1 && evento->oldSize().width() != width() && heightForWidth(width()) != height()) updateGeometry();
}

QStringList Texto::lineasA(int ancho) const {
    const QFontMetricsF m(font());
    if (lineas_ == 1) return {m.elidedText(texto_, Qt::ElideRight, ancho)};
    QTextLayout capa(texto_, font());
    QTextOption opcion;
    opcion.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    capa.setTextOption(opcion);
    QStringList hechas;
    capa.beginLayout();
    for (;;) {
        QTextLine linea = capa.createLine();
        if (!linea.isValid()) break;
        linea.setLineWidth(ancho);
        // With a limit of 2 this holds once one line is done. A limit of 0 never enters, and the
        // text wraps to its end.
        if (lineas_ > 0 && hechas.size() == lineas_ - 1) {
            // The last line allowed holds the rest, cut at its end.
            hechas << m.elidedText(texto_.mid(linea.textStart()), Qt::ElideRight, ancho);
            break;
        }
        hechas << texto_.mid(linea.textStart(), linea.textLength()).trimmed();
    }
    capa.endLayout();
    return hechas;
}

QSize Texto::sizeHint() const {
    // Uses the original font so that a shrunken text still asks for its full width.
    const QFontMetricsF m(minimo_ > 0 ? original_ : font());
    const int ancho = static_cast<int>(std::ceil(m.horizontalAdvance(texto_)));
    return {ancho, minimumSizeHint().height()};
}

QSize Texto::minimumSizeHint() const {
    // Before it is laid out, a text of several lines counts the lines of its whole width.
    const int ancho = lineas_ == 1 || width() <= 1 ? static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(texto_)))
                                                   : width();
    return {0, heightForWidth(std::max(ancho, 1))};
}

int Texto::heightForWidth(int ancho) const {
    const QFontMetricsF m(font());
    const auto n = std::max<qsizetype>(1, lineasA(ancho).size());
    // The last line adds its height and not a line spacing: two lines with spacing 16 and height
    // 15 need 31.
    return static_cast<int>(std::ceil(m.lineSpacing() * static_cast<double>(n - 1) + m.height()));
}

void Texto::paintEvent(QPaintEvent* /*evento*/) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(color_);
    p.setFont(font());
    const QFontMetricsF m(font());
    double y = m.ascent();
    for (const QString& linea : lineasMostradas()) {
        const double x = derecha_ ? width() - m.horizontalAdvance(linea) : 0.0;
        p.drawText(QPointF(x, y), linea);
        y += m.lineSpacing();
    }
}

Rotulo::Rotulo(const QString& texto, QWidget* padre)
    : Texto(texto.toUpper(), W::fuente(9, QFont::DemiBold), W::texto3(), 1, padre) {
    QFont f = font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.9);
    setFont(f);
    // Undoes the Ignored policy of a one-line Texto, so the label asks for its natural width.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setObjectName(QStringLiteral("rotulo"));
}

Punto::Punto(double diametro, const QColor& color, QWidget* padre) : QWidget(padre), diametro_(diametro), color_(color) {
    // Rounded up so that a fractional diameter is not clipped.
    const int lado = static_cast<int>(std::ceil(diametro));
    setFixedSize(lado, lado);
}

void Punto::paintEvent(QPaintEvent* /*evento*/) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color_);
    p.drawEllipse(QRectF(0, 0, diametro_, diametro_));
}

Filete::Filete(QWidget* padre) : QWidget(padre) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Filete::paintEvent(QPaintEvent* /*evento*/) {
    QPainter p(this);
    p.fillRect(rect(), W::filete());
}

}  // namespace zunar
