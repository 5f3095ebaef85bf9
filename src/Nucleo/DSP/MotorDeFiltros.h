#pragma once
#include "Nucleo/DSP/Biquad.h"
#include "Nucleo/DSP/MandosDelEcualizador.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zunar {

// One channel's filter chain: loudness shelves, high-pass, the 32 band filters and the
// parametric filters, run in that order.
struct CadenaDeCanal {
    Biquad pasoAltos;
    Biquad sonoridadGrave;  // low shelf of the loudness compensation
    Biquad sonoridadAgudo;  // high shelf of the loudness compensation
    bool conSonoridad = false;
    std::array<Biquad, MandosDelEcualizador::kBandas> bandas{};
    bool conPasoAltos = false;
    std::array<Biquad, MandosDelEcualizador::kFiltros> extra{};
    int cuantosExtra = 0;
};

// The DSP state of one engine: a chain per channel, the headphone crossfeed of the first two
// channels, and the final stage (range compressor, output gain, soft limiter).
// preparar runs off the audio thread while no cycle runs; procesar, cruzar and rematar run on
// the audio thread, allocate nothing and take no lock. Each cycle calls procesar once per
// channel (channel 0 first: it brings the filters up to date with the controls), then cruzar
// and rematar once. Planes of `datos` are `salto` samples apart.
class MotorDeFiltros final {
public:
    struct Remate {
        float pico = 0.0f;       // largest output magnitude
        float reduccion = 0.0f;  // largest gain reduction of the range compressor, dB (positive)
    };

    MotorDeFiltros();
    MotorDeFiltros(const MotorDeFiltros&) = delete;
    MotorDeFiltros& operator=(const MotorDeFiltros&) = delete;

    // Fresh chains (at least one) at the rate; the bands glide from flat to the controls again
    // and every other filter is designed from the controls in the next cycle. The crossfeed, the
    // final stage and the smoothed preamp keep their state.
    void preparar(int canales, double muestreo);

    void procesar(const MandosDelEcualizador& mandos, int canal, float* datos, int n) noexcept;
    void cruzar(const MandosDelEcualizador& mandos, int canales, float* datos, int salto, int n) noexcept;
    Remate rematar(const MandosDelEcualizador& mandos, int canales, float* datos, int salto, int n) noexcept;

    int cuantosCanales() const { return static_cast<int>(canales_.size()); }
    double muestreo() const { return muestreo_; }
    bool enCruce() const { return enCruce_; }

private:
    void alDia(const MandosDelEcualizador& mandos, int cuadros) noexcept;
    void alDiaLosFiltros(const MandosDelEcualizador& mandos) noexcept;
    void alDiaLaSonoridad(const MandosDelEcualizador& mandos) noexcept;

    static constexpr int kBandas = MandosDelEcualizador::kBandas;
    static constexpr int kCurvas = MandosDelEcualizador::kCurvas;
    static constexpr int kParesDelRetardo = 128;

    std::vector<CadenaDeCanal> canales_;
    float compensacionSuave_ = 1.0f;
    float sonoridadAplicada_ = -1.0f;
    Biquad cruceIzq_;
    Biquad cruceDer_;
    float crossfeedAplicado_ = -1.0f;
    std::array<std::array<float, kBandas>, kCurvas> aplicadoDeGrupo_{};
    bool ultimoPorGrupo_ = false;
    float pasoAltosAplicado_ = 0.0f;
    double muestreo_ = 48000.0;
    std::int32_t ultimaVersion_ = -1;
    std::int32_t ultimaVersionDeFiltros_ = -1;
    float preamplificadorSuave_ = 1.0f;
    float envolvente_ = 0.0f;
    float gananciaDeRango_ = 1.0f;
    const double q_;
    bool enCruce_ = false;
    std::array<float, 2 * kParesDelRetardo> retardo_{};
    std::uint64_t escrituraDelRetardo_ = 0;
    std::array<double, kBandas> centros_{};  // band centres, copied once off the audio thread
    // Curve slot whose gains the bands of channels 0 … 7 carry.
    std::array<int, MandosDelEcualizador::kCanalesConGrupo> huecoDeCanal_{};
};

}  // namespace zunar
