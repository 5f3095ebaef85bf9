// The controller's observation rule, what it records and restores, its readings, volume and the
// recorder and meter it lends to the main engine.
#include "Negocio/ContadorDeGuardados.h"
#include "Negocio/EscenarioDelSistema.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QStringList>
#include <QUrl>

#include <sys/wait.h>

#include <cstdlib>
#include <functional>

namespace zunar::pruebas {
namespace {

using C = ZunarFacade::Campo;

// Fixture for what the controller does with its own state. Tests run in one of three situations:
// no coordinator, where readings come from samples or starting values; a running system after
// arrancar(); or the delegate's controller, which must wake before it records. Writes are judged
// by notices, controls version and saves. Both guardados() and the avisos list accumulate, so a
// test empties them before the step it measures.
class ZunarFacadeEstadoPrueba : public EscenarioDelSistema {
protected:
    void SetUp() override {
        EscenarioDelSistema::SetUp();
        contador = std::make_unique<ContadorDeGuardados>(baul->archivo());
        // If the file watch failed to start, every expectation of zero saves would pass for
        // nothing, so setup stops here.
        ASSERT_TRUE(contador->vigilando());
        observar();
    }
    // A Qt connection ends with its sender, so this has to be called again whenever facade is
    // replaced.
    void observar() {
        QObject::connect(facade.get(), &ZunarFacade::cambio, [this](ZunarFacade::Campo c) { avisos.push_back(c); });
    }
    // The delegate's form in place of the fixture's controller.
    void comoElDelegado() {
        // The assignment destroys the fixture's controller. The new one shares the same store but
        // holds back its writes until it has restored.
        facade = std::make_unique<ZunarFacade>(*almacen);
        observar();
    }
    // Reading resets the count, so each call answers how many saves happened since the previous
    // one. A bare call is used to throw away earlier saves.
    std::size_t guardados() { return contador->cuantos(); }
    // Without a coordinator there is no engine to ask, and 0 keeps before-and-after differences
    // valid.
    std::int32_t empujes() { return facade->sistema() ? motor().mandos().version.load() : 0; }

    std::unique_ptr<ContadorDeGuardados> contador;
    std::vector<ZunarFacade::Campo> avisos;
};

// Each setter has its own rule for an equal value, and the table pins them down. Equal gains push
// and save without a notice, an equal comparison flag only pushes, an equal sheet only notifies,
// and an equal range does nothing.
TEST_F(ZunarFacadeEstadoPrueba, EscrituraIgualODistintaSegunElCampo) {
    arrancar();
    // The three numbers in a row are notices, pushes and saves, in that order.
    struct Caso {
        const char* nombre;
        std::function<void(ZunarFacade&)> escribir;
        int avisos, empujes;
        std::size_t guardados;
    };
    // Kept outside the table because a lambda captures it by reference and runs later, in the
    // loop.
    const auto graves = Perfil::graves().ganancias();
    // A write that records is one save, whatever its follow-ups store.
    const Caso casos[] = {
        {"ganancias igual", [](ZunarFacade& f) { f.fijarGanancias(f.ganancias()); }, 0, 1, 1},
        {"ganancias distinta", [&](ZunarFacade& f) { f.fijarGanancias(graves); }, 1, 1, 1},
        {"prendido igual", [](ZunarFacade& f) { f.fijarPrendido(true); }, 0, 0, 0},
        {"rango igual", [](ZunarFacade& f) { f.fijarRango(f.rango()); }, 0, 0, 0},
        {"rango distinto", [](ZunarFacade& f) { f.fijarRango(Rango::noche); }, 1, 1, 1},
        {"comparando igual", [](ZunarFacade& f) { f.fijarComparando(false); }, 0, 1, 0},
        {"cambioAutomatico igual", [](ZunarFacade& f) { f.fijarCambioAutomatico(true); }, 0, 0, 1},
        {"margenManual igual", [](ZunarFacade& f) { f.fijarMargenManual(std::nullopt); }, 0, 1, 1},
        {"salida igual", [](ZunarFacade& f) { f.fijarSalida(f.salida()); }, 0, 0, 0},
        {"hoja igual", [](ZunarFacade& f) { f.fijarHoja(f.hoja()); }, 1, 0, 0},
        {"bandaActiva igual", [](ZunarFacade& f) { f.fijarBandaActiva(f.bandaActiva()); }, 0, 0, 0},
    };
    // The cases share one controller and run in order, so each starts from what the previous ones
    // left: the later rows see the graves curve and then the noche range.
    for (const auto& c : casos) {
        avisos.clear();
        guardados();
        const auto antes = empujes();
        c.escribir(*facade);
        EXPECT_EQ(static_cast<int>(avisos.size()), c.avisos) << c.nombre;
        EXPECT_EQ(empujes() - antes, c.empujes) << c.nombre;
        EXPECT_EQ(guardados(), c.guardados) << c.nombre;
    }
}

// NaN and infinity are refused at every numeric setter before anything is notified or saved. No
// coordinator runs here, so the values compared are the controller's starting ones.
TEST_F(ZunarFacadeEstadoPrueba, UnNumeroQueNoEsFinitoSeRechaza) {
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    const auto ganancias = facade->ganancias();
    auto conNan = ganancias;
    // One bad element out of the list is enough to reject the whole curve; the other gains are not
    // applied either.
    conNan[3] = nan;
    facade->fijarGanancias(conNan);
    facade->fijarMargenManual(inf);
    facade->fijarVolumen(nan);
    facade->fijarVolumenPropio(-inf);
    facade->mover(4, nan);
    EXPECT_EQ(facade->ganancias(), ganancias);
    EXPECT_FALSE(facade->margenManual().has_value());
    EXPECT_DOUBLE_EQ(facade->volumen(), 0.62);
    EXPECT_DOUBLE_EQ(facade->volumenPropio(), 1.0);
    EXPECT_TRUE(avisos.empty());
    EXPECT_EQ(guardados(), 0u);
}

// Pins one save per recording, including when the recording is a follow-up of another write.
TEST_F(ZunarFacadeEstadoPrueba, RecordarGuardaUnaVezTambienConOtrosFiltros) {
    facade->recordar();
    EXPECT_EQ(guardados(), 1u);
    facade->fijarFiltros({Filtro{}});  // its follow-up records with filters the store lacks
    EXPECT_EQ(guardados(), 1u);
    EXPECT_EQ(almacen->filtros(), std::vector<Filtro>{Filtro{}});
    facade->recordar();
    EXPECT_EQ(guardados(), 1u);
    // While this flag is up neither an explicit recordar nor the follow-up of a setter reaches the
    // store. Without it, restoring would write half-loaded state over the saved one.
    facade->restaurando = true;
    facade->recordar();
    facade->fijarGanancias(Perfil::graves().ganancias());
    EXPECT_EQ(guardados(), 0u);
}

// A controller that has not restored yet still holds its starting values. Recording them would
// overwrite the user's saved profile, so writes stay in memory until despertar() has read the
// store.
TEST_F(ZunarFacadeEstadoPrueba, ElDelDelegadoNoRecuerdaAntesDeRestaurar) {
    comoElDelegado();
    almacen->fijarPerfilId("graves");
    almacen->fijarCurva(Perfil::graves().ganancias());
    // The two lines above wrote to the store directly; their saves are dropped from the count.
    guardados();
    facade->fijarGanancias(Perfil::plano().ganancias());
    facade->fijarPrendido(false);
    facade->elegir(Perfil::musica());
    facade->recordar();
    // Four attempts to write, by curve, power, profile and explicit recordar, and the store still
    // holds what was put there.
    EXPECT_EQ(almacen->perfilId(), "graves");
    EXPECT_EQ(almacen->curva(), Perfil::graves().ganancias());
    EXPECT_TRUE(almacen->prendido());

    // Waking replaces the in-memory choice of musica with the stored graves. That is why the
    // recordar below saves once and the stored id stays the same.
    facade->despertar();
    guardados();
    facade->recordar();
    EXPECT_EQ(guardados(), 1u);
    EXPECT_EQ(almacen->perfilId(), "graves");
}

// The fixture's controller has nothing to restore first, so its very first write is saved without
// despertar().
TEST_F(ZunarFacadeEstadoPrueba, ElDeDesarrolloRecuerdaDesdeElPrincipio) {
    facade->fijarGanancias(Perfil::plano().ganancias());
    EXPECT_EQ(guardados(), 1u);
    EXPECT_EQ(almacen->curva(), Perfil::plano().ganancias());
}

// The stored id can name a built-in profile, a stored preset or nothing known, which falls back to
// voz. The curve and range are stored apart from the profile and win over it.
TEST_F(ZunarFacadeEstadoPrueba, RestaurarTomaElPerfilDelAlmacen) {
    Almacen::Preset preset;
    preset.nombre = "Mío";
    preset.ganancias = std::vector<double>(32, 2.0);
    preset.rango = "noche";
    // Chosen to differ from the preset's 2.0, and the stored range suave differs from the preset's
    // noche, so taking either value from the profile would fail the checks.
    const auto curva = std::vector<double>(32, -1.5);
    const Filtro filtro{};
    struct Caso {
        std::string id;
        Perfil esperado;
    };
    const Caso casos[] = {
        {"musica", Perfil::musica()},
        {preset.id.texto(), Perfil(preset.id.texto(), "Mío", preset.ganancias, Rango::noche)},
        {"nadie", Perfil::voz()},
    };
    for (const auto& c : casos) {
        // A fresh delegate's controller for each case, because only the first despertar()
        // restores. The store has to be filled before that call.
        comoElDelegado();
        almacen->fijarPresets({preset});
        almacen->fijarPerfilId(c.id);
        almacen->fijarCurva(curva);
        almacen->fijarRangoDeLaCurva(Rango::suave);
        almacen->fijarMargenManual(-4.0);
        almacen->fijarFiltros({filtro});
        almacen->fijarPrendido(false);
        guardados();
        facade->despertar();
        EXPECT_EQ(guardados(), 0u) << c.id;  // restoring writes nothing back
        EXPECT_EQ(facade->perfil(), c.esperado) << c.id;
        EXPECT_EQ(facade->ganancias(), curva) << c.id;
        EXPECT_EQ(facade->rango(), Rango::suave) << c.id;
        EXPECT_EQ(facade->margenManual(), std::optional<double>(-4.0)) << c.id;
        EXPECT_EQ(facade->filtros(), std::vector<Filtro>{filtro}) << c.id;
        EXPECT_FALSE(facade->prendido()) << c.id;
        EXPECT_EQ(facade->origen(), OrigenDelPerfil::guardado()) << c.id;
        // An assertion, since the pointer is kept and compared after the second wake.
        ASSERT_NE(facade->sistema(), nullptr);
        // A second wake does nothing.
        Sistema* primero = facade->sistema();
        avisos.clear();
        facade->despertar();
        EXPECT_EQ(facade->sistema(), primero);
        EXPECT_TRUE(avisos.empty());
        // Tears the fixture down and builds it again by hand, so the next id does not start from
        // this case's store and running system.
        TearDown();
        SetUp();
    }
}

// Until the coordinator has read the audio system, the output shown is the one last used; with
// none stored, nothing is made up.
TEST_F(ZunarFacadeEstadoPrueba, HastaLeerElAudioMuestraLaUltimaSalida) {
    {
        // Restoring from a store with no last output leaves the name blank instead of inventing
        // one.
        ZunarFacade nuevo(*almacen);
        nuevo.restaurar();
        EXPECT_EQ(nuevo.salida(), "");
    }
    almacen->fijarUltimaSalida("Monitor de estudio");
    comoElDelegado();
    guardados();
    // restaurar() alone, without waking, is enough to show the remembered name, and it writes
    // nothing back.
    facade->restaurar();
    EXPECT_EQ(facade->salida(), "Monitor de estudio");
    EXPECT_EQ(guardados(), 0u);

    // The real output is read some time after the start, so the test waits for the name to change
    // before looking at it.
    arrancar();
    ASSERT_TRUE(esperar([&] { return facade->salida() != "Monitor de estudio"; }));
    const std::string leida = facade->salida();
    EXPECT_FALSE(leida.empty());
    // The name read from the system replaces the remembered one in the store, and the next
    // controller starts with it.
    EXPECT_EQ(almacen->ultimaSalida(), leida);

    ZunarFacade siguiente(*almacen);
    siguiente.restaurar();
    EXPECT_EQ(siguiente.salida(), leida);
}

TEST_F(ZunarFacadeEstadoPrueba, ElVolumenComoTexto) {
    const std::pair<double, const char*> casos[] = {{0.6254, "63%"}, {0.0, "0%"}, {1.0, "100%"}, {0.005, "1%"}};
    for (const auto& [v, texto] : casos) {
        facade->fijarVolumen(v);
        EXPECT_EQ(facade->volumenTexto(), texto) << v;
    }
}

TEST_F(ZunarFacadeEstadoPrueba, ElVolumenYLaSalidaSoloActuanAnteUnCambio) {
    auto& s = arrancar();
    // Sets the device itself first, then lets the pending work finish, so that controller and
    // device agree on 0.5 before the comparisons start.
    s.salidas().fijarVolumen(0.5);
    asentar();
    facade->fijarVolumen(0.5);
    facade->fijarVolumen(0.5004);  // too small to reach the device
    EXPECT_DOUBLE_EQ(s.salidas().volumen(), 0.5);
    // The controller keeps the exact value even though a step of 0.0004 is not sent, so the two
    // may differ by that little.
    EXPECT_DOUBLE_EQ(facade->volumen(), 0.5004);
    // Raised around a write that repeats what the device reported. Sending it back would make the
    // device and the controller answer each other.
    facade->aplicandoVolumenDeFuera = true;
    facade->fijarVolumen(0.3);  // came from the device: not sent back
    facade->aplicandoVolumenDeFuera = false;
    EXPECT_DOUBLE_EQ(s.salidas().volumen(), 0.5);
    // With the flag down again a real step reaches the device.
    facade->fijarVolumen(0.8);
    EXPECT_DOUBLE_EQ(s.salidas().volumen(), 0.8);

    int cambiosDeSalida = 0;
    // Counts calls of the hook. An equal output name neither calls it nor pushes; a different one
    // does each exactly once.
    facade->alCambiarDeSalida = [&] { ++cambiosDeSalida; };
    const auto antes = empujes();
    facade->fijarSalida(facade->salida());
    EXPECT_EQ(empujes(), antes);
    EXPECT_EQ(cambiosDeSalida, 0);
    facade->fijarSalida("Otra");
    EXPECT_EQ(empujes(), antes + 1);
    EXPECT_EQ(cambiosDeSalida, 1);
}

// The starting value is 1.0, so 1.0004 is too small a step to be worth a save, while 0.4 is saved
// at once.
TEST_F(ZunarFacadeEstadoPrueba, ElVolumenPropioSeGuardaSoloAnteUnCambio) {
    facade->fijarVolumenPropio(1.0004);
    EXPECT_EQ(guardados(), 0u);
    facade->fijarVolumenPropio(0.4);
    EXPECT_EQ(guardados(), 1u);
    EXPECT_DOUBLE_EQ(almacen->volumenPropio(), 0.4);
}

// Each run starts on FLAC, the desktop's lossless format, whatever the last run chose.
TEST_F(ZunarFacadeEstadoPrueba, ElFormatoSeGuardaPeroCadaArranqueEmpiezaEnFlac) {
    EXPECT_EQ(facade->formatoDeGrabacion(), Grabadora::Formato::flac);
    facade->fijarFormatoDeGrabacion(Grabadora::Formato::alac);
    EXPECT_EQ(almacen->formatoDeGrabacion(), "alac");
    facade->fijarFormatoDeGrabacion(Grabadora::Formato::alac);
    // Two writes of the same format give two saves: unlike the volume, this setter does not
    // compare first.
    EXPECT_EQ(guardados(), 2u);  // every write saves
    // The store holds alac at this point, yet a new controller over it starts on FLAC.
    ZunarFacade otro(*almacen);
    EXPECT_EQ(otro.formatoDeGrabacion(), Grabadora::Formato::flac);
}

// An absent value means there is nothing to draw from; an empty list means the engine exists but
// has no peaks. Callers have to tell the two apart.
TEST_F(ZunarFacadeEstadoPrueba, LasCrestasSinCoordinadorNoEstanYConElSonUnaListaVacia) {
    EXPECT_FALSE(facade->crestas().has_value());
    facade->fijarEspectro({{1.0, 2.0}});
    EXPECT_EQ(facade->crestas(), (std::vector<ZunarFacade::Fila>{{1.0, 2.0}}));
    // Takes the spectrum away again so that the rows set by hand cannot stand in for what the
    // coordinator gives.
    facade->fijarEspectro({});
    crearSistema();
    // The coordinator stays in place with its engine off, which is the case that has to give an
    // empty list.
    motor().apagar();
    asentar();
    ASSERT_TRUE(facade->crestas().has_value());
    EXPECT_TRUE(facade->crestas()->empty());
}

// With no coordinator the summary comes from sample figures. Forcing the measured state to false
// removes the whole summary, not just its numbers.
TEST_F(ZunarFacadeEstadoPrueba, ElResumenDeLaMedicionDeMuestra) {
    auto r = facade->resumenDeMedicion();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->cifra, "±3.1");
    EXPECT_EQ(r->antes, "±9.4");
    // Only the ending is compared; the part before it is left open.
    EXPECT_TRUE(r->cuando.ends_with(" · 3 posiciones")) << r->cuando;
    facade->fijarMedidoALaFuerza(false);
    EXPECT_FALSE(facade->resumenDeMedicion().has_value());
}

// A second start keeps the readings but moves the starting moment forward, as the test's own clock
// shows.
TEST_F(ZunarFacadeEstadoPrueba, ArrancarElMedidorDosVecesGuardaLasLecturas) {
    arrancar();
    facade->arrancarMedidor();
    auto& m = facade->medidorDeSonoridad();
    // The engine is lent the controller's own meter, not a copy, so both sides look at the same
    // readings.
    EXPECT_EQ(motor().medidorDeSonoridad.actual().get(), &m);
    EXPECT_TRUE(m.activo.load());
    const auto primero = m.arranco();
    ASSERT_TRUE(primero.has_value());
    // The reading is published as each 100 ms block closes: two blocks' worth.
    const int cuadros = 2 * m.cuadrosPorPaso();
    // Room for two channels of that many frames. All samples equal 0.5, so the layout of the
    // channels does not affect the result.
    std::vector<float> planos(2 * static_cast<std::size_t>(cuadros), 0.5f);
    m.tragar(planos.data(), 2, cuadros, cuadros);
    const auto lectura = m.lectura();
    ASSERT_TRUE(lectura.picoReal.has_value());

    // The clock belongs to the test, so the difference below is exactly three seconds and no real
    // time passes.
    reloj.avanzar(std::chrono::seconds(3));
    facade->arrancarMedidor();
    EXPECT_EQ(m.lectura(), lectura);
    EXPECT_EQ(*m.arranco() - *primero, std::chrono::seconds(3));

    facade->detenerMedidor();
    EXPECT_FALSE(m.activo.load());
    // Stopping clears both sides: the meter's own flag and the engine's slot.
    EXPECT_EQ(motor().medidorDeSonoridad.actual(), nullptr);
}

// Both are fed by the engine, so without a coordinator starting them leaves them idle and with no
// starting moment.
TEST_F(ZunarFacadeEstadoPrueba, SinCoordinadorNiGrabacionNiMedidor) {
    facade->arrancarGrabacion();
    facade->arrancarMedidor();
    EXPECT_FALSE(facade->grabadora().grabando());
    EXPECT_FALSE(facade->medidorDeSonoridad().activo.load());
    EXPECT_FALSE(facade->medidorDeSonoridad().arranco().has_value());
}

// The recorder belongs to the controller and is only lent to the engine while recording. Stopping
// empties the slot again.
TEST_F(ZunarFacadeEstadoPrueba, LaGrabacionSePrestaAlMotorYSeDevuelve) {
    arrancar();
    facade->fijarFormatoDeGrabacion(Grabadora::Formato::wav);
    facade->arrancarGrabacion();
    auto& g = facade->grabadora();
    EXPECT_EQ(motor().grabadora.actual().get(), &g);
    // Both assertions guard the lines after them, which open the optional holding the file's path.
    ASSERT_TRUE(g.grabando());
    ASSERT_TRUE(g.archivo().has_value());
    EXPECT_EQ(g.archivo()->parent_path(), Grabadora::carpetaDeFabrica());
    EXPECT_EQ(g.archivo()->extension(), ".wav");
    EXPECT_TRUE(g.archivo()->filename().string().starts_with("Zunar "));
    facade->detenerGrabacion();
    EXPECT_FALSE(g.grabando());
    EXPECT_EQ(motor().grabadora.actual(), nullptr);
}

// A file manager on the session bus that notes what it was asked to show.
class GestorFalso : public QDBusVirtualObject {
public:
    QStringList mostrados;
    QStringList abiertas;
    // Notes the first argument of the two calls it knows. Returning false for anything else makes
    // Qt answer with an error, so an unexpected call is not mistaken for a success. A missing
    // argument yields an empty list.
    bool handleMessage(const QDBusMessage& mensaje, const QDBusConnection&) override {
        if (mensaje.interface() != "org.freedesktop.FileManager1") return false;
        if (mensaje.member() == "ShowItems")
            mostrados += mensaje.arguments().value(0).toStringList();
        else if (mensaje.member() == "ShowFolders")
            abiertas += mensaje.arguments().value(0).toStringList();
        else
            return false;
        return true;
    }
    QString introspect(const QString&) const override { return {}; }
};

// Serves two purposes: its presence tells the process that it is the child, and its value is the
// address of the private bus.
constexpr const char* kVariableDelHijo = "ZUNAR_PRUEBA_EN_DBUS";

// Runs only in the child process that the next test starts. The fake manager and the controller
// share that process and talk over the private bus.
TEST(ZunarFacadeEnDBus, DetenerLaGrabacionMuestraElArchivo) {
    const char* direccion = std::getenv(kVariableDelHijo);
    if (direccion == nullptr) GTEST_SKIP() << "only under dbus-run-session";
    // The test main hides the session bus from every test; this one runs on a bus of its own.
    setenv("DBUS_SESSION_BUS_ADDRESS", direccion, 1);
    // Qt opens this shared connection on first use and then keeps it, so the address has to be in
    // the environment before this line.
    auto bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());
    GestorFalso gestor;
    // The name is free because the bus is private; on a desktop's own bus a real file manager
    // could hold it.
    ASSERT_TRUE(bus.registerService("org.freedesktop.FileManager1"));
    ASSERT_TRUE(bus.registerVirtualObject("/org/freedesktop/FileManager1", &gestor));

    // The spaces are deliberate: they make the expected address differ from the plain path, since
    // FullyEncoded writes each as %20.
    const auto carpeta = std::filesystem::path(std::getenv("ZUNAR_RAIZ_DE_PRUEBA")) / "grabaciones con espacio";
    Preferencias baul(carpeta / "p.json");
    Apariencia apariencia;
    Almacen almacen(baul, apariencia);
    auto facade = ZunarFacade::deDesarrollo(almacen);
    ASSERT_TRUE(facade->grabadora().arrancar(Grabadora::Formato::flac, 48000, carpeta));
    // Copied before stopping, because the path is needed afterwards for the comparison.
    const auto archivo = *facade->grabadora().archivo();
    facade->detenerGrabacion();  // no coordinator: the file is shown all the same
    // The call comes back to an object in this same process, so events have to be processed while
    // waiting or it would never arrive.
    EXPECT_TRUE(esperarEventos([&] { return !gestor.mostrados.isEmpty(); }));
    EXPECT_EQ(gestor.mostrados,
              QStringList{QUrl::fromLocalFile(QString::fromStdString(archivo.string())).toString(QUrl::FullyEncoded)});

    // "Show the folder" creates the recordings' folder and opens it.
    const auto musica = carpeta / "Música con espacio";
    setenv("XDG_MUSIC_DIR", musica.c_str(), 1);
    EXPECT_TRUE(Grabadora::abrirLaCarpeta());
    EXPECT_TRUE(std::filesystem::is_directory(musica / "Zunar"));
    EXPECT_TRUE(esperarEventos([&] { return !gestor.abiertas.isEmpty(); }));
    EXPECT_EQ(gestor.abiertas, QStringList{QUrl::fromLocalFile(QString::fromStdString((musica / "Zunar").string()))
                                               .toString(QUrl::FullyEncoded)});
    // The variable belongs to the whole process, so it is removed once the check is done.
    unsetenv("XDG_MUSIC_DIR");
}

// Starts this same executable again under dbus-run-session, filtered to the test above, and takes
// its exit code as the result.
TEST(ZunarFacadeEnDBus, SeCorreBajoUnBusPropio) {
    // In the child there is nothing to start; going on would launch another child.
    if (std::getenv(kVariableDelHijo) != nullptr) GTEST_SKIP();
    // The process number is written out because /proc/self would mean the shell by then. The
    // single quotes leave the bus address for the inner shell to expand, after dbus-run-session
    // has set it.
    const std::string orden =
        "dbus-run-session -- sh -c 'ZUNAR_PRUEBA_EN_DBUS=\"$DBUS_SESSION_BUS_ADDRESS\" exec /proc/" +
        std::to_string(::getpid()) +
        "/exe --gtest_filter=ZunarFacadeEnDBus.DetenerLaGrabacionMuestraElArchivo' > /dev/null";
    // system() waits for the child, so this process is still alive when its /proc entry is opened.
    const int estado = std::system(orden.c_str());
    // The exit status is only meaningful if the child ended by itself and not through a signal.
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 0);
}

}  // namespace
}  // namespace zunar::pruebas
