#pragma once
#include "Dominio/Filtro.h"
#include "Dominio/GrupoDeCanales.h"
#include "Dominio/Rango.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace zunar {

// The equalizer controls of one engine, written by the main thread and read by the engine's
// audio thread once per cycle without a lock. Every field is an atomic held inside the object
// (nothing is reallocated). Curves and filters are signalled by two version counters: the
// writer stores the values first and then bumps the counter with release ordering; the reader
// loads the counter with acquire ordering and then the values. Scalars are read fresh each cycle.
class MandosDelEcualizador final {
public:
    static constexpr int kBandas = 32;
    static constexpr int kCurvas = 6;  // slot 0 = global curve, 1 … 5 = channel-group curves
    static constexpr int kCanalesConGrupo = 8;
    static constexpr int kFiltros = 8;

    // One parametric filter as the audio thread reads it. codigo: 0 high-pass, 1 peaking,
    // 2 low shelf, 3 high shelf, 4 low-pass.
    struct FiltroCrudo {
        std::atomic<std::int32_t> codigo{1};
        std::atomic<float> hz{1000.0f};
        std::atomic<float> dB{0.0f};
        std::atomic<float> q{1.0f};
    };

    MandosDelEcualizador() = default;
    MandosDelEcualizador(const MandosDelEcualizador&) = delete;
    MandosDelEcualizador& operator=(const MandosDelEcualizador&) = delete;

    std::array<std::atomic<float>, kBandas> objetivo{};                              // dB per band, global curve
    std::array<std::array<std::atomic<float>, kBandas>, kCurvas> objetivoDeGrupo{};  // dB per slot and band
    std::array<std::atomic<std::int32_t>, kCanalesConGrupo> grupoDeCanal{};          // curve slot per channel
    std::atomic<bool> porGrupo{false};
    std::atomic<float> preamplificador{1.0f};  // linear
    std::atomic<bool> encendido{true};
    std::atomic<bool> limitador{true};
    std::atomic<float> pasoAltosHz{0.0f};  // acts only above 20 Hz
    std::atomic<float> cruce{0.2f};        // crossfade time in seconds
    std::atomic<std::int32_t> version{0};
    std::atomic<float> volumen{1.0f};    // what the listener hears through, 0 … 1
    std::atomic<float> sonoridad{0.0f};  // loudness compensation amount, 0 … 1
    std::atomic<float> crossfeed{0.0f};  // 0 … 1
    std::atomic<float> volumenPropio{1.0f};
    std::atomic<float> compensacionDeComparar{1.0f};
    std::atomic<float> umbralDeRango{1.0f};  // linear amplitude
    std::atomic<float> razonDeRango{1.0f};   // 1 = off
    std::atomic<float> ataqueDeRango{0.012f};
    std::atomic<float> caidaDeRango{0.2f};
    std::atomic<float> recuperacionDeRango{1.0f};
    std::array<FiltroCrudo, kFiltros> filtros{};
    std::atomic<std::int32_t> cuantosFiltros{0};
    std::atomic<std::int32_t> versionDeFiltros{0};

    // Global curve (first 32 gains; bands beyond the list keep their value), one curve per
    // channel group (at most 5 get a slot, in map order) and the channel split (a group per
    // output channel; channels without a curve, and channels from the ninth on, use the
    // global curve). Bumps `version`.
    void fijar(std::span<const double> global, const std::map<GrupoDeCanales, std::vector<double>>& curvasPorGrupo,
               std::span<const std::optional<GrupoDeCanales>> reparto);

    // The first 8 filters (Q raised to at least 0.05). Bumps `versionDeFiltros`, also for an
    // empty list.
    void fijar(std::span<const Filtro> lista);

    // The range compressor of a range mode; `sin` leaves threshold, attack and release alone.
    void fijar(Rango rango);
};

}  // namespace zunar
