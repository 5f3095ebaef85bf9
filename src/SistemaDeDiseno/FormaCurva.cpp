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

void aplanar(const Tramo& tramo, double escala, QPolygonF& puntos) {
    // Plain numbers rather than points: a stack of QPointF would be cleared on every call, a
    // tenth of the time of a stretch.
    struct Bezier {
        double ax, ay, bx, by, cx, cy, dx, dy;
    };
    // A stack of halves, the later half below the earlier one; each knows how many more times it may be halved.
    std::array<Bezier, 10> pila;  // NOLINT(cppcoreguidelines-pro-type-member-init): written before read
    std::array<int, 10> quedan;   // NOLINT(cppcoreguidelines-pro-type-member-init): written before read
    pila[0] = {tramo.inicio.x() * escala,   tramo.inicio.y() * escala,   tramo.control1.x() * escala,
               tramo.control1.y() * escala, tramo.control2.x() * escala, tramo.control2.y() * escala,
               tramo.fin.x() * escala,      tramo.fin.y() * escala};
    quedan[0] = 9;
    // The points go into plain numbers first and into the list all at once: appended one by one,
    // each would check the list's sharing and room, a quarter of the time of a stretch. Nine
    // halvings give at most 512 points.
    std::array<double, 1024> hechos;  // NOLINT(cppcoreguidelines-pro-type-member-init): written before read
    std::size_t cuantos = 0;
    int arriba = 0;
    while (arriba >= 0) {
        Bezier& z = pila[static_cast<std::size_t>(arriba)];
        const double dy = z.dy - z.ay, dx = z.dx - z.ax;
        double largo = std::abs(dx) + std::abs(dy);
        double lejos = 0.;
        if (largo > 1.) {
            lejos =
                std::abs(dx * (z.ay - z.by) - dy * (z.ax - z.bx)) + std::abs(dx * (z.ay - z.cy) - dy * (z.ax - z.cx));
        } else {
            lejos = std::abs(z.ax - z.bx) + std::abs(z.ay - z.by) + std::abs(z.ax - z.cx) + std::abs(z.ay - z.cy);
            largo = 1.;
        }
        if (lejos < 0.5 * largo || quedan[static_cast<std::size_t>(arriba)] == 0) {
            hechos[cuantos++] = z.dx;
            hechos[cuantos++] = z.dy;
            --arriba;
            continue;
        }
        const double abx = (z.ax + z.bx) * .5, aby = (z.ay + z.by) * .5;
        const double bcx = (z.bx + z.cx) * .5, bcy = (z.by + z.cy) * .5;
        const double cdx = (z.cx + z.dx) * .5, cdy = (z.cy + z.dy) * .5;
        const double abcx = (abx + bcx) * .5, abcy = (aby + bcy) * .5;
        const double bcdx = (bcx + cdx) * .5, bcdy = (bcy + cdy) * .5;
        const double centrox = (abcx + bcdx) * .5, centroy = (abcy + bcdy) * .5;
        const int n = --quedan[static_cast<std::size_t>(arriba)];
        pila[static_cast<std::size_t>(arriba) + 1] = {z.ax, z.ay, abx, aby, abcx, abcy, centrox, centroy};
        z = {centrox, centroy, bcdx, bcdy, cdx, cdy, z.dx, z.dy};
        quedan[static_cast<std::size_t>(arriba) + 1] = n;
        ++arriba;
    }
    const qsizetype antes = puntos.size();
    puntos.resize(antes + static_cast<qsizetype>(cuantos / 2));
    QPointF* destino = puntos.data() + antes;
    for (std::size_t i = 0; i < cuantos; i += 2) destino[i / 2] = QPointF(hechos[i], hechos[i + 1]);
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
