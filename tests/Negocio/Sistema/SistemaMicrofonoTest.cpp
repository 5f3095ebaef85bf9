// The microphone watcher: takes and releases, the stored take times across restarts, which
// recording counts as a call, the heartbeat line and the hang report.
#include "Negocio/EscenarioDelSistema.h"

#include <cmath>

namespace zunar::pruebas {
namespace {

using Sim = SistemaDeAudioSimulado;

constexpr std::int32_t kPidJunta = 4120;
constexpr const char* kJunta = "org.prueba.junta";

// Drives the watcher one simulated second at a time and reads what it leaves behind: the log, the
// stored take times and the heartbeat file. The stored times and that file live outside the
// Sistema object, so SetUp clears both.
class SistemaMicrofonoPrueba : public EscenarioDelSistema {
protected:
    void SetUp() override {
        EscenarioDelSistema::SetUp();
        Preferencias::estandar().quitar(Sistema::kClaveDeLosMics);
        // The overload with an error code does not throw, so a heartbeat file that does not exist
        // yet is no failure.
        std::error_code ec;
        std::filesystem::remove(Sonda::latido(), ec);
    }
    void TearDown() override {
        EscenarioDelSistema::TearDown();
        // Removed after the base has torn down, so that a time stored during the teardown does not
        // reach the next test.
        Preferencias::estandar().quitar(Sistema::kClaveDeLosMics);
    }
    // The recording state is part of the world before the system starts. That separates an
    // application found already recording from one seen taking the microphone, and the watcher
    // treats the two differently.
    Sistema& arrancarCon(bool juntaGraba, std::vector<Sim::Proceso> extra = {}) {
        auto m = mundoBasico();
        auto junta = proceso(kPidJunta, kJunta, 500);
        junta.grabando = juntaGraba;
        m.procesos.push_back(junta);
        for (auto& p : extra) m.procesos.push_back(p);
        reinstalar(m);
        almacen->fijarReunionesExtra({kJunta});
        auto& s = arrancarTrasElVigia();
        asentar();
        return s;
    }
    // One turn of the watcher: a second passes, the watcher runs until its next sleep, and the
    // block it sent runs on the main thread (unless `contestar` is false).
    void turno(bool contestar = true) {
        // Read before the clock moves. Read afterwards, the count could already include the
        // watcher's new sleep, and the loop below would wait for another one until its deadline.
        const auto antes = reloj.esperasEmpezadas();
        renderizarSegundos(1.0);
        reloj.avanzar(1.0);
        // The deadline uses the real clock because the simulated one moves only when the test
        // advances it.
        const auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (reloj.esperasEmpezadas() == antes && std::chrono::steady_clock::now() < hasta)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        ASSERT_GT(reloj.esperasEmpezadas(), antes);
        if (contestar) asentar();
    }
    void turnos(int n) {
        for (int i = 0; i < n; ++i) turno();
    }
    // Gives nothing when the key was never written and an empty map when the last user let go; the
    // tests check for the second case after a release.
    std::optional<Preferencias::Mapa> guardado() { return Preferencias::estandar().mapa(Sistema::kClaveDeLosMics); }
    // The stored take times are seconds counted from 1 January 2001, so the expected values are
    // built on the same scale from the simulated clock.
    double segundosDesde2001() {
        using namespace std::chrono;
        return duration<double>(reloj.ahora() - sys_days{year{2001} / January / 1}).count();
    }
    std::string latido() { return leerArchivo(Sonda::latido()); }
};

TEST_F(SistemaMicrofonoPrueba, TomarYSoltarElMicrofono) {
    auto& s = arrancarCon(false);
    // Lets the watcher see the microphone free first, so that the change below counts as a take
    // and not as something found at start.
    turnos(2);
    EXPECT_FALSE(s.micCuenta(std::string(kJunta)));
    sistema->fijarGrabando(objeto(kPidJunta), true);
    turno();
    const double tomado = segundosDesde2001();  // the block ran at this turn's time
    EXPECT_EQ(veces(bitacora(), "⊙ org.prueba.junta toma el micrófono\n"), 1) << bitacora();
    ASSERT_TRUE(guardado());
    ASSERT_TRUE(guardado()->contains(kJunta));
    EXPECT_NEAR(*guardado()->at(kJunta).comoDoble(), tomado, 0.01);
    EXPECT_TRUE(s.micCuenta(std::string(kJunta)));
    ASSERT_TRUE(s.reunionSegunElVigia());
    EXPECT_EQ(s.reunionSegunElVigia()->paquete, kJunta);
    EXPECT_TRUE(s.reunionSegunElVigia()->grabando);
    // The watcher's own answer is ready after the turn, but the process list takes the call up on
    // its own, so this one is polled.
    EXPECT_TRUE(esperar([&] { return s.procesos().enLlamada().has_value(); }));
    // The line is logged on the change and not on every turn in which the application is still
    // recording.
    turnos(2);
    EXPECT_EQ(veces(bitacora(), "toma el micrófono"), 1);

    sistema->fijarGrabando(objeto(kPidJunta), false);
    turno();
    EXPECT_EQ(veces(bitacora(), "⊗ org.prueba.junta suelta el micrófono\n"), 1);
    ASSERT_TRUE(guardado());
    EXPECT_TRUE(guardado()->empty());
    EXPECT_FALSE(s.micCuenta(std::string(kJunta)));
    EXPECT_FALSE(s.reunionSegunElVigia());
}

TEST_F(SistemaMicrofonoPrueba, UnReinicioEnLlamadaCuentaConLaHoraGuardada) {
    const double antes = segundosDesde2001() - 600;
    // Two stored times: ten minutes ago for the application that is still recording, and one for
    // an application that is not running, which must disappear when the map is written back.
    Preferencias::estandar().fijarMapa(Sistema::kClaveDeLosMics,
                                       {{kJunta, Preferencias::Valor(antes)}, {"org.otra", Preferencias::Valor(5.0)}});
    auto& s = arrancarCon(true);
    turno();
    EXPECT_EQ(veces(bitacora(), "⟲ org.prueba.junta seguía con el micrófono de antes del arranque\n"), 1) << bitacora();
    EXPECT_EQ(veces(bitacora(), "toma el micrófono"), 0);
    EXPECT_TRUE(s.micCuenta(std::string(kJunta)));
    // Written back whole: the other entry is gone, the time kept.
    ASSERT_TRUE(guardado());
    EXPECT_EQ(guardado()->size(), 1u);
    // The original time survives the restart. Writing the present time here would be off by 600 s.
    EXPECT_NEAR(*guardado()->at(kJunta).comoDoble(), antes, 0.01);
}

TEST_F(SistemaMicrofonoPrueba, SinHoraGuardadaSoloCuentaTrasTomarloDeNuevo) {
    auto& s = arrancarCon(true);
    // However many turns pass, an application found recording at start with no stored time does
    // not count as a call, since nobody saw it take the microphone.
    turnos(3);
    EXPECT_FALSE(s.micCuenta(std::string(kJunta)));
    EXPECT_FALSE(s.reunionSegunElVigia());
    sistema->fijarGrabando(objeto(kPidJunta), false);
    // The release needs a turn of its own. Releasing and taking again between two turns would look
    // to the watcher like no change at all.
    turno();
    sistema->fijarGrabando(objeto(kPidJunta), true);
    turno();
    EXPECT_TRUE(s.micCuenta(std::string(kJunta)));
}

struct ValorGuardado {
    const char* nombre;
    Preferencias::Valor valor;
    bool cuenta;
};

class SistemaMicrofonoGuardadoPrueba : public SistemaMicrofonoPrueba,
                                     public ::testing::WithParamInterface<ValorGuardado> {};

TEST_P(SistemaMicrofonoGuardadoPrueba, LaHoraGuardadaSeAceptaOSeSalta) {
    // Stored before the start, because a stored time matters for an application that is already
    // recording when the system comes up.
    Preferencias::estandar().fijarMapa(Sistema::kClaveDeLosMics, {{kJunta, GetParam().valor}});
    auto& s = arrancarCon(true);
    turnos(2);
    EXPECT_EQ(s.micCuenta(std::string(kJunta)), GetParam().cuenta);
    EXPECT_EQ(veces(bitacora(), "seguía con el micrófono"), GetParam().cuenta ? 1 : 0);
}

// A time is accepted as a double, an integer or text that is a number as a whole. Text with
// anything after the number, a list, a boolean and the out-of-range 1e300, as number or as text,
// are skipped, and the application then counts as if nothing were stored. The names hold just
// letters because gtest builds the test names from them.
INSTANTIATE_TEST_SUITE_P(Valores, SistemaMicrofonoGuardadoPrueba,
                         ::testing::Values(ValorGuardado{"numero", Preferencias::Valor(800000000.0), true},
                                           ValorGuardado{"entero", Preferencias::Valor(800000000LL), true},
                                           ValorGuardado{"texto", Preferencias::Valor("800000000.5"), true},
                                           ValorGuardado{"textoMalo", Preferencias::Valor("8e8 s"), false},
                                           ValorGuardado{"lista", Preferencias::Valor(Preferencias::Lista{800000000.0}),
                                                         false},
                                           ValorGuardado{"booleano", Preferencias::Valor(true), false},
                                           ValorGuardado{"enorme", Preferencias::Valor(1e300), false},
                                           ValorGuardado{"textoEnorme", Preferencias::Valor("1e300"), false}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(SistemaMicrofonoPrueba, UnNavegadorCuentaUnaGrabadoraNunca) {
    auto& s = arrancarCon(false);
    // Built by hand and never added to the system, so the answer can depend only on the package
    // name and the recording flag, not on anything the watcher saw.
    ProcesosDeAudio::Proceso p;
    p.grabando = true;
    ASSERT_FALSE(ReglasDeCambio::navegadores().empty());
    std::string navegador = *ReglasDeCambio::navegadores().begin();
    // Upper case shows that the browser list is matched without regard to case. The cast to
    // unsigned char matters because toupper is undefined for negative values.
    for (auto& c : navegador) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    p.paquete = navegador;
    EXPECT_TRUE(s.micCuenta(p));
    p.paquete = "org.prueba.grabadora";
    EXPECT_FALSE(s.micCuenta(p));
    p.paquete = kJunta;
    EXPECT_FALSE(s.micCuenta(p));  // a meeting application only once seen taking it
}

TEST_F(SistemaMicrofonoPrueba, ElLatidoListaQuienGrabaOrdenadoYSinElPropio) {
    // Listed in the world as b, then a, so a heartbeat that reads a,b shows that the names are
    // sorted.
    auto b = proceso(4200, "org.prueba.b");
    b.grabando = true;
    auto a = proceso(4201, "org.prueba.a");
    a.grabando = true;
    auto propio = proceso(4202, "com.zunar.mac");
    propio.grabando = true;
    arrancarCon(false, {b, a, propio});
    EXPECT_EQ(Sistema::quienGraba(), (std::set<std::string>{"org.prueba.a", "org.prueba.b"}));
    turnos(2);  // the first block may have run before the engine was up
    const auto ahora = Sonda::reloj(reloj.ahora());
    // The main thread's time is one second behind the watcher's: the line is written before this
    // turn's block is answered, so it carries the answer of the turn before.
    EXPECT_EQ(latido(), "vigía " + ahora + " · principal " + Sonda::reloj(reloj.ahora() - std::chrono::seconds(1)) +
                            " · motor sí · micrófono org.prueba.a,org.prueba.b\n");
}

TEST_F(SistemaMicrofonoPrueba, UnPrincipalBloqueadoSeAvisaUnaVez) {
    arrancarCon(false);
    turno();
    const auto principal = Sonda::reloj(reloj.ahora());
    turno();  // answered: "principal" is this turn's time from here on
    const auto ultimo = Sonda::reloj(reloj.ahora());
    // Blocks go unanswered from here on. The first 15 s of silence are tolerated, the turn that
    // reaches 16 s reports, and the remaining ones add nothing, which the three counts below
    // check.
    for (int i = 0; i < 20; ++i) turno(false);
    EXPECT_NE(latido().find("vigía " + Sonda::reloj(reloj.ahora()) + " · principal " + ultimo + " "), std::string::npos)
        << latido() << principal;
    EXPECT_EQ(veces(sucesos(), "que=el hilo principal no contesta"), 1) << sucesos();
    EXPECT_EQ(veces(sucesos(), "segundos=16"), 1) << sucesos();
    EXPECT_EQ(veces(bitacora(), "⛔︎ el hilo principal no contesta desde hace 16s\n"), 1) << bitacora();
    EXPECT_EQ(veces(bitacora(), "✓ el hilo principal volvió"), 0);
    // Running the pending blocks is what tells the watcher's side that the main thread is back,
    // and the recovery is logged at that point.
    asentar();
    EXPECT_EQ(veces(bitacora(), "✓ el hilo principal volvió\n"), 1);
    turnos(2);
    EXPECT_EQ(veces(sucesos(), "que=el hilo principal no contesta"), 1);
}

// At rest the main thread sleeps as well: the watcher still turns and writes its line every second,
// but sends its block only every five seconds, as the hang probe, or at once when the microphone's
// users change.
TEST_F(SistemaMicrofonoPrueba, EnReposoElVigiaSoloDespiertaAlPrincipalCadaCincoSegundosOSiCambiaElMicrofono) {
    auto& s = arrancarCon(false);
    // Rest needs silence, so all three applications keep playing but with a silent signal.
    for (auto pid : {kPidA, kPidB, kPidJunta})
        sistema->fijarSenal(objeto(pid), {Sim::Senal::Cual::silencio, 1000, -120.0, {}});
    for (int i = 0; i < 20 && !s.enReposo(); ++i) turno();
    ASSERT_TRUE(s.enReposo());
    // Cuts the main thread's time out of the heartbeat line; it changes only when a block has been
    // answered, so the number of different values shows how often the main thread was woken.
    const auto principal = [&] {
        const std::string l = latido();
        const auto desde = l.find(" · principal ");
        return l.substr(desde, l.find(" · motor") - desde);
    };
    std::set<std::string> vistos;
    for (int i = 0; i < 10; ++i) {
        turno();
        EXPECT_NE(latido().find("vigía " + Sonda::reloj(reloj.ahora()) + " "), std::string::npos) << latido();
        vistos.insert(principal());
    }
    EXPECT_GE(vistos.size(), 1u);
    // Ten seconds with a block every five give two new times, plus the one left from before the
    // loop. A main thread woken every second would show about ten.
    EXPECT_LE(vistos.size(), 3u) << "dos bloques en diez segundos, y el último de antes";
    EXPECT_TRUE(s.enReposo());

    sistema->fijarGrabando(objeto(kPidJunta), true);
    // A single turn is enough: the change of users sends the block at once and does not wait for
    // the five-second probe.
    turno();
    EXPECT_EQ(veces(bitacora(), "⊙ org.prueba.junta toma el micrófono\n"), 1) << bitacora();
    EXPECT_TRUE(s.micCuenta(std::string(kJunta)));
}

}  // namespace
}  // namespace zunar::pruebas
