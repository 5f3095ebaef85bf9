/*
 * Draws a signed two-decimal value in large digits, with a −1 to +1 bar and needle below it and a
 * caption at each end. fijar stores the value and asks for a repaint; paintEvent then derives the
 * number, the colour and the needle's place from it through static helpers that keep no state.
 * frase takes no part in the painting: it gives callers a sentence about the same value.
 */
#include "Pantallas/Herramientas/Correlometro.h"

#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Modificador.h"
#include "SistemaDeDiseno/Texto.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zunar {

namespace {

QFont fuenteDelCorrelometro() { return conInterletra(Fichas::Tipo::cifras(46, Fichas::Tipo::Peso::medio), 0); }

constexpr double kEspacioDelCorrelometro = 14;

}  // namespace

Correlometro::Correlometro(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("correlometro"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Correlometro::fijar(float valor) {
    if (valor == valor_) return;
    valor_ = valor;
    update();
}

QString Correlometro::texto(float valor) { return QString::asprintf("%+.2f", static_cast<double>(valor)); }

Ficha Correlometro::tono(float valor) {
    if (valor < 0) return Ficha::ambar;
    if (valor < 0.3f) return Ficha::texto;
    return Ficha::acento;
}

double Correlometro::aguja(float valor, double ancho) {
    if (valor <= -1) return 0;
    // Maps −1 … +1 onto 0 … ancho, and values beyond either end stay at that end: with ancho 236,
    // 0 gives 118, 0.5 gives 177 and 1.2 gives 236.
    return ancho * (std::min(static_cast<double>(valor), 1.0) + 1) / 2;
}

QString Correlometro::frase(float valor) {
    // The tests run in order, each relying on the earlier ones having failed. The limit here is
    // −0.1, not the 0 of tono, so −0.05 is drawn amber yet reads as very wide.
    if (valor < -0.1f)
        return QCoreApplication::translate("Correlometro", "En oposición de fase: sumado a mono, esto pierde contenido.");
    if (valor < 0.3f)
        return QCoreApplication::translate("Correlometro", "Muy ancho. Revísalo en mono antes de darlo por bueno.");
    if (valor > 0.97f)
        return QCoreApplication::translate("Correlometro", "Prácticamente mono: los dos canales llevan lo mismo.");
    return QCoreApplication::translate("Correlometro", "Estéreo normal. Nada se pierde al sumarlo a mono.");
}

QSize Correlometro::sizeHint() const {
    // The same sum as alto in paintEvent, where 16 is the needle's height: change both together or
    // the drawing no longer fits.
    const double alto = QFontMetricsF(fuenteDelCorrelometro()).height() + kEspacioDelCorrelometro + 16 +
                        kEspacioDelCorrelometro + QFontMetricsF(Fichas::Tipo::texto(9.5)).height();
    return {static_cast<int>(kAnchoDeBarra), static_cast<int>(std::ceil(alto))};
}

void Correlometro::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Color color = colorDe(tono(valor_));
    const QFont numero = fuenteDelCorrelometro();
    const QFontMetricsF mn(numero);
    const QFont pie = Fichas::Tipo::texto(9.5);
    const QFontMetricsF mp(pie);
    const double alto = mn.height() + kEspacioDelCorrelometro + 16 + kEspacioDelCorrelometro + mp.height();
    double y = (height() - alto) / 2;
    const QString t = texto(valor_);
    p.setFont(numero);
    p.setPen(color.en(this));
    p.drawText(QPointF((width() - mn.horizontalAdvance(t)) / 2, y + mn.ascent()), t);
    y += mn.height() + kEspacioDelCorrelometro;

    // The bar: the track, the centre mark, the needle.
    const double w = kAnchoDeBarra;
    const double x0 = (width() - w) / 2;
    p.setPen(Qt::NoPen);
    p.fillPath(rectanguloRedondeado(QRectF(x0, y + 5, w, 6), 3), Fichas::control.en(this));
    p.fillRect(QRectF(x0 + w / 2 - 0.5, y + 2, 1, 12), Fichas::rejilla.en(this));
    // The needle is 4 wide and shifted by 2 so that its middle marks the value; at −1 and +1 half
    // of it lies past the track.
    p.fillPath(rectanguloRedondeado(QRectF(x0 + aguja(valor_, w) - 2, y, 4, 16), 2), color.en(this));
    y += 16 + kEspacioDelCorrelometro;

    const QRectF fila(x0, y, w, mp.height());
    LineaDeTexto{tr("−1 fuera de fase"), pie, Fichas::texto3}.pintar(p, fila, Qt::AlignLeft | Qt::AlignVCenter, this);
    LineaDeTexto{tr("+1 mono"), pie, Fichas::texto3}.pintar(p, fila, Qt::AlignRight | Qt::AlignVCenter, this);
}

}  // namespace zunar
