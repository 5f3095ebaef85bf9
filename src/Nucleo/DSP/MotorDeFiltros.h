#pragma once
#include "Nucleo/DSP/Biquad.h"
#include "Nucleo/DSP/MandosDelEcualizador.h"
#include "Nucleo/DSP/RampaSuave.h"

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
    // The designs the gliding bands reach at the end of this cycle (coefficients only): on the
    // way, their coefficients move a little every sample.
    std::array<Biquad, MandosDelEcualizador::kBandas> metas{};
    bool conPasoAltos = false;
    std::array<Biquad, MandosDelEcualizador::kFiltros> extra{};
    int cuantosExtra = 0;
    // While parametric filters are added or taken away: the new set, running unheard for
    // `calentamiento` samples and then crossed over; `transicion` counts samples, -1 when idle.
    std::array<Biquad, MandosDelEcualizador::kFiltros> extraNuevo{};
    int cuantosExtraNuevo = 0;
    int transicion = -1;
    int calentamiento = 0;
    int hueco = 0;                      // the curve slot whose gains its bands carry
    float preamplificadorSuave = 1.0f;  // smoothed preamp, per channel so each moves every sample
    bool preamplificadorQuieto = true;  // the smoothed preamp did not move in the last cycle
    float encendidoSuave = 1.0f;        // 1: the chain is heard, 0: the mix passes; ramps between (straight,
                                        // heard through formaSuave)
    bool encendidoVisto = false;        // encendidoSuave follows the controls from the first cycle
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
    // Nothing moved in the last cycle: no band, filter set, preamp, on/off crossfade, crossfeed
    // amount or final gain on its way, and the range compressor let go. With silence in, further
    // cycles would then only let the filters' own ringing die away. Audio thread.
    bool asentado() const noexcept;
    // The next cycle takes the bands at their controls, with no glide: for a cycle whose sound
    // follows silence, where there is no step to soften. Audio thread.
    void asentarEnLaProxima() noexcept { sinDeslizar_ = true; }

private:
    void alDia(const MandosDelEcualizador& mandos, int cuadros) noexcept;
    // Preamp and sections of one chain over n samples in place.
    void filtrar(const MandosDelEcualizador& mandos, CadenaDeCanal& cadena, float* datos, int n) noexcept;
    void alDiaLosFiltros(const MandosDelEcualizador& mandos) noexcept;
    void alDiaLaSonoridad(const MandosDelEcualizador& mandos) noexcept;

    static constexpr int kBandas = MandosDelEcualizador::kBandas;
    static constexpr int kCurvas = MandosDelEcualizador::kCurvas;
    static constexpr int kParesDelRetardo = 128;
    static constexpr int kMuestrasDelSeco = 4096;

    std::vector<CadenaDeCanal> canales_;
    double compensacionSuave_ = 1.0;  // double: a float one-pole this slow stalls short of its target
    float sonoridadAplicada_ = -1.0f;
    Biquad cruceIzq_;
    Biquad cruceDer_;
    float crossfeedAplicado_ = -1.0f;
    std::array<std::array<float, kBandas>, kCurvas> aplicadoDeGrupo_{};
    std::uint32_t bandasEnMovimiento_ = 0;  // bands that glide in this cycle, one bit each
    bool sinDeslizar_ = false;
    bool ultimoPorGrupo_ = false;
    float pasoAltosAplicado_ = 0.0f;
    double muestreo_ = 48000.0;
    std::int32_t ultimaVersion_ = -1;
    std::int32_t ultimaVersionDeFiltros_ = -1;
    RampaSuave recuperacion_{1.0};     // make-up gain of the range compressor as applied
    RampaSuave vueltaDeRango_{1.0};    // the compressor's gain on its way back to 1 once switched off
    RampaSuave mezclaDelCruce_{0.0};   // crossfeed amount as heard
    float envolvente_ = 0.0f;
    double gananciaDeRango_ = 1.0;
    double metaDeSalida_ = 1.0;  // the output gain compensacionSuave_ went to in the last cycle
    bool rangoQuieto_ = true;    // the range compressor's gain did not move in the last cycle
    const double q_;
    bool enCruce_ = false;
    std::array<float, 2 * kParesDelRetardo> retardo_{};
    std::uint64_t escrituraDelRetardo_ = 0;
    std::array<double, kBandas> centros_{};        // band centres, copied once off the audio thread
    MandosDelEcualizador::Curvas curvas_;          // the last whole copy of the curves
    std::array<float, kMuestrasDelSeco> seco_{};   // the chain's copy while it is off or switching
    std::array<float, kMuestrasDelSeco> nuevo_{};  // the new parametric filters' copy while they change
    // Curve slot whose gains the bands of channels 0 … 7 carry.
    std::array<int, MandosDelEcualizador::kCanalesConGrupo> huecoDeCanal_{};
};

}  // namespace zunar
