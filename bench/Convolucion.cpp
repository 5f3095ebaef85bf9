// Convolution of a 48 kHz stereo stream with long impulse responses, in cycles of 512 frames.
// The "x_tiempo_real" counter is seconds of audio convolved per second of work.
#include "Nucleo/DSP/Convolucion.h"

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kMuestreo = 48000;
constexpr int kSalto = 4096;

std::filesystem::path impulso(long long cuadros) {
    auto ruta = std::filesystem::temp_directory_path() / ("zunar-banco-impulso-" + std::to_string(cuadros) + ".wav");
    std::mt19937 gen(7);
    std::normal_distribution<float> d(0.0f, 0.01f);
    std::vector<float> datos(static_cast<std::size_t>(cuadros) * 2);
    for (float& v : datos) v = d(gen);
    SF_INFO info{};
    info.samplerate = kMuestreo;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* f = sf_open(ruta.c_str(), SFM_WRITE, &info);
    if (f != nullptr) {
        sf_writef_float(f, datos.data(), cuadros);
        sf_close(f);
    }
    return ruta;
}

void convolver(benchmark::State& estado) {
    const long long cuadros = estado.range(0);
    const int porVuelta = static_cast<int>(estado.range(1));
    const auto ruta = impulso(cuadros);
    zunar::Convolucion conv;
    conv.cargar(ruta, kMuestreo);
    std::filesystem::remove(ruta);

    std::vector<float> planos(2 * kSalto);
    std::mt19937 gen(3);
    std::uniform_real_distribution<float> d(-0.5f, 0.5f);
    for (float& v : planos) v = d(gen);
    // Every cycle convolves the same fresh input: fed back its own output, the stream would
    // grow to infinity (or decay into denormals) and the timing would measure that instead.
    const std::vector<float> entrada = planos;
    for (auto _ : estado) {
        std::copy_n(entrada.begin(), porVuelta, planos.begin());
        std::copy_n(entrada.begin() + kSalto, porVuelta, planos.begin() + kSalto);
        conv.procesar(2, planos.data(), kSalto, porVuelta);
        benchmark::DoNotOptimize(planos.data());
        benchmark::ClobberMemory();
    }
    const double segundos = static_cast<double>(estado.iterations()) * porVuelta / kMuestreo;
    estado.counters["x_tiempo_real"] = benchmark::Counter(segundos, benchmark::Counter::kIsRate);
    estado.counters["particiones"] = conv.particiones();
}

}  // namespace

BENCHMARK(convolver)
    ->ArgNames({"coeficientes", "cuadros"})
    ->Args({256, 512})
    ->Args({48000, 512})
    ->Args({131072, 512})
    ->Args({48000, 128})
    ->Args({131072, 128})
    ->Unit(benchmark::kMicrosecond);
