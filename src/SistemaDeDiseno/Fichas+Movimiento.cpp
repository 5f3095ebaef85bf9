#include "SistemaDeDiseno/Fichas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zunar::Fichas {

double Movimiento::salida(double x) {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    // The curve's x(s) = 1.74 s (1 − s)² … solved for s by bisection: x is monotonic in s.
    auto bx = [](double s) { return 3 * (1 - s) * s * s * 0.58 + s * s * s; };
    double lo = 0, hi = 1;
    for (int i = 0; i < 60; ++i) {
        const double medio = (lo + hi) / 2;
        (bx(medio) < x ? lo : hi) = medio;
    }
    const double s = (lo + hi) / 2;
    return 3 * (1 - s) * s * s + s * s * s;
}

double Movimiento::resorte(double t, double respuesta, double amortiguamiento) {
    if (t <= 0) return 0;
    const double w0 = 2 * std::numbers::pi / respuesta;
    const double z = amortiguamiento;
    if (z >= 1) return 1 - std::exp(-w0 * t) * (1 + w0 * t);
    const double wd = w0 * std::sqrt(1 - z * z);
    return 1 - std::exp(-z * w0 * t) * (std::cos(wd * t) + z * w0 / wd * std::sin(wd * t));
}

double Animacion::progreso(double t) const {
    if (t >= duracion()) return 1;
    if (forma == Forma::salida) return Movimiento::salida(t / segundos);
    return Movimiento::resorte(t, segundos, amortiguamiento);
}

double Animacion::duracion() const {
    if (forma == Forma::salida) return segundos;
    // The envelope has fallen below a thousandth of the step.
    const double w0 = 2 * std::numbers::pi / segundos;
    return std::log(1000.0) / (std::min(amortiguamiento, 1.0) * w0);
}

}  // namespace zunar::Fichas
