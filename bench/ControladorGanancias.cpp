// One write of the controller's gains with 100 presets stored, as a slider drag does it: without a
// coordinator, so what is measured is the controller's rule and the six saves of recordar.
// Reference: one save of the same store document, measured in the same run.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Plataforma/Preferencias.h"

#include <benchmark/benchmark.h>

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
    }
    ~Banco() {
        almacen.reset();
        std::error_code ec;
        std::filesystem::remove_all(carpeta, ec);
    }
};

void EscribirLasGanancias(benchmark::State& estado) {
    Banco banco;
    auto facade = ZunarFacade::deDesarrollo(*banco.almacen);
    std::vector<double> curva(32, 1.0);
    int i = 0;
    for (auto _ : estado) {
        curva[static_cast<std::size_t>(i++ % 32)] += 0.1;
        facade->fijarGanancias(curva);
    }
    estado.SetLabel("con 100 presets guardados");
}
BENCHMARK(EscribirLasGanancias)->Unit(benchmark::kMicrosecond);

void GuardarElAlmacen(benchmark::State& estado) {
    Banco banco;
    for (auto _ : estado) banco.almacen->guardar();
    estado.SetLabel("referencia: un guardado del mismo documento");
}
BENCHMARK(GuardarElAlmacen)->Unit(benchmark::kMicrosecond);

}  // namespace
