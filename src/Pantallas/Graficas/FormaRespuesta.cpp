/*
 * Samples a zone's slice of the curve into points and joins them into a path. The values sit at
 * equal steps of the log axis, so the zone's ends usually fall between two of them and are
 * interpolated.
 */
#include "Pantallas/Graficas/FormaRespuesta.h"

#include <algorithm>
#include <cmath>

namespace zunar {

// 1250 is 20000 / 16; nothing is clamped, so 8 Hz gives a negative position.
double FormaRespuesta::u(double hz) { return std::log(hz / 16.0) / std::log(1250.0); }

std::pair<double, double> FormaRespuesta::limites(Banda::Zona zona) {
    switch (zona) {
        case Banda::Zona::graves: return {16.0, Banda::fronteraGravesHz()};
        case Banda::Zona::medios: return {Banda::fronteraGravesHz(), Banda::fronteraMediosHz()};
        case Banda::Zona::agudos: return {Banda::fronteraMediosHz(), 20000.0};
    }
    return {16.0, 20000.0};
}

std::vector<QPointF> FormaRespuesta::puntos(const QRectF& rect) const {
    const auto n = static_cast<int>(datos.size());
    // A single value would make the divisor n - 1 zero.
    if (n <= 1) return {};
    const double ancho = rect.width() - 2 * pad.x();
    const double h = (rect.height() - 2 * pad.y()) / 2;
    const double cero = pad.y() + h;
    const double r = rango > 0 ? rango : 12;
    auto en = [&](double pos) {
        const double p = pos * (n - 1);
        // With five values, pos 0.3 gives p = 1.2: 0.8 of value 1 plus 0.2 of value 2.
        const int k = std::clamp(static_cast<int>(std::floor(p)), 0, n - 1);
        const double t = p - k;
        const double v = (1 - t) * datos[static_cast<std::size_t>(k)] +
                         t * datos[static_cast<std::size_t>(std::min(k + 1, n - 1))];
        // Values beyond the range flatten at the padded edge.
        return QPointF(pad.x() + pos * ancho, cero - h * std::clamp(v, -r, r) / r);
    };
    const auto [desde, hasta] = limites(zona);
    const double u0 = u(desde);
    const double u1 = u(hasta);
    std::vector<QPointF> r0{en(u0)};
    for (int i = 0; i < n; ++i) {
        const double pos = static_cast<double>(i) / (n - 1);
        // Strict comparisons keep a value lying on a boundary from being added twice.
        if (pos > u0 && pos < u1) r0.push_back(en(pos));
    }
    r0.push_back(en(u1));
    return r0;
}

QPainterPath FormaRespuesta::path(const QRectF& rect) const {
    QPainterPath c;
    const auto p = puntos(rect);
    if (p.empty()) return c;
    c.moveTo(p.front());
    for (std::size_t i = 1; i < p.size(); ++i) c.lineTo(p[i]);
    if (area) {
        const double cero = pad.y() + (rect.height() - 2 * pad.y()) / 2;
        // Runs back along 0 dB, so negative values fill upwards to it.
        c.lineTo(p.back().x(), cero);
        c.lineTo(p.front().x(), cero);
        c.closeSubpath();
    }
    return c;
}

}  // namespace zunar
