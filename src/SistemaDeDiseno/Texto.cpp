#include "SistemaDeDiseno/Texto.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace zunar {

QFont conInterletra(QFont fuente, double puntos) {
    fuente.setLetterSpacing(QFont::AbsoluteSpacing, puntos);
    return fuente;
}

QSize LineaDeTexto::tamano() const {
    const QFontMetricsF m(fuente);
    return {static_cast<int>(std::ceil(m.horizontalAdvance(texto))), static_cast<int>(std::ceil(m.height()))};
}

void LineaDeTexto::pintar(QPainter& p, const QRectF& marco, Qt::Alignment alineacion, const QWidget* widget) const {
    p.save();
    p.setFont(fuente);
    p.setPen(color.en(widget));
    const QFontMetricsF m(fuente);
    const QString visible =
        m.horizontalAdvance(texto) <= marco.width() + 0.5 ? texto : m.elidedText(texto, Qt::ElideRight, marco.width());
    p.drawText(marco, static_cast<int>(alineacion | Qt::TextSingleLine), visible);
    p.restore();
}

}  // namespace zunar
