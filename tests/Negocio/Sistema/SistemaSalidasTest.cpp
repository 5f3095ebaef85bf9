// Following the output: the visible list, an output change and its notice, choosing an output,
// the device volume, and what the store remembers.
#include "Negocio/EscenarioDelSistema.h"

namespace zunar::pruebas {
namespace {

using Sim = SistemaDeAudioSimulado;

// Moves outputs and volumes in a simulated audio system and checks what reaches the facade, the
// engine, the floating notice and the store. What the start must find, such as saved bases, the
// on/off switch or extra processes, is set before arrancar(); device changes and injected failures
// come after it. The coordinator reacts to announcements later, so the tests wait on a condition
// before comparing. The notice is one shared object, so a test expecting a second one clears the
// first with olvidar().
class SistemaSalidasPrueba : public EscenarioDelSistema {
protected:
    // The default output moves as the user would move it; waits for the announcement.
    void cambiarA(const char* uid, const std::string& nombre) {
        ASSERT_TRUE(sistema->fijarSalidaPredeterminada(uid));
        // Both conditions are needed: the name alone can change before the notice is up. A notice
        // left from an earlier change would satisfy the second at once, so callers that change
        // output repeatedly forget it first.
        ASSERT_TRUE(esperar([&] { return facade->salida() == nombre && AvisoFlotante::compartido().ultimo(); }))
            << "salida " << facade->salida() << ", aviso " << AvisoFlotante::compartido().ultimo().has_value()
            << ", actual " << coordinador().salidas().actual() << ", pedida " << sistema->aparatoDeUID(uid);
        asentar();
    }
    // Dereferences without checking, so a test must first have established that a notice exists,
    // through cambiarA or its own assertion.
    const AvisoFlotante::Mostrado& aviso() { return *AvisoFlotante::compartido().ultimo(); }
};

TEST_F(SistemaSalidasPrueba, AlCambiarDeSalidaElMotorSeMueveYSePoneSuBase) {
    almacen->fijarBasesDeSalida({{kAudifonos, {Almacen::BaseDeSalida::Modo::preset, "graves", true, {}}}});
    arrancar();
    ASSERT_NO_FATAL_FAILURE(cambiarA(kAudifonos, "Audífonos"));
    // The engine moves on its own time and may still be on the old output when the notice appears,
    // hence a separate wait.
    EXPECT_TRUE(esperar([&] { return motor().salidaUID() == std::string(kAudifonos) && motor().andando(); }));
    EXPECT_EQ(facade->perfil(), Perfil::graves());
    EXPECT_EQ(facade->ganancias(), Perfil::graves().ganancias());
    EXPECT_EQ(facade->origen(), OrigenDelPerfil::automatico("salen por Audífonos"));
    EXPECT_EQ(facade->propuesta(), std::nullopt);
    EXPECT_EQ(aviso().segundos, 4.5);
    EXPECT_EQ(aviso().contenido.cual, Aviso::Cual::de(Aviso::Cual::Tipo::audifonosConCurva));
    EXPECT_EQ(aviso().contenido.titulo, "Audífonos");
    EXPECT_EQ(aviso().contenido.detalle, "Se puso " + Perfil::graves().nombre() + " · su punto de partida");
    EXPECT_FALSE(aviso().contenido.deshacer);
    EXPECT_EQ(almacen->curva(), Perfil::graves().ganancias());  // recorded through the controller
}

TEST_F(SistemaSalidasPrueba, ElDetalleDelAvisoSegunLaBase) {
    Almacen::Preset conFuente;
    conFuente.nombre = "Corrección";
    conFuente.ganancias = std::vector<double>(32, 1.0);
    conFuente.fuente = "oratory1990";
    const std::string id = conFuente.id.texto();
    almacen->fijarPresets({conFuente});
    struct Caso {
        std::optional<std::string> base;  // profile id of the headphones' base; none: no base
        const char* detalle;
    };
    // The first base differs from the current profile, so its curve is applied and its source
    // named. The second equals the profile chosen below, so the text is the same as with no base
    // at all.
    const Caso casos[] = {
        {id, "Se puso su curva · oratory1990"},
        {std::string("voz"), "Ahora sale por aquí · USB"},  // the profile already in use
        {std::nullopt, "Ahora sale por aquí · USB"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.detalle);
        std::map<std::string, Almacen::BaseDeSalida> bases;
        // The map starts empty on each turn and is stored even when nothing is added, so the base
        // of the previous case does not linger.
        if (caso.base) bases[kAudifonos] = {Almacen::BaseDeSalida::Modo::preset, *caso.base, true, {}};
        almacen->fijarBasesDeSalida(bases);
        facade->elegir(Perfil::voz());
        arrancar();
        AvisoFlotante::compartido().olvidar();
        ASSERT_NO_FATAL_FAILURE(cambiarA(kAudifonos, "Audífonos"));
        EXPECT_EQ(aviso().contenido.detalle, caso.detalle);
        // The kind is the same in all three cases: it does not depend on whether a curve was
        // applied.
        EXPECT_EQ(aviso().contenido.cual, Aviso::Cual::de(Aviso::Cual::Tipo::audifonosConCurva));
        AvisoFlotante::compartido().olvidar();
        // Going back also leaves the speakers as default, so the next case's move to the
        // headphones is a real change.
        ASSERT_NO_FATAL_FAILURE(cambiarA(kAltavoces, "Altavoces"));
        EXPECT_EQ(aviso().contenido.cual, Aviso::Cual::de(Aviso::Cual::Tipo::modeloReconocido));
        // The engine has to be stopped before the facade lets go of its coordinator; the next turn
        // starts another.
        apagarYEsperar(motor());
        facade->fijarSistema(nullptr);
    }
}

TEST_F(SistemaSalidasPrueba, ConElEcualizadorApagadoNoSeMueveElMotorPeroHayAviso) {
    facade->fijarPrendido(false);
    arrancar();
    ASSERT_NO_FATAL_FAILURE(cambiarA(kAudifonos, "Audífonos"));
    EXPECT_FALSE(motor().andando());
    EXPECT_EQ(aviso().contenido.titulo, "Audífonos");
}

TEST_F(SistemaSalidasPrueba, ElegirUnaSalidaQueNoAceptanVuelveALaAnterior) {
    auto& s = arrancar();
    Sim::Falla falla;
    falla.operacion = Sim::Operacion::escribir;
    falla.objeto = SistemaDeAudio::objetoDelSistema;
    falla.selector = codigo("dOut");
    falla.estado = SistemaDeAudio::aparatoMalo;
    sistema->inyectar(falla);
    std::vector<std::string> nombres;
    QObject::connect(facade.get(), &ZunarFacade::cambio, [&](ZunarFacade::Campo c) {
        if (c == ZunarFacade::Campo::salida) nombres.push_back(facade->salida());
    });
    s.elegirSalida(aparato(kAudifonos));
    // Two entries show the choice published at once and then taken back. Nothing waits in between,
    // so the rollback is complete when elegirSalida returns.
    EXPECT_EQ(nombres, (std::vector<std::string>{"Audífonos", "Altavoces"}));
    EXPECT_EQ(veces(sucesos(), "que=no se pudo cambiar de salida"), 1);
    ASSERT_TRUE(AvisoFlotante::compartido().ultimo());
    EXPECT_EQ(aviso().segundos, 6.0);
    EXPECT_EQ(aviso().contenido.cual, Aviso::Cual::de(Aviso::Cual::Tipo::problema));
    EXPECT_EQ(aviso().contenido.titulo, "Esa salida ya no está");
    EXPECT_EQ(aviso().contenido.detalle, "El sistema de audio no la aceptó: puede que se haya desconectado.");
    EXPECT_EQ(motor().salidaUID(), std::string(kAltavoces));

    // Accepted: shown at once, then the system's announcement follows.
    sistema->quitarFallas();
    // Without this the wait below would be met by the problem notice still standing.
    AvisoFlotante::compartido().olvidar();
    s.elegirSalida(aparato(kAudifonos));
    EXPECT_EQ(facade->salida(), "Audífonos");
    EXPECT_TRUE(esperar([&] { return AvisoFlotante::compartido().ultimo().has_value(); }));
    EXPECT_TRUE(esperar([&] { return motor().salidaUID() == std::string(kAudifonos); }));
}

// A volume that came from the device is shown and not written back; the slider's is written.
TEST_F(SistemaSalidasPrueba, ElVolumenDelAparatoNoRebota) {
    auto& s = arrancar();
    // The next write to the speakers' volume fails: if the coordinator wrote the device's own value
    // back, that write would use the failure up.
    Sim::Falla falla;
    falla.operacion = Sim::Operacion::escribir;
    falla.objeto = aparato(kAltavoces);
    falla.selector = codigo("volm");
    falla.veces = 1;
    sistema->inyectar(falla);
    ASSERT_TRUE(sistema->fijarVolumenDelAparato(kAltavoces, 0, 0.3f));
    // Compared with a tolerance because 0.3f widened to double is about 0.300000012, not 0.3.
    ASSERT_TRUE(esperar([&] { return std::abs(facade->volumen() - 0.3) < 1e-6; }));
    EXPECT_FALSE(facade->aplicandoVolumenDeFuera);
    // Gives a write-back time to happen before the slider moves, so that it would be the one to
    // use up the failure.
    asentar();
    facade->fijarVolumen(0.5);  // this one meets the failure
    // The condition is never true, so this is a plain 50 ms pause: a write that fails leaves
    // nothing to wait for.
    esperar([] { return false; }, std::chrono::milliseconds(50));
    // Still 0.3 means that 0.5 met the failure. Had the device's value been written back earlier,
    // the failure would be spent and this would read 0.5.
    EXPECT_NEAR(*SalidasDeAudio::volumenDe(aparato(kAltavoces)), 0.3, 1e-6);
    facade->fijarVolumen(0.6);  // and this one reaches the device
    EXPECT_TRUE(esperar([&] { return std::abs(*SalidasDeAudio::volumenDe(aparato(kAltavoces)) - 0.6) < 1e-6; }));
    EXPECT_NEAR(s.salidas().volumen(), 0.6, 1e-6);
}

TEST_F(SistemaSalidasPrueba, ElAlmacenRecuerdaSalidasYAppsPeroNoLaPropia) {
    auto m = mundoBasico();
    auto propio = proceso(4103, "com.zunar.mac");
    auto sinPaquete = proceso(4104, "");
    sinPaquete.nombre = "reproductor";
    // Neither a package nor an application, yet it is remembered, under an "exec:" key.
    sinPaquete.aplicacion = false;
    sinPaquete.ejecutable = "/usr/bin/reproductor";
    auto callado = proceso(4105, "org.prueba.callado");
    callado.reproduciendo = false;
    m.procesos.push_back(propio);
    m.procesos.push_back(sinPaquete);
    m.procesos.push_back(callado);
    reinstalar(m);
    arrancar();
    // Waits for the three expected entries; the settling that follows lets an unwanted fourth
    // appear before the exact comparison.
    ASSERT_TRUE(esperar([&] { return almacen->volumenPorApp().size() >= 3; }));
    asentar();
    std::vector<std::string> claves;
    for (const auto& v : almacen->volumenPorApp()) claves.push_back(v.clave);
    // The program's own process and the one not playing are absent.
    EXPECT_EQ(claves, (std::vector<std::string>{"org.prueba.a", "org.prueba.b", "exec:reproductor"}));
    std::vector<std::string> salidas;
    for (const auto& s : almacen->salidasConocidas()) salidas.push_back(s.uid + "/" + s.icono);
    // The headphones are remembered although nothing was ever sent to them.
    EXPECT_EQ(salidas, (std::vector<std::string>{std::string(kAltavoces) + "/lap", std::string(kAudifonos) + "/hp"}));
}

}  // namespace
}  // namespace zunar::pruebas
