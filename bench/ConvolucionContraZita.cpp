// Our convolver beside zita-convolver on the same 131072-tap stereo impulse at 48 kHz, in cycles
// of 128 and 512 frames paced at real time (both use helper threads, whose work only shows when
// the cycles come at the pace of an audio device). Each side runs in a process of its own, so
// that the figure is the CPU of every thread of that convolver and of nothing else: measured from
// the end of the warm-up until its helper threads have ended, per second of audio. Every round
// runs both sides once, one after the other (the order alternating), and the program ends with the
// median of the rounds' ratios zita/ours: above 1 ours costs less.
//
// zita-convolver is set up the way Linux audio hosts set it up: the smallest partition equal to
// the cycle (no added latency), the largest 8192, its threads at normal priority like ours. It is
// told to go on when a level is late: by default it stops its levels then, and a round would
// compare us with a convolver that has given up its work.
#include "Nucleo/DSP/Convolucion.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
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
constexpr int kRondas = 7;
constexpr double kSegundosDeCalentamiento = 1.0;
constexpr double kSegundosMedidos = 3.0;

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

// CPU of every thread of this process so far, ended threads included.
double cpuDelProceso() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           1e-6 * static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec);
}

// A fresh input every cycle, the same for both convolvers.
std::vector<float> entrada() {
    std::vector<float> x(2 * kSalto);
    std::mt19937 gen(3);
    std::uniform_real_distribution<float> d(-0.5f, 0.5f);
    for (float& v : x) v = d(gen);
    return x;
}

struct Medida {
    double ms = 0.0;     // CPU per second of audio
    double tarde = 0.0;  // cycles where a level was not ready and its part was left out
    bool valida = false;
};

// Calls `vuelta` once per cycle of `cuadros` frames at the pace of a 48 kHz device, then `parar`,
// which ends the helper threads. Returns milliseconds of process CPU per second of audio over the
// measured cycles and the stop.
template <class Vuelta, class Parar>
double correrAlRitmo(int cuadros, Vuelta vuelta, Parar parar) {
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
    const auto vueltas = [&](double segundos) {
        const long long cuantas = static_cast<long long>(segundos * kMuestreo / cuadros);
        for (long long i = 0; i < cuantas; ++i) {
            vuelta();
            esperar();
        }
        return cuantas;
    };
    vueltas(kSegundosDeCalentamiento);
    const double antes = cpuDelProceso();
    const long long medidas = vueltas(kSegundosMedidos);
    parar();
    const double cpu = cpuDelProceso() - antes;
    return 1000.0 * cpu / (static_cast<double>(medidas) * cuadros / kMuestreo);
}

Medida nuestro(int cuadros) {
    const auto ruta =
        std::filesystem::temp_directory_path() / ("zunar-banco-zita-" + std::to_string(getpid()) + ".wav");
    zunar::banco::escribirImpulso(ruta, izquierda(), derecha(), kMuestreo);
    zunar::Convolucion conv;
    conv.cargar(ruta, kMuestreo);
    std::filesystem::remove(ruta);
    const std::vector<float> x = entrada();
    std::vector<float> planos(2 * kSalto);
    Medida m;
    m.ms = correrAlRitmo(
        cuadros,
        [&] {
            std::copy_n(x.begin(), cuadros, planos.begin());
            std::copy_n(x.begin() + kSalto, cuadros, planos.begin() + kSalto);
            conv.procesar(2, planos.data(), kSalto, cuadros);
            benchmark::DoNotOptimize(planos.data());
        },
        [&] { conv.parar(); });
    m.valida = true;
    return m;
}

Medida zita(int cuadros) {
    Medida m;
    Convproc conv;
    conv.set_options(Convproc::OPT_LATE_CONTIN);
    if (conv.configure(2, 2, kCoeficientes, static_cast<uint32_t>(cuadros), static_cast<uint32_t>(cuadros),
                       Convproc::MAXPART, 0.0f) != 0) {
        return m;
    }
    std::vector<float> h0 = izquierda(), h1 = derecha();
    conv.impdata_create(0, 0, 1, h0.data(), 0, kCoeficientes);
    conv.impdata_create(1, 1, 1, h1.data(), 0, kCoeficientes);
    if (conv.start_process(0, SCHED_OTHER) != 0) return m;
    const std::vector<float> x = entrada();
    std::vector<float> planos(2 * kSalto);
    long long tarde = 0;
    bool sigue = true;
    m.ms = correrAlRitmo(
        cuadros,
        [&] {
            std::copy_n(x.begin(), cuadros, conv.inpdata(0));
            std::copy_n(x.begin() + kSalto, cuadros, conv.inpdata(1));
            if (conv.process(false) != 0) ++tarde;
            if (conv.state() != Convproc::ST_PROC) sigue = false;
            std::copy_n(conv.outdata(0), cuadros, planos.begin());
            std::copy_n(conv.outdata(1), cuadros, planos.begin() + kSalto);
            benchmark::DoNotOptimize(planos.data());
        },
        [&] {
            conv.stop_process();
            while (!conv.check_stop()) {
                timespec poco{0, 1000000};
                nanosleep(&poco, nullptr);
            }
        });
    conv.cleanup();
    m.tarde = static_cast<double>(tarde);
    m.valida = sigue;
    return m;
}

// Runs one side in a child process of its own and returns what it measured.
Medida enOtroProceso(Medida (*lado)(int), int cuadros) {
    int tubo[2];
    if (pipe(tubo) != 0) return {};
    std::fflush(nullptr);
    const pid_t hijo = fork();
    if (hijo < 0) {
        close(tubo[0]);
        close(tubo[1]);
        return {};
    }
    if (hijo == 0) {
        close(tubo[0]);
        const Medida m = lado(cuadros);
        const bool escrito = write(tubo[1], &m, sizeof m) == static_cast<ssize_t>(sizeof m);
        _exit(escrito ? 0 : 1);
    }
    close(tubo[1]);
    Medida m;
    const bool leido = read(tubo[0], &m, sizeof m) == static_cast<ssize_t>(sizeof m);
    close(tubo[0]);
    int estado = 0;
    while (waitpid(hijo, &estado, 0) < 0 && errno == EINTR) {}
    if (!leido || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0) return {};
    return m;
}

struct Rondas {
    std::vector<double> nuestro, zita, cociente;
};
std::map<int, Rondas> rondas;

void ronda(benchmark::State& estado) {
    const int cuadros = static_cast<int>(estado.range(0));
    Rondas& r = rondas[cuadros];
    for (auto _ : estado) {
        // The order alternates, so that neither side always runs on the machine the other leaves.
        const bool nuestroPrimero = r.cociente.size() % 2 == 0;
        Medida a, b;
        if (nuestroPrimero) {
            a = enOtroProceso(nuestro, cuadros);
            b = enOtroProceso(zita, cuadros);
        } else {
            b = enOtroProceso(zita, cuadros);
            a = enOtroProceso(nuestro, cuadros);
        }
        if (!a.valida || !b.valida) {
            estado.SkipWithError("un lado no pudo medirse, o zita-convolver dejó de procesar");
            return;
        }
        r.nuestro.push_back(a.ms);
        r.zita.push_back(b.ms);
        r.cociente.push_back(b.ms / a.ms);
        estado.counters["nuestro_ms_cpu_por_s"] = a.ms;
        estado.counters["zita_ms_cpu_por_s"] = b.ms;
        estado.counters["zita_vueltas_tarde"] = b.tarde;
        estado.counters["cociente_zita_nuestro"] = b.ms / a.ms;
    }
}

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

}  // namespace

BENCHMARK(ronda)->ArgName("cuadros")->Arg(128)->Arg(512)->Iterations(1)->Repetitions(kRondas)->Unit(
    benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf(
        "\nCPU de todo el proceso de cada lado por segundo de audio (131072 coeficientes, 48 kHz, estéreo, "
        "latencia cero), medianas de %d rondas:\n",
        kRondas);
    for (const auto& [cuadros, r] : rondas) {
        if (r.cociente.empty()) continue;
        std::printf("  %4d cuadros: nuestro %.3f ms, zita %.3f ms, cociente zita/nuestro %.2f\n", cuadros,
                    mediana(r.nuestro), mediana(r.zita), mediana(r.cociente));
    }
    return 0;
}
