#pragma once

namespace zunar {

// One second-order filter section in 32-bit float, transposed direct form II.
// Coefficients are normalised by a0. Designs follow the Audio EQ Cookbook, computed in
// double: the centre or corner frequency is placed at most at 0.45 × the rate (and at least
// at 10 Hz, where 32-bit coefficients still give a stable section), A = 10^(dB/40) and
// alpha = sin(w0) / (2·q). A rate that is not positive counts as 48 kHz.
// Every design changes only b0 … a2 and keeps z1, z2, so redesigning while audio runs
// does not click. Nothing here allocates or locks: safe on the audio thread.
struct Biquad {
    float b0 = 1.0f;
    float b1 = 0.0f;
    float b2 = 0.0f;
    float a1 = 0.0f;
    float a2 = 0.0f;
    float z1 = 0.0f;
    float z2 = 0.0f;

    // One sample.
    float procesar(float x) noexcept {
        const float y = b0 * x + z1;
        z1 = z2 + b1 * x - a1 * y;
        z2 = b2 * x - a2 * y;
        return y;
    }

    // n samples in place (same result as n single-sample calls).
    void procesar(float* datos, int n) noexcept;

    // Runs n samples in place through `cuantas` sections in turn (secciones[0] first). Same
    // result as calling procesar(datos, n) on each section in order, but several sections work
    // at once, each a few samples behind the one before it.
    static void procesarEnCadena(Biquad* const* secciones, int cuantas, float* datos, int n) noexcept;

    // Clears the state (z1, z2); the coefficients stay.
    void reiniciar() noexcept { z1 = z2 = 0.0f; }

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

    // Cookbook designs. The state stays.
    void pico(double hz, double dB, double q, double muestreo) noexcept;       // peaking
    void shelfBajo(double hz, double dB, double q, double muestreo) noexcept;  // low shelf, beta = 2·√A·alpha
    void shelfAlto(double hz, double dB, double q, double muestreo) noexcept;  // high shelf, beta = 2·√A·alpha
    void pasoAltos(double hz, double q, double muestreo) noexcept;             // high-pass
    void pasoBajos(double hz, double q, double muestreo) noexcept;             // low-pass

    bool esIdentidad() const noexcept { return b0 == 1.0f && b1 == 0.0f && b2 == 0.0f && a1 == 0.0f && a2 == 0.0f; }
};

}  // namespace zunar
