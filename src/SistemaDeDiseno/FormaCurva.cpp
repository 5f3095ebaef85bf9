#include "SistemaDeDiseno/FormaCurva.h"

#include <array>
#include <cmath>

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
    if (p.size() >= 2) r.reserve(p.size() - 1);
    tramos(p, r);
    return r;
}

void tramos(const std::vector<QPointF>& p, std::vector<Tramo>& r) {
    r.clear();
    if (p.size() < 2) return;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        const QPointF anterior = i == 0 ? p[i] : p[i - 1];
        const QPointF siguiente = i + 2 < p.size() ? p[i + 2] : p[i + 1];
        r.push_back({p[i], p[i] + (p[i + 1] - anterior) / 6.0, p[i + 1] - (siguiente - p[i]) / 6.0, p[i + 1]});
    }
}

QPainterPath camino(const std::vector<Tramo>& tramos) {
    QPainterPath c;
    if (tramos.empty()) return c;
    c.moveTo(tramos.front().inicio);
    for (const auto& t : tramos) c.cubicTo(t.control1, t.control2, t.fin);
    return c;
}

bool omitido(const Tramo& t) {
    const auto finito = [](QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); };
    if (!finito(t.control1) || !finito(t.control2) || !finito(t.fin)) return true;
    return t.inicio == t.control1 && t.control1 == t.control2 && t.control2 == t.fin;
}

void aplanar(const Tramo& tramo, double escala, QPolygonF& puntos) {
    struct Bezier {
        QPointF a, b, c, d;
    };
    const auto medio = [](QPointF p, QPointF q) { return (p + q) * .5; };
    // A stack of halves, the later half below the earlier one; each knows how many more times it may be halved.
    std::array<Bezier, 10> pila;
    std::array<int, 10> quedan{};
    pila[0] = {tramo.inicio * escala, tramo.control1 * escala, tramo.control2 * escala, tramo.fin * escala};
    quedan[0] = 9;
    int arriba = 0;
    while (arriba >= 0) {
        Bezier& z = pila[static_cast<std::size_t>(arriba)];
        const double dy = z.d.y() - z.a.y(), dx = z.d.x() - z.a.x();
        double largo = std::abs(dx) + std::abs(dy);
        double lejos = 0.;
        if (largo > 1.) {
            lejos = std::abs(dx * (z.a.y() - z.b.y()) - dy * (z.a.x() - z.b.x())) +
                    std::abs(dx * (z.a.y() - z.c.y()) - dy * (z.a.x() - z.c.x()));
        } else {
            lejos = std::abs(z.a.x() - z.b.x()) + std::abs(z.a.y() - z.b.y()) + std::abs(z.a.x() - z.c.x()) +
                    std::abs(z.a.y() - z.c.y());
            largo = 1.;
        }
        if (lejos < 0.5 * largo || quedan[static_cast<std::size_t>(arriba)] == 0) {
            puntos.append(z.d);
            --arriba;
            continue;
        }
        const QPointF ab = medio(z.a, z.b), bc = medio(z.b, z.c), cd = medio(z.c, z.d);
        const QPointF abc = medio(ab, bc), bcd = medio(bc, cd), centro = medio(abc, bcd);
        const Bezier primera{z.a, ab, abc, centro}, segunda{centro, bcd, cd, z.d};
        const int n = --quedan[static_cast<std::size_t>(arriba)];
        z = segunda;
        pila[static_cast<std::size_t>(arriba) + 1] = primera;
        quedan[static_cast<std::size_t>(arriba) + 1] = n;
        ++arriba;
    }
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
