// Dropouts at small quanta on a private PipeWire server (quantum 128, 256 and 1024): one player
// plays a steady tone and the speakers' monitor is recorded, first without the engine (what the
// player's own port gives the sink), then with it. A dropout is a run of at least 32 exact zeros,
// which a steady tone never has. Counts per minute; ZUNAR_SEGUNDOS sets the length of each
// recording (20 s by default).
// The machine's own hiccups come and go from one minute to the next, so with the engine the tap's
// monitor (the player's port as the engine gets it) is recorded too, over the same cycles. Last,
// PipeWire's own loopback, a real-time client of its own, takes the engine's place, its input and
// the speakers recorded the same way: what one more process between a player and the speakers
// costs on this machine, whoever it is.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <sndfile.h>

#include <QCoreApplication>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "Nucleo/MotorDeAudio.h"
#include "Plataforma/SistemaDeAudioPipeWire/SistemaDeAudioPipeWire.h"
#include "apoyo/ServidorPipeWire.h"

namespace {

using namespace zunar;
using pruebas::ServidorPipeWire;

double segundos() {
    const char* s = std::getenv("ZUNAR_SEGUNDOS");
    return s ? std::max(1.0, std::atof(s)) : 20.0;
}

// Runs of at least 32 exact zeros in the left channel, once the recording has started to carry
// sound (the recorder's first cycles may be empty).
int cortesEn(const std::filesystem::path& ruta) {
    SF_INFO info{};
    SNDFILE* f = sf_open(ruta.c_str(), SFM_READ, &info);
    if (f == nullptr || info.channels != 2) return -1;
    std::vector<float> estereo(static_cast<std::size_t>(info.frames) * 2);
    const auto leidos = sf_readf_float(f, estereo.data(), info.frames);
    sf_close(f);
    int cortes = 0, ceros = 0;
    bool empezo = false;
    for (sf_count_t i = 0; i < leidos; ++i) {
        const float v = estereo[static_cast<std::size_t>(2 * i)];
        if (v != 0.0f) {
            empezo = true;
            ceros = 0;
            continue;
        }
        if (empezo && ++ceros == 32) ++cortes;
    }
    return cortes;
}

// The monitors of those sinks, recorded together for `s` seconds of frames each (the wait is for
// the frames, not the clock); the dropouts in each, in the same order.
std::vector<int> grabarYContar(const ServidorPipeWire& servidor, const std::string& nombre, double s,
                               const std::vector<std::string>& sumideros = {"altavoces"}) {
    std::vector<std::filesystem::path> rutas;
    std::vector<pid_t> grabadores;
    for (std::size_t i = 0; i < sumideros.size(); ++i) {
        rutas.push_back(servidor.carpeta() / (std::to_string(i) + "-" + nombre));
        grabadores.push_back(servidor.lanzar({"pw-record", "--target", sumideros[i], "-P",
                                              "{ stream.capture.sink = true, node.dont-reconnect = true }", "--format",
                                              "f32", "--rate", "48000", "--channels", "2", rutas.back().string()}));
    }
    const auto bytes = static_cast<std::uintmax_t>(s * 48000 * 8 + 100);
    const auto tope = std::chrono::steady_clock::now() + std::chrono::duration<double>(s * 3 + 30);
    // A file not made yet reads as empty (its size on error is the largest value).
    auto tamano = [](const std::filesystem::path& ruta) {
        std::error_code e;
        const auto n = std::filesystem::file_size(ruta, e);
        return e ? std::uintmax_t{0} : n;
    };
    std::vector<int> cortes(rutas.size(), -1);
    for (std::size_t i = 0; i < rutas.size(); ++i) {
        while (std::chrono::steady_clock::now() < tope && tamano(rutas[i]) < bytes)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ServidorPipeWire::terminar(grabadores[i]);
        cortes[i] = cortesEn(rutas[i]);
    }
    return cortes;
}

// The node.name of the first node whose name starts so, or none.
std::string nombreQueEmpieza(const ServidorPipeWire& servidor, const std::string& prefijo) {
    const auto j = nlohmann::json::parse(servidor.volcado(), nullptr, false);
    if (!j.is_array()) return {};
    for (const auto& o : j) {
        if (!o.value("type", "").ends_with("Node") || !o.contains("info")) continue;
        std::string nombre = o["info"]["props"].value("node.name", "");
        if (nombre.starts_with(prefijo)) return nombre;
    }
    return {};
}

// The global id of the node of that name, or -1.
int nodoLlamado(const ServidorPipeWire& servidor, const std::string& nombre) {
    const auto j = nlohmann::json::parse(servidor.volcado(), nullptr, false);
    if (!j.is_array()) return -1;
    for (const auto& o : j)
        if (o.value("type", "").ends_with("Node") && o.contains("info") &&
            o["info"]["props"].value("node.name", "") == nombre)
            return o.value("id", -1);
    return -1;
}

// Whether a link runs from the node `desde` into the node `hacia`.
bool enlazados(const ServidorPipeWire& servidor, int desde, int hacia) {
    const auto j = nlohmann::json::parse(servidor.volcado(), nullptr, false);
    if (!j.is_array()) return false;
    for (const auto& o : j)
        if (o.value("type", "").ends_with("Link") && o.contains("info") &&
            o["info"].value("output-node-id", -1) == desde && o["info"].value("input-node-id", -1) == hacia)
            return true;
    return false;
}

template <class F>
bool esperar(F condicion, std::chrono::seconds tope = std::chrono::seconds(20)) {
    const auto hasta = std::chrono::steady_clock::now() + tope;
    while (!condicion()) {
        if (std::chrono::steady_clock::now() > hasta) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// The player sent through PipeWire's own loopback (with the real-time client configuration, as
// the engine's connection has) into the speakers, recorded as the engine's output is; -1 when the
// loopback did not come up. With the dropouts on the loopback's input, the player's own port as
// the loopback gets it, recorded at the same time.
std::vector<int> conLazoDePipeWire(const ServidorPipeWire& servidor, double s) {
    const pid_t lazo = servidor.lanzar(
        {"pw-loopback", "--capture-props", "{ media.class = Audio/Sink node.name = lazo-de-referencia }",
         "--playback-props", "{ target.object = altavoces node.dont-reconnect = true }"},
        {{"PIPEWIRE_CONFIG_NAME", "client-rt.conf"}});
    std::vector<int> cortes{-1, -1};
    const int reproductor = nodoLlamado(servidor, "pw-play");
    int sumidero = -1;
    if (esperar([&] { return (sumidero = nodoLlamado(servidor, "lazo-de-referencia")) >= 0; }) &&
        servidor.ejecutar({"pw-metadata", std::to_string(reproductor), "target.object", "lazo-de-referencia"}) &&
        esperar([&] { return enlazados(servidor, reproductor, sumidero); })) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        cortes = grabarYContar(servidor, "lazo.wav", s, {"altavoces", "lazo-de-referencia"});
    }
    servidor.ejecutar({"pw-metadata", "-d", std::to_string(reproductor), "target.object"});
    ServidorPipeWire::terminar(lazo);
    return cortes;
}

void cortes(benchmark::State& state) {
    ServidorPipeWire::Opciones opciones;
    opciones.cuanto = static_cast<int>(state.range(0));
    ServidorPipeWire servidor(opciones);
    if (!servidor.listo()) {
        state.SkipWithError(servidor.error().c_str());
        return;
    }
    SistemaDeAudioPipeWire::Opciones conexion;
    conexion.remoto = servidor.socket();
    auto sistema = SistemaDeAudioPipeWire::conectar(conexion);
    if (!sistema) {
        state.SkipWithError("sin conexión");
        return;
    }
    auto anterior = SistemaDeAudio::instalar(sistema);
    const auto tono = servidor.carpeta() / "tono.wav";
    ServidorPipeWire::escribirTono(tono, 1000.0, 600, 0.1);
    const pid_t reproductor = servidor.lanzar({"pw-play", tono.string()});
    const double s = segundos();
    int sin = 0;
    std::vector<int> con{0, 0}, lazo{0, 0};
    for (auto _ : state) {
        sin = grabarYContar(servidor, "sin.wav", s)[0];
        auto motor = MotorDeAudio::crear(true);
        if (const auto falla = motor->encender(sistema->aparatoDeUID("altavoces"))) {
            state.SkipWithError(falla->descripcion().c_str());
            break;
        }
        // The tap's monitor is what the player's own port gives the engine, at the same time.
        con = grabarYContar(servidor, "con.wav", s, {"altavoces", nombreQueEmpieza(servidor, "zunar.tap.")});
        motor->apagar();
        while (motor->andando() || motor->montando()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        lazo = conLazoDePipeWire(servidor, s);
    }
    ServidorPipeWire::terminar(reproductor);
    SistemaDeAudio::instalar(anterior);
    state.counters["cortes_por_minuto_sin_zunar"] = sin * 60.0 / s;
    state.counters["cortes_por_minuto_con_zunar"] = con[0] * 60.0 / s;
    state.counters["cortes_por_minuto_en_la_entrada_de_zunar"] = con[1] * 60.0 / s;
    state.counters["cortes_por_minuto_con_lazo_de_pipewire"] = lazo[0] * 60.0 / s;
    state.counters["cortes_por_minuto_en_la_entrada_del_lazo"] = lazo[1] * 60.0 / s;
}

BENCHMARK(cortes)->Name("PipeWire/cortes")->Arg(128)->Arg(256)->Arg(1024)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!ServidorPipeWire::disponible()) {
        std::fprintf(stderr, "sin pipewire: nada que medir\n");
        return 0;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
