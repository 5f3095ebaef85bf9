#pragma once
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "Dominio/GrupoDeCanales.h"
#include "Nucleo/DSP/Biquad.h"
#include "Plataforma/Audio/CandadoGiratorio.h"

namespace zunar {

// The loudness meter (ITU-R BS.1770-4, EBU R128): momentary (400 ms), short-term (3 s) and gated
// integrated loudness, and the true peak. The controller owns one for the life of the program and
// lends it to the main engine while the loudness panel measures; the engine's IO cycle hands it
// the final output planes once per cycle, after the recorder, on the audio thread.
//
// tragar: `plano0` is plane 0; the other planes follow it `salto` samples apart; `canales`
// planes of `n` frames (the first 8 are measured, 0 counts as 1). It allocates nothing, takes no
// lock but short spin locks and leaves the planes as they are. Subclasses in tests override it.
class MedidorDeSonoridad {
public:
    // The last published reading. Loudness in LUFS, peak in dBTP; absent until measured and
    // while the loudness is at or below −70 LUFS.
    struct Lectura {
        std::optional<float> momentanea;
        std::optional<float> cortoPlazo;
        std::optional<float> integrada;
        std::optional<float> picoReal;
        double duracion = 0;
        friend bool operator==(const Lectura&, const Lectura&) = default;
    };

    static constexpr int kCanales = 8;
    static constexpr int kPasosMaximos = 36000;  // one hour of 100 ms blocks

    using Instante = std::chrono::system_clock::time_point;

    MedidorDeSonoridad();
    virtual ~MedidorDeSonoridad() = default;
    MedidorDeSonoridad(const MedidorDeSonoridad&) = delete;
    MedidorDeSonoridad& operator=(const MedidorDeSonoridad&) = delete;

    virtual void tragar(const float* plano0, int canales, int salto, int n) noexcept;

    // Main thread, only while the meter is not lent: designs the weighting for the rate, takes
    // each channel's weight from the output's layout, and starts a new measurement.
    void preparar(double muestreo, const RepartoDeCanales& reparto = RepartoDeCanales::estereo());
    // Starts the measurement again: the reading is empty at once; the audio thread clears its
    // filters, blocks and history at the start of its next cycle, so nothing is torn.
    void reiniciar();

    Lectura lectura() const {
        std::lock_guard<CandadoGiratorio> g(candadoDeLectura_);
        return lectura_;
    }
    double muestreo() const { return muestreo_; }
    int cuadrosPorPaso() const { return cuadrosPorPaso_; }

    // When the current measurement started; read by the audio thread for `duracion`.
    void fijarArranco(Instante cuando) noexcept;
    std::optional<Instante> arranco() const noexcept;

    // The audio thread measures only while it is set.
    std::atomic<bool> activo{false};

private:
    // The standard's interpolator: 48 taps as 4 phases of 12.
    static constexpr int kFases = 4;
    static constexpr int kTomas = 12;
    static constexpr int kCola = kTomas - 1;
    static constexpr int kTrozo = 256;  // samples interpolated per pass
    static constexpr int kGrupo = 16;   // outputs worked out side by side

    void limpiar() noexcept;
    void medir(const float* plano0, int canales, int salto, int n) noexcept;
    void cerrarPaso() noexcept;
    void publicar() noexcept;
    float picoDe(int canal, const float* x, int n) noexcept;

    mutable CandadoGiratorio candadoDeLectura_;
    Lectura lectura_;  // under candadoDeLectura_
    std::atomic<bool> reinicioPedido_{false};
    std::atomic<std::int64_t> arrancoNs_;  // since the epoch; kSinArranco when none

    // Audio thread (and preparar while not lent).
    std::array<Biquad, kCanales> cabeza_{};     // high shelf
    std::array<Biquad, kCanales> pasoAltos_{};  // high-pass
    std::array<double, kCanales> pesos_{};      // 0: not measured
    double muestreo_ = 48000;
    int cuadrosPorPaso_ = 4800;
    int sobremuestreo_ = 4;  // 4, 2 or 1 (the sample peak)
    double sumaDelPaso_ = 0;
    int cuadrosDelPaso_ = 0;
    std::vector<double> pasos_;  // mean square of each block, weighted and summed over channels
    std::vector<double> ventanas_;  // mean of the 4 blocks from each index on, once the 4th is in
    int cuantosPasos_ = 0;
    float picoReal_ = 0;
    std::array<std::array<float, kCola + kTrozo>, kCanales> colaDePico_{};  // last kCola samples first
};

}  // namespace zunar
