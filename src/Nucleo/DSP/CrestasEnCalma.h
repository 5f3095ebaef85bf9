#pragma once
#include "Nucleo/DSP/Analizador.h"

#include <vector>

namespace zunar {

// Spectrum rows too low to show on any screen (a row is drawn at most about 600 px high, this is
// well under half a pixel): drawing them again changes nothing, so whoever draws or publishes
// them can rest until sound comes back.
inline bool filaEnCalma(const Analizador::Fila& fila) {
    constexpr double kInvisible = 5e-4;
    for (const double v : fila)
        if (v >= kInvisible) return false;
    return true;
}

inline bool crestasEnCalma(const std::vector<Analizador::Fila>& filas) {
    for (const auto& fila : filas)
        if (!filaEnCalma(fila)) return false;
    return true;
}

}  // namespace zunar
