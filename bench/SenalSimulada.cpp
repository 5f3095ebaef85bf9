// The simulated world's signals, as its device thread draws them for every playing application
// each cycle: 256 stereo frames at 48 kHz. White noise (two hashes a frame) is the reference for
// the pink noise (Voss's rows over it). Reports nanoseconds per frame.
#include "Plataforma/Audio/SistemaDeAudioSimulado+Interno.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using namespace zunar;

constexpr double kMuestreo = 48000.0;
constexpr std::uint32_t kCuadros = 256;

void senal(benchmark::State& estado, Sim::Senal::Cual cual) {
    Grafo::ProcesoR p;
    p.senal.cual = cual;
    p.senal.frecuencia = 220;
    p.amplitud = 0.06;
    p.semilla = 40100;
    std::vector<float> estereo(2 * kCuadros);
    std::uint64_t desde = 0;
    for (auto _ : estado) {
        generarSenal(p, desde, kMuestreo, kCuadros, estereo.data());
        benchmark::DoNotOptimize(estereo.data());
        desde += kCuadros;
    }
    estado.counters["ns/cuadro"] = benchmark::Counter(static_cast<double>(estado.iterations()) * kCuadros,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(senal, ruido, Sim::Senal::Cual::ruido);
BENCHMARK_CAPTURE(senal, rosa, Sim::Senal::Cual::rosa);
BENCHMARK_CAPTURE(senal, seno, Sim::Senal::Cual::seno);

}  // namespace
