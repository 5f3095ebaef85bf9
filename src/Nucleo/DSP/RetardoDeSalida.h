#pragma once
#include "Plataforma/Audio/SistemaDeAudio.h"

#include <cstdint>
#include <optional>

namespace zunar {

// The latency figures of an output device, for the two-outputs latency tool.
struct RetardoDeSalida {
    RetardoDeSalida() = delete;

    struct Medida {
        std::int64_t latencia = 0;   // frames: the device's own latency
        std::int64_t seguridad = 0;  // frames: its safety offset
        std::int64_t buffer = 0;     // frames per IO buffer
        double muestreo = 0.0;       // Hz

        // The delay in ms. The three counts are summed in 64 bits: each may take all 32.
        double milisegundos() const {
            const std::int64_t cuadros = latencia + seguridad + buffer;
            return static_cast<double>(cuadros) / muestreo * 1000.0;
        }
        friend bool operator==(const Medida&, const Medida&) = default;
    };

    // None for device 0, a rate that cannot be read or is not above 0, or any figure of the
    // output side that cannot be read (an input-only device has none).
    static std::optional<Medida> de(SistemaDeAudio::IdDeObjeto aparato);
};

}  // namespace zunar
