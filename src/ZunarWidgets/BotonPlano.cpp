/*
 * Ties a click to the callable given at construction, and offers a face painter that subclasses
 * call from their own paintEvent.
 */
#include "ZunarWidgets/BotonPlano.h"

#include <QPainter>
#include <QPainterPath>

namespace zunar {

BotonPlano::BotonPlano(std::function<void()> accion, bool activo, QWidget* padre) : QAbstractButton(padre) {
    setEnabled(activo);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [accion = std::move(accion)] {
        if (accion) accion();
    });
}

void BotonPlano::pintarCara(QPainter& p, const QRectF& caja, double radio, const QColor& relleno, const QColor& borde) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath cara;
    cara.addRoundedRect(caja, radio, radio);
    p.fillPath(cara, relleno);
    QPainterPath filo;
    // Half a unit inward, the 1-wide stroke's outer edge lands on the box; the radius shrinks
    // equally so both corners stay concentric.
    filo.addRoundedRect(caja.adjusted(0.5, 0.5, -0.5, -0.5), radio - 0.5, radio - 0.5);
    p.strokePath(filo, QPen(borde, 1));
    p.restore();
}

}  // namespace zunar
