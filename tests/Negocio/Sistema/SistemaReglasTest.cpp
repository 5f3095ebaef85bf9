// Rule evaluation: the decision and what each evaluation does with it.
#include "Negocio/EscenarioDelSistema.h"

namespace zunar::pruebas {
namespace {

using Sim = SistemaDeAudioSimulado;
using Regla = Almacen::Regla;

// Stops the watcher's thread and plays its part by hand, so each change of recording or playback
// is followed by exactly the evaluations the test expects.
class SistemaReglasPrueba : public EscenarioDelSistema {
protected:
    static Regla regla(const std::string& paquete, const std::string& perfilId) {
        Regla r;
        r.paquete = paquete;
        r.nombreVisible = paquete;
        r.perfilId = perfilId;
        return r;
    }
    Sistema& arrancarConTodo() {
        auto& s = arrancarTrasElVigia();
        // With the watcher's own thread stopped, a turn happens only when `grabar` asks for one,
        // and no evaluation can slip in between two checks.
        SistemaPorDentro::pararElVigia(s);
        EXPECT_TRUE(esperar([&] { return s.procesos().todos().size() == 2; }));
        asentar();
        return s;
    }
    // The recorder is a meeting application the watcher sees taking the microphone: a call.
    void grabar(std::int32_t pid, bool graba) {
        // On a release the watcher's turn comes first here, so the call ends with the process's own name.
        for (const auto& p : coordinador().procesos().todos())
            if (p.id == objeto(pid)) {
                // Runs before the simulated system changes. On a take the package is declared a
                // meeting application; on a release the watcher's view is emptied.
                if (graba)
                    comoReunion(p.paquete);
                else
                    SistemaPorDentro::micSegunElVigia(coordinador(), {});
            }
        ASSERT_TRUE(sistema->fijarGrabando(objeto(pid), graba));
        // The evaluation reads the process list, so the watcher's turn has to wait until the list
        // shows the new state.
        ASSERT_TRUE(esperarQue(objeto(pid), [&](const auto& p) { return p.grabando == graba; }));
        turnoDelVigia();
        asentar();
    }
    void sonar(std::int32_t pid, bool suena) {
        ASSERT_TRUE(sistema->fijarReproduciendo(objeto(pid), suena));
        ASSERT_TRUE(esperarQue(objeto(pid), [&](const auto& p) { return p.reproduciendo == suena; }));
        asentar();
    }
    // Only org.prueba.a plays at start.
    void soloSuenaA() {
        // The second process of the basic world is org.prueba.b. This has to come before the
        // start, because the first evaluation already acts on whatever is playing.
        auto m = mundoBasico();
        m.procesos[1].reproduciendo = false;
        reinstalar(m);
    }
    float objetivoDelMotor() { return motor().mandos().objetivo[0].load(); }
    std::optional<AvisoFlotante::Mostrado> aviso() { return AvisoFlotante::compartido().ultimo(); }
    // 2025-01-15 at that UTC hour and minute.
    void aLas(int hora, int minuto) {
        // The constant is midnight UTC of that day, so 23:30 adds 23 × 3600 + 30 × 60 = 84600
        // seconds.
        reloj.fijarPared(
            std::chrono::system_clock::time_point(std::chrono::seconds(1736899200 + hora * 3600 + minuto * 60)));
    }
};

// All three reasons hold at the same time, and the test takes them away one by one: the call ends,
// the rules are emptied, and the clock leaves the night. Each step uncovers the next reason in the
// order of precedence.
TEST_F(SistemaReglasPrueba, LlamadaAntesQueReglaAntesQueNoche) {
    almacen->fijarReglas({regla("org.prueba.a", "graves")});
    // The schedule runs from 22 to 7 across midnight, so 23:30 lies inside it although 23 is
    // greater than the closing hour.
    almacen->fijarHorarioNoche({true, 22, 7, std::nullopt});
    aLas(23, 30);
    auto& s = arrancarConTodo();
    grabar(kPidB, true);
    auto d = s.decidir(std::nullopt);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->perfil, almacen->perfilDeLlamada());
    EXPECT_EQ(d->razon, "org.prueba.b está en llamada");
    EXPECT_EQ(d->app, std::string("org.prueba.b"));
    grabar(kPidB, false);
    d = s.decidir(std::nullopt);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->perfil.id(), "graves");
    EXPECT_EQ(d->razon, "suena org.prueba.a");
    almacen->fijarReglas({});
    d = s.decidir(std::nullopt);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->perfil.id(), "noche");
    EXPECT_EQ(d->razon, "es de noche (22:00–07:00)");
    EXPECT_EQ(d->app, std::nullopt);
    // Noon is outside the schedule, and with no call and no rule left there is no decision at all,
    // which is not the same as deciding on a default profile.
    aLas(12, 0);
    EXPECT_EQ(s.decidir(std::nullopt), std::nullopt);
}

TEST_F(SistemaReglasPrueba, ElOrdenDeLasReglasDecideYSinMayusculas) {
    auto& s = arrancarConTodo();
    // Both applications are playing, so the order of the rules alone picks the winner; the lines
    // below swap the rules and the answer follows. The capitals also show that the package is
    // compared without regard to case.
    almacen->fijarReglas({regla("ORG.Prueba.B", "musica"), regla("org.prueba.a", "graves")});
    EXPECT_EQ(s.decidir(std::nullopt)->perfil.id(), "musica");
    almacen->fijarReglas({regla("org.prueba.a", "graves"), regla("org.prueba.b", "musica")});
    EXPECT_EQ(s.decidir(std::nullopt)->perfil.id(), "graves");
}

TEST_F(SistemaReglasPrueba, UnaAppRuteadaDecideSoloEnSuSalidaYUnaIntactaEnNinguna) {
    auto& s = arrancarConTodo();
    almacen->fijarReglas({regla("org.prueba.a", "graves")});
    // The first map sends an application to another output and the second leaves one untouched.
    // Asking with no output then ignores the routed application, and asking for its output finds
    // it.
    facade->fijarReparto({{{"org.prueba.a", kAudifonos}}, {}});
    EXPECT_EQ(s.decidir(std::nullopt), std::nullopt);
    EXPECT_EQ(s.decidir(std::string(kAudifonos))->perfil.id(), "graves");
    EXPECT_EQ(s.decidir(std::string("otra")), std::nullopt);
    // Untouched: not even its call decides.
    grabar(kPidA, true);
    // A call normally outranks everything, so an untouched application in a call is the strongest
    // case for being ignored, even on the output it is listed with.
    facade->fijarReparto({{}, {{"org.prueba.a", "virtual"}}});
    EXPECT_EQ(s.decidir(std::nullopt), std::nullopt);
    EXPECT_EQ(s.decidir(std::string("virtual")), std::nullopt);
}

TEST_F(SistemaReglasPrueba, UnaDecisionSePoneUnaVezYAvisa) {
    // Two applications lead to the same profile, so the test can change the reason for a decision
    // without changing its result.
    almacen->fijarReglas({regla("org.prueba.a", "graves"), regla("org.prueba.b", "graves")});
    soloSuenaA();
    auto& s = arrancarConTodo();
    // No evaluation is asked for here: the start has already made one and put the profile in
    // place.
    ASSERT_EQ(facade->perfil().id(), "graves");
    EXPECT_EQ(facade->origen(), OrigenDelPerfil::automatico("suena org.prueba.a"));
    EXPECT_EQ(facade->appSonando(), std::string("org.prueba.a"));
    EXPECT_FALSE(facade->enLlamada());
    EXPECT_EQ(veces(bitacora(), "decide Graves · suena org.prueba.a · venía de nada · puesto Voz\n"), 1);
    ASSERT_TRUE(aviso());
    // This kind of notice also serves for a profile put by a rule, with no call involved; the
    // title and the detail tell them apart.
    EXPECT_EQ(aviso()->contenido.cual, Aviso::Cual::de(Aviso::Cual::Tipo::terminoLaLlamada));
    EXPECT_EQ(aviso()->contenido.titulo, "Graves");
    EXPECT_EQ(aviso()->contenido.detalle, "Suena org.prueba.a");
    EXPECT_EQ(aviso()->segundos, 4.5);
    EXPECT_FLOAT_EQ(objetivoDelMotor(), static_cast<float>(Perfil::graves().ganancias()[0]));

    // The same decision again: nothing.
    AvisoFlotante::compartido().olvidar();
    const auto log = bitacora();
    s.revisarReglas();
    EXPECT_EQ(bitacora(), log);
    EXPECT_FALSE(aviso());

    // The same profile for another application: re-applied silently with its reason.
    sonar(kPidA, false);
    sonar(kPidB, true);
    EXPECT_EQ(facade->origen(), OrigenDelPerfil::automatico("suena org.prueba.b"));
    EXPECT_FALSE(aviso());
}

TEST_F(SistemaReglasPrueba, UnPerfilElegidoAManoAguantaHastaQueCambiaLaDecision) {
    almacen->fijarReglas({regla("org.prueba.a", "graves"), regla("org.prueba.b", "noche")});
    soloSuenaA();
    auto& s = arrancarConTodo();
    ASSERT_EQ(facade->perfil().id(), "graves");
    // A choice by hand stands against repeated evaluations as long as their decision is the same
    // one that was applied before it. Once the other application plays, the decision becomes a
    // different one and wins.
    facade->elegir(Perfil::musica());
    s.revisarReglas();
    s.revisarReglas();
    EXPECT_EQ(facade->perfil().id(), "musica");
    sonar(kPidA, false);
    sonar(kPidB, true);
    EXPECT_EQ(facade->perfil().id(), "noche");

    // Put automatically but different from the decision: put back (Force), with a notice.
    facade->fijarPerfil(Perfil::musica());
    facade->fijarOrigen(OrigenDelPerfil::automatico("otra cosa"));
    AvisoFlotante::compartido().olvidar();
    s.revisarReglas();
    EXPECT_EQ(facade->perfil().id(), "noche");
    EXPECT_TRUE(aviso());
}

// A call over M, then the hang-up: without a base M comes back; with a base, the base.
TEST_F(SistemaReglasPrueba, AlColgarVuelveElPerfilDeAntesOLaBase) {
    struct Caso {
        bool conBase;
        const char* perfil;
        const char* razon;
        const char* detalle;
    };
    const Caso casos[] = {
        {false, "musica", "la llamada terminó", "La llamada de org.prueba.b terminó"},
        {true, "graves", "vuelve a la base de Altavoces", "La llamada de org.prueba.b terminó"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.perfil);
        // The two cases differ only in the base of the speakers: a preset that must be returned
        // to, or an instruction to change nothing, in which case the profile from before the call
        // returns.
        almacen->fijarBasesDeSalida(
            {{kAltavoces, caso.conBase ? Almacen::BaseDeSalida{Almacen::BaseDeSalida::Modo::preset, "graves", true, {}}
                                       : Almacen::BaseDeSalida{Almacen::BaseDeSalida::Modo::noCambiar, {}, true, {}}}});
        // No ducking notice at the start, none at the end: the profile's notices show.
        almacen->fijarNoBajarEnLlamada({"org.prueba.a"});
        almacen->fijarSubirAlColgar(false);
        arrancarConTodo();
        // Chosen after the start and before the call, so this is the profile the system has to
        // remember while the call profile is in place.
        facade->elegir(Perfil::musica());
        grabar(kPidB, true);
        EXPECT_EQ(facade->perfil().id(), "voz");
        EXPECT_TRUE(facade->enLlamada());
        ASSERT_TRUE(aviso());
        EXPECT_EQ(aviso()->contenido.cual, Aviso::Cual::de(Aviso::Cual::Tipo::entroEnLlamada));
        EXPECT_EQ(aviso()->contenido.detalle, "Org.prueba.b está en llamada");
        grabar(kPidB, false);
        EXPECT_EQ(facade->perfil().id(), caso.perfil);
        // The return is marked as automatic even when it brings back a profile that had been
        // picked by hand.
        EXPECT_EQ(facade->origen(), OrigenDelPerfil::automatico(caso.razon));
        ASSERT_TRUE(aviso());
        EXPECT_EQ(aviso()->contenido.cual, Aviso::Cual::de(Aviso::Cual::Tipo::terminoLaLlamada));
        EXPECT_EQ(aviso()->contenido.detalle, caso.detalle);
        // Its button puts back the profile the return replaced.
        ASSERT_TRUE(AvisoFlotante::compartido().deshacer());
        EXPECT_EQ(facade->perfil().id(), "voz");
        EXPECT_EQ(facade->origen(), OrigenDelPerfil::aMano());
        // The loop starts a new system for each case, so the old one is shut down and detached
        // first. The profile goes back to Voz and the notice is forgotten, to give the second case
        // the same starting point.
        apagarYEsperar(motor());
        facade->fijarSistema(nullptr);
        facade->fijarPerfil(Perfil::voz());
        AvisoFlotante::compartido().olvidar();
    }
}

TEST_F(SistemaReglasPrueba, SinCambioAutomaticoOApagadoSoloLaLlamada) {
    almacen->fijarReglas({regla("org.prueba.a", "graves")});
    // Switched off before the start, so that not even the first evaluation can apply the rule that
    // matches the playing application.
    facade->fijarCambioAutomatico(false);
    auto& s = arrancarConTodo();
    EXPECT_EQ(facade->perfil().id(), "voz");
    grabar(kPidB, true);
    EXPECT_FALSE(s.enLlamadaAntes());  // automatic switching off: no call either
    EXPECT_EQ(bitacora().find("decide "), std::string::npos);

    facade->fijarCambioAutomatico(true);
    // Automatic switching is on again but the equalizer is off. The call is now recognised and the
    // other applications are lowered, while the profile stays as it was and no decision is logged.
    facade->fijarPrendido(false);
    s.revisarReglas();
    EXPECT_TRUE(s.enLlamadaAntes());  // the call handling still works
    EXPECT_DOUBLE_EQ(s.factorDeLlamada(), almacen->bajarEnLlamadaA());
    EXPECT_EQ(facade->perfil().id(), "voz");
    EXPECT_EQ(bitacora().find("decide "), std::string::npos);
}

// The playing application is named also while nothing switches automatically or the equalizer is
// off: the preset-saving sheet and the profile menu read it (they named a sample application).
TEST_F(SistemaReglasPrueba, LaAppQueSuenaSeNombraAunqueNadaCambieSolo) {
    almacen->fijarReglas({regla("org.prueba.a", "graves")});
    facade->fijarCambioAutomatico(false);
    // With one application playing there is a single possible name, and stopping it must leave
    // none instead of keeping the last one.
    soloSuenaA();
    arrancarConTodo();
    EXPECT_EQ(facade->appSonando(), std::string("org.prueba.a"));
    sonar(kPidA, false);
    EXPECT_EQ(facade->appSonando(), std::nullopt);
    facade->fijarCambioAutomatico(true);
    facade->fijarPrendido(false);
    sonar(kPidB, true);
    EXPECT_EQ(facade->appSonando(), std::string("org.prueba.b"));
    // Nothing else of the evaluation ran.
    EXPECT_EQ(facade->perfil().id(), "voz");
    EXPECT_EQ(bitacora().find("decide "), std::string::npos);
}

TEST_F(SistemaReglasPrueba, ElAvisoDeLaBajadaTapaElDelPerfil) {
    arrancarConTodo();
    // Nothing is on the do-not-lower list here, unlike in the hang-up test, so the call both
    // changes the profile and lowers org.prueba.a. Both would show a notice, and the one about
    // lowering is the one that stays.
    grabar(kPidB, true);  // org.prueba.a is ducked: its notice, not the profile's
    EXPECT_EQ(facade->perfil().id(), "voz");
    ASSERT_TRUE(aviso());
    EXPECT_EQ(aviso()->contenido.cual.tipo, Aviso::Cual::Tipo::bajoEnLlamada);
}

}  // namespace
}  // namespace zunar::pruebas
