#pragma once
#include <QString>

#include <cmath>
#include <functional>

namespace zunar {

// A two-way binding to a value the caller owns: controls read it when they paint and write the
// user's changes back through it, and keep no copy of their own.
template <typename T>
struct Atadura {
    std::function<T()> leer;
    std::function<void(T)> escribir;

    T operator()() const { return leer ? leer() : T{}; }
    void operator()(T valor) const {
        if (escribir) escribir(valor);
    }
};

// A bound fraction as the controls draw it: clamped to 0…1, and 0 when it is not a finite number
// (clamping a NaN keeps it NaN, which would reach the geometry).
inline double fraccionSegura(double v) {
    if (!std::isfinite(v)) return 0.0;
    return v < 0 ? 0.0 : (v > 1 ? 1.0 : v);
}

// "%lld por ciento" for a fraction: ×100 truncated towards zero; a value that is not finite reads 0.
QString textoPorCiento(double v);

}  // namespace zunar
