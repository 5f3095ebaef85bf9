#pragma once
#include <algorithm>
#include <vector>

namespace zunar {

// A list of values that animates as a whole: lists of different lengths pair up element by
// element, a missing element counting as 0, so a curve can grow from 10 values to 32 smoothly.
struct VectorAnimable {
    std::vector<double> valores;

    static VectorAnimable cero() { return {}; }

    VectorAnimable& operator+=(const VectorAnimable& o) { return combinar(o, 1.0); }
    VectorAnimable& operator-=(const VectorAnimable& o) { return combinar(o, -1.0); }
    friend VectorAnimable operator+(VectorAnimable a, const VectorAnimable& b) { return a += b; }
    friend VectorAnimable operator-(VectorAnimable a, const VectorAnimable& b) { return a -= b; }
    void escalar(double s) {
        for (double& v : valores) v *= s;
    }
    double magnitudAlCuadrado() const {
        double s = 0;
        for (double v : valores) s += v * v;
        return s;
    }
    // The value a fraction t of the way from `desde` to `hasta`.
    static VectorAnimable entre(const VectorAnimable& desde, const VectorAnimable& hasta, double t) {
        VectorAnimable d = hasta - desde;
        d.escalar(t);
        return desde + d;
    }
    bool operator==(const VectorAnimable&) const = default;

private:
    VectorAnimable& combinar(const VectorAnimable& o, double signo) {
        valores.resize(std::max(valores.size(), o.valores.size()), 0.0);
        for (std::size_t i = 0; i < o.valores.size(); ++i) valores[i] += signo * o.valores[i];
        return *this;
    }
};

}  // namespace zunar
