#pragma once
#include "Dominio/Filtro.h"

namespace zunar {

// One second-order filter section, transposed direct form II, in double precision: the
// coefficients (normalised by a0) and the state are 64-bit, the samples 32-bit. A 32-bit state
// at low f/fs adds rumble tens of dB under the music and moves low bands off their curve; in
// 64 bits the chain adds nothing audible and plays the designed curve.
// Designs come from Filtro::disenar, the very function the drawn curves use, so what is heard is
// what is drawn. Every design changes only b0 … a2 and keeps z1, z2.
// Nothing here allocates or locks: safe on the audio thread.
struct Biquad {
    double b0 = 1.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
    double z1 = 0.0;
    double z2 = 0.0;

    // One sample.
    double procesar(double x) noexcept {
        const double y = b0 * x + z1;
        z1 = z2 + b1 * x - a1 * y;
        z2 = b2 * x - a2 * y;
        return y;
    }
    float procesar(float x) noexcept { return static_cast<float>(procesar(static_cast<double>(x))); }

    // n samples in place (same result as n single-sample calls).
    void procesar(float* datos, int n) noexcept;

    // Runs n samples in place through `cuantas` sections in turn (secciones[0] first), in double
    // from the first section to the last: the same result as passing each sample through every
    // section with procesar(double) and rounding once at the end. Several sections work at once, each a few
    // samples behind the one before it.
    static void procesarEnCadena(Biquad* const* secciones, int cuantas, float* datos, int n) noexcept;

    // The same while every section's coefficients move in a straight line, a step each sample,
    // from their own to those of metas[k], which they reach at the last sample and keep. A
    // section whose coefficients glide this way changes its response without a step.
    static void deslizarEnCadena(Biquad* const* secciones, const Biquad* const* metas, int cuantas, float* datos,
                                 int n) noexcept;

    // Clears the state (z1, z2); the coefficients stay.
    void reiniciar() noexcept { z1 = z2 = 0.0; }

    // Takes another section's coefficients and keeps this one's state.
    void copiarCoeficientes(const Biquad& de) noexcept {
        b0 = de.b0;
        b1 = de.b1;
        b2 = de.b2;
        a1 = de.a1;
        a2 = de.a2;
    }

    // Back to the pass-through section (b0 = 1, every other coefficient 0); the state stays.
    void hacerIdentidad() noexcept;

    // Raw coefficients, normalised here by a0 (a0 must not be 0); the state stays.
    void fijar(double nb0, double nb1, double nb2, double a0, double na1, double na2) noexcept;

    // Filtro::disenar's section (normalised here); the state stays.
    void fijar(const Filtro::Coeficientes& k) noexcept { fijar(k.b0, k.b1, k.b2, k.a0, k.a1, k.a2); }

    // Cookbook designs through Filtro::disenar. The state stays.
    void pico(double hz, double dB, double q, double muestreo) noexcept;       // peaking
    void shelfBajo(double hz, double dB, double q, double muestreo) noexcept;  // low shelf, beta = 2·√A·alpha
    void shelfAlto(double hz, double dB, double q, double muestreo) noexcept;  // high shelf, beta = 2·√A·alpha
    void pasoAltos(double hz, double q, double muestreo) noexcept;             // high-pass
    void pasoBajos(double hz, double q, double muestreo) noexcept;             // low-pass

    bool esIdentidad() const noexcept { return b0 == 1.0 && b1 == 0.0 && b2 == 0.0 && a1 == 0.0 && a2 == 0.0; }
    bool enReposo() const noexcept { return z1 == 0.0 && z2 == 0.0; }
    bool estadoFinito() const noexcept;
};

}  // namespace zunar
