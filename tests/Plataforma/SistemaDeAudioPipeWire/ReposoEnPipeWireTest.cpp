// The engine at rest on a private PipeWire server: with nothing playing its nodes keep nothing
// running, so WirePlumber suspends the output; an application that starts then is heard through
// the engine from its start.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "Nucleo/MotorDeAudio.h"
#include "PipeWireDePrueba.h"

namespace zunar {
namespace {

using pruebas::ServidorPipeWire;

constexpr double kMedios = 1000.0;  // band 18 of the curve
constexpr int kBandaDeMedios = 18;
constexpr double kAmplitud = 0.1;
constexpr double kRealce = 6.0;
constexpr double kSegundosDeTono = 2.0;

class ReposoEnPipeWire : public pruebas::ConPipeWire {
protected:
    void TearDown() override {
        if (motor) {
            bool hecho = false;
            motor->apagarEnFila([&] { hecho = true; });
            EXPECT_TRUE(esperar([&] { return hecho; }));
            motor.reset();
        }
        ConPipeWire::TearDown();
    }

    // Each node's state as the server reports it, by node name (the program's own under their
    // prefix, numbered when there are several).
    std::map<std::string, std::string> estados() {
        std::map<std::string, std::string> r;
        const auto j = nlohmann::json::parse(servidor->volcado(), nullptr, false);
        if (!j.is_array()) return r;
        for (const auto& o : j) {
            if (!o.value("type", "").ends_with("Node") || !o.contains("info")) continue;
            std::string nombre = o["info"]["props"].value("node.name", "");
            for (const char* prefijo : {"zunar.tap.", "com.zunar.agregado"})
                if (nombre.starts_with(prefijo)) nombre = prefijo + std::to_string(o.value("id", 0));
            r[nombre] = o["info"].value("state", "");
        }
        return r;
    }
    static std::string describir(const std::map<std::string, std::string>& e) {
        std::string t;
        for (const auto& [nombre, estado] : e) t += nombre + ": " + estado + "\n";
        return t;
    }
    // The output suspended, and the program's nodes there (the tap and the aggregate) at rest.
    bool enReposo() {
        const auto e = estados();
        const auto salida = e.find("altavoces");
        if (salida == e.end() || salida->second != "suspended") return false;
        int propios = 0;
        for (const auto& [nombre, estado] : e) {
            if (!nombre.starts_with("zunar.") && !nombre.starts_with("com.zunar.")) continue;
            ++propios;
            if (estado != "idle" && estado != "suspended") return false;
        }
        return propios >= 2;
    }

    std::shared_ptr<MotorDeAudio> motor;
};

// WirePlumber suspends an output idle for 5 s; the guard leaves room for a loaded machine.
TEST_F(ReposoEnPipeWire, SinNadaQueSuenaLaSalidaSeSuspendeYUnaAppQueEmpiezaSeOyeEcualizadaDesdeSuPrincipio) {
    motor = MotorDeAudio::crear(true);
    std::optional<MotorDeAudio::Resultado> resultado;
    motor->encender(sistema->aparatoDeUID("altavoces"), 4.0, [&](MotorDeAudio::Resultado r) { resultado = r; });
    ASSERT_TRUE(esperar([&] { return resultado.has_value(); }));
    ASSERT_FALSE(*resultado) << (*resultado)->descripcion();
    std::vector<double> ganancias(MandosDelEcualizador::kBandas, 0.0);
    ganancias[kBandaDeMedios] = kRealce;
    motor->mandos().fijar(ganancias, {}, {});
    motor->mandos().encendido = true;

    ASSERT_TRUE(esperar([&] { return enReposo(); }, 40)) << describir(estados());
    const std::uint64_t vueltasEnReposo = motor->vueltas();

    // A passive recorder of the speakers' monitor: it hears what they play and wakes nothing.
    const auto ruta = servidor->carpeta() / "grabado.wav";
    const pid_t grabadora =
        servidor->lanzar({"pw-record", "--target", "altavoces", "-P",
                          "{ stream.capture.sink = true, node.dont-reconnect = true, node.passive = true }", "--format",
                          "f32", "--rate", "48000", "--channels", "2", ruta.string()});
    ASSERT_TRUE(esperar([&] { return estados().count("pw-record") > 0; }, 20)) << describir(estados());
    ASSERT_TRUE(esperar(
        [&] {
            const auto e = estados();
            return e.count("pw-record") && e.at("pw-record") != "creating" && enReposo();
        },
        20))
        << describir(estados());
    // Nothing ran the engine meanwhile.
    EXPECT_EQ(motor->vueltas(), vueltasEnReposo);

    const auto tono = servidor->carpeta() / "tono.wav";
    ASSERT_TRUE(ServidorPipeWire::escribirTono(tono, kMedios, kSegundosDeTono, kAmplitud));
    const pid_t reproductor = servidor->lanzar({"pw-play", tono.string()});
    int estado = 0;
    ASSERT_TRUE(esperar([&] { return ::waitpid(reproductor, &estado, WNOHANG) == reproductor; }, 30));
    // What the recorder still holds of the end.
    const auto cuadros = cuadrosEn(ruta);
    esperar([&] { return cuadrosEn(ruta) > cuadros + 4800; }, 2);
    ServidorPipeWire::terminar(grabadora);
    const auto mono = leerGrabacion(ruta);
    EXPECT_GT(motor->vueltas(), vueltasEnReposo);

    // 10 ms blocks (ten whole periods, so a continuous tone has the same phase in each): how long
    // the tone was heard, and whether every block heard in full is at the equalized level. The
    // player or the recorder of a loaded machine loses a cycle now and then: the blocks at the edges
    // of such a gap (partly silent, or across a jump of the tone's phase) are counted apart.
    const double esperado = 20 * std::log10(kAmplitud) + kRealce;
    const std::size_t bloque = 480;
    struct Bloque {
        double nivel, fase;
    };
    std::vector<Bloque> bloques;
    for (std::size_t i = 0; i + bloque <= mono.size(); i += bloque) {
        double re = 0, im = 0;
        for (std::size_t k = 0; k < bloque; ++k) {
            const double fase = 2 * M_PI * kMedios * static_cast<double>(k) / 48000.0;
            re += mono[i + k] * std::cos(fase);
            im -= mono[i + k] * std::sin(fase);
        }
        bloques.push_back({20 * std::log10(2 * std::hypot(re, im) / bloque + 1e-12), std::atan2(im, re)});
    }
    const auto oye = [&](std::size_t k) { return bloques[k].nivel > esperado - kRealce - 12; };
    const auto salto = [&](std::size_t j, std::size_t k) {
        return std::abs(std::remainder(bloques[j].fase - bloques[k].fase, 2 * M_PI)) > 0.2;
    };
    int oidos = 0, deHueco = 0, fuera = 0;
    std::string huecos, desvios;
    for (std::size_t k = 0; k < bloques.size(); ++k) {
        if (!oye(k)) continue;
        ++oidos;
        const bool borde =
            k == 0 || k + 1 == bloques.size() || !oye(k - 1) || !oye(k + 1) || salto(k - 1, k) || salto(k, k + 1);
        const std::string marca = " " + std::to_string(k) + ":" + std::to_string(bloques[k].nivel - esperado);
        if (borde) {
            ++deHueco;
            huecos += marca;
        } else if (std::abs(bloques[k].nivel - esperado) > kRealce / 2) {
            ++fuera;
            desvios += marca;
        }
    }
    const double oido = oidos * 0.01;
    std::printf(
        "      tono de %.1f s: %.2f s oídos, %d bloques fuera del nivel ecualizado, %d en bordes de hueco "
        "(bloque:dB%s), %zu cuadros grabados\n",
        kSegundosDeTono, oido, fuera, deHueco, huecos.c_str(), mono.size());
    // A block that went around the engine is heard at the plain level, kRealce below.
    EXPECT_GE(oido, kSegundosDeTono - 0.2);
    EXPECT_LE(oido, kSegundosDeTono + 0.1);
    EXPECT_EQ(fuera, 0) << "bloque:dB respecto de lo esperado" << desvios;

    // And at rest again once it ended.
    EXPECT_TRUE(esperar([&] { return enReposo(); }, 40)) << describir(estados());
}

// Started while an application plays, the engine runs on the output before the application moves
// into it (its links to the output are then not passive); once the application ends it rests all
// the same and the output is suspended.
TEST_F(ReposoEnPipeWire, EncendidoConUnaAppSonandoReposaCuandoTermina) {
    const auto tono = servidor->carpeta() / "tono.wav";
    ASSERT_TRUE(ServidorPipeWire::escribirTono(tono, kMedios, 4.0, kAmplitud));
    const pid_t reproductor = servidor->lanzar({"pw-play", tono.string()});
    ASSERT_TRUE(esperar([&] { return estados().count("pw-play") && estados().at("pw-play") == "running"; }, 20))
        << describir(estados());
    motor = MotorDeAudio::crear(true);
    std::optional<MotorDeAudio::Resultado> resultado;
    motor->encender(sistema->aparatoDeUID("altavoces"), 4.0, [&](MotorDeAudio::Resultado r) { resultado = r; });
    ASSERT_TRUE(esperar([&] { return resultado.has_value(); }));
    ASSERT_FALSE(*resultado) << (*resultado)->descripcion();
    EXPECT_FALSE(enReposo());
    int estado = 0;
    ASSERT_TRUE(esperar([&] { return ::waitpid(reproductor, &estado, WNOHANG) == reproductor; }, 30));
    EXPECT_TRUE(esperar([&] { return enReposo(); }, 40)) << describir(estados());
}

}  // namespace
}  // namespace zunar
