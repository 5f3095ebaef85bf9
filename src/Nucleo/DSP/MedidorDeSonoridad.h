#pragma once
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>

#include "Plataforma/Audio/CandadoGiratorio.h"

namespace zunar {

// The loudness meter. The controller owns one for the life of the program and lends it to the
// main engine while the loudness panel measures; the engine's IO cycle hands it the final output
// planes once per cycle, after the recorder, on the audio thread.
//
// tragar: `plano0` is plane 0; the other planes follow it `salto` samples apart; `canales`
// planes of `n` frames. It measures without allocating, without any lock but short spin locks,
// and leaves the planes as they are. Subclasses in tests override it.
class MedidorDeSonoridad {
public:
    // The last published reading. Loudness in LUFS, peak in dBFS; absent until measured.
    struct Lectura {
        std::optional<float> momentanea;
        std::optional<float> cortoPlazo;
        std::optional<float> integrada;
        std::optional<float> picoReal;
        double duracion = 0;
        friend bool operator==(const Lectura&, const Lectura&) = default;
    };

    MedidorDeSonoridad() = default;
    virtual ~MedidorDeSonoridad() = default;
    MedidorDeSonoridad(const MedidorDeSonoridad&) = delete;
    MedidorDeSonoridad& operator=(const MedidorDeSonoridad&) = delete;

    virtual void tragar(const float* plano0, int canales, int salto, int n) noexcept;

    // Main thread, only while the meter is not lent: takes the rate and starts again.
    void preparar(double muestreo);
    // Starts the measurement again: an empty reading.
    void reiniciar();

    Lectura lectura() const {
        std::lock_guard<CandadoGiratorio> g(candado_);
        return lectura_;
    }
    double muestreo() const { return muestreo_; }

    // The audio thread measures only while it is set.
    std::atomic<bool> activo{false};
    // When the current measurement started (main thread).
    std::optional<std::chrono::system_clock::time_point> arranco;

private:
    mutable CandadoGiratorio candado_;
    Lectura lectura_;  // under candado_
    double muestreo_ = 48000;
};

}  // namespace zunar
