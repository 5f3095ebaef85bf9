#include "Nucleo/DSP/Sonoridad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zunar {

void Sonoridad::preparar(double muestreo) noexcept {
    // A rate that is not positive would give NaN coefficients and a NaN loudness forever.
    const double fs = std::isfinite(muestreo) && muestreo > 0.0 ? muestreo : 48000.0;
    auto angulo = [fs](double f) { return 2.0 * std::numbers::pi * std::min(0.45 * fs, f) / fs; };

    // Stage 1: the shelf of BS.1770 (about +4 dB above 1.7 kHz).
    const double w1 = angulo(1681.97);
    const double c1 = std::cos(w1);
    const double A = 1.258903671110244;
    const double alfa1 = std::sin(w1) / 1.4143504;
    const double beta = 2.24401753211533 * alfa1;  // 2·√A·alpha
    const double a0 = (A + 1.0) - (A - 1.0) * c1 + beta;

    // Stage 2: the high-pass at 38 Hz.
    const double w2 = angulo(38.135);
    const double c2 = std::cos(w2);
    const double alfa2 = std::sin(w2) / 1.0006542;

    for (int c = 0; c < canales; ++c) {
        const auto i = static_cast<std::size_t>(c);
        cabeza[i].fijar(A * ((A + 1.0) + (A - 1.0) * c1 + beta), -2.0 * A * ((A - 1.0) + (A + 1.0) * c1),
                        A * ((A + 1.0) + (A - 1.0) * c1 - beta), a0, 2.0 * ((A - 1.0) - (A + 1.0) * c1),
                        (A + 1.0) - (A - 1.0) * c1 - beta);
        pasoAltos[i].fijar((1.0 + c2) / 2.0, -(1.0 + c2), (1.0 + c2) / 2.0, 1.0 + alfa2, -2.0 * c2, 1.0 - alfa2);
    }
    mediaCuadratica = 0.0f;
    listo = true;
}

}  // namespace zunar
