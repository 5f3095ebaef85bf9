#include "SistemaDeDiseno/Texto.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace zunar {

QFont conInterletra(QFont fuente, double puntos) {
    fuente.setLetterSpacing(QFont::AbsoluteSpacing, puntos);
    return fuente;
}

namespace {

// The line's ascent and height as Qt lays it out: a glyph the face lacks (Japanese, Korean, an
// arrow) comes from a fallback font, and the line takes that font's larger ascent and descent.
struct Renglon {
    double ascenso;
    double alto;
};

// Latin-1 alone is all in the faces; anything else may come from a fallback.
bool soloLatino(const QString& texto) {
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.unicode() < 0x100; });
}

Renglon renglon(const QFont& fuente, const QString& texto) {
    QTextLayout disposicion(texto, fuente);
    disposicion.beginLayout();
    QTextLine linea = disposicion.createLine();
    linea.setNumColumns(static_cast<int>(texto.size()));
    disposicion.endLayout();
    return {linea.ascent(), linea.height()};
}

// How far the text's ink rises above the font's ascent: the accents on capitals (Á, É, Ñ) do in
// some fonts, as do the ideographs of the CJK fallback, and a line box of the font's height cuts
// them off.
double sobresale(const QFontMetricsF& m, const QString& texto) {
    if (texto.isEmpty()) return 0;
    return std::max(0.0, -m.tightBoundingRect(texto).top() - m.ascent());
}

// Where Qt puts the baseline of a line of `r` in `marco` for that vertical alignment.
double lineaBase(const QRectF& marco, Qt::Alignment alineacion, const Renglon& r) {
    if (alineacion & Qt::AlignBottom) return marco.bottom() - r.alto + r.ascenso;
    if (alineacion & Qt::AlignVCenter) return marco.top() + (marco.height() - r.alto) / 2 + r.ascenso;
    return marco.top() + r.ascenso;
}

}  // namespace

double altoDeRenglon(const QFont& fuente, const QString& texto) { return renglon(fuente, texto).alto; }

QSize LineaDeTexto::tamano() const {
    const QFontMetricsF m(fuente);
    return {static_cast<int>(std::ceil(m.horizontalAdvance(texto))),
            static_cast<int>(std::ceil(m.height() + sobresale(m, texto)))};
}

void LineaDeTexto::pintar(QPainter& p, const QRectF& marco, Qt::Alignment alineacion, const QWidget* widget) const {
    pintar(p, disponer(marco, alineacion), widget);
}

LineaDeTexto::Disposicion LineaDeTexto::disponer(const QRectF& marco, Qt::Alignment alineacion) const {
    const QFontMetricsF m(fuente);
    const QString visible =
        m.horizontalAdvance(texto) <= marco.width() + 0.5 ? texto : m.elidedText(texto, Qt::ElideRight, marco.width());
    const double extra = sobresale(m, visible);
    QRectF linea = marco;
    Qt::Alignment vertical = alineacion & Qt::AlignVertical_Mask;
    if (extra > 0) {
        // The line laid out as if the font were `extra` taller at the top, so the accents stay inside.
        const double alto = m.height() + extra;
        double arriba = marco.center().y() - alto / 2;
        if (alineacion & Qt::AlignTop) arriba = marco.top();
        if (alineacion & Qt::AlignBottom) arriba = marco.bottom() - alto;
        linea = QRectF(marco.left(), arriba + extra, marco.width(), m.height());
        vertical = Qt::AlignTop;
    }
    // A line with fallback glyphs keeps the face's own baseline and is not cut to the box: laid out
    // by the fallback's taller metrics it sat lower than its box and lost its bottom.
    int banderas = static_cast<int>((alineacion & ~Qt::AlignVertical_Mask) | vertical | Qt::TextSingleLine);
    // The accents stand above the line's own box, in the room made for them: a clip to that box
    // would take them off again ("MÚSICA" drawn as "MUSICA").
    if (extra > 0) banderas |= Qt::TextDontClip;
    if (!soloLatino(visible)) {
        const Renglon propio = renglon(fuente, QStringLiteral("x"));
        const Renglon real = renglon(fuente, visible);
        if (real.ascenso != propio.ascenso || real.alto != propio.alto) {
            linea.translate(0, lineaBase(linea, vertical, propio) - lineaBase(linea, vertical, real));
            banderas |= Qt::TextDontClip;
        }
    }
    return {visible, linea, banderas};
}

void LineaDeTexto::pintar(QPainter& p, const Disposicion& d, const QWidget* widget) const {
    p.save();
    p.setFont(fuente);
    p.setPen(color.en(widget));
    p.drawText(d.caja, d.banderas, d.visible);
    p.restore();
}

}  // namespace zunar
