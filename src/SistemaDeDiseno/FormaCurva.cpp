#include "SistemaDeDiseno/FormaCurva.h"

#include <algorithm>

namespace zunar {

std::vector<QPointF> FormaCurva::puntos(const std::vector<double>& valores, double px, double py, double w, double h,
                                        double rango, int n) {
    std::vector<QPointF> p;
    p.reserve(valores.size());
    const double divisor = std::max(n - 1, 1);
    for (std::size_t i = 0; i < valores.size(); ++i) {
        const double x = px + (w * static_cast<double>(i)) / divisor;
        const double y = (py + h / 2) - (h / 2) * (valores[i] / rango);
        p.emplace_back(x, y);
    }
    return p;
}

QPainterPath FormaCurva::suave(const std::vector<QPointF>& p) {
    QPainterPath camino;
    if (p.size() < 2) return camino;
    camino.moveTo(p.front());
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        // The end points stand in for their missing neighbours.
        const QPointF anterior = i == 0 ? p[i] : p[i - 1];
        const QPointF siguiente = i + 2 < p.size() ? p[i + 2] : p[i + 1];
        const QPointF c1 = p[i] + (p[i + 1] - anterior) / 6.0;
        const QPointF c2 = p[i + 1] - (siguiente - p[i]) / 6.0;
        camino.cubicTo(c1, c2, p[i + 1]);
    }
    return camino;
}

QPainterPath FormaCurva::camino(const QSizeF& tamano) const {
    if (datos.size() < 2) return {};
    const double px = pad.x(), py = pad.y();
    const double w = tamano.width() - 2 * pad.x(), h = tamano.height() - 2 * pad.y();
    QPainterPath c = suave(puntos(datos, px, py, w, h, rango, static_cast<int>(datos.size())));
    if (area) {
        const double y0 = py + h / 2;
        c.lineTo(px + w, y0);
        c.lineTo(px, y0);
        c.closeSubpath();
    }
    return c;
}

}  // namespace zunar
