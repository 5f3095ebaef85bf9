#include "SistemaDeDiseno/Fichas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zunar::Fichas {

namespace {
// A cubic Bézier timing curve from (0, 0) to (1, 1) with control points (x1, 0) and (x2, 1).
double bezier(double x1, double x2, double x) {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    // x(s) is monotonic in s, so bisection finds the parameter.
    auto bx = [&](double s) { return 3 * (1 - s) * (1 - s) * s * x1 + 3 * (1 - s) * s * s * x2 + s * s * s; };
    double lo = 0, hi = 1;
    for (int i = 0; i < 60; ++i) {
        const double medio = (lo + hi) / 2;
        (bx(medio) < x ? lo : hi) = medio;
    }
    const double s = (lo + hi) / 2;
    return 3 * (1 - s) * s * s + s * s * s;
}
}  // namespace

double Movimiento::salida(double x) { return bezier(0, 0.58, x); }
double Movimiento::entradaYSalida(double x) { return bezier(0.42, 0.58, x); }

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
    if (forma == Forma::entradaYSalida) return Movimiento::entradaYSalida(t / segundos);
    return Movimiento::resorte(t, segundos, amortiguamiento);
}

double Animacion::duracion() const {
    if (forma != Forma::resorte) return segundos;
    // The envelope has fallen below a thousandth of the step.
    const double w0 = 2 * std::numbers::pi / segundos;
    return std::log(1000.0) / (std::min(amortiguamiento, 1.0) * w0);
}

}  // namespace zunar::Fichas
