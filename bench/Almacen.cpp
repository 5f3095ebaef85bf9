// The settings store with 100 presets: one save (encode + atomic write of the preferences file) and
// one load (read the file, parse it, decode the document), beside the floor for the same document:
// a plain nlohmann dump + atomic write, and a plain read + parse. Compare Almacen/x with Referencia/x.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Plataforma/EscrituraAtomica.h"
#include "Plataforma/Preferencias.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace zunar;
namespace fs = std::filesystem;

fs::path carpeta() {
    static const fs::path c = [] {
        fs::path p = fs::temp_directory_path() / ("zunar-banco-almacen-" + std::to_string(::getpid()));
        fs::create_directories(p);
        return p;
    }();
    return c;
}

fs::path archivoDelAlmacen() { return carpeta() / "com.zunar.mac.json"; }

std::string leer(const fs::path& ruta) {
    std::ifstream entrada(ruta, std::ios::binary);
    std::ostringstream texto;
    texto << entrada.rdbuf();
    return texto.str();
}

// Stores 100 presets of 32 gains once, so every benchmark reads the same file.
std::string preparar() {
    static const std::string documento = [] {
        Preferencias baul(archivoDelAlmacen());
        Apariencia apariencia;
        Almacen almacen(baul, apariencia);
        std::vector<Almacen::Preset> presets;
        for (int i = 0; i < 100; ++i) {
            Almacen::Preset p;
            p.nombre = "Preset " + std::to_string(i);
            for (int b = 0; b < 32; ++b) p.ganancias.push_back(0.37 * b - 0.11 * i);
            p.aparato = "Auriculares " + std::to_string(i % 7);
            presets.push_back(std::move(p));
        }
        almacen.fijarPresets(std::move(presets));
        return baul.documento(Almacen::llave)->dump();
    }();
    return documento;
}

void guardarAlmacen(benchmark::State& estado) {
    preparar();
    Preferencias baul(archivoDelAlmacen());
    Apariencia apariencia;
    Almacen almacen(baul, apariencia);
    for (auto _ : estado) almacen.guardar();
}

void cargarAlmacen(benchmark::State& estado) {
    preparar();
    Apariencia apariencia;
    for (auto _ : estado) {
        Preferencias baul(archivoDelAlmacen());
        Almacen almacen(baul, apariencia);
        benchmark::DoNotOptimize(almacen.presets().size());
    }
}

void guardarReferencia(benchmark::State& estado) {
    const auto documento = nlohmann::ordered_json::parse(preparar());
    const fs::path archivo = carpeta() / "referencia.json";
    for (auto _ : estado) {
        const std::string texto = documento.dump();
        benchmark::DoNotOptimize(escribirAtomicamente(archivo, texto));
    }
}

void cargarReferencia(benchmark::State& estado) {
    const fs::path archivo = carpeta() / "referencia.json";
    escribirAtomicamente(archivo, nlohmann::ordered_json::parse(preparar()).dump());
    for (auto _ : estado) {
        auto documento = nlohmann::ordered_json::parse(leer(archivo));
        benchmark::DoNotOptimize(documento.size());
    }
}

BENCHMARK(guardarAlmacen)->Name("Almacen/guardar")->Unit(benchmark::kMillisecond);
BENCHMARK(guardarReferencia)->Name("Referencia/guardar")->Unit(benchmark::kMillisecond);
BENCHMARK(cargarAlmacen)->Name("Almacen/cargar")->Unit(benchmark::kMillisecond);
BENCHMARK(cargarReferencia)->Name("Referencia/cargar")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Settings go to a private folder, and the store's clock wants an application object.
    setenv("XDG_CONFIG_HOME", carpeta().c_str(), 1);  // NOLINT(concurrency-mt-unsafe): before any thread
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(carpeta(), ec);
    return 0;
}
