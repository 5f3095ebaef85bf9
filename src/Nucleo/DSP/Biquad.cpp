#include "Nucleo/DSP/Biquad.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace zunar {

void Biquad::procesar(float* datos, int n) noexcept {
    double s1 = z1, s2 = z2;
    const double c0 = b0, c1 = b1, c2 = b2, d1 = a1, d2 = a2;
    for (int i = 0; i < n; ++i) {
        const double x = datos[i];
        const double y = c0 * x + s1;
        s1 = s2 + c1 * x - d1 * y;
        s2 = c2 * x - d2 * y;
        datos[i] = static_cast<float>(y);
    }
    z1 = s1;
    z2 = s2;
}

namespace {

// The vector helpers below are always inlined into functions built for their width; the ABI of
// passing such vectors between functions never comes into play.
#pragma GCC diagnostic ignored "-Wpsabi"

// W sections side by side, one per lane of a vector of doubles.
typedef double Dobles2 __attribute__((vector_size(16)));
typedef std::int64_t Enteros2 __attribute__((vector_size(16)));
typedef double Dobles4 __attribute__((vector_size(32)));
typedef std::int64_t EnterosLargos4 __attribute__((vector_size(32)));

// The input of every lane at one step: lane 0 of the first vector takes the new sample, every
// other lane what the lane before it gave at the step before.
template <typename F, int W>
[[gnu::always_inline]] inline F desplazar(F anterior, F actual) noexcept {
    if constexpr (W == 2)
        return __builtin_shufflevector(anterior, actual, 1, 2);
    else if constexpr (W == 4)
        return __builtin_shufflevector(anterior, actual, 3, 4, 5, 6);
    else
        return __builtin_shufflevector(anterior, actual, 7, 8, 9, 10, 11, 12, 13, 14);
}

// A skewed pipeline over W·V consecutive sections: at step t, section l works on sample t − l,
// fed with what section l − 1 produced at step t − 1. All lanes of one step are independent, so
// they fill the vector units instead of waiting on one recurrence. During the first and last
// W·V − 1 steps some lanes have no sample; their state is kept as it was. Each lane does the
// very operations of Biquad::procesar(double) in the same order, so the result is the same.
// With Rampa, every section's coefficients move on by its `incrementos` before each of its
// samples, and the moved coefficients are kept.
template <typename F, typename M, int W, int V, bool Rampa>
[[gnu::always_inline]] inline void cascadaDe(Biquad* const* secciones, const Biquad* incrementos, int cuantas,
                                             double* datos, int n) noexcept {
    constexpr int L = W * V;
    F c0[V], c1[V], c2[V], d1[V], d2[V], s1[V], s2[V], y[V];
    [[maybe_unused]] F e0[V], e1[V], e2[V], f1[V], f2[V];  // per-sample moves of the coefficients
    F indice[V];             // the section number of each lane, as a double so the mask is one compare
    const Biquad identidad;  // pass-through for unused lanes
    [[maybe_unused]] const Biquad quieta{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    for (int v = 0; v < V; ++v) {
        for (int l = 0; l < W; ++l) {
            const int k = W * v + l;
            const Biquad& b = k < cuantas ? *secciones[k] : identidad;
            c0[v][l] = b.b0;
            c1[v][l] = b.b1;
            c2[v][l] = b.b2;
            d1[v][l] = b.a1;
            d2[v][l] = b.a2;
            s1[v][l] = b.z1;
            s2[v][l] = b.z2;
            y[v][l] = 0.0;
            indice[v][l] = k;
            if constexpr (Rampa) {
                const Biquad& e = k < cuantas ? incrementos[k] : quieta;
                e0[v][l] = e.b0;
                e1[v][l] = e.b1;
                e2[v][l] = e.b2;
                f1[v][l] = e.a1;
                f2[v][l] = e.a2;
            }
        }
    }

    // One step; with the mask, lanes without a sample at this step keep their state.
    auto paso = [&]<bool conMascara>(int t) __attribute__((always_inline)) {
        F xv = {};
        xv[W - 1] = t < n ? datos[t] : 0.0;
        F entrada[V];
        entrada[0] = desplazar<F, W>(xv, y[0]);
#pragma GCC unroll 8
        for (int v = 1; v < V; ++v) entrada[v] = desplazar<F, W>(y[v - 1], y[v]);
#pragma GCC unroll 8
        for (int v = 0; v < V; ++v) {
            [[maybe_unused]] M m{};
            if constexpr (conMascara)
                m = (indice[v] <= static_cast<double>(t)) & (indice[v] > static_cast<double>(t - n));
            if constexpr (Rampa) {
                if constexpr (conMascara) {
                    c0[v] = m ? c0[v] + e0[v] : c0[v];
                    c1[v] = m ? c1[v] + e1[v] : c1[v];
                    c2[v] = m ? c2[v] + e2[v] : c2[v];
                    d1[v] = m ? d1[v] + f1[v] : d1[v];
                    d2[v] = m ? d2[v] + f2[v] : d2[v];
                } else {
                    c0[v] += e0[v];
                    c1[v] += e1[v];
                    c2[v] += e2[v];
                    d1[v] += f1[v];
                    d2[v] += f2[v];
                }
            }
            const F e = entrada[v];
            const F yn = c0[v] * e + s1[v];
            const F n1 = s2[v] + c1[v] * e - d1[v] * yn;
            const F n2 = c2[v] * e - d2[v] * yn;
            if constexpr (conMascara) {
                s1[v] = m ? n1 : s1[v];
                s2[v] = m ? n2 : s2[v];
            } else {
                s1[v] = n1;
                s2[v] = n2;
            }
            y[v] = yn;
        }
        if (t >= L - 1) datos[t - (L - 1)] = y[V - 1][W - 1];
    };
    const int pasos = n + L - 1;
    const int finDelLlenado = std::min(L - 1, n);             // from here every lane has a sample …
    const int inicioDelVaciado = std::max(n, finDelLlenado);  // … up to here
    int t = 0;
    for (; t < finDelLlenado; ++t) paso.template operator()<true>(t);
    for (; t < inicioDelVaciado; ++t) paso.template operator()<false>(t);
    for (; t < pasos; ++t) paso.template operator()<true>(t);

    for (int k = 0; k < cuantas; ++k) {
        Biquad& b = *secciones[k];
        b.z1 = s1[k / W][k % W];
        b.z2 = s2[k / W][k % W];
        if constexpr (Rampa) {
            b.b0 = c0[k / W][k % W];
            b.b1 = c1[k / W][k % W];
            b.b2 = c2[k / W][k % W];
            b.a1 = d1[k / W][k % W];
            b.a2 = d2[k / W][k % W];
        }
    }
}

using Cascada = void (*)(Biquad* const*, const Biquad*, int, double*, int) noexcept;

// Groups of up to G sections, each run by the narrowest pipeline that holds it.
template <int W, int G, Cascada... Cascadas>
[[gnu::always_inline]] inline void enGrupos(Biquad* const* secciones, const Biquad* incrementos, int cuantas,
                                            double* datos, int n) noexcept {
    constexpr Cascada tabla[] = {Cascadas...};
    for (int i = 0; i < cuantas; i += G) {
        const int resto = std::min(G, cuantas - i);
        tabla[(resto + W - 1) / W - 1](secciones + i, incrementos == nullptr ? nullptr : incrementos + i, resto, datos,
                                       n);
    }
}

template <int V, bool Rampa>
void cascada2(Biquad* const* secciones, const Biquad* incrementos, int cuantas, double* datos, int n) noexcept {
    cascadaDe<Dobles2, Enteros2, 2, V, Rampa>(secciones, incrementos, cuantas, datos, n);
}

template <bool Rampa>
void cadena2(Biquad* const* secciones, const Biquad* incrementos, int cuantas, double* datos, int n) noexcept {
    enGrupos<2, 8, cascada2<1, Rampa>, cascada2<2, Rampa>, cascada2<3, Rampa>, cascada2<4, Rampa>>(
        secciones, incrementos, cuantas, datos, n);
}

#if defined(__x86_64__) && defined(__GNUC__)
#define ZUNAR_CADENA_ANCHA 1

template <int V, bool Rampa>
__attribute__((target("avx2,fma"))) void cascada4(Biquad* const* secciones, const Biquad* incrementos, int cuantas,
                                                  double* datos, int n) noexcept {
    cascadaDe<Dobles4, EnterosLargos4, 4, V, Rampa>(secciones, incrementos, cuantas, datos, n);
}

template <bool Rampa>
__attribute__((target("avx2,fma"))) void cadena4(Biquad* const* secciones, const Biquad* incrementos, int cuantas,
                                                 double* datos, int n) noexcept {
    enGrupos<4, 16, cascada4<1, Rampa>, cascada4<2, Rampa>, cascada4<3, Rampa>, cascada4<4, Rampa>>(
        secciones, incrementos, cuantas, datos, n);
}

// The same 256-bit pipelines where AVX-512 is there: twice the registers hold every
// coefficient and state of a group, and one instruction moves the lanes along.
template <int V, bool Rampa>
__attribute__((target("avx2,fma,avx512f,avx512vl"))) void cascada4r(Biquad* const* secciones, const Biquad* incrementos,
                                                                    int cuantas, double* datos, int n) noexcept {
    cascadaDe<Dobles4, EnterosLargos4, 4, V, Rampa>(secciones, incrementos, cuantas, datos, n);
}

template <bool Rampa>
__attribute__((target("avx2,fma,avx512f,avx512vl"))) void cadena4r(Biquad* const* secciones, const Biquad* incrementos,
                                                                   int cuantas, double* datos, int n) noexcept {
    enGrupos<4, 16, cascada4r<1, Rampa>, cascada4r<2, Rampa>, cascada4r<3, Rampa>, cascada4r<4, Rampa>>(
        secciones, incrementos, cuantas, datos, n);
}

// Decided once at load time, so the audio thread only reads a constant.
// (512-bit vectors measured slower here: their shuffles share ports with the multiply-adds.)
enum class Ancho { sse2, avx2, avx512 };
const Ancho kAncho = [] {
    __builtin_cpu_init();
    if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("fma")) return Ancho::sse2;
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl")) return Ancho::avx512;
    return Ancho::avx2;
}();
#endif

// The widest pipeline this processor runs, with or without moving coefficients.
Cascada elegir(bool rampa) noexcept {
#ifdef ZUNAR_CADENA_ANCHA
    if (kAncho == Ancho::avx512) return rampa ? cadena4r<true> : cadena4r<false>;
    if (kAncho == Ancho::avx2) return rampa ? cadena4<true> : cadena4<false>;
#endif
    return rampa ? cadena2<true> : cadena2<false>;
}

// The samples stay in double from the first section to the last; a piece at a time, so the
// scratch fits on the stack.
void enCadena(Biquad* const* secciones, const Biquad* incrementos, int cuantas, float* datos, int n) noexcept {
    if (n <= 0 || cuantas <= 0) return;
    const Cascada cadena = elegir(incrementos != nullptr);
    constexpr int kTrozo = 2048;
    double tampon[kTrozo];
    for (int inicio = 0; inicio < n; inicio += kTrozo) {
        const int m = std::min(kTrozo, n - inicio);
        float* trozo = datos + inicio;
        for (int i = 0; i < m; ++i) tampon[i] = trozo[i];
        cadena(secciones, incrementos, cuantas, tampon, m);
        for (int i = 0; i < m; ++i) trozo[i] = static_cast<float>(tampon[i]);
    }
}

}  // namespace

void Biquad::procesarEnCadena(Biquad* const* secciones, int cuantas, float* datos, int n) noexcept {
    enCadena(secciones, nullptr, cuantas, datos, n);
}

void Biquad::deslizarEnCadena(Biquad* const* secciones, const Biquad* const* metas, int cuantas, float* datos,
                              int n) noexcept {
    if (n <= 0) return;
    constexpr int kGrupo = 64;  // a chain has fewer sections; more go through in groups
    Biquad incrementos[kGrupo];
    const double porMuestra = 1.0 / n;
    for (int inicio = 0; inicio < cuantas; inicio += kGrupo) {
        const int m = std::min(kGrupo, cuantas - inicio);
        for (int k = 0; k < m; ++k) {
            const Biquad& a = *secciones[inicio + k];
            const Biquad& b = *metas[inicio + k];
            incrementos[k] = Biquad{(b.b0 - a.b0) * porMuestra, (b.b1 - a.b1) * porMuestra, (b.b2 - a.b2) * porMuestra,
                                    (b.a1 - a.a1) * porMuestra, (b.a2 - a.a2) * porMuestra, 0.0, 0.0};
        }
        enCadena(secciones + inicio, incrementos, m, datos, n);
        // The sums land within rounding of the targets; the targets themselves are kept.
        for (int k = 0; k < m; ++k) secciones[inicio + k]->copiarCoeficientes(*metas[inicio + k]);
    }
}

bool Biquad::estadoFinito() const noexcept { return std::isfinite(z1) && std::isfinite(z2); }

void Biquad::hacerIdentidad() noexcept {
    b0 = 1.0;
    b1 = b2 = a1 = a2 = 0.0;
}

void Biquad::fijar(double nb0, double nb1, double nb2, double a0, double na1, double na2) noexcept {
    b0 = nb0 / a0;
    b1 = nb1 / a0;
    b2 = nb2 / a0;
    a1 = na1 / a0;
    a2 = na2 / a0;
}

void Biquad::pico(double hz, double dB, double q, double muestreo) noexcept {
    fijar(Filtro::disenar(Filtro::Tipo::pico, hz, dB, q, muestreo));
}

void Biquad::shelfBajo(double hz, double dB, double q, double muestreo) noexcept {
    fijar(Filtro::disenar(Filtro::Tipo::shelfBajo, hz, dB, q, muestreo));
}

void Biquad::shelfAlto(double hz, double dB, double q, double muestreo) noexcept {
    fijar(Filtro::disenar(Filtro::Tipo::shelfAlto, hz, dB, q, muestreo));
}

void Biquad::pasoAltos(double hz, double q, double muestreo) noexcept {
    fijar(Filtro::disenar(Filtro::Tipo::pasoAltos, hz, 0.0, q, muestreo));
}

void Biquad::pasoBajos(double hz, double q, double muestreo) noexcept {
    fijar(Filtro::disenar(Filtro::Tipo::pasoBajos, hz, 0.0, q, muestreo));
}

}  // namespace zunar
