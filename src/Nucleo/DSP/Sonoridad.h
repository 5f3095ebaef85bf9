#pragma once
#include "Nucleo/DSP/Biquad.h"

#include <array>

namespace zunar {

// The K-weighting state of one measured signal (ITU-R BS.1770 pre-filters, a high shelf and
// then a high-pass, for up to 8 channels) and its smoothed mean square. The engine keeps one
// per tap plus two for the mix before and after the chain; its IO cycle runs the filters
// and smooths the mean square. Nothing here allocates or locks.
struct Sonoridad {
    static constexpr int canales = 8;

    std::array<Biquad, canales> cabeza{};     // stage 1: high shelf
    std::array<Biquad, canales> pasoAltos{};  // stage 2: high-pass
    float mediaCuadratica = 0.0f;             // of the weighted signal, summed over channels
    bool listo = false;                       // the filters are designed

    // Designs both stages for all channels at the rate (coefficients only; the section
    // states stay), mediaCuadratica = 0, listo = true.
    void preparar(double muestreo) noexcept;

    // One sample of channel c (0 … 7) weighted: high-pass of the shelf.
    float ponderar(float x, int c) noexcept {
        return pasoAltos[static_cast<std::size_t>(c)].procesar(cabeza[static_cast<std::size_t>(c)].procesar(x));
    }
};

}  // namespace zunar
