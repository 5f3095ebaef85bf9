#include "SistemaDeDiseno/Texto.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zunar {

QFont conInterletra(QFont fuente, double puntos) {
    fuente.setLetterSpacing(QFont::AbsoluteSpacing, puntos);
    return fuente;
}

namespace {
// How far the text's ink rises above the font's ascent: the accents on capitals (Á, É, Ñ) do in
// some fonts, and a line box of the font's height cuts them off.
double sobresale(const QFontMetricsF& m, const QString& texto) {
    if (texto.isEmpty()) return 0;
    return std::max(0.0, -m.tightBoundingRect(texto).top() - m.ascent());
}
}  // namespace

QSize LineaDeTexto::tamano() const {
    const QFontMetricsF m(fuente);
    return {static_cast<int>(std::ceil(m.horizontalAdvance(texto))),
            static_cast<int>(std::ceil(m.height() + sobresale(m, texto)))};
}

void LineaDeTexto::pintar(QPainter& p, const QRectF& marco, Qt::Alignment alineacion, const QWidget* widget) const {
    p.save();
    p.setFont(fuente);
    p.setPen(color.en(widget));
    const QFontMetricsF m(fuente);
    const QString visible =
        m.horizontalAdvance(texto) <= marco.width() + 0.5 ? texto : m.elidedText(texto, Qt::ElideRight, marco.width());
    const double extra = sobresale(m, visible);
    if (extra <= 0) {
        p.drawText(marco, static_cast<int>(alineacion | Qt::TextSingleLine), visible);
        p.restore();
        return;
    }
    // The line laid out as if the font were `extra` taller at the top, so the accents stay inside.
    const double alto = m.height() + extra;
    double arriba = marco.center().y() - alto / 2;
    if (alineacion & Qt::AlignTop) arriba = marco.top();
    if (alineacion & Qt::AlignBottom) arriba = marco.bottom() - alto;
    const QRectF linea(marco.left(), arriba + extra, marco.width(), m.height());
    p.drawText(linea, static_cast<int>((alineacion & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextSingleLine),
               visible);
    p.restore();
}

}  // namespace zunar
