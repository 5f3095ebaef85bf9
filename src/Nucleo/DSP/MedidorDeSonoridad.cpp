#include "Nucleo/DSP/MedidorDeSonoridad.h"

#include <algorithm>
#include <cmath>

namespace zunar {

void MedidorDeSonoridad::preparar(double muestreo) {
    muestreo_ = muestreo;
    reiniciar();
}

void MedidorDeSonoridad::reiniciar() {
    std::lock_guard<CandadoGiratorio> g(candado_);
    lectura_ = Lectura{};
}

// Keeps the highest sample since the last start; the loudness figures come with the full meter.
void MedidorDeSonoridad::tragar(const float* plano0, int canales, int salto, int n) noexcept {
    if (!activo.load(std::memory_order_acquire) || n <= 0 || plano0 == nullptr) return;
    float pico = 0;
    for (int c = 0; c < canales; ++c)
        for (int i = 0; i < n; ++i) pico = std::max(pico, std::fabs(plano0[c * salto + i]));
    if (pico <= 0) return;
    const float dB = 20.0f * std::log10(pico);
    std::lock_guard<CandadoGiratorio> g(candado_);
    if (!lectura_.picoReal || dB > *lectura_.picoReal) lectura_.picoReal = dB;
}

}  // namespace zunar
