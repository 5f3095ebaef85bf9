// Dropouts at small quanta on a private PipeWire server (quantum 128, 256 and 1024): one player
// plays a steady tone and the speakers' monitor is recorded, first without the engine (what the
// player's own port gives the sink), then with it. A dropout is a run of at least 32 exact zeros,
// which a steady tone never has. Reports both counts per minute; ZUNAR_SEGUNDOS sets the length
// of each recording (20 s by default).
#include <benchmark/benchmark.h>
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

// The speakers' monitor for `s` seconds of frames (the wait is for the frames, not the clock).
int grabarYContar(const ServidorPipeWire& servidor, const std::string& nombre, double s) {
    const auto ruta = servidor.carpeta() / nombre;
    const pid_t p = servidor.lanzar({"pw-record", "--target", "altavoces", "-P",
                                     "{ stream.capture.sink = true, node.dont-reconnect = true }", "--format", "f32",
                                     "--rate", "48000", "--channels", "2", ruta.string()});
    const auto bytes = static_cast<std::uintmax_t>(s * 48000 * 8 + 100);
    const auto tope = std::chrono::steady_clock::now() + std::chrono::duration<double>(s * 3 + 30);
    // A file not made yet reads as empty (its size on error is the largest value).
    auto tamano = [&ruta] {
        std::error_code e;
        const auto n = std::filesystem::file_size(ruta, e);
        return e ? std::uintmax_t{0} : n;
    };
    while (std::chrono::steady_clock::now() < tope && tamano() < bytes)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ServidorPipeWire::terminar(p);
    return cortesEn(ruta);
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
    int sin = 0, con = 0;
    for (auto _ : state) {
        sin = grabarYContar(servidor, "sin.wav", s);
        auto motor = MotorDeAudio::crear(true);
        if (const auto falla = motor->encender(sistema->aparatoDeUID("altavoces"))) {
            state.SkipWithError(falla->descripcion().c_str());
            break;
        }
        con = grabarYContar(servidor, "con.wav", s);
        motor->apagar();
        while (motor->andando() || motor->montando()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ServidorPipeWire::terminar(reproductor);
    SistemaDeAudio::instalar(anterior);
    state.counters["cortes_por_minuto_sin_zunar"] = sin * 60.0 / s;
    state.counters["cortes_por_minuto_con_zunar"] = con * 60.0 / s;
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
