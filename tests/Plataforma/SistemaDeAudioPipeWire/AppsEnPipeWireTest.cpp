// Applications as a Linux desktop names them, on a private PipeWire server: players whose binaries
// are named "firefox", "spotify" and "mpv", and a recorder that says it is Zoom through its
// `application.id`. The coordinator, the volume tab's channel list and the rules see them as the
// applications they are, and each call ducks the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Volumen/SeccionVolumen.h"
#include "PipeWireDePrueba.h"
#include "Plataforma/Audio/IdentidadDeApp.h"
#include "Plataforma/Preferencias.h"

namespace zunar {
namespace {

using pruebas::ServidorPipeWire;

constexpr double kTono = 440;

class AppsEnPipeWire : public pruebas::ConPipeWire {
protected:
    void SetUp() override {
        ConPipeWire::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        tono = servidor->carpeta() / "tono.wav";
        ASSERT_TRUE(ServidorPipeWire::escribirTono(tono, kTono, 120, 0.1));
        baul = std::make_unique<Preferencias>(servidor->carpeta() / "ajustes.json");
        almacen = std::make_unique<Almacen>(*baul, apariencia);
        almacen->fijarCambioAutomatico(false);
        facade = ZunarFacade::deDesarrollo(*almacen);
        // The facade reads the store's switch only when it restores: without this, from 23:00 the
        // night rule would put the night profile over the curve each test sets.
        facade->fijarCambioAutomatico(false);
        Sistema::fijarArgumentos(std::vector<std::string>{"Zunar"});
    }
    void TearDown() override {
        if (facade && facade->sistema()) {
            auto principal = facade->sistema()->motor().shared_from_this();
            facade.reset();
            bool hecho = false;
            principal->apagarEnFila([&] { hecho = true; });
            esperar([&] { return hecho; });
        }
        facade.reset();
        almacen.reset();
        Sistema::fijarArgumentos(std::nullopt);
        for (pid_t p : programas) ServidorPipeWire::terminar(p);
        ConPipeWire::TearDown();
    }

    // pw-cat under the binary name an application has.
    void tocarComo(const std::string& binario) {
        const auto copia = servidor->carpeta() / binario;
        std::filesystem::copy_file("/usr/bin/pw-cat", copia);
        programas.push_back(servidor->lanzar({copia.string(), "-p", tono.string()}));
    }
    void arrancar() {
        facade->fijarSistema(std::make_unique<Sistema>(facade.get(), false));
        ASSERT_TRUE(esperar([&] { return facade->sistema()->motor().andando(); }));
    }
    std::set<std::string> clavesQueSuenan() const {
        std::set<std::string> r;
        for (const auto& p : facade->sistema()->procesos().procesos())
            if (p.reproduciendo) r.insert(p.clave());
        return r;
    }
    // The volume tab's channel list as the tab builds it from the store and the coordinator.
    std::vector<SeccionVolumen::Canal> canales() const {
        SeccionVolumen::Instantanea foto;
        foto.entradas = almacen->volumenPorApp();
        foto.procesos = facade->sistema()->procesos().procesos();
        foto.todos = facade->sistema()->procesos().todos();
        foto.hayEntrada = [](const std::string&) { return false; };
        foto.estado = [this](const std::string& app) { return facade->estado(app); };
        return SeccionVolumen::canales(foto);
    }

    // A recorder that says it is Zoom: a call, for as long as it runs (the output's monitor stands in
    // for the microphone).
    pid_t llamar() {
        return servidor->lanzar({"pw-record", "--target", "altavoces", "-P",
                                 "{ stream.capture.sink = true, application.id = us.zoom.Zoom }",
                                 (servidor->carpeta() / "zoom.wav").string()});
    }
    // The tone's level on the speakers, heard again until it is within 0.5 dB of `objetivo` or
    // `segundos` have passed: the last level heard.
    double nivelHacia(double objetivo, double segundos) {
        const auto hasta = std::chrono::steady_clock::now() + std::chrono::duration<double>(segundos);
        double nivel = -300;
        do {
            nivel = pruebas::nivelDe(grabar(0.7), kTono, 4800);
        } while (std::abs(nivel - objetivo) >= 0.5 && std::chrono::steady_clock::now() < hasta);
        return nivel;
    }

    std::filesystem::path tono;
    std::vector<pid_t> programas;
    Apariencia apariencia;
    std::unique_ptr<Preferencias> baul;
    std::unique_ptr<Almacen> almacen;
    std::unique_ptr<ZunarFacade> facade;
};

TEST_F(AppsEnPipeWire, CadaAppTieneSuCanalYSpotifyPoneMusica) {
    for (const char* binario : {"firefox", "spotify", "mpv"}) tocarComo(binario);
    arrancar();
    const std::set<std::string> esperadas{"firefox", "mpv", "spotify"};
    ASSERT_TRUE(esperar([&] {
        const auto suenan = clavesQueSuenan();
        return std::includes(suenan.begin(), suenan.end(), esperadas.begin(), esperadas.end());
    })) << clavesQueSuenan().size();

    // One strip each, with its own key: none is folded into "Sistema".
    std::vector<SeccionVolumen::Canal> lista;
    ASSERT_TRUE(esperar([&] {
        lista = canales();
        std::set<std::string> ids;
        for (const auto& c : lista)
            if (!c.sistema) ids.insert(c.id);
        return std::includes(ids.begin(), ids.end(), esperadas.begin(), esperadas.end());
    })) << lista.size();
    for (const auto& c : lista) {
        if (!esperadas.contains(c.id)) continue;
        EXPECT_FALSE(c.sistema) << c.id;
        EXPECT_EQ(c.claves, std::vector<std::string>{c.id});
        EXPECT_GT(c.pid, 0) << c.id;
    }
    EXPECT_TRUE(std::none_of(lista.begin(), lista.end(), [&](const SeccionVolumen::Canal& c) {
        return c.sistema && std::any_of(c.claves.begin(), c.claves.end(),
                                        [&](const std::string& k) { return esperadas.contains(k); });
    }));

    // The built-in rules: music comes first, and Spotify is music.
    const auto decision = facade->sistema()->decidir(std::nullopt);
    ASSERT_TRUE(decision.has_value());
    EXPECT_EQ(decision->perfil.id(), Perfil::musica().id()) << decision->razon;
}

TEST_F(AppsEnPipeWire, UnaAppConElIdDeZoomQueTomaElMicrofonoEstaEnLlamada) {
    tocarComo("mpv");
    arrancar();
    ASSERT_TRUE(esperar([&] { return clavesQueSuenan().contains("mpv"); }));
    EXPECT_FALSE(facade->sistema()->procesos().enLlamada().has_value());
    // A recorder of the output's monitor stands in for the microphone; it names itself Zoom.
    programas.push_back(servidor->lanzar({"pw-record", "--target", "altavoces", "-P",
                                          "{ stream.capture.sink = true, application.id = us.zoom.Zoom }",
                                          (servidor->carpeta() / "zoom.wav").string()}));
    std::optional<ProcesosDeAudio::Proceso> llamada;
    ASSERT_TRUE(esperar([&] {
        llamada = facade->sistema()->procesos().enLlamada();
        return llamada.has_value();
    })) << "no call";
    EXPECT_TRUE(IdentidadDeApp::misma(llamada->paquete, "us.zoom.Zoom")) << llamada->paquete;
    const auto decision = facade->sistema()->decidir(std::nullopt);
    ASSERT_TRUE(decision.has_value());
    EXPECT_EQ(decision->perfil.id(), almacen->perfilDeLlamada().id()) << decision->razon;
}

// Twenty calls in a row: each ducks Spotify to the level the settings ask for, and each hang-up
// brings it back. A change of the mix on the running engine whose tap for Spotify did not come out
// left it at full level until the next change of the mix.
TEST_F(AppsEnPipeWire, VeinteLlamadasSeguidasBajanCadaUnaALaOtraAppASuNivel) {
    // The profile stays music in and out of a call, and the hang-up puts the level back at once: what
    // changes the tone's level is only the ducking.
    almacen->fijarPerfilDeLlamadaId(Perfil::musica().id());
    Almacen::HorarioNoche noche;
    noche.activo = false;
    almacen->fijarHorarioNoche(noche);
    almacen->fijarSubirAlColgar(false);
    almacen->fijarAvisoAlCambiar(false);
    almacen->fijarCambioAutomatico(true);
    facade->fijarCambioAutomatico(true);
    const double bajada = 20 * std::log10(almacen->bajarEnLlamadaA());
    arrancar();
    auto& motor = facade->sistema()->motor();
    const auto quieto = [&] { return !motor.montando() && !motor.montajePendiente(); };
    // Started after the program: the first call's ducking makes its tap on the running engine.
    tocarComo("spotify");
    ASSERT_TRUE(esperar([&] {
        return clavesQueSuenan().contains("spotify") && facade->perfil().id() == Perfil::musica().id() && quieto();
    }));
    const double lleno = pruebas::nivelDe(grabar(1.2), kTono, 4800);
    ASSERT_GT(lleno, -40.0);

    double peor = 0;
    for (int vez = 1; vez <= 20; ++vez) {
        programas.push_back(llamar());
        ASSERT_TRUE(esperar([&] { return facade->sistema()->enLlamadaAntes(); })) << "llamada " << vez;
        const double enLlamada = nivelHacia(lleno + bajada, 5);
        EXPECT_NEAR(enLlamada, lleno + bajada, 0.5)
            << "llamada " << vez << ": " << motor.objetosConTap().size() << " taps";
        ServidorPipeWire::terminar(programas.back());
        programas.pop_back();
        ASSERT_TRUE(esperar([&] { return !facade->sistema()->enLlamadaAntes(); })) << "colgó " << vez;
        const double colgado = nivelHacia(lleno, 5);
        EXPECT_NEAR(colgado, lleno, 0.5) << "colgó " << vez;
        if (HasFailure()) break;
        peor = std::max({peor, std::abs(enLlamada - lleno - bajada), std::abs(colgado - lleno)});
    }
    std::printf("      a %.2f dB, en llamada %.2f dB más bajo; lo más lejos: %.2f dB\n", lleno, -bajada, peor);
}

}  // namespace
}  // namespace zunar
