#pragma once
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>

#include <vector>

namespace zunar {

// A list of values drawn as a smooth curve: evenly spaced points (x from the left margin, 0 at the
// vertical centre, ±rango at the inner edges, not clamped) joined by a Catmull-Rom spline with
// tension 1/6. Only the size counts: points start at the shape's own origin.
struct FormaCurva {
    std::vector<double> datos;
    double rango = 12;
    QPointF pad;        // inner margins: x left and right, y top and bottom
    bool area = false;  // close the outline down to the centre line

    QPainterPath camino(const QSizeF& tamano) const;

    // The points of the values in a plot area (px, py, w, h) with n slots.
    static std::vector<QPointF> puntos(const std::vector<double>& valores, double px, double py, double w, double h,
                                       double rango, int n);
    // Cubic segments through the points (start, control 1, control 2, end), as one path.
    static QPainterPath suave(const std::vector<QPointF>& puntos);
};

}  // namespace zunar
