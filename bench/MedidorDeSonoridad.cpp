// The loudness meter's intake of one 512-frame stereo cycle.
// - BM_Ciclo: at 48 kHz with an empty history: the weighting and true-peak filters (a block, and
//   so a publication over a few windows, closes about once every 9 cycles).
// - BM_CicloQuePublicaConLaHistoriaLlena: at 5120 Hz a block is 512 frames, so every cycle also
//   publishes, over the full hour of history (36000 windows, two gating passes): the worst cycle.
// Their ratio is what a publication near the end of the hour costs against one cycle of filtering.
#include "Nucleo/DSP/MedidorDeSonoridad.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using zunar::MedidorDeSonoridad;

constexpr int kSalto = 4096;

std::vector<float> tono() {
    std::vector<float> planos(2 * kSalto);
    for (int i = 0; i < 512; ++i) {
        const auto x = static_cast<float>(0.1 * std::sin(2 * std::numbers::pi * 997.0 * i / 48000.0));
        planos[static_cast<std::size_t>(i)] = x;
        planos[static_cast<std::size_t>(kSalto) + static_cast<std::size_t>(i)] = x;
    }
    return planos;
}

void BM_Ciclo(benchmark::State& estado) {
    MedidorDeSonoridad m;
    m.preparar(48000);
    m.activo = true;
    const auto planos = tono();
    for (auto _ : estado) {
        m.tragar(planos.data(), 2, kSalto, 512);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Ciclo);

void BM_CicloQuePublicaConLaHistoriaLlena(benchmark::State& estado) {
    MedidorDeSonoridad m;
    m.preparar(5120);
    m.activo = true;
    const auto planos = tono();
    for (int i = 0; i < MedidorDeSonoridad::kPasosMaximos; ++i) m.tragar(planos.data(), 2, kSalto, 512);
    for (auto _ : estado) {
        m.tragar(planos.data(), 2, kSalto, 512);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CicloQuePublicaConLaHistoriaLlena);

}  // namespace
