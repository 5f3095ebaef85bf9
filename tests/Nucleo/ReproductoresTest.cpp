#include "Nucleo/Reproductores.h"

#include <gtest/gtest.h>

#include <QDBusConnection>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <csignal>
#include <memory>
#include <optional>

#include "Nucleo/ControlDeReproduccion.h"
#include "Plataforma/Audio/ColaSerial.h"
#include "Plataforma/Audio/SistemaDeAudioSimulado.h"
#include "Plataforma/RelojManual.h"
#include "apoyo/Esperas.h"
#include "apoyo/JugadorMpris.h"

namespace zunar::pruebas {
namespace {

using EstadoDeReproductor = Reproductores::Estado;

using JugadorDePrueba = JugadorMpris;

class ReproductoresBus : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "sin bus de sesión (dbus-run-session)";
        Reloj::usar(&reloj);
    }
    void TearDown() override { Reloj::usar(nullptr); }
    // This process stands for the app: the test's players are its own.
    static std::vector<std::int32_t> propio() { return {static_cast<std::int32_t>(getpid())}; }
    EstadoDeReproductor leer(const std::vector<std::int32_t>& pids) {
        std::optional<EstadoDeReproductor> e;
        Reproductores::estado(pids, [&](EstadoDeReproductor x) { e = x; });
        EXPECT_TRUE(esperarEventos([&] { return e.has_value(); }, std::chrono::seconds(10)));
        return e.value_or(EstadoDeReproductor::sinSaber);
    }
    // Toggles, then moves the clock to the reading 0.4 s later and returns it.
    EstadoDeReproductor alternar(const std::vector<std::int32_t>& pids) {
        std::optional<EstadoDeReproductor> e;
        Reproductores::alternar(pids, [&](EstadoDeReproductor x) { e = x; });
        EXPECT_TRUE(esperarEventos([&] { return e.has_value() || reloj.pendientes() > 0; }, std::chrono::seconds(10)));
        reloj.avanzar(0.4);
        EXPECT_TRUE(esperarEventos([&] { return e.has_value(); }, std::chrono::seconds(10)));
        return e.value_or(EstadoDeReproductor::sinSaber);
    }
    RelojManual reloj;
};

TEST(Reproductores, SinProcesosNoHayReproductor) {
    // No process, no player: the answer needs no bus and comes at once.
    std::optional<EstadoDeReproductor> e;
    Reproductores::estado({}, [&](EstadoDeReproductor x) { e = x; });
    EXPECT_EQ(e, EstadoDeReproductor::cerrada);
    e.reset();
    Reproductores::alternar({}, [&](EstadoDeReproductor x) { e = x; });
    EXPECT_EQ(e, EstadoDeReproductor::cerrada);
}

TEST_F(ReproductoresBus, EstadosDelJugador) {
    EXPECT_EQ(leer(propio()), EstadoDeReproductor::cerrada);
    // Any name under org.mpris.MediaPlayer2 the app's process owns is its player.
    JugadorDePrueba jugador(QStringLiteral("cualquiera.instancia_1"), QStringLiteral("Playing"));
    EXPECT_EQ(leer(propio()), EstadoDeReproductor::sonando);
    for (const char* otro : {"Paused", "Stopped"}) {
        jugador.estado = QString::fromLatin1(otro);
        EXPECT_EQ(leer(propio()), EstadoDeReproductor::enPausa) << otro;
    }
    // A second player of the app that plays makes the app's player play.
    {
        JugadorDePrueba otro(QStringLiteral("otro"), QStringLiteral("Playing"));
        EXPECT_EQ(leer(propio()), EstadoDeReproductor::sonando);
    }
    jugador.negar = true;
    EXPECT_EQ(leer(propio()), EstadoDeReproductor::sinPermiso);
    // Another process's players are not the app's.
    EXPECT_EQ(leer({1}), EstadoDeReproductor::cerrada);
}

TEST_F(ReproductoresBus, AlternarReleeElEstadoTrasCuatroDecimas) {
    JugadorDePrueba jugador(QStringLiteral("vlc"), QStringLiteral("Paused"));
    std::optional<EstadoDeReproductor> e;
    Reproductores::alternar(propio(), [&](EstadoDeReproductor x) { e = x; });
    ASSERT_TRUE(esperarEventos([&] { return jugador.llamadas.size() == 1; }, std::chrono::seconds(10)));
    EXPECT_EQ(jugador.llamadas, QStringList{QStringLiteral("Play")});
    esperarEventos([] { return false; }, std::chrono::milliseconds(50));
    reloj.avanzar(0.39);
    esperarEventos([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_FALSE(e.has_value());
    reloj.avanzar(0.01);
    ASSERT_TRUE(esperarEventos([&] { return e.has_value(); }, std::chrono::seconds(10)));
    EXPECT_EQ(*e, EstadoDeReproductor::sonando);
    EXPECT_EQ(alternar(propio()), EstadoDeReproductor::enPausa);
    EXPECT_EQ(jugador.llamadas, (QStringList{QStringLiteral("Play"), QStringLiteral("Pause")}));

    // A refused call answers at once, without a second reading.
    jugador.negar = true;
    e.reset();
    Reproductores::alternar(propio(), [&](EstadoDeReproductor x) { e = x; });
    ASSERT_TRUE(esperarEventos([&] { return e.has_value(); }, std::chrono::seconds(10)));
    EXPECT_EQ(*e, EstadoDeReproductor::sinPermiso);
}

TEST_F(ReproductoresBus, AlternarPausaLosQueSuenanOPoneUnoSolo) {
    // Two processes of the app share its players: each is called once.
    const std::vector<std::int32_t> dosProcesos{propio()[0], propio()[0]};
    JugadorDePrueba suena(QStringLiteral("suena"), QStringLiteral("Playing"));
    JugadorDePrueba quieto(QStringLiteral("quieto"), QStringLiteral("Paused"));
    EXPECT_EQ(alternar(dosProcesos), EstadoDeReproductor::enPausa);
    EXPECT_EQ(suena.llamadas, QStringList{QStringLiteral("Pause")});
    EXPECT_TRUE(quieto.llamadas.isEmpty());
    // None plays: one of them plays, not both.
    EXPECT_EQ(alternar(dosProcesos), EstadoDeReproductor::sonando);
    EXPECT_EQ(suena.llamadas.count(QStringLiteral("Play")) + quieto.llamadas.count(QStringLiteral("Play")), 1);
}

TEST_F(ReproductoresBus, SoloSePausaElQueSuenaYSoloEseVuelve) {
    // Both players belong to this process: the one playing is paused, and only it resumed.
    JugadorDePrueba spotify(QStringLiteral("spotify"), QStringLiteral("Playing"));
    JugadorDePrueba rhythmbox(QStringLiteral("rhythmbox"), QStringLiteral("Paused"));
    std::vector<Reproductores::Reproductor> pausados;
    std::atomic<bool> hecho{false};
    Reproductores::cola().encolar([&] {
        pausados = ControlDeReproduccion::pausar({static_cast<std::int32_t>(getpid())});
        hecho = true;
    });
    ASSERT_TRUE(esperarEventos([&] { return hecho.load(); }, std::chrono::seconds(10)));
    EXPECT_EQ(spotify.llamadas, QStringList{QStringLiteral("Pause")});
    EXPECT_TRUE(rhythmbox.llamadas.isEmpty());
    ASSERT_EQ(pausados.size(), 1u);
    EXPECT_EQ(pausados[0].bus, "org.mpris.MediaPlayer2.spotify");

    hecho = false;
    Reproductores::cola().encolar([&] {
        ControlDeReproduccion::reanudar(pausados);
        hecho = true;
    });
    ASSERT_TRUE(esperarEventos([&] { return hecho.load(); }, std::chrono::seconds(10)));
    EXPECT_EQ(spotify.llamadas, (QStringList{QStringLiteral("Pause"), QStringLiteral("Play")}));
    EXPECT_EQ(spotify.estado, QStringLiteral("Playing"));
    EXPECT_TRUE(rhythmbox.llamadas.isEmpty());
}

TEST_F(ReproductoresBus, ElReproductorEsElDelProcesoOElDeSuPadre) {
    JugadorDePrueba jugador(QStringLiteral("prueba.padre"), QStringLiteral("Playing"));
    // A child plays (as a browser's audio process does); the player is its parent's.
    const pid_t hijo = fork();
    if (hijo == 0) {
        ::pause();
        _exit(0);
    }
    ASSERT_GT(hijo, 0);
    std::vector<Reproductores::Reproductor> delHijo, delPropio, deOtro;
    std::int32_t padre = 0;
    std::atomic<bool> hecho{false};
    Reproductores::cola().encolar([&] {
        padre = Reproductores::padreDe(hijo);
        delHijo = Reproductores::delProceso(hijo);
        delPropio = Reproductores::delProceso(static_cast<std::int32_t>(getpid()));
        deOtro = Reproductores::delProceso(1);
        hecho = true;
    });
    ASSERT_TRUE(esperarEventos([&] { return hecho.load(); }, std::chrono::seconds(10)));
    kill(hijo, SIGKILL);
    waitpid(hijo, nullptr, 0);
    EXPECT_EQ(padre, getpid());
    ASSERT_EQ(delHijo.size(), 1u);
    EXPECT_EQ(delHijo[0].bus, "org.mpris.MediaPlayer2.prueba.padre");
    EXPECT_EQ(delHijo[0].pid, hijo);
    EXPECT_EQ(delPropio.size(), 1u);
    EXPECT_TRUE(deOtro.empty());
}

// A simulated app playing pink noise through a media player of its own.
SistemaDeAudioSimulado::Proceso conReproductor(std::int32_t pid) {
    SistemaDeAudioSimulado::Proceso p;
    p.pid = pid;
    p.nombre = "Música";
    p.senal = {SistemaDeAudioSimulado::Senal::Cual::rosa, 0, -24, {}};
    p.reproduciendo = true;
    p.reproductor = true;
    return p;
}

// A Flatpak player: the app's audio comes from the sandbox's process, and its MPRIS name is owned
// through the bus proxy, by a process that is no kin of it (here the test's). Its DesktopEntry,
// the app's Flatpak id, makes it the app's: paused for a measurement and played again after; a
// player naming another app is left alone.
TEST_F(ReproductoresBus, UnReproductorEnSandboxEsDeLaAppQueNombraSuEntradaDeEscritorio) {
    SistemaDeAudioSimulado::Proceso app;
    app.pid = 1;  // no process of this test, nor its parent
    app.paquete = "org.prueba.Reproductor";
    app.nombre = "Reproductor";
    app.senal = {SistemaDeAudioSimulado::Senal::Cual::rosa, 0, -24, {}};
    app.reproduciendo = true;
    auto mundo = SistemaDeAudioSimulado::Mundo::porDefecto();
    mundo.procesos = {app};
    const auto anterior = SistemaDeAudio::instalar(std::make_shared<SistemaDeAudioSimulado>(mundo));
    JugadorDePrueba suyo(QStringLiteral("instancia42"), QStringLiteral("Playing"));
    suyo.entrada = QStringLiteral("org.prueba.Reproductor");
    JugadorDePrueba ajeno(QStringLiteral("otro"), QStringLiteral("Playing"));
    ajeno.entrada = QStringLiteral("org.prueba.Otro");
    std::vector<Reproductores::Reproductor> pausados;
    std::atomic<bool> hecho{false};
    Reproductores::cola().encolar([&] {
        pausados = ControlDeReproduccion::pausar({app.pid});
        hecho = true;
    });
    ASSERT_TRUE(esperarEventos([&] { return hecho.load(); }, std::chrono::seconds(10)));
    ASSERT_EQ(pausados.size(), 1u);
    EXPECT_EQ(pausados[0].bus, "org.mpris.MediaPlayer2.instancia42");
    EXPECT_EQ(suyo.llamadas, QStringList{QStringLiteral("Pause")});
    EXPECT_EQ(suyo.estado, QStringLiteral("Paused"));
    hecho = false;
    Reproductores::cola().encolar([&] {
        ControlDeReproduccion::reanudar(pausados);
        hecho = true;
    });
    ASSERT_TRUE(esperarEventos([&] { return hecho.load(); }, std::chrono::seconds(10)));
    EXPECT_EQ(suyo.llamadas, (QStringList{QStringLiteral("Pause"), QStringLiteral("Play")}));
    EXPECT_EQ(suyo.estado, QStringLiteral("Playing"));
    EXPECT_TRUE(ajeno.llamadas.isEmpty());
    SistemaDeAudio::instalar(anterior);
}

TEST(Reproductores, LosDelMundoSimuladoSePausanYVuelven) {
    const auto musica = conReproductor(7001);
    SistemaDeAudioSimulado::Proceso sinReproductor = musica;
    sinReproductor.pid = 7002;
    sinReproductor.reproductor = false;
    auto mundo = SistemaDeAudioSimulado::Mundo::porDefecto();
    mundo.procesos = {musica, sinReproductor};
    auto sim = std::make_shared<SistemaDeAudioSimulado>(mundo);
    const auto anterior = SistemaDeAudio::instalar(sim);
    const auto pausados = ControlDeReproduccion::pausar({7001, 7002, 7003});
    ASSERT_EQ(pausados.size(), 1u);
    EXPECT_EQ(pausados[0], (Reproductores::Reproductor{{}, 7001}));
    EXPECT_EQ(sim->reproductorSonando(7001), false);
    EXPECT_EQ(sim->reproductorSonando(7002), std::nullopt);
    ControlDeReproduccion::reanudar(pausados);
    EXPECT_EQ(sim->reproductorSonando(7001), true);
    // A player the user paused is left paused.
    ASSERT_TRUE(sim->mandarAlReproductor(7001, false));
    EXPECT_TRUE(ControlDeReproduccion::pausar({7001}).empty());
    // The button's toggle goes the same way.
    RelojManual reloj;
    Reloj::usar(&reloj);
    const auto alternar = [&](std::vector<std::int32_t> pids) {
        std::optional<EstadoDeReproductor> e;
        Reproductores::alternar(std::move(pids), [&](EstadoDeReproductor x) { e = x; });
        EXPECT_TRUE(esperarEventos([&] { return e.has_value() || reloj.pendientes() > 0; }, std::chrono::seconds(10)));
        reloj.avanzar(0.4);
        EXPECT_TRUE(esperarEventos([&] { return e.has_value(); }, std::chrono::seconds(10)));
        return e.value_or(EstadoDeReproductor::sinSaber);
    };
    EXPECT_EQ(alternar({7001}), EstadoDeReproductor::sonando);
    EXPECT_EQ(sim->reproductorSonando(7001), true);
    EXPECT_EQ(alternar({7001}), EstadoDeReproductor::enPausa);
    EXPECT_EQ(sim->reproductorSonando(7001), false);
    EXPECT_EQ(alternar({7002}), EstadoDeReproductor::cerrada);
    Reloj::usar(nullptr);
    // The default world's two apps both answer.
    auto porDefecto = std::make_shared<SistemaDeAudioSimulado>();
    SistemaDeAudio::instalar(porDefecto);
    EXPECT_EQ(ControlDeReproduccion::pausar({40100, 40200}).size(), 2u);
    SistemaDeAudio::instalar(anterior);
}

// At the program's end (a quit, SIGTERM) every player a measurement paused plays again at once,
// and only once: the measurement's own resume, queued behind, finds nothing left to play. A pause
// still on its way as the program ends is played again straight away. In a child process: the
// end is for good.
TEST(Reproductores, AlSalirLosPausadosVuelvenASonarUnaVez) {
    auto mundo = SistemaDeAudioSimulado::Mundo::porDefecto();
    mundo.procesos = {conReproductor(7001), conReproductor(7004)};
    auto sim = std::make_shared<SistemaDeAudioSimulado>(mundo);
    const auto anterior = SistemaDeAudio::instalar(sim);
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            const auto pausados = ControlDeReproduccion::pausar({7001});
            bool bien = pausados.size() == 1 && sim->reproductorSonando(7001) == false;
            ControlDeReproduccion::reanudarAlSalir(std::chrono::milliseconds(400));
            bien = bien && sim->reproductorSonando(7001) == true;
            // The user pauses it again before the queued resume runs: it stays paused.
            bien = bien && sim->mandarAlReproductor(7001, false);
            ControlDeReproduccion::reanudar(pausados);
            bien = bien && sim->reproductorSonando(7001) == false;
            bien = bien && ControlDeReproduccion::pausar({7004}).empty() && sim->reproductorSonando(7004) == true;
            std::_Exit(bien ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    SistemaDeAudio::instalar(anterior);
}

}  // namespace
}  // namespace zunar::pruebas
