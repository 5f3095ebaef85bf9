// One write of the controller's gains with 100 presets stored, as a slider drag does it: without a
// coordinator, so what is measured is the controller's rule and its save. Reference: one save of
// the same store document, measured in the same run. Each case counts the document writes it made
// (renames onto the settings file), per change and per second of a drag.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/RelojManual.h"

#include <benchmark/benchmark.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zunar;

struct Banco {
    std::filesystem::path carpeta;
    std::unique_ptr<Preferencias> baul;
    Apariencia apariencia;
    std::unique_ptr<Almacen> almacen;

    Banco() {
        carpeta = std::filesystem::temp_directory_path() / ("zunar-banco-" + std::to_string(::getpid()));
        std::filesystem::create_directories(carpeta);
        baul = std::make_unique<Preferencias>(carpeta / "com.zunar.mac.json");
        almacen = std::make_unique<Almacen>(*baul, apariencia);
        std::vector<Almacen::Preset> presets(100);
        for (int i = 0; i < 100; ++i) {
            presets[static_cast<std::size_t>(i)].nombre = "Preset " + std::to_string(i);
            presets[static_cast<std::size_t>(i)].ganancias = std::vector<double>(32, 0.5 * (i % 24) - 6);
            presets[static_cast<std::size_t>(i)].aparato = "Audífonos " + std::to_string(i);
        }
        almacen->fijarPresets(std::move(presets));
        vigia = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (vigia >= 0) ::inotify_add_watch(vigia, carpeta.c_str(), IN_CREATE | IN_MOVED_TO);
    }
    // Document writes since the previous call: each one renames a finished temporary onto the file
    // (the temporary's creation in between keeps the kernel from folding two renames into one).
    int guardados() {
        int n = 0;
        alignas(inotify_event) char bufer[8192];
        for (ssize_t leido = 0; vigia >= 0 && (leido = ::read(vigia, bufer, sizeof bufer)) > 0;)
            for (ssize_t i = 0; i < leido;) {
                const auto* e = reinterpret_cast<const inotify_event*>(bufer + i);
                if ((e->mask & IN_MOVED_TO) != 0 && e->len > 0 && std::string(e->name) == "com.zunar.mac.json") ++n;
                i += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        return n;
    }
    int vigia = -1;
    ~Banco() {
        almacen.reset();
        if (vigia >= 0) ::close(vigia);
        std::error_code ec;
        std::filesystem::remove_all(carpeta, ec);
    }
};

void EscribirLasGanancias(benchmark::State& estado) {
    Banco banco;
    auto facade = ZunarFacade::deDesarrollo(*banco.almacen);
    std::vector<double> curva(32, 1.0);
    int i = 0;
    banco.guardados();
    for (auto _ : estado) {
        curva[static_cast<std::size_t>(i++ % 32)] += 0.1;
        facade->fijarGanancias(curva);
    }
    estado.counters["guardados_por_cambio"] =
        benchmark::Counter(banco.guardados(), benchmark::Counter::kAvgIterations);
    estado.SetLabel("con 100 presets guardados");
}
BENCHMARK(EscribirLasGanancias)->Unit(benchmark::kMicrosecond);

// One band moved, as the graph and the sliders do it.
void MoverUnaBanda(benchmark::State& estado) {
    Banco banco;
    auto facade = ZunarFacade::deDesarrollo(*banco.almacen);
    int i = 0;
    banco.guardados();
    for (auto _ : estado) {
        facade->mover(i % 32, (i % 24) * 0.5 - 6);
        ++i;
    }
    estado.counters["guardados_por_cambio"] =
        benchmark::Counter(banco.guardados(), benchmark::Counter::kAvgIterations);
    estado.SetLabel("con 100 presets guardados");
}
BENCHMARK(MoverUnaBanda)->Unit(benchmark::kMicrosecond);

// A second of dragging a band at 120 moves a second, on a clock moved by hand: the writes it
// makes, the last one when the drag ends.
void UnSegundoDeArrastre(benchmark::State& estado) {
    RelojManual reloj;
    Reloj::usar(&reloj);  // before the store, which takes its times from it
    auto banco = std::make_unique<Banco>();
    auto facade = ZunarFacade::deDesarrollo(*banco->almacen);
    banco->guardados();
    int guardados = 0;
    for (auto _ : estado) {
        banco->almacen->fijarArrastrando(true);
        for (int i = 0; i < 120; ++i) {
            facade->mover(5, (i % 24) * 0.5 - 6);
            reloj.avanzar(1.0 / 120.0);
        }
        banco->almacen->fijarArrastrando(false);
        guardados += banco->guardados();
    }
    facade.reset();
    banco.reset();
    Reloj::usar(nullptr);
    estado.counters["guardados_por_segundo"] = benchmark::Counter(guardados, benchmark::Counter::kAvgIterations);
    estado.SetLabel("120 movimientos en un segundo");
}
BENCHMARK(UnSegundoDeArrastre)->Unit(benchmark::kMillisecond);

void GuardarElAlmacen(benchmark::State& estado) {
    Banco banco;
    banco.guardados();
    for (auto _ : estado) banco.almacen->guardar();
    estado.counters["guardados_por_cambio"] =
        benchmark::Counter(banco.guardados(), benchmark::Counter::kAvgIterations);
    estado.SetLabel("referencia: un guardado del mismo documento");
}
BENCHMARK(GuardarElAlmacen)->Unit(benchmark::kMicrosecond);

}  // namespace
