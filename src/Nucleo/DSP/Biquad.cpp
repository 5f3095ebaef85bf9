#include "Nucleo/DSP/Biquad.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace zunar {

namespace {

constexpr double kFrecuenciaMinima = 10.0;

struct Angulo {
    double cos;
    double sin;
};

// w0 of a design. A rate that is not positive is taken as 48 kHz, and the frequency is
// kept between 10 Hz and 0.45 × the rate: below a few hertz the poles of a 32-bit section
// round onto or outside the unit circle, and a zero or negative corner is unstable outright.
Angulo anguloDe(double hz, double muestreo) noexcept {
    const double fs = (std::isfinite(muestreo) && muestreo > 0.0) ? muestreo : 48000.0;
    double f = std::isfinite(hz) ? hz : 1000.0;
    f = std::clamp(f, std::min(kFrecuenciaMinima, 0.45 * fs), 0.45 * fs);
    const double w0 = 2.0 * std::numbers::pi * f / fs;
    return {std::cos(w0), std::sin(w0)};
}

double alfaDe(const Angulo& w, double q) noexcept {
    const double qq = (std::isfinite(q) && q > 0.0) ? q : 0.05;
    return w.sin / (2.0 * qq);
}

double amplitudDe(double dB) noexcept { return std::pow(10.0, (std::isfinite(dB) ? dB : 0.0) / 40.0); }

}  // namespace

void Biquad::procesar(float* datos, int n) noexcept {
    float s1 = z1, s2 = z2;
    const float c0 = b0, c1 = b1, c2 = b2, d1 = a1, d2 = a2;
    for (int i = 0; i < n; ++i) {
        const float x = datos[i];
        const float y = c0 * x + s1;
        s1 = s2 + c1 * x - d1 * y;
        s2 = c2 * x - d2 * y;
        datos[i] = y;
    }
    z1 = s1;
    z2 = s2;
}

namespace {

// W sections side by side, one per lane.
typedef float Flotantes4 __attribute__((vector_size(16)));
typedef std::int32_t Enteros4 __attribute__((vector_size(16)));
typedef float Flotantes8 __attribute__((vector_size(32)));
typedef std::int32_t Enteros8 __attribute__((vector_size(32)));

// A skewed pipeline over W·V consecutive sections: at step t, section l works on sample t − l,
// fed with what section l − 1 produced at step t − 1. All lanes of one step are independent, so
// they fill the vector units instead of waiting on one recurrence. During the first and last
// W·V − 1 steps some lanes have no sample; their state is kept as it was. Each lane does the
// very operations of Biquad::procesar in the same order, so the result is the same.
template <typename F, typename M, int W, int V>
[[gnu::always_inline]] inline void cascadaDe(Biquad* const* secciones, int cuantas, float* datos, int n) noexcept {
    constexpr int L = W * V;
    F c0[V], c1[V], c2[V], d1[V], d2[V], s1[V], s2[V], y[V];
    M indice[V];
    const Biquad paso;  // pass-through for unused lanes
    for (int v = 0; v < V; ++v) {
        for (int l = 0; l < W; ++l) {
            const int k = W * v + l;
            const Biquad& b = k < cuantas ? *secciones[k] : paso;
            c0[v][l] = b.b0;
            c1[v][l] = b.b1;
            c2[v][l] = b.b2;
            d1[v][l] = b.a1;
            d2[v][l] = b.a2;
            s1[v][l] = b.z1;
            s2[v][l] = b.z2;
            y[v][l] = 0.0f;
            indice[v][l] = k;
        }
    }

    const int pasos = n + L - 1;
    const int finDelLlenado = std::min(L - 1, pasos);
    for (int t = 0; t < pasos; ++t) {
        const bool conMascara = t < finDelLlenado || t >= n;
        const float x = t < n ? datos[t] : 0.0f;
        F entrada[V];
        if constexpr (W == 4) {
            const F xv = {x, x, x, x};
            entrada[0] = __builtin_shufflevector(xv, y[0], 0, 4, 5, 6);
#pragma GCC unroll 8
            for (int v = 1; v < V; ++v) entrada[v] = __builtin_shufflevector(y[v - 1], y[v], 3, 4, 5, 6);
        } else {
            const F xv = {x, x, x, x, x, x, x, x};
            entrada[0] = __builtin_shufflevector(xv, y[0], 0, 8, 9, 10, 11, 12, 13, 14);
#pragma GCC unroll 8
            for (int v = 1; v < V; ++v)
                entrada[v] = __builtin_shufflevector(y[v - 1], y[v], 7, 8, 9, 10, 11, 12, 13, 14);
        }
#pragma GCC unroll 8
        for (int v = 0; v < V; ++v) {
            const F e = entrada[v];
            const F yn = c0[v] * e + s1[v];
            const F n1 = s2[v] + c1[v] * e - d1[v] * yn;
            const F n2 = c2[v] * e - d2[v] * yn;
            if (conMascara) {
                const M m = (indice[v] <= t) & (indice[v] > t - n);
                s1[v] = m ? n1 : s1[v];
                s2[v] = m ? n2 : s2[v];
            } else {
                s1[v] = n1;
                s2[v] = n2;
            }
            y[v] = yn;
        }
        if (t >= L - 1) datos[t - (L - 1)] = y[V - 1][W - 1];
    }

    for (int k = 0; k < cuantas; ++k) {
        secciones[k]->z1 = s1[k / W][k % W];
        secciones[k]->z2 = s2[k / W][k % W];
    }
}

template <int V>
void cascada4(Biquad* const* secciones, int cuantas, float* datos, int n) noexcept {
    cascadaDe<Flotantes4, Enteros4, 4, V>(secciones, cuantas, datos, n);
}

void cadena4(Biquad* const* secciones, int cuantas, float* datos, int n) noexcept {
    for (int i = 0; i < cuantas; i += 16) {
        const int resto = std::min(16, cuantas - i);
        switch ((resto + 3) / 4) {
            case 1: cascada4<1>(secciones + i, resto, datos, n); break;
            case 2: cascada4<2>(secciones + i, resto, datos, n); break;
            case 3: cascada4<3>(secciones + i, resto, datos, n); break;
            default: cascada4<4>(secciones + i, resto, datos, n); break;
        }
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
#define ZUNAR_CADENA_AVX2 1

template <int V>
__attribute__((target("avx2"))) void cascada8(Biquad* const* secciones, int cuantas, float* datos, int n) noexcept {
    cascadaDe<Flotantes8, Enteros8, 8, V>(secciones, cuantas, datos, n);
}

__attribute__((target("avx2"))) void cadena8(Biquad* const* secciones, int cuantas, float* datos, int n) noexcept {
    for (int i = 0; i < cuantas; i += 24) {
        const int resto = std::min(24, cuantas - i);
        switch ((resto + 7) / 8) {
            case 1: cascada8<1>(secciones + i, resto, datos, n); break;
            case 2: cascada8<2>(secciones + i, resto, datos, n); break;
            default: cascada8<3>(secciones + i, resto, datos, n); break;
        }
    }
}

// Decided once at load time, so the audio thread only reads a constant.
const bool kConAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
#endif

}  // namespace

void Biquad::procesarEnCadena(Biquad* const* secciones, int cuantas, float* datos, int n) noexcept {
    if (n <= 0 || cuantas <= 0) return;
#ifdef ZUNAR_CADENA_AVX2
    if (kConAvx2) {
        cadena8(secciones, cuantas, datos, n);
        return;
    }
#endif
    cadena4(secciones, cuantas, datos, n);
}

void Biquad::hacerIdentidad() noexcept {
    b0 = 1.0f;
    b1 = b2 = a1 = a2 = 0.0f;
}

void Biquad::fijar(double nb0, double nb1, double nb2, double a0, double na1, double na2) noexcept {
    b0 = static_cast<float>(nb0 / a0);
    b1 = static_cast<float>(nb1 / a0);
    b2 = static_cast<float>(nb2 / a0);
    a1 = static_cast<float>(na1 / a0);
    a2 = static_cast<float>(na2 / a0);
}

void Biquad::pico(double hz, double dB, double q, double muestreo) noexcept {
    const Angulo w = anguloDe(hz, muestreo);
    const double alfa = alfaDe(w, q);
    const double A = amplitudDe(dB);
    fijar(1.0 + alfa * A, -2.0 * w.cos, 1.0 - alfa * A, 1.0 + alfa / A, -2.0 * w.cos, 1.0 - alfa / A);
}

void Biquad::shelfBajo(double hz, double dB, double q, double muestreo) noexcept {
    const Angulo w = anguloDe(hz, muestreo);
    const double A = amplitudDe(dB);
    const double beta = 2.0 * std::sqrt(A) * alfaDe(w, q);
    const double c = w.cos;
    fijar(A * ((A + 1.0) - (A - 1.0) * c + beta), 2.0 * A * ((A - 1.0) - (A + 1.0) * c),
          A * ((A + 1.0) - (A - 1.0) * c - beta), (A + 1.0) + (A - 1.0) * c + beta, -2.0 * ((A - 1.0) + (A + 1.0) * c),
          (A + 1.0) + (A - 1.0) * c - beta);
}

void Biquad::shelfAlto(double hz, double dB, double q, double muestreo) noexcept {
    const Angulo w = anguloDe(hz, muestreo);
    const double A = amplitudDe(dB);
    const double beta = 2.0 * std::sqrt(A) * alfaDe(w, q);
    const double c = w.cos;
    fijar(A * ((A + 1.0) + (A - 1.0) * c + beta), -2.0 * A * ((A - 1.0) + (A + 1.0) * c),
          A * ((A + 1.0) + (A - 1.0) * c - beta), (A + 1.0) - (A - 1.0) * c + beta, 2.0 * ((A - 1.0) - (A + 1.0) * c),
          (A + 1.0) - (A - 1.0) * c - beta);
}

void Biquad::pasoAltos(double hz, double q, double muestreo) noexcept {
    const Angulo w = anguloDe(hz, muestreo);
    const double alfa = alfaDe(w, q);
    const double c = w.cos;
    fijar((1.0 + c) / 2.0, -(1.0 + c), (1.0 + c) / 2.0, 1.0 + alfa, -2.0 * c, 1.0 - alfa);
}

void Biquad::pasoBajos(double hz, double q, double muestreo) noexcept {
    const Angulo w = anguloDe(hz, muestreo);
    const double alfa = alfaDe(w, q);
    const double c = w.cos;
    fijar((1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0, 1.0 + alfa, -2.0 * c, 1.0 - alfa);
}

}  // namespace zunar
