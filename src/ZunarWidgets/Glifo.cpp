/*
 * Draws small symbols with the painter's own strokes and fills, sized from `puntos` and placed
 * around the centre of the box. The pen, brush and hint set here last until the closing restore(),
 * so the caller's painter comes back as it was.
 */
#include "ZunarWidgets/Glifo.h"

#include <QPainter>
#include <QPainterPath>

namespace zunar {

void dibujarGlifo(QPainter& p, Glifo glifo, const QRectF& caja, double puntos, const QColor& color, bool grueso) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = caja.center();
    const double m = puntos / 2;
    QPen pluma(color, puntos * (grueso ? 0.2 : 0.13), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pluma);
    switch (glifo) {
        // The plus is this upright stroke and then the minus: the fall through adds the level one.
        case Glifo::mas:
            p.drawLine(QPointF(c.x(), c.y() - m * 0.8), QPointF(c.x(), c.y() + m * 0.8));
            [[fallthrough]];
        case Glifo::menos:
            p.drawLine(QPointF(c.x() - m * 0.8, c.y()), QPointF(c.x() + m * 0.8, c.y()));
            break;
        case Glifo::altavoz:
        case Glifo::altavozMudo: {
            // The body: a small box and its cone, filled; left of centre to leave room for the waves.
            const double x0 = c.x() - m * 1.1;
            QPainterPath cuerpo;
            cuerpo.moveTo(x0, c.y() - m * 0.35);
            cuerpo.lineTo(x0 + m * 0.45, c.y() - m * 0.35);
            cuerpo.lineTo(x0 + m * 1.05, c.y() - m * 0.85);
            cuerpo.lineTo(x0 + m * 1.05, c.y() + m * 0.85);
            cuerpo.lineTo(x0 + m * 0.45, c.y() + m * 0.35);
            cuerpo.lineTo(x0, c.y() + m * 0.35);
            cuerpo.closeSubpath();
            p.fillPath(cuerpo, color);
            p.setBrush(Qt::NoBrush);
            if (glifo == Glifo::altavoz) {
                for (const double r : {0.45, 0.85}) {
                    // Both waves are centred on the mouth of the cone, at x0 + 1.05 m. With
                    // `puntos` 20, m is 10 and the radii are 4.5 and 8.5. Qt counts angles in
                    // sixteenths of a degree, so each arc runs from -50 to +50 degrees, opening to
                    // the right.
                    const QRectF arco(x0 + m * 1.05 - r * m, c.y() - r * m, 2 * r * m, 2 * r * m);
                    p.drawArc(arco, -50 * 16, 100 * 16);
                }
            } else {
                p.drawLine(QPointF(c.x() - m * 1.1, c.y() - m), QPointF(c.x() + m * 1.1, c.y() + m));
            }
            break;
        }
    }
    p.restore();
}

}  // namespace zunar
