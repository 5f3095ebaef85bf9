#include "SistemaDeDiseno/FormaCurva.h"

#include <algorithm>

namespace zunar {

std::vector<QPointF> Rejilla::puntos(const std::vector<double>& valores) const {
    std::vector<QPointF> r;
    r.reserve(valores.size());
    const double divisor = std::max(n - 1, 1);
    const double cero = py + h / 2;
    for (std::size_t i = 0; i < valores.size(); ++i)
        r.emplace_back(px + (w * static_cast<double>(i)) / divisor, cero - (h / 2) * (valores[i] / rango));
    return r;
}

namespace Suave {

std::vector<Tramo> tramos(const std::vector<QPointF>& p) {
    std::vector<Tramo> r;
    if (p.size() < 2) return r;
    r.reserve(p.size() - 1);
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        const QPointF anterior = i == 0 ? p[i] : p[i - 1];
        const QPointF siguiente = i + 2 < p.size() ? p[i + 2] : p[i + 1];
        r.push_back({p[i], p[i] + (p[i + 1] - anterior) / 6.0, p[i + 1] - (siguiente - p[i]) / 6.0, p[i + 1]});
    }
    return r;
}

QPainterPath camino(const std::vector<Tramo>& tramos) {
    QPainterPath c;
    if (tramos.empty()) return c;
    c.moveTo(tramos.front().inicio);
    for (const auto& t : tramos) c.cubicTo(t.control1, t.control2, t.fin);
    return c;
}

}  // namespace Suave

Rejilla FormaCurva::rejilla(const QRectF& rect) const {
    return {pad.x(),
            pad.y(),
            rect.width() - 2 * pad.x(),
            rect.height() - 2 * pad.y(),
            rango,
            static_cast<int>(datos.size())};
}

QPainterPath FormaCurva::path(const QRectF& rect) const {
    if (datos.size() < 2) return {};
    const Rejilla r = rejilla(rect);
    QPainterPath c = Suave::camino(Suave::tramos(r.puntos(datos)));
    if (area) {
        const double cero = r.py + r.h / 2;
        c.lineTo(r.px + r.w, cero);
        c.lineTo(r.px, cero);
        c.closeSubpath();
    }
    return c;
}

}  // namespace zunar
