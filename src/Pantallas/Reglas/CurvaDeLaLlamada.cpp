/*
 * Paints a small fixed-size graph of a line that drops to a level and climbs back. The constructor
 * seeds two transitions, paintEvent reads their current values on each repaint, and linea turns
 * those values into points. When a new widget replaces an old one, seguirA has to run on the new
 * one while the old one still exists, so that the motion goes on without a jump.
 */
#include "Pantallas/Reglas/CurvaDeLaLlamada.h"

#include "SistemaDeDiseno/Fichas.h"

#include <QPainter>
#include <QPainterPath>

namespace zunar {

CurvaDeLaLlamada::CurvaDeLaLlamada(double baja, bool suave, QWidget* padre)
    : QWidget(padre),
      baja_(Fichas::Movimiento::pulgar, this, baja),
      rampa_(Fichas::Movimiento::pulgar, this, suave ? 1.0 : 0.0) {
    setFixedSize(204, 80);
    setObjectName(QStringLiteral("curvaDeLaLlamada"));
    setAttribute(Qt::WA_TranslucentBackground);
}

// On a height of 80 the dip lies at y 72 for 0, y 8 for 1 and 80 - 8 - 64 × 0.5 = 40 for 0.5.
double CurvaDeLaLlamada::yDelValle(double alto, double baja) { return alto - 8 - (alto - 16) * baja; }

QPolygonF CurvaDeLaLlamada::linea(QSizeF tamano, double baja, double rampa) {
    const double w = tamano.width();
    const double y = yDelValle(tamano.height(), baja);
    // The climb ends at 64 % of the width for the step and at 86 % for the slope, always right of
    // the dip's end at 62 %.
    const double x4 = (0.64 + 0.22 * rampa) * w;
    return QPolygonF({QPointF(0, 8), QPointF(0.22 * w, 8), QPointF(0.28 * w, y), QPointF(0.62 * w, y), QPointF(x4, 8),
                      QPointF(w, 8)});
}

void CurvaDeLaLlamada::seguirA(const CurvaDeLaLlamada& antes) {
    // Saves the targets before saltar puts the old values in, so that ir can still head for them.
    const double baja = baja_.destino();
    const double rampa = rampa_.destino();
    baja_.saltar(antes.baja());
    rampa_.saltar(antes.rampa());
    baja_.ir(baja);
    rampa_.ir(rampa);
}

void CurvaDeLaLlamada::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    QPainterPath caja;
    caja.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    p.fillPath(caja, Fichas::panel.en(this));
    p.save();
    p.setClipPath(caja);

    const QPolygonF puntos = linea(r.size(), baja_.valor(), rampa_.valor());
    QPainterPath area;
    area.addPolygon(puntos);
    area.lineTo(r.width(), r.height());
    area.lineTo(0, r.height());
    area.closeSubpath();
    QColor relleno = Fichas::acento().en(this);
    relleno.setAlphaF(0.1F);
    p.fillPath(area, relleno);

    QPen guia(Fichas::filete2.en(this), 1);
    guia.setDashPattern({2, 3});
    p.setPen(guia);
    for (double x : {0.22 * r.width(), 0.62 * r.width()}) p.drawLine(QPointF(x, 0), QPointF(x, r.height()));

    QPen trazo(Fichas::acento().en(this), 1.5);
    trazo.setCapStyle(Qt::FlatCap);
    trazo.setJoinStyle(Qt::RoundJoin);
    p.setPen(trazo);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(puntos);

    p.setPen(Qt::NoPen);
    p.setBrush(Fichas::acento().en(this));
    p.drawEllipse(puntos.at(2), 3, 3);
    p.restore();

    p.setPen(QPen(Fichas::filete.en(this), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(caja);
}

}  // namespace zunar
