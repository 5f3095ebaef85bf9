#pragma once
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <cmath>
#include <vector>

namespace zunar {

// The slot geometry of a curve inside a plot area: n slots spread evenly over the width, 0 in
// the vertical middle and ±rango on the bottom and top edges. Values are not clamped.
struct Rejilla {
    double px = 0;
    double py = 0;
    double w = 0;
    double h = 0;
    double rango = 1;
    int n = 0;

    std::vector<QPointF> puntos(const std::vector<double>& valores) const;
};

// Catmull-Rom smoothing (tension 1/6) of a point list into cubic Bézier segments.
namespace Suave {
struct Tramo {
    QPointF inicio;
    QPointF control1;
    QPointF control2;
    QPointF fin;
};
// count − 1 segments; fewer than two points give none.
std::vector<Tramo> tramos(const std::vector<QPointF>& puntos);
// The same into `destino`, in the room it has.
void tramos(const std::vector<QPointF>& puntos, std::vector<Tramo>& destino);
QPainterPath camino(const std::vector<Tramo>& tramos);
// Whether a path leaves the stretch out, as QPainterPath::cubicTo does: all its points the same
// (compared as QPointF compares) or one of them not finite.
// Inline: a live frame asks it of every stretch of its lines.
inline bool omitido(const Tramo& tramo) {
    const auto finito = [](QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); };
    if (!finito(tramo.control1) || !finito(tramo.control2) || !finito(tramo.fin)) return true;
    return tramo.inicio == tramo.control1 && tramo.control1 == tramo.control2 && tramo.control2 == tramo.fin;
}
// Appends the points a stretch flattens to, its end included and its start not, scaled by
// `escala`: the same points QPainterPath::toSubpathPolygons gives for it (halved until it lies
// within half a unit of its chord, at most nine times), without building a path.
void aplanar(const Tramo& tramo, double escala, QPolygonF& puntos);
}  // namespace Suave

// The smoothed curve through a list of values, placed from the rectangle's size only (its origin
// is not added), inside the insets `pad`. With `area` it closes down to the zero line.
// The same shape draws the small curve views and the status item's curve icon.
struct FormaCurva {
    std::vector<double> datos;
    double rango = 12;
    QPointF pad;
    bool area = false;

    Rejilla rejilla(const QRectF& rect) const;
    QPainterPath path(const QRectF& rect) const;
};

}  // namespace zunar
