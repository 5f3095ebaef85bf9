// The whole filter chain of one engine on stereo 48 kHz in 512-frame cycles, as the IO cycle
// drives it: procesar per channel, then cruzar and rematar. Reports nanoseconds per frame and
// how many times faster than real time the chain runs on one core. Referencia/… runs the same
// stages written the plain scalar way (bench/referencias/CadenaEscalar), whole and stage by stage.
// Comparacion/… runs engine and reference side by side, cycle by cycle, and is the one to read
// their ratio from (see there).
#include "Dominio/Banda.h"
#include "Dominio/Filtro.h"
#include "Dominio/Rango.h"
#include "Nucleo/DSP/MandosDelEcualizador.h"
#include "Nucleo/DSP/MotorDeFiltros.h"

#include <benchmark/benchmark.h>
#include <referencias/CadenaEscalar.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace zunar;

constexpr double kMuestreo = 48000.0;
constexpr int kCuadros = 512;
constexpr int kSalto = 4096;
constexpr int kCanales = 2;

// Noise at about -14 dBFS, the same every run.
std::vector<float> ruidoDe(std::size_t muestras) {
    std::mt19937 azar(7);
    std::normal_distribution<float> ruido(0.0f, 0.2f);
    std::vector<float> fuente(muestras);
    for (auto& x : fuente) x = ruido(azar);
    return fuente;
}

void configurar(MandosDelEcualizador& mandos, bool conTodo) {
    std::vector<double> curva(32);
    for (int b = 0; b < 32; ++b) curva[static_cast<std::size_t>(b)] = (b % 2 == 0 ? 3.0 : -2.5) + 0.1 * b;
    mandos.fijar(curva, {},
                 std::vector<std::optional<GrupoDeCanales>>{GrupoDeCanales::izquierdo, GrupoDeCanales::derecho});
    std::vector<Filtro> filtros;
    const Filtro::Tipo tipos[] = {Filtro::Tipo::pasoAltos, Filtro::Tipo::pico,      Filtro::Tipo::pico,
                                  Filtro::Tipo::shelfBajo, Filtro::Tipo::shelfAlto, Filtro::Tipo::pico,
                                  Filtro::Tipo::pico,      Filtro::Tipo::pasoBajos};
    for (int j = 0; j < 8; ++j) {
        Filtro f;
        f.tipo = tipos[j];
        f.hz = 40.0 * std::pow(2.0, j);
        f.dB = (j % 2 == 0) ? 2.0 : -3.0;
        f.q = 1.1;
        filtros.push_back(f);
    }
    filtros.back().hz = 18000.0;
    mandos.fijar(filtros);
    mandos.fijar(Rango::noche);
    mandos.crossfeed = 0.6f;
    mandos.limitador = true;
    mandos.preamplificador = 0.8f;
    if (conTodo) {
        mandos.pasoAltosHz = 30.0f;
        mandos.sonoridad = 0.7f;
        mandos.volumen = 0.1f;
    }
}

void cadena(benchmark::State& estado, bool conTodo, bool enCruce = false) {
    MandosDelEcualizador mandos;
    configurar(mandos, conTodo);
    MotorDeFiltros motor;
    motor.preparar(kCanales, kMuestreo);

    // Noise at about -14 dBFS, long enough that the cycles do not repeat one buffer.
    const std::vector<float> fuente = ruidoDe(static_cast<std::size_t>(kCanales * kMuestreo));
    std::vector<float> planos(kCanales * kSalto);
    std::size_t posicion = 0;

    auto vuelta = [&] {
        for (int c = 0; c < kCanales; ++c)
            std::copy_n(fuente.begin() + static_cast<std::ptrdiff_t>(posicion + c * (fuente.size() / 2)), kCuadros,
                        planos.begin() + c * kSalto);
        posicion = (posicion + kCuadros) % (fuente.size() / 2 - kCuadros);
        for (int c = 0; c < kCanales; ++c) motor.procesar(mandos, c, planos.data() + c * kSalto, kCuadros);
        motor.cruzar(mandos, kCanales, planos.data(), kSalto, kCuadros);
        return motor.rematar(mandos, kCanales, planos.data(), kSalto, kCuadros);
    };
    // Past the glide, so every band runs at its settled design.
    for (int i = 0; i < 200; ++i) vuelta();

    // While gliding: a new curve every 0.1 s, so every band is always on its way somewhere.
    std::vector<double> otra(32);
    for (int b = 0; b < 32; ++b) otra[static_cast<std::size_t>(b)] = (b % 2 == 0 ? -4.0 : 5.0) - 0.1 * b;
    int vueltas = 0;
    for (auto _ : estado) {
        if (enCruce && ++vueltas % 10 == 0) {
            std::vector<double> curva(32);
            for (int b = 0; b < 32; ++b) curva[static_cast<std::size_t>(b)] = (vueltas / 10 % 2) * otra[static_cast<std::size_t>(b)];
            mandos.fijar(curva, {}, {});
        }
        auto remate = vuelta();
        benchmark::DoNotOptimize(remate);
        benchmark::ClobberMemory();
    }
    const double cuadros = static_cast<double>(estado.iterations()) * kCuadros;
    estado.counters["por_cuadro"] =
        benchmark::Counter(cuadros, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    estado.counters["veces_tiempo_real"] = benchmark::Counter(cuadros / kMuestreo, benchmark::Counter::kIsRate);
}

// The usual full set: 32 bands, 8 parametric filters, crossfeed, range compressor and limiter.
void BM_CadenaCompleta(benchmark::State& estado) { cadena(estado, false); }
// The same plus the high-pass and both loudness shelves: every section a chain can run.
void BM_CadenaConTodo(benchmark::State& estado) { cadena(estado, true); }

// The full set while every band glides to a new curve: the cost of moving the curve smoothly.
void BM_CadenaEnCruce(benchmark::State& estado) { cadena(estado, false, true); }

// The final stage alone (range compressor "noche", output gain, limiter) and the crossfeed alone,
// on the same noise: the two stages with a per-sample recursion of their own.
void BM_Remate(benchmark::State& estado) {
    MandosDelEcualizador mandos;
    mandos.fijar(Rango::noche);
    MotorDeFiltros motor;
    motor.preparar(kCanales, kMuestreo);
    const std::vector<float> fuente = ruidoDe(kCanales * kSalto);
    std::vector<float> planos(kCanales * kSalto);
    for (auto _ : estado) {
        std::copy(fuente.begin(), fuente.end(), planos.begin());
        auto remate = motor.rematar(mandos, kCanales, planos.data(), kSalto, kCuadros);
        benchmark::DoNotOptimize(remate);
    }
    estado.counters["veces_tiempo_real"] = benchmark::Counter(
        static_cast<double>(estado.iterations()) * kCuadros / kMuestreo, benchmark::Counter::kIsRate);
}

// The filter chains alone (preamp, sections), both channels, settled.
void BM_Filtros(benchmark::State& estado) {
    MandosDelEcualizador mandos;
    configurar(mandos, false);
    MotorDeFiltros motor;
    motor.preparar(kCanales, kMuestreo);
    const std::vector<float> fuente = ruidoDe(kCanales * kSalto);
    std::vector<float> planos(kCanales * kSalto);
    const auto vuelta = [&] {
        std::copy(fuente.begin(), fuente.end(), planos.begin());
        for (int c = 0; c < kCanales; ++c) motor.procesar(mandos, c, planos.data() + c * kSalto, kCuadros);
    };
    for (int i = 0; i < 200; ++i) vuelta();
    for (auto _ : estado) {
        vuelta();
        benchmark::ClobberMemory();
    }
    estado.counters["veces_tiempo_real"] = benchmark::Counter(
        static_cast<double>(estado.iterations()) * kCuadros / kMuestreo, benchmark::Counter::kIsRate);
}

void BM_Cruce(benchmark::State& estado) {
    MandosDelEcualizador mandos;
    mandos.crossfeed = 0.6f;
    MotorDeFiltros motor;
    motor.preparar(kCanales, kMuestreo);
    std::vector<float> planos(kCanales * kSalto, 0.1f);
    for (auto _ : estado) {
        motor.cruzar(mandos, kCanales, planos.data(), kSalto, kCuadros);
        benchmark::ClobberMemory();
    }
    estado.counters["veces_tiempo_real"] = benchmark::Counter(
        static_cast<double>(estado.iterations()) * kCuadros / kMuestreo, benchmark::Counter::kIsRate);
}

// The reference chain with the settings of configurar, settled the same way.
CadenaEscalar referencia(bool conTodo) {
    MandosDelEcualizador mandos;
    configurar(mandos, conTodo);
    MandosDelEcualizador::Curvas curvas;
    mandos.leer(curvas);
    MandosDelEcualizador::Filtros filtros;
    mandos.leer(filtros);
    std::vector<CadenaEscalar::Seccion> secciones;
    const auto agregar = [&](const Filtro::Coeficientes& k) {
        secciones.push_back({k.b0 / k.a0, k.b1 / k.a0, k.b2 / k.a0, k.a1 / k.a0, k.a2 / k.a0});
    };
    if (conTodo) {
        // The loudness shelves and the high-pass the engine runs for these controls.
        const double a = std::min(-20.0 * std::log10(0.1), 40.0) / 40.0 * 0.7;
        agregar(Filtro::disenar(Filtro::Tipo::shelfBajo, 120.0, 12.0 * a, 0.6, kMuestreo));
        agregar(Filtro::disenar(Filtro::Tipo::shelfAlto, 7000.0, 4.0 * a, 0.6, kMuestreo));
        agregar(Filtro::disenar(Filtro::Tipo::pasoAltos, 30.0, 0.0, 0.707, kMuestreo));
    }
    for (int b = 0; b < 32; ++b)
        agregar(Filtro::disenar(Filtro::Tipo::pico, Banda::frecuencias()[static_cast<std::size_t>(b)],
                                curvas.objetivo[static_cast<std::size_t>(b)], Banda::q, kMuestreo));
    for (int j = 0; j < filtros.cuantos; ++j) {
        const auto& f = filtros.filtros[static_cast<std::size_t>(j)];
        agregar(Filtro::disenar(static_cast<Filtro::Tipo>(f.codigo), f.hz, f.dB, f.q, kMuestreo));
    }
    const auto k = Filtro::disenar(Filtro::Tipo::pasoBajos, 700.0, 0.0, 0.707, kMuestreo);
    CadenaEscalar::Rango rango{mandos.umbralDeRango.load(), mandos.razonDeRango.load(), mandos.ataqueDeRango.load(),
                               mandos.caidaDeRango.load(), mandos.recuperacionDeRango.load()};
    return CadenaEscalar(secciones, {k.b0 / k.a0, k.b1 / k.a0, k.b2 / k.a0, k.a1 / k.a0, k.a2 / k.a0},
                         mandos.preamplificador.load(), mandos.crossfeed.load(), rango, kMuestreo);
}

enum class Etapa { todas, filtros, cruce, remate };

void BM_Referencia(benchmark::State& estado, bool conTodo, Etapa etapa) {
    CadenaEscalar cadena = referencia(conTodo);
    const std::vector<float> fuente = ruidoDe(kCanales * kSalto);
    std::vector<float> planos(kCanales * kSalto);
    float pico = 0.0f;
    const auto vuelta = [&] {
        std::copy(fuente.begin(), fuente.end(), planos.begin());
        if (etapa == Etapa::todas || etapa == Etapa::filtros)
            for (int c = 0; c < kCanales; ++c) cadena.filtrar(c, planos.data() + c * kSalto, kCuadros);
        if (etapa == Etapa::todas || etapa == Etapa::cruce) cadena.cruzar(planos.data(), kSalto, kCuadros);
        if (etapa == Etapa::todas || etapa == Etapa::remate) pico = cadena.rematar(planos.data(), kSalto, kCuadros);
    };
    for (int i = 0; i < 200; ++i) vuelta();
    for (auto _ : estado) {
        vuelta();
        benchmark::DoNotOptimize(pico);
        benchmark::ClobberMemory();
    }
    estado.counters["veces_tiempo_real"] = benchmark::Counter(
        static_cast<double>(estado.iterations()) * kCuadros / kMuestreo, benchmark::Counter::kIsRate);
}

// Engine and reference side by side on the same input: every iteration is one 512-frame stereo
// cycle through each of them, the two in turn (which one goes first alternates), every stage timed
// on its own. Whatever else runs on the core slows both alike, so their ratio holds up on a busy
// machine where each one's time alone does not. Each repetition is one round: per round, every
// stage's median cycle (µs; the median drops the cycles another process broke into) of the engine
// (motor_*) and of the reference (ref_*), and their ratio (razon_* = reference / engine). Run
// pinned to one core, several rounds, e.g.
//   taskset -c 5 banco_MotorDeFiltros --benchmark_filter=Comparacion --benchmark_repetitions=11
// and read each ratio's median and its spread (min, max) over the rounds.
// En cruce: the engine glides to a new curve every 0.1 s, the reference stays where it is.
using Reloj = std::chrono::steady_clock;

struct TiemposDeEtapas {
    std::vector<double> filtros, cruce, remate, total;

    void reservar(std::size_t n) {
        for (auto* v : {&filtros, &cruce, &remate, &total}) {
            v->clear();
            v->reserve(n);
        }
    }
    // The four instants around the three stages of one cycle.
    void agregar(const Reloj::time_point (&t)[4]) {
        const auto us = [](Reloj::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
        filtros.push_back(us(t[1] - t[0]));
        cruce.push_back(us(t[2] - t[1]));
        remate.push_back(us(t[3] - t[2]));
        total.push_back(us(t[3] - t[0]));
    }
};

double mediana(std::vector<double>& v) {
    if (v.empty()) return 0.0;
    const auto medio = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), medio, v.end());
    return *medio;
}

void BM_Comparacion(benchmark::State& estado, bool conTodo, bool enCruce) {
    MandosDelEcualizador mandos;
    configurar(mandos, conTodo);
    MotorDeFiltros motor;
    motor.preparar(kCanales, kMuestreo);
    CadenaEscalar cadena = referencia(conTodo);

    const std::vector<float> fuente = ruidoDe(static_cast<std::size_t>(kCanales * kMuestreo));
    const std::size_t mitad = fuente.size() / 2;
    std::vector<float> planosMotor(kCanales * kSalto);
    std::vector<float> planosRef(kCanales * kSalto);
    std::size_t posicion = 0;
    const auto cargar = [&](std::vector<float>& planos) {
        for (int c = 0; c < kCanales; ++c)
            std::copy_n(fuente.begin() + static_cast<std::ptrdiff_t>(posicion + c * mitad), kCuadros,
                        planos.begin() + c * kSalto);
    };
    Reloj::time_point t[4];
    float pico = 0.0f;
    const auto delMotor = [&] {
        t[0] = Reloj::now();
        for (int c = 0; c < kCanales; ++c) motor.procesar(mandos, c, planosMotor.data() + c * kSalto, kCuadros);
        t[1] = Reloj::now();
        motor.cruzar(mandos, kCanales, planosMotor.data(), kSalto, kCuadros);
        t[2] = Reloj::now();
        pico += motor.rematar(mandos, kCanales, planosMotor.data(), kSalto, kCuadros).pico;
        t[3] = Reloj::now();
    };
    const auto deLaReferencia = [&] {
        t[0] = Reloj::now();
        for (int c = 0; c < kCanales; ++c) cadena.filtrar(c, planosRef.data() + c * kSalto, kCuadros);
        t[1] = Reloj::now();
        cadena.cruzar(planosRef.data(), kSalto, kCuadros);
        t[2] = Reloj::now();
        pico += cadena.rematar(planosRef.data(), kSalto, kCuadros);
        t[3] = Reloj::now();
    };
    TiemposDeEtapas tiemposMotor, tiemposRef;
    const auto vuelta = [&](long i, bool medir) {
        cargar(planosMotor);
        cargar(planosRef);
        posicion = (posicion + kCuadros) % (mitad - kCuadros);
        for (int lado = 0; lado < 2; ++lado) {
            if ((lado == 0) == (i % 2 == 0)) {
                delMotor();
                if (medir) tiemposMotor.agregar(t);
            } else {
                deLaReferencia();
                if (medir) tiemposRef.agregar(t);
            }
        }
    };
    for (long i = 0; i < 200; ++i) vuelta(i, false);  // past the glide, as in cadena()

    std::vector<double> otra(32);
    for (int b = 0; b < 32; ++b) otra[static_cast<std::size_t>(b)] = (b % 2 == 0 ? -4.0 : 5.0) - 0.1 * b;
    std::vector<double> curva(32);
    const auto vueltas = static_cast<std::size_t>(estado.max_iterations);
    tiemposMotor.reservar(vueltas);
    tiemposRef.reservar(vueltas);
    long i = 0;
    for (auto _ : estado) {
        ++i;
        if (enCruce && i % 10 == 0) {
            for (int b = 0; b < 32; ++b)
                curva[static_cast<std::size_t>(b)] =
                    static_cast<double>(i / 10 % 2) * otra[static_cast<std::size_t>(b)];
            mandos.fijar(curva, {}, {});
        }
        vuelta(i, true);
        benchmark::DoNotOptimize(pico);
        benchmark::ClobberMemory();
    }
    const std::pair<const char*, std::vector<double> TiemposDeEtapas::*> etapas[] = {
        {"filtros", &TiemposDeEtapas::filtros},
        {"cruce", &TiemposDeEtapas::cruce},
        {"remate", &TiemposDeEtapas::remate},
        {"total", &TiemposDeEtapas::total}};
    for (const auto& [nombre, etapa] : etapas) {
        const double m = mediana(tiemposMotor.*etapa);
        const double r = mediana(tiemposRef.*etapa);
        estado.counters[std::string("motor_") + nombre] = m;
        estado.counters[std::string("ref_") + nombre] = r;
        estado.counters[std::string("razon_") + nombre] = m > 0.0 ? r / m : 0.0;
    }
}

// The spread of a counter over the rounds.
double menorDe(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }
double mayorDe(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }

void comparacion(benchmark::internal::Benchmark* b) {
    // 2000 cycles of each, about 0.3 s a round on an idle core.
    b->Iterations(2000)
        ->DisplayAggregatesOnly(true)
        ->ComputeStatistics("min", menorDe)
        ->ComputeStatistics("max", mayorDe);
}

BENCHMARK_CAPTURE(BM_Comparacion, CadenaCompleta, false, false)->Name("Comparacion/CadenaCompleta")->Apply(comparacion);
BENCHMARK_CAPTURE(BM_Comparacion, CadenaConTodo, true, false)->Name("Comparacion/CadenaConTodo")->Apply(comparacion);
BENCHMARK_CAPTURE(BM_Comparacion, CadenaEnCruce, false, true)->Name("Comparacion/CadenaEnCruce")->Apply(comparacion);

BENCHMARK(BM_CadenaCompleta);
BENCHMARK(BM_CadenaConTodo);
BENCHMARK(BM_CadenaEnCruce);
BENCHMARK(BM_Remate);
BENCHMARK(BM_Cruce);
BENCHMARK(BM_Filtros);
BENCHMARK_CAPTURE(BM_Referencia, CadenaCompleta, false, Etapa::todas)->Name("Referencia/CadenaCompleta");
BENCHMARK_CAPTURE(BM_Referencia, CadenaConTodo, true, Etapa::todas)->Name("Referencia/CadenaConTodo");
BENCHMARK_CAPTURE(BM_Referencia, Filtros, false, Etapa::filtros)->Name("Referencia/Filtros");
BENCHMARK_CAPTURE(BM_Referencia, Cruce, false, Etapa::cruce)->Name("Referencia/Cruce");
BENCHMARK_CAPTURE(BM_Referencia, Remate, false, Etapa::remate)->Name("Referencia/Remate");

}  // namespace
