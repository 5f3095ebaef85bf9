// The pink-noise player.
#include "Nucleo/RuidoYEscucha/RuidoRosa.h"

#include <algorithm>
#include <cstring>

namespace zunar {

bool RuidoRosa::arrancar(SistemaDeAudio::IdDeObjeto aparato) {
    return proc_.arrancar(aparato, [this](const SistemaDeAudio::Marca&, const SistemaDeAudio::ListaDeBuffers&,
                                          const SistemaDeAudio::Marca&, SistemaDeAudio::ListaDeBuffers& salida,
                                          const SistemaDeAudio::Marca&) { llenar(salida); });
}

void RuidoRosa::llenar(SistemaDeAudio::ListaDeBuffers& salida) noexcept {
    // Counted before the checks below, so vueltas() advances even on a cycle that has nothing to
    // fill.
    vueltas_.fetch_add(1, std::memory_order_relaxed);
    if (salida.cuantos == 0 || salida.buffers == nullptr || salida.buffers[0].datos == nullptr) return;
    const SistemaDeAudio::Buffer& primero = salida.buffers[0];
    // Samples are four bytes wide: a buffer of 4096 bytes takes 1024 of them, and a remainder
    // under four bytes is not written.
    const std::uint32_t cuantas = primero.bytes / 4;
    for (std::uint32_t i = 0; i < cuantas; ++i) primero.datos[i] = generador_.rosa(generador_.blanco()) * 0.11f * kNivel;
    for (std::uint32_t k = 1; k < salida.cuantos; ++k) {
        SistemaDeAudio::Buffer& otro = salida.buffers[k];
        if (otro.datos == nullptr) continue;
        // The smaller size bounds the copy, so neither buffer is overrun when their lengths
        // differ.
        std::memcpy(otro.datos, primero.datos, std::min(otro.bytes, primero.bytes));
    }
}

}  // namespace zunar
