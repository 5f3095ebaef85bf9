// Routing applications to other outputs.
#include "Negocio/EscenarioDelSistema.h"
#include <nlohmann/json.hpp>
#include "Nucleo/CA.h"
#include "Plataforma/HiloPrincipal.h"

#include <cmath>
#include <memory>

namespace zunar::pruebas {
namespace {

using Sim = SistemaDeAudioSimulado;

// The two outputs this suite adds to the basic world. kMonitor has the transport hdmi and can be
// the target of a saved route; kVirtual has virt, and an application playing there is left alone.
constexpr const char* kMonitor = "prueba.monitor";
constexpr const char* kVirtual = "prueba.virtual";

// Checks each routing decision in up to three places: the last plan of Sistema, the routing shown
// by the facade, and the route engines with what they render. The world has to be complete before
// arrancar, so SetUp only installs it and each test starts the system itself.
class SistemaRutasPrueba : public EscenarioDelSistema {
protected:
    void SetUp() override {
        EscenarioDelSistema::SetUp();
        auto m = mundoBasico();
        Sim::Aparato monitor;
        monitor.uid = kMonitor;
        monitor.nombre = "Monitor";
        monitor.transporte = codigo("hdmi");
        Sim::Aparato virtual_;
        virtual_.uid = kVirtual;
        virtual_.nombre = "Cable";
        virtual_.transporte = codigo("virt");
        m.aparatos.push_back(monitor);
        m.aparatos.push_back(virtual_);
        // m is a local value, so the added outputs exist for the simulation only once it is
        // installed again.
        reinstalar(m);
    }

    Sistema& arrancarConTodo() {
        auto& s = arrancar();
        // Two of the four outputs come from SetUp and two from the basic world. A test with
        // another number of processes has to call arrancar itself, or this wait runs out.
        EXPECT_TRUE(esperar([&] { return s.procesos().todos().size() == 2 && s.salidas().salidas().size() == 4; }));
        asentar();
        return s;
    }
    // Tells whether the main engine leaves the object out. It reads the plan of the last mix, so a
    // change in the store shows here only after aplicarMezcla.
    bool fuera(IdDeObjeto id) {
        const auto& f = coordinador().ultimoReparto().fuera;
        return std::find(f.begin(), f.end(), id) != f.end();
    }
    // Plays the object on that output by itself and waits until the list shows it.
    void mover(std::int32_t pid, const char* uid) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(sistema->moverProceso(objeto(pid), uid));
        const auto destino = aparato(uid);
        // The process list catches up later than the simulation. Exactly one output is required,
        // so a list that still holds the old one beside the new does not pass.
        ASSERT_TRUE(
            esperarQue(objeto(pid), [&](const auto& p) { return p.aparatos.size() == 1 && p.aparatos[0] == destino; }));
        asentar();
    }
};

TEST_F(SistemaRutasPrueba, UnaAppQueSuenaEnOtraSalidaFisicaSeEcualizaAlli) {
    auto& s = arrancarConTodo();
    // Set before the route exists, so the check of objetivo[0] below shows that a new route engine
    // takes over the gains in use.
    facade->fijarGanancias(Perfil::graves().ganancias());
    mover(kPidA, kAudifonos);
    EXPECT_EQ(facade->reparto().destinos, (std::map<std::string, std::string>{{"org.prueba.a", kAudifonos}}));
    EXPECT_TRUE(fuera(objeto(kPidA)));
    for (const auto& app : s.mezcla()) EXPECT_NE(app.objeto, objeto(kPidA));
    ASSERT_EQ(s.rutas().motores().count(kAudifonos), 1u);
    auto ruta = s.rutas().motores().at(kAudifonos);
    // The engine is listed before it runs. Rendering earlier could measure silence on the
    // headphones.
    ASSERT_TRUE(esperar([&] { return ruta->andando(); }));
    EXPECT_FLOAT_EQ(ruta->mandos().objetivo[0].load(), static_cast<float>(Perfil::graves().ganancias()[0]));
    EXPECT_EQ(s.rutas().ultimoAparato.at(objeto(kPidA)), aparato(kAudifonos));
    // It is heard on the headphones through the route engine, and no longer on the speakers.
    asentar();
    renderizarSegundos(1.0);
    EXPECT_GT(amplitud(aparato(kAudifonos), 0, 1000), 0.02);
    EXPECT_LT(amplitud(aparato(kAltavoces), 0, 1000), 0.001);
    EXPECT_EQ(s.destinoNatural("org.prueba.a"), std::string(kAudifonos));
    EXPECT_EQ(s.destinoNatural("org.prueba.b"), std::string(kAltavoces));

    // A moment with an empty device list keeps the route.
    ASSERT_TRUE(sistema->fijarReproduciendo(objeto(kPidA), false));
    // No route is saved in this test: it follows from the output the process plays on, and that is
    // the information a paused process stops giving.
    ASSERT_TRUE(esperarQue(objeto(kPidA), [](const auto& p) { return p.aparatos.empty(); }));
    asentar();
    EXPECT_EQ(facade->reparto().destinos.count("org.prueba.a"), 1u);

    // Off: empty plan, no route engine, empty routing.
    facade->fijarPrendido(false);
    s.aplicarMezcla();
    EXPECT_EQ(s.ultimoReparto(), Sistema::Reparto{});
    EXPECT_TRUE(s.rutas().motores().empty());
    EXPECT_EQ(facade->reparto(), ZunarFacade::RepartoVisible{});
    // A negative hueco means the slot was given back, which happens some time after the engine
    // leaves the map. The shared pointer kept in ruta lets the test still ask it.
    EXPECT_TRUE(esperar([&] { return ruta->hueco() < 0; }));
}

// Routed and let go more times than the process has route slots: each stop gives its slot back,
// so the last route still gets an engine and is heard.
TEST_F(SistemaRutasPrueba, RutearYSoltarMasVecesQueHuecosDejaSonarLaUltimaRuta) {
    auto& s = arrancarConTodo();
    for (int vez = 0; vez < MotorDeAudio::kHuecos + 2; ++vez) {
        SCOPED_TRACE(vez);
        almacen->fijarRutasPorApp({{"org.prueba.a", kAudifonos}});
        s.aplicarMezcla();
        ASSERT_EQ(s.rutas().motores().count(kAudifonos), 1u);
        // Keeps the engine alive past its removal from the map, so its slot can be watched at the
        // end of the round.
        auto ruta = s.rutas().motores().at(kAudifonos);
        ASSERT_TRUE(esperar([&] { return ruta->andando(); }));
        asentar();
        renderizarSegundos(0.5);
        EXPECT_GT(amplitud(aparato(kAudifonos), 0, 1000), 0.02);

        almacen->fijarRutasPorApp({});
        s.aplicarMezcla();
        EXPECT_TRUE(s.rutas().motores().empty());
        // The next round waits for the slot to come back; starting sooner would test how fast
        // engines stop rather than whether slots return.
        ASSERT_TRUE(esperar([&] { return ruta->hueco() < 0; }));
        asentar();
    }
}

TEST_F(SistemaRutasPrueba, UnaRutaGuardadaALaSalidaEnUsoNoSeRutea) {
    auto& s = arrancarConTodo();
    // The speakers are the output in use, where the main engine already plays, so this route must
    // add neither a destination nor an engine.
    almacen->fijarRutasPorApp({{"org.prueba.a", kAltavoces}});
    s.aplicarMezcla();
    EXPECT_TRUE(s.ultimoReparto().destinos.empty());
    EXPECT_FALSE(fuera(objeto(kPidA)));
    EXPECT_TRUE(s.rutas().motores().empty());
}

TEST_F(SistemaRutasPrueba, UnaSalidaVirtualQuedaIntacta) {
    auto& s = arrancarConTodo();
    mover(kPidB, kVirtual);
    EXPECT_EQ(facade->reparto().intactas, (std::map<std::string, std::string>{{"org.prueba.b", kVirtual}}));
    EXPECT_TRUE(facade->reparto().destinos.empty());
    // Out of the main mix as a routed application would be, yet with no destination and no engine:
    // intactas is what tells the two cases apart.
    EXPECT_TRUE(fuera(objeto(kPidB)));
    EXPECT_TRUE(s.rutas().motores().empty());
}

TEST_F(SistemaRutasPrueba, LaAppDeLaLlamadaVaALaSalidaDeReunion) {
    auto& s = arrancarConTodo();
    almacen->fijarRutasPorApp({{"org.prueba.b", kMonitor}});
    almacen->fijarSalidaDeReunion(std::string(kAudifonos));
    // With the periodic turn stopped, the call is noticed only at turnoDelVigia below, once the
    // list already shows the process recording.
    SistemaPorDentro::pararElVigia(s);
    comoReunion("org.prueba.b");
    ASSERT_TRUE(sistema->fijarGrabando(objeto(kPidB), true));
    ASSERT_TRUE(esperarQue(objeto(kPidB), [](const auto& p) { return p.grabando; }));
    turnoDelVigia();
    asentar();
    s.aplicarMezcla();
    // Both the saved route to the monitor and the meeting output apply to this application; during
    // the call the meeting output wins.
    EXPECT_EQ(s.ultimoReparto().destinos.at("org.prueba.b"), std::string(kAudifonos));
    // Without its listed meeting output, the saved route applies.
    almacen->fijarSalidaDeReunion(std::string("no.esta"));
    s.aplicarMezcla();
    EXPECT_EQ(s.ultimoReparto().destinos.at("org.prueba.b"), std::string(kMonitor));
}

TEST_F(SistemaRutasPrueba, LaGananciaDeUnaRutaEsNivelPorBajada) {
    auto& s = arrancarConTodo();
    // The list is read, changed and stored whole, so the entries of other applications keep their
    // values.
    auto entradas = almacen->volumenPorApp();
    for (auto& e : entradas)
        if (e.clave == "org.prueba.a") e.nivel = 0.5;
    almacen->fijarVolumenPorApp(entradas);
    almacen->fijarRutasPorApp({{"org.prueba.a", kAudifonos}});
    SistemaPorDentro::fijarFactorDeLlamada(s, 0.4);
    s.aplicarMezcla();
    const auto& plan = s.ultimoReparto().planes.at(kAudifonos);
    EXPECT_EQ(plan.aparato, aparato(kAudifonos));
    ASSERT_EQ(plan.apps.size(), 1u);
    // Level 0.5 times call factor 0.4 gives 0.2.
    EXPECT_NEAR(plan.apps[0].ganancia, 0.2f, 1e-6f);
    for (auto& e : entradas) e.silenciada = true;
    almacen->fijarVolumenPorApp(entradas);
    s.aplicarMezcla();
    // Muting wins over the level, still 0.5 in the entry. The application stays in the plan with
    // gain 0 instead of leaving the route.
    EXPECT_EQ(s.ultimoReparto().planes.at(kAudifonos).apps[0].ganancia, 0.0f);
}

// Seventeen to one output: 16 on its route engine, the 17th stays on the main engine.
TEST_F(SistemaRutasPrueba, DeDiecisieteRuteadasSoloDieciseisSalen) {
    auto m = mundoBasico();
    m.procesos.clear();
    std::map<std::string, std::string> rutas;
    for (int i = 0; i < 17; ++i) {
        // Objects 6000 to 6016 belong to app0 to app16, all with a route to the headphones.
        m.procesos.push_back(proceso(6000 + i, "app" + std::to_string(i)));
        rutas["app" + std::to_string(i)] = kAudifonos;
    }
    reinstalar(m);
    almacen->fijarRutasPorApp(rutas);
    auto& s = arrancar();
    ASSERT_TRUE(esperar([&] { return s.procesos().todos().size() == 17; }));
    asentar();
    s.aplicarMezcla();
    const auto& r = s.ultimoReparto();
    ASSERT_EQ(r.planes.at(kAudifonos).apps.size(), 16u);
    EXPECT_EQ(r.fuera.size(), 16u);
    EXPECT_FALSE(fuera(objeto(6016)));
    EXPECT_EQ(r.destinos.count("app16"), 0u);
    // The one left over is app16, so the places do not follow the text order of the keys: there
    // app10 to app16 come before app2, and app9 would be last.
    EXPECT_EQ(r.planes.at(kAudifonos).apps.back().objeto, objeto(6015));
}

// A second process of a routed app that only records (as pw-record is pw-cat) has nothing for the
// output: its arrival leaves the route engine and its tap as they were.
TEST_F(SistemaRutasPrueba, UnProcesoQueSoloGrabaNoEntraEnLaRutaDeSuApp) {
    auto& s = arrancarConTodo();
    almacen->fijarRutasPorApp({{"org.prueba.a", kAudifonos}});
    s.aplicarMezcla();
    ASSERT_EQ(s.rutas().motores().count(kAudifonos), 1u);
    const auto ruta = s.rutas().motores().at(kAudifonos);
    ASSERT_TRUE(esperar([&] { return ruta->andando(); }));
    // A copy taken before the recorders arrive, to compare with after each one.
    const auto taps = ruta->objetosConTap();
    ASSERT_EQ(taps, std::vector<IdDeObjeto>{objeto(kPidA)});

    // A recorder that records, and one that has not started recording yet.
    for (const bool graba : {true, false}) {
        SCOPED_TRACE(graba ? "graba" : "aún no graba");
        // Same package as the routed process, so the saved route matches by application and only
        // the state of the process can keep it out. The first recorder is still present when the
        // second arrives.
        auto grabadora = proceso(kPidA + (graba ? 77 : 78), "org.prueba.a");
        grabadora.reproduciendo = false;
        grabadora.grabando = graba;
        const IdDeObjeto otra = sistema->agregarProceso(grabadora);
        ASSERT_NE(otra, 0u);
        // For the recorder that is not recording, this passes as soon as the process appears in
        // the list.
        ASSERT_TRUE(esperarQue(otra, [graba](const auto& p) { return p.grabando == graba; }));
        asentar();
        s.aplicarMezcla();
        const auto& plan = s.ultimoReparto().planes.at(kAudifonos);
        ASSERT_EQ(plan.apps.size(), 1u);
        EXPECT_EQ(plan.apps[0].objeto, objeto(kPidA));
        EXPECT_FALSE(fuera(otra));
        asentar();
        // Compares pointers: an equal engine built anew would also fail, since replacing it would
        // interrupt the sound.
        EXPECT_EQ(s.rutas().motores().at(kAudifonos), ruta);
        EXPECT_TRUE(ruta->andando());
        EXPECT_EQ(ruta->objetosConTap(), taps);
    }
}

TEST_F(SistemaRutasPrueba, DesenchufarLaSalidaDeUnaRutaGuardadaAvisaUnaVezYSuBotonLaOlvida) {
    auto& s = arrancarConTodo();
    // No route slot is free, so no route engine exists: one that fails as its output goes would
    // take its applications back before the output list says the output left (no notice then).
    struct Ocupados {
        std::vector<std::shared_ptr<MotorDeAudio>> motores;
        // Gives the slots back even when an ASSERT leaves the test early; they belong to the whole
        // process, and later tests need them.
        ~Ocupados() {
            for (auto& m : motores) m->devolverHueco();
        }
    } ocupados;
    // Asks for as many engines as there are slots, so none stays free whatever the system already
    // holds.
    for (int i = 0; i < MotorDeAudio::kHuecos; ++i) ocupados.motores.push_back(MotorDeAudio::crear(false));
    almacen->fijarRutasPorApp({{"org.prueba.a", kAudifonos}, {"org.prueba.b", kMonitor}});
    s.aplicarMezcla();
    // Destinations come from the plan, so both are present although no engine could take a slot.
    ASSERT_EQ(facade->reparto().destinos.size(), 2u);
    int avisos = 0;
    QObject::connect(&AvisoFlotante::compartido(), &AvisoFlotante::mostrado, facade.get(), [&] { ++avisos; });
    ASSERT_TRUE(sistema->desenchufar(kAudifonos));
    // The lambda after << runs only if the wait fails, and then lists the destinations, outputs
    // and failed routes.
    ASSERT_TRUE(esperar([&] { return avisos == 1; }, std::chrono::seconds(3))) << [&] {
        std::string t;
        for (const auto& [k, v] : facade->reparto().destinos) t += k + "->" + v + " ";
        t += "| salidas: ";
        for (const auto& x : s.salidas().salidas()) t += x.uid + " ";
        t += "| caidas: " + std::to_string(s.rutas().caidas().size());
        return t;
    }();
    // The condition is never true: this just lets 30 ms of events through, so that a repeated
    // notice would be counted.
    esperar([] { return false; }, std::chrono::milliseconds(30));
    EXPECT_EQ(avisos, 1);
    const auto& aviso = *AvisoFlotante::compartido().ultimo();
    EXPECT_EQ(aviso.segundos, 6.0);
    EXPECT_EQ(aviso.contenido.cual, Aviso::Cual::de(Aviso::Cual::Tipo::problema));
    EXPECT_EQ(aviso.contenido.titulo, "org.prueba.a sale donde la mande");
    EXPECT_EQ(aviso.contenido.detalle, "Se desconectó Audífonos · vuelve a esa salida al conectarla");
    // Undoing forgets only the route of the unplugged output. The one to the monitor remains and
    // serves the second half of the test.
    ASSERT_TRUE(AvisoFlotante::compartido().deshacer());
    EXPECT_EQ(almacen->rutasPorApp(), (std::map<std::string, std::string>{{"org.prueba.b", kMonitor}}));

    // An output never recorded as known.
    auto conocidas = almacen->salidasConocidas();
    // Without this record there is no name to show, so the notice falls back to a general wording.
    std::erase_if(conocidas, [](const auto& c) { return c.uid == kMonitor; });
    almacen->fijarSalidasConocidas(conocidas);
    ASSERT_TRUE(sistema->desenchufar(kMonitor));
    ASSERT_TRUE(esperar([&] { return avisos == 2; }));
    EXPECT_EQ(AvisoFlotante::compartido().ultimo()->contenido.detalle,
              "Su salida se desconectó · vuelve al conectarla");
}

TEST_F(SistemaRutasPrueba, UnaRutaQueFallaDejaSusAppsEnElMotorPrincipal20Segundos) {
    auto& s = arrancarConTodo();
    apagarYEsperar(motor());  // only the route engine builds now
    Sim::Falla falla;
    falla.operacion = Sim::Operacion::crearAgregado;
    falla.estado = -50;
    // Fails once only, so the retry after the wait can succeed.
    falla.veces = 1;
    sistema->inyectar(falla);
    almacen->fijarRutasPorApp({{"org.prueba.a", kAudifonos}});
    s.aplicarMezcla();
    ASSERT_TRUE(esperar([&] { return s.rutas().caidas().count(kAudifonos) == 1; }));
    asentar();
    EXPECT_FALSE(fuera(objeto(kPidA)));  // the failure re-applied the mix at once
    EXPECT_TRUE(s.ultimoReparto().destinos.empty());
    // Reaches 19.5 s, still inside the 20 s; the next step makes it 20.5 s. Moving the clock is
    // followed by aplicarMezcla, where the plan is worked out again.
    avanzar(19.5);
    s.aplicarMezcla();
    EXPECT_FALSE(fuera(objeto(kPidA)));
    avanzar(1.0);
    s.aplicarMezcla();
    EXPECT_TRUE(fuera(objeto(kPidA)));
    EXPECT_TRUE(esperar(
        [&] { return s.rutas().motores().count(kAudifonos) && s.rutas().motores().at(kAudifonos)->andando(); }));
}

TEST_F(SistemaRutasPrueba, LosVolumenesDeLasRutas) {
    auto& s = arrancarConTodo();
    almacen->fijarRutasPorApp({{"org.prueba.a", kAudifonos}});
    s.aplicarMezcla();
    ASSERT_TRUE(esperar([&] { return facade->volumenesDeSalidas().count(kAudifonos) == 1; }));
    EXPECT_NEAR(facade->volumenesDeSalidas().at(kAudifonos), 0.62, 1e-6);
    // Counted from here, after the first reading has arrived, so that reading is not among the
    // changes.
    int cambios = 0;
    QObject::connect(facade.get(), &ZunarFacade::cambio, [&](ZunarFacade::Campo c) {
        if (c == ZunarFacade::Campo::volumenesDeSalidas) ++cambios;
    });
    // The reading runs on the audio queue and answers on the main thread: a mark sent the same way
    // after it arrives only once the reading has been applied.
    const auto ponerseAlDia = [&] {
        // The flag is shared because the queued lambda may still run after a failed wait, when a
        // local variable would be gone.
        auto llego = std::make_shared<bool>(false);
        CA::cola().encolar([llego] { HiloPrincipal::encolar([llego] { *llego = true; }); });
        ASSERT_TRUE(esperar([&] { return *llego; }));
    };
    const auto leer = [&](float v) {
        ASSERT_TRUE(sistema->fijarVolumenDelAparato(kAudifonos, 0, v));
        s.leerLosVolumenesDeLasRutas();
        ponerseAlDia();
    };
    // A step of 0.0004 from 0.62 gives no signal, while 0.621, about 0.001 away, does: small
    // reading differences do not disturb the interface.
    leer(0.6204f);
    EXPECT_EQ(cambios, 0);
    leer(0.621f);
    EXPECT_EQ(cambios, 1);
    EXPECT_NEAR(facade->volumenesDeSalidas().at(kAudifonos), 0.621, 1e-6);

    // Set by hand: clamped before it is recorded and written; not finite or unknown: nothing.
    s.ponerVolumen(1.3, kAudifonos);
    // The facade shows 1.0 at once, whereas the device is written later and needs a wait.
    EXPECT_EQ(facade->volumenesDeSalidas().at(kAudifonos), 1.0);
    EXPECT_TRUE(esperar([&] { return std::abs(*SalidasDeAudio::volumenDe(aparato(kAudifonos)) - 1.0) < 1e-6; }));
    // Clamping alone would not stop this value, because every ordered comparison with NaN is
    // false.
    s.ponerVolumen(std::nan(""), kAudifonos);
    s.ponerVolumen(0.3, "no.esta");
    // Lets work queued by the two calls finish first; otherwise the checks that nothing changed
    // could pass too early.
    ponerseAlDia();
    EXPECT_EQ(facade->volumenesDeSalidas().at(kAudifonos), 1.0);
    EXPECT_EQ(facade->volumenesDeSalidas().count("no.esta"), 0u);
    EXPECT_NEAR(*SalidasDeAudio::volumenDe(aparato(kAudifonos)), 1.0, 1e-6);
}

}  // namespace
}  // namespace zunar::pruebas
