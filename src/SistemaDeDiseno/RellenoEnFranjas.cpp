#include "SistemaDeDiseno/RellenoEnFranjas.h"

#include <QTransform>

#include <algorithm>

namespace zunar {

void rellenarEnFranjas(QPainter& p, const QRectF& rect, const QColor& color) {
    constexpr int kFilasPorFranja = 64;
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxScale || rect.isEmpty()) {
        p.fillRect(rect, color);
        return;
    }
    const QRectF enDispositivo = t.mapRect(rect);
    const int izquierda = qRound(enDispositivo.left());
    const int derecha = qRound(enDispositivo.right());
    const int arriba = qRound(enDispositivo.top());
    const int abajo = qRound(enDispositivo.bottom());
    const QTransform inversa = t.inverted();
    const bool suave = p.testRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int y = arriba; y < abajo; y += kFilasPorFranja) {
        const QRectF franja(QPointF(izquierda, y), QPointF(derecha, std::min(abajo, y + kFilasPorFranja)));
        p.fillRect(inversa.mapRect(franja), color);
    }
    p.setRenderHint(QPainter::Antialiasing, suave);
}

}  // namespace zunar
