// Our convolver beside zita-convolver on the same 131072-tap stereo impulse at 48 kHz, in cycles
// of 128 and 512 frames paced at real time (both use helper threads, whose work only shows when
// the cycles come at the pace of an audio device). The figure is the CPU time of the whole
// process, every thread counted, per second of audio; the program ends with the ratio ours/zita.
//
// zita-convolver is set up the way Linux audio hosts set it up: the smallest partition equal to
// the cycle (no added latency), the largest 8192, its threads at normal priority like ours.
#include "Nucleo/DSP/Convolucion.h"

#include <benchmark/benchmark.h>
#include <time.h>
#include <zita-convolver.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "ImpulsoDeBanco.h"

namespace {

constexpr int kMuestreo = 48000;
constexpr int kCoeficientes = 131072;
constexpr int kSalto = 4096;
constexpr double kSegundosDeCalentamiento = 1.0;
constexpr double kSegundosMedidos = 4.0;

std::vector<float> respuesta(unsigned semilla) {
    std::mt19937 gen(semilla);
    std::normal_distribution<float> d(0.0f, 0.01f);
    std::vector<float> h(kCoeficientes);
    // A decaying tail, like a room: the values matter little to the cost, but no denormals.
    for (std::size_t i = 0; i < h.size(); ++i) h[i] = d(gen) * (1.0f - 0.9f * static_cast<float>(i) / kCoeficientes);
    return h;
}

const std::vector<float>& izquierda() {
    static const std::vector<float> h = respuesta(7);
    return h;
}
const std::vector<float>& derecha() {
    static const std::vector<float> h = respuesta(8);
    return h;
}

std::filesystem::path archivoDelImpulso() {
    auto ruta = std::filesystem::temp_directory_path() / "zunar-banco-zita.wav";
    zunar::banco::escribirImpulso(ruta, izquierda(), derecha(), kMuestreo);
    return ruta;
}

double cpuDelProceso() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Calls `vuelta` once per cycle of `cuadros` frames at the pace of a 48 kHz device. Returns
// milliseconds of process CPU per second of audio over the measured part.
template <class Vuelta>
double correrAlRitmo(benchmark::State& estado, int cuadros, Vuelta vuelta) {
    const long long periodo = 1000000000LL * cuadros / kMuestreo;
    timespec siguiente{};
    clock_gettime(CLOCK_MONOTONIC, &siguiente);
    auto esperar = [&] {
        siguiente.tv_nsec += periodo;
        while (siguiente.tv_nsec >= 1000000000L) {
            siguiente.tv_nsec -= 1000000000L;
            ++siguiente.tv_sec;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &siguiente, nullptr);
    };
    const long long calentamiento = static_cast<long long>(kSegundosDeCalentamiento * kMuestreo / cuadros);
    for (long long i = 0; i < calentamiento; ++i) {
        vuelta();
        esperar();
    }
    long long vueltas = 0;
    const double antes = cpuDelProceso();
    for (auto _ : estado) {
        vuelta();
        ++vueltas;
        esperar();
    }
    const double cpu = cpuDelProceso() - antes;
    const double audio = static_cast<double>(vueltas) * cuadros / kMuestreo;
    return 1000.0 * cpu / audio;
}

std::map<std::pair<std::string, int>, double> resultados;

void anotar(benchmark::State& estado, const std::string& quien, int cuadros, double ms) {
    resultados[{quien, cuadros}] = ms;
    estado.counters["ms_cpu_por_s"] = ms;
    estado.counters["x_tiempo_real"] = 1000.0 / ms;
}

// A fresh input every cycle, the same for both convolvers.
std::vector<float> entrada() {
    std::vector<float> x(2 * kSalto);
    std::mt19937 gen(3);
    std::uniform_real_distribution<float> d(-0.5f, 0.5f);
    for (float& v : x) v = d(gen);
    return x;
}

void nuestro(benchmark::State& estado) {
    const int cuadros = static_cast<int>(estado.range(0));
    const auto ruta = archivoDelImpulso();
    zunar::Convolucion conv;
    conv.cargar(ruta, kMuestreo);
    std::filesystem::remove(ruta);
    const std::vector<float> x = entrada();
    std::vector<float> planos(2 * kSalto);
    const double ms = correrAlRitmo(estado, cuadros, [&] {
        std::copy_n(x.begin(), cuadros, planos.begin());
        std::copy_n(x.begin() + kSalto, cuadros, planos.begin() + kSalto);
        conv.procesar(2, planos.data(), kSalto, cuadros);
        benchmark::DoNotOptimize(planos.data());
    });
    anotar(estado, "nuestro", cuadros, ms);
}

void zita(benchmark::State& estado) {
    const int cuadros = static_cast<int>(estado.range(0));
    Convproc conv;
    if (conv.configure(2, 2, kCoeficientes, static_cast<uint32_t>(cuadros), static_cast<uint32_t>(cuadros),
                       Convproc::MAXPART, 0.0f) != 0) {
        estado.SkipWithError("zita-convolver no acepta la configuración");
        return;
    }
    std::vector<float> h0 = izquierda(), h1 = derecha();
    conv.impdata_create(0, 0, 1, h0.data(), 0, kCoeficientes);
    conv.impdata_create(1, 1, 1, h1.data(), 0, kCoeficientes);
    if (conv.start_process(0, SCHED_OTHER) != 0) {
        estado.SkipWithError("zita-convolver no arranca");
        return;
    }
    const std::vector<float> x = entrada();
    std::vector<float> planos(2 * kSalto);
    long long tarde = 0;  // cycles where a level was not ready and its part was left out
    const double ms = correrAlRitmo(estado, cuadros, [&] {
        std::copy_n(x.begin(), cuadros, conv.inpdata(0));
        std::copy_n(x.begin() + kSalto, cuadros, conv.inpdata(1));
        if (conv.process(false) != 0) ++tarde;
        std::copy_n(conv.outdata(0), cuadros, planos.begin());
        std::copy_n(conv.outdata(1), cuadros, planos.begin() + kSalto);
        benchmark::DoNotOptimize(planos.data());
    });
    conv.stop_process();
    while (!conv.check_stop()) {
        timespec poco{0, 1000000};
        nanosleep(&poco, nullptr);
    }
    conv.cleanup();
    anotar(estado, "zita", cuadros, ms);
    estado.counters["vueltas_tarde"] = static_cast<double>(tarde);
}

// The paced loop alone (wake-ups and copies): what both figures above carry besides the work.
void vacio(benchmark::State& estado) {
    const int cuadros = static_cast<int>(estado.range(0));
    const std::vector<float> x = entrada();
    std::vector<float> planos(2 * kSalto);
    const double ms = correrAlRitmo(estado, cuadros, [&] {
        std::copy_n(x.begin(), cuadros, planos.begin());
        std::copy_n(x.begin() + kSalto, cuadros, planos.begin() + kSalto);
        benchmark::DoNotOptimize(planos.data());
    });
    anotar(estado, "vacio", cuadros, ms);
}

long long vueltasMedidas(int cuadros) { return static_cast<long long>(kSegundosMedidos * kMuestreo / cuadros); }

}  // namespace

BENCHMARK(vacio)->ArgName("cuadros")->Arg(128)->Iterations(vueltasMedidas(128))->Unit(benchmark::kMicrosecond);
BENCHMARK(nuestro)->ArgName("cuadros")->Arg(128)->Iterations(vueltasMedidas(128))->Unit(benchmark::kMicrosecond);
BENCHMARK(zita)->ArgName("cuadros")->Arg(128)->Iterations(vueltasMedidas(128))->Unit(benchmark::kMicrosecond);
BENCHMARK(vacio)->ArgName("cuadros")->Arg(512)->Iterations(vueltasMedidas(512))->Unit(benchmark::kMicrosecond);
BENCHMARK(nuestro)->ArgName("cuadros")->Arg(512)->Iterations(vueltasMedidas(512))->Unit(benchmark::kMicrosecond);
BENCHMARK(zita)->ArgName("cuadros")->Arg(512)->Iterations(vueltasMedidas(512))->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nCPU de todo el proceso por segundo de audio (131072 coeficientes, 48 kHz, estéreo):\n");
    for (int cuadros : {128, 512}) {
        const auto a = resultados.find({"nuestro", cuadros});
        const auto b = resultados.find({"zita", cuadros});
        if (a == resultados.end() || b == resultados.end()) continue;
        std::printf("  %4d cuadros: nuestro %.3f ms, zita %.3f ms, cociente nuestro/zita %.2f\n", cuadros, a->second,
                    b->second, a->second / b->second);
        const auto v = resultados.find({"vacio", cuadros});
        if (v != resultados.end() && b->second > v->second) {
            std::printf("               sin el bucle medido (%.3f ms): cociente %.2f\n", v->second,
                        (a->second - v->second) / (b->second - v->second));
        }
    }
    return 0;
}
