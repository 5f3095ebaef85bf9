/*
 * Runs a stereo chain in three in-place stages: each channel's preamp and sections, then a delayed
 * low-passed bleed between the channels, then a linked range compressor with a soft limiter. The
 * caller runs filtrar per channel before cruzar and rematar, each working on what the previous one
 * left. Filter memories, the delay ring, the envelope and the gain carry over between calls, so
 * blocks must arrive in order.
 */
#include "CadenaEscalar.h"

#include <algorithm>
#include <cmath>

namespace {

// Transposed direct form II: z1 and z2 carry the state, and z1 must be updated first because it
// needs the old z2.
double seccion(CadenaEscalar::Seccion& s, double x) {
    const double y = s.b0 * x + s.z1;
    s.z1 = s.z2 + s.b1 * x - s.a1 * y;
    s.z2 = s.b2 * x - s.a2 * y;
    return y;
}

}  // namespace

CadenaEscalar::CadenaEscalar(const std::vector<Seccion>& secciones, Seccion pasoBajosDelCruce, float preamplificador,
                             float crossfeed, Rango rango, double muestreo)
    : secciones_{secciones, secciones},
      cruce_{pasoBajosDelCruce, pasoBajosDelCruce},
      preamplificador_(preamplificador),
      mezcla_(0.3f * crossfeed),
      retardo_(static_cast<int>(std::lround(muestreo * 0.0003))),
      umbral_(rango.umbral),
      exponente_(1.0f - 1.0f / rango.razon),
      ataque_(static_cast<float>(std::exp(-1.0 / (rango.ataque * muestreo)))),
      caida_(static_cast<float>(std::exp(-1.0 / (rango.caida * muestreo)))),
      recuperacion_(rango.recuperacion) {}

void CadenaEscalar::filtrar(int canal, float* datos, int n) {
    for (int i = 0; i < n; ++i) datos[i] *= preamplificador_;
    // Each sample through every section: consecutive samples overlap in the processor, which
    // makes this the faster of the two plain orders.
    auto& secciones = secciones_[static_cast<std::size_t>(canal)];
    for (int i = 0; i < n; ++i) {
        double x = datos[i];
        for (auto& s : secciones) x = seccion(s, x);
        datos[i] = static_cast<float>(x);
    }
}

void CadenaEscalar::cruzar(float* datos, int salto, int n) {
    float* izquierdo = datos;
    float* derecho = datos + salto;
    constexpr int kPares = 128;
    for (int i = 0; i < n; ++i) {
        const float l = static_cast<float>(seccion(cruce_[0], izquierdo[i]));
        const float r = static_cast<float>(seccion(cruce_[1], derecho[i]));
        // Reads before writing, retardo_ frames back. At 48 kHz that is lround(14.4) = 14, so
        // writing at pair 3 reads pair 117. Adding kPares keeps the index from going negative
        // while the delay is at most 128.
        const std::size_t leer = 2u * static_cast<std::size_t>((escritura_ - retardo_ + kPares) % kPares);
        const std::size_t escribir = 2u * static_cast<std::size_t>(escritura_);
        const float lViejo = anillo_[leer];
        const float rViejo = anillo_[leer + 1];
        anillo_[escribir] = l;
        anillo_[escribir + 1] = r;
        escritura_ = (escritura_ + 1) % kPares;
        izquierdo[i] += mezcla_ * rViejo;
        derecho[i] += mezcla_ * lViejo;
    }
}

float CadenaEscalar::rematar(float* datos, int salto, int n) {
    float* izquierdo = datos;
    float* derecho = datos + salto;
    float pico = 0.0f;
    for (int i = 0; i < n; ++i) {
        const float p = std::max(std::fabs(izquierdo[i]), std::fabs(derecho[i]));
        envolvente_ =
            p > envolvente_ ? ataque_ * envolvente_ + (1.0f - ataque_) * p : caida_ * envolvente_ + (1.0f - caida_) * p;
        // With ratio 4 the exponent is 0.75, so an envelope at four times the threshold aims for a
        // gain of about 0.35.
        const float objetivo = envolvente_ > umbral_ ? std::pow(umbral_ / envolvente_, exponente_) : 1.0f;
        ganancia_ = objetivo < ganancia_ ? ataque_ * ganancia_ + (1.0f - ataque_) * objetivo
                                         : caida_ * ganancia_ + (1.0f - caida_) * objetivo;
        const float g = ganancia_ * recuperacion_;
        for (float* x : {izquierdo + i, derecho + i}) {
            float y = *x * g;
            const float m = std::fabs(y);
            // Below the knee samples pass unchanged. The curve leaves it with slope 1, so there is
            // no kink: 1.0 becomes about 0.947.
            if (m > 0.708f) {
                const float forma = std::tanh((m - 0.708f) / (1.0f - 0.708f) / 1.2f);
                y = std::copysign(std::min(0.999f, 0.708f + 0.292f * 1.2f * forma), y);
            }
            *x = y;
            pico = std::max(pico, std::fabs(y));
        }
    }
    return pico;
}
