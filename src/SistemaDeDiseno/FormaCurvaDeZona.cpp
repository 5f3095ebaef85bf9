/*
 * Cuts one zone's stretch out of a smoothed curve. The whole value list is placed and smoothed
 * first and segments are picked afterwards, so neighbouring zones share the same tangents and meet
 * without a kink. Segments inside the zone go in whole, those across a boundary as halves.
 */
#include "SistemaDeDiseno/FormaCurvaDeZona.h"

#include "SistemaDeDiseno/FormaCurva.h"

namespace zunar {

namespace {

// De Casteljau at t = 0.5: the two halves of a cubic segment.
std::pair<Suave::Tramo, Suave::Tramo> partirTramoDeZona(const Suave::Tramo& t) {
    const QPointF m01 = (t.inicio + t.control1) / 2, m12 = (t.control1 + t.control2) / 2,
                  m23 = (t.control2 + t.fin) / 2;
    const QPointF m012 = (m01 + m12) / 2, m123 = (m12 + m23) / 2;
    const QPointF medio = (m012 + m123) / 2;
    return {{t.inicio, m01, m012, medio}, {medio, m123, m23, t.fin}};
}

}  // namespace

Banda::Zona FormaCurvaDeZona::zonaDelPunto(int k) {
    if (k <= 12) return Banda::Zona::graves;
    if (k <= 24) return Banda::Zona::medios;
    return Banda::Zona::agudos;
}

QPainterPath FormaCurvaDeZona::path(const QRectF& rect) const {
    if (datos.size() < 2) return {};
    const Rejilla r = FormaCurva{datos, rango, pad, false}.rejilla(rect);
    const auto tramos = Suave::tramos(r.puntos(datos));
    std::vector<Suave::Tramo> elegidos;
    for (int i = 0; i < static_cast<int>(tramos.size()); ++i) {
        const auto& t = tramos[static_cast<std::size_t>(i)];
        const Banda::Zona desde = zonaDelPunto(i), hasta = zonaDelPunto(i + 1);
        if (desde == hasta) {
            if (desde == zona) elegidos.push_back(t);
            continue;
        }
        // Point 12 is graves and 13 medios, so segment 12 splits: graves takes its first half,
        // medios its second.
        const auto [primera, segunda] = partirTramoDeZona(t);
        if (desde == zona) elegidos.push_back(primera);
        if (hasta == zona) elegidos.push_back(segunda);
    }
    QPainterPath c = Suave::camino(elegidos);
    if (area && !elegidos.empty()) {
        const double cero = r.py + r.h / 2;
        // The base runs between the picked segments' own ends, not the plot's edges, so each area
        // stays under its part.
        c.lineTo(elegidos.back().fin.x(), cero);
        c.lineTo(elegidos.front().inicio.x(), cero);
        c.closeSubpath();
    }
    return c;
}

}  // namespace zunar
