// The recorder's real-time intake of one 512-frame stereo cycle against a plain copy of the same
// 512 stereo frames (BM_Memcpy512): their ratio is what the ring's bookkeeping, the modulo per
// frame and the peak cost over moving the samples.
// - BM_Tragar512: the ring is drained (untimed) before it fills, so every timed cycle writes.
#include "Nucleo/DSP/Grabadora.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <vector>

namespace {

using zunar::EscritorDeAudio;
using zunar::Grabadora;

constexpr int kSalto = 4096;

std::vector<float> tono() {
    std::vector<float> planos(2 * kSalto);
    for (int i = 0; i < 512; ++i) {
        const auto x = static_cast<float>(0.1 * std::sin(2 * std::numbers::pi * 997.0 * i / 48000.0));
        planos[static_cast<std::size_t>(i)] = x;
        planos[static_cast<std::size_t>(kSalto) + static_cast<std::size_t>(i)] = -x;
    }
    return planos;
}

// Drains into nothing: the disk is not what is measured.
class GrabadoraSinDisco final : public Grabadora {
protected:
    bool sePuedeEscribir(Formato) const override { return true; }
    std::unique_ptr<EscritorDeAudio> abrirEscritor(Formato, double, int fd, std::string&) override {
        ::close(fd);
        struct Nulo final : EscritorDeAudio {
            std::optional<std::string> escribir(const float*, int) override { return std::nullopt; }
        };
        return std::make_unique<Nulo>();
    }
};

void BM_Tragar512(benchmark::State& estado) {
    const auto carpeta = std::filesystem::temp_directory_path() / ("banco-grabadora-" + std::to_string(::getpid()));
    GrabadoraSinDisco g;
    if (!g.arrancar(Grabadora::Formato::wav, 48000, carpeta)) {
        estado.SkipWithError("no recording");
        return;
    }
    const auto planos = tono();
    int ciclos = 0;
    for (auto _ : estado) {
        g.tragar(planos.data(), 2, kSalto, 512);
        benchmark::ClobberMemory();
        if (++ciclos == 700) {  // 358,400 frames: drain before the ring is full
            estado.PauseTiming();
            g.vaciar();
            ciclos = 0;
            estado.ResumeTiming();
        }
    }
    g.detener();
    std::filesystem::remove_all(carpeta);
}
BENCHMARK(BM_Tragar512);

void BM_Memcpy512(benchmark::State& estado) {
    const auto planos = tono();
    std::vector<float> destino(2 * 512);
    for (auto _ : estado) {
        std::memcpy(destino.data(), planos.data(), 2 * 512 * sizeof(float));
        benchmark::DoNotOptimize(destino.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memcpy512);

}  // namespace
