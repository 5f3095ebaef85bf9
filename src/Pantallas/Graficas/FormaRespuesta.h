#pragma once
#include "Dominio/Banda.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <vector>

namespace zunar {

// One zone of a response curve whose values lie evenly on the log-frequency axis from 16 Hz to
// 20 kHz: straight lines from the zone's lower boundary to its upper one, through every value in
// between. Neighbouring zones share their boundary point. With `area` it closes on the 0 dB line.
struct FormaRespuesta {
    std::vector<double> datos;
    double rango = 12;
    QPointF pad;
    Banda::Zona zona = Banda::Zona::graves;
    bool area = false;

    // Where a frequency lies on the axis, 0 at 16 Hz and 1 at 20 kHz.
    static double u(double hz);
    // The zone's boundaries, in Hz.
    static std::pair<double, double> limites(Banda::Zona zona);
    // The points of the path in a rectangle (its origin is not added).
    std::vector<QPointF> puntos(const QRectF& rect) const;
    QPainterPath path(const QRectF& rect) const;
};

}  // namespace zunar
