/*
 * Runs ProcesosDeAudio against a simulated audio system to check which processes it lists, how it
 * names them, who counts as in a call and which objects belong to Zunar. A typical test installs a
 * world, creates the object, waits for its first lists and then compares them, often after
 * changing the world and counting signals. The world has to be installed first, because creating
 * the object already starts a refresh. Reads run on the audio queue and are published on the main
 * thread, so the lists are compared only after a wait has let both advance.
 */
#include "Nucleo/ProcesosDeAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <ostream>
#include <string>
#include <vector>

#include "ApoyoDeDispositivos.h"
#include "Plataforma/Sonda.h"

namespace zunar {

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in zunar, outside
// the unnamed namespace below. Devices are printed only as a count: two processes that differ just
// in which device they use look the same in a failure message.
void PrintTo(const ProcesosDeAudio::Proceso& p, std::ostream* os) {
    *os << "{" << p.id << ", " << p.pid << ", \"" << p.paquete << "\", \"" << p.nombre << "\", "
        << (p.reproduciendo ? "reproduce" : "-") << ", " << (p.grabando ? "graba" : "-") << ", " << p.aparatos.size()
        << " aparatos}";
}

namespace {

using pruebas::asentar;
using pruebas::esperarA;
using pruebas::vaciarLaCola;
using Proceso = ProcesosDeAudio::Proceso;

constexpr std::int32_t kPidPropio = 4000;

class ProcesosDeAudioPrueba : public pruebas::ConSistemaSimulado {
protected:
    // Fields not passed here keep the simulator's defaults. Tests that need a helper, a process
    // that is no application or an executable path change the returned copy before installing it.
    static Sim::Proceso proceso(std::int32_t pid, std::string paquete, std::string nombre, bool reproduciendo,
                                bool grabando = false) {
        Sim::Proceso p;
        p.pid = pid;
        p.paquete = std::move(paquete);
        p.nombre = std::move(nombre);
        p.reproduciendo = reproduciendo;
        p.grabando = grabando;
        return p;
    }

    // Both outputs exist from the start and altavoces is the default, so a playing process is
    // found there until a test moves it to auris.
    Sim::Mundo mundo(std::vector<Sim::Proceso> procesos) {
        Sim::Mundo m;
        m.aparatos = {aparato("altavoces", "Altavoces", "bltn", 2), aparato("auris", "Auriculares", "usb ", 2)};
        m.salidaPredeterminada = "altavoces";
        m.procesos = std::move(procesos);
        m.pidPropio = kPidPropio;
        return m;
    }

    static std::vector<std::string> nombres(const std::vector<Proceso>& lista) {
        std::vector<std::string> r;
        for (const auto& p : lista) r.push_back(p.nombre);
        return r;
    }

    // The result points into the list passed in, so it must not be used once that list changes.
    // Null means no process has that pid; with repeated pids the first one wins.
    static const Proceso* buscar(const std::vector<Proceso>& lista, std::int32_t pid) {
        auto it = std::find_if(lista.begin(), lista.end(), [&](const Proceso& p) { return p.pid == pid; });
        return it == lista.end() ? nullptr : &*it;
    }
};

TEST_F(ProcesosDeAudioPrueba, ListaLosProcesosConSuAplicacionResponsable) {
    auto navegador = proceso(200, "com.example.browser", "Navegador", false);
    navegador.audio = false;  // the browser plays through its helper
    auto ayudante = proceso(201, "com.example.browser.helper", "Navegador Helper", true);
    // Not an application itself and answered for by pid 200, so its sound has to be credited to
    // the browser.
    ayudante.aplicacion = false;
    ayudante.responsable = 200;
    auto propioAyudante = proceso(4001, "com.zunar.mac.ayudante", "", true);
    propioAyudante.aplicacion = false;
    propioAyudante.responsable = kPidPropio;
    auto& s = instalar(mundo({proceso(100, "com.example.player", "Reproductor", true), navegador, ayudante,
                              propioAyudante, proceso(300, "com.example.idle", "Quieto", false)}));

    ProcesosDeAudio procesos;
    int cambios = 0;
    QObject::connect(&procesos, &ProcesosDeAudio::listasCambiadas, [&] { ++cambios; });
    ASSERT_TRUE(esperarA([&] { return cambios == 1; }));

    // Neither the program's own process object nor its helper is listed.
    ASSERT_NE(s.objetoPropio(), 0u);
    // Five processes went in and three come out: 100, 300 and the browser, which stands in for
    // 201. Helper 4001 is dropped because the process responsible for it is the program itself.
    EXPECT_EQ(procesos.todos().size(), 3u);
    for (const auto& p : procesos.todos()) {
        EXPECT_NE(p.id, s.objetoPropio());
        EXPECT_NE(p.pid, kPidPropio);
    }
    EXPECT_EQ(nombres(procesos.procesos()), (std::vector<std::string>{"Reproductor", "Navegador"}));

    const Proceso* delNavegador = buscar(procesos.todos(), 200);
    ASSERT_NE(delNavegador, nullptr);
    // The entry joins two processes: the object, the playing state and the device come from helper
    // 201, while the pid, identifier and name come from application 200.
    EXPECT_EQ(
        *delNavegador,
        (Proceso{
            s.procesoDePid(201), 200, "com.example.browser", "Navegador", true, false, {s.aparatoDeUID("altavoces")}}));
    EXPECT_EQ(delNavegador->clave(), "com.example.browser");
    const Proceso* quieto = buscar(procesos.todos(), 300);
    ASSERT_NE(quieto, nullptr);
    EXPECT_TRUE(quieto->aparatos.empty());
}

TEST_F(ProcesosDeAudioPrueba, NombresYClaves) {
    auto sinNada = proceso(10, "", "", true);
    sinNada.aplicacion = false;
    sinNada.ejecutable = "/usr/local/bin/Mi Herramienta";
    auto conPaquete = proceso(11, "org.example.tool", "", true);
    conPaquete.aplicacion = false;
    auto variasPalabras = proceso(12, "com.example.gran REPRODUCTOR", "", true);
    variasPalabras.aplicacion = false;
    auto soloPuntos = proceso(13, "...", "", true);
    soloPuntos.aplicacion = false;
    auto nadaDeNada = proceso(14, "", "", true);
    nadaDeNada.aplicacion = false;
    auto rutaDeOtro = proceso(15, "", "", true);
    rutaDeOtro.aplicacion = false;
    rutaDeOtro.ejecutable = "/tmp/$(rm -rf ~);x/ls; echo hola";  // plain text, taken as such
    auto conNombre = proceso(16, "com.example.x", "Nombre Propio", true);
    auto& s = instalar(mundo({sinNada, conPaquete, variasPalabras, soloPuntos, nadaDeNada, rutaDeOtro, conNombre}));

    ProcesosDeAudio procesos;
    ASSERT_TRUE(esperarA([&] { return procesos.todos().size() == 7; }));
    struct Caso {
        std::int32_t pid;
        std::string nombre;
        std::string clave;
    };
    // A given name wins, as for 16. Without one, the last part of the identifier is used with each
    // word capitalised, so "gran REPRODUCTOR" becomes "Gran Reproductor"; "..." has no usable part
    // and stays whole. Without an identifier, the name is whatever follows the last slash of the
    // path, which for 15 leaves "ls; echo hola", and with no path either it is "Algo". The key is
    // the untouched identifier, or "exec:" plus the name when there is none.
    const Caso casos[] = {
        {10, "Mi Herramienta", "exec:Mi Herramienta"},  // the executable's name, not capitalised
        {11, "Tool", "org.example.tool"},
        {12, "Gran Reproductor", "com.example.gran REPRODUCTOR"},
        {13, "...", "..."},
        {14, "Algo", "exec:Algo"},
        {15, "ls; echo hola", "exec:ls; echo hola"},
        {16, "Nombre Propio", "com.example.x"},
    };
    for (const auto& caso : casos) {
        const Proceso* p = buscar(procesos.todos(), caso.pid);
        ASSERT_NE(p, nullptr) << caso.pid;
        EXPECT_EQ(p->nombre, caso.nombre) << caso.pid;
        EXPECT_EQ(p->clave(), caso.clave) << caso.pid;
    }
    (void)s;
}

TEST_F(ProcesosDeAudioPrueba, PidIlegibleSeDescribeConMenosUno) {
    auto& s = instalar(mundo({proceso(20, "com.example.radio", "Radio", true), proceso(21, "", "Sin", true)}));
    s.quitarPropiedad(s.procesoDePid(20), {codigo("ppid")});
    s.quitarPropiedad(s.procesoDePid(21), {codigo("ppid")});
    // The second process loses its identifier as well as its pid, so nothing is left to name it by
    // and it falls back to "Algo", not to the "Sin" it was created with.
    s.quitarPropiedad(s.procesoDePid(21), {codigo("pbid")});
    ProcesosDeAudio procesos;
    ASSERT_TRUE(esperarA([&] { return procesos.todos().size() == 2; }));
    // Read by position because both pids are -1, and buscar would return the first process for
    // either.
    EXPECT_EQ(procesos.todos()[0].pid, -1);
    EXPECT_EQ(procesos.todos()[0].nombre, "Radio");  // from the bundle identifier
    EXPECT_EQ(procesos.todos()[1].pid, -1);
    EXPECT_EQ(procesos.todos()[1].nombre, "Algo");
    EXPECT_EQ(procesos.todos()[1].paquete, "");
}

TEST_F(ProcesosDeAudioPrueba, QuienSuenaYQuienEstaEnLlamada) {
    auto& s = instalar(mundo(
        {proceso(30, "com.example.music", "Música", true), proceso(31, "com.example.call", "Llamadas", true, true),
         proceso(32, "com.example.rec", "Grabador", false, true), proceso(33, "com.example.meet", "Reunión", true)}));
    ProcesosDeAudio procesos;
    ASSERT_TRUE(esperarA([&] { return procesos.procesos().size() == 4; }));
    // Playing and recording at once is a call, not playing.
    EXPECT_EQ(nombres(procesos.sonando()), (std::vector<std::string>{"Música", "Reunión"}));

    // By default any recording process is in a call: the first in order.
    ASSERT_TRUE(procesos.enLlamada());
    EXPECT_EQ(procesos.enLlamada()->nombre, "Llamadas");

    // micCuenta decides which recording processes count: Llamadas comes first but is refused, so
    // the search goes on to Grabador.
    procesos.micCuenta = [](const Proceso& p) { return p.nombre == "Grabador"; };
    EXPECT_EQ(procesos.enLlamada()->nombre, "Grabador");

    procesos.micCuenta = [](const Proceso&) { return false; };
    EXPECT_EQ(procesos.enLlamada(), std::nullopt);
    // With no recorder accepted, a process that only plays can still be taken as a meeting.
    // Reunión is not recording, so micCuenta could not have chosen it.
    procesos.enReunionPorSonido = [](const Proceso& p) { return p.nombre == "Reunión"; };
    EXPECT_EQ(procesos.enLlamada()->nombre, "Reunión");
    Proceso delVigia;
    delVigia.nombre = "Del vigía";
    // enReunionPorSonido still accepts Reunión at this point, so this answer has to take
    // precedence over it.
    procesos.reunionSegunElVigia = [&] { return std::optional<Proceso>(delVigia); };
    EXPECT_EQ(procesos.enLlamada()->nombre, "Del vigía");
    (void)s;
}

TEST_F(ProcesosDeAudioPrueba, EmpezarASonarLoRecogeSuPropioVigia) {
    auto& s = instalar(mundo({proceso(40, "com.example.a", "A", true), proceso(41, "com.example.b", "B", false),
                              proceso(42, "com.example.c", "C", true)}));
    ProcesosDeAudio procesos;
    int cambios = 0;
    int listas = 0;
    QObject::connect(&procesos, &ProcesosDeAudio::listasCambiadas, [&] { ++cambios; });
    QObject::connect(&procesos, &ProcesosDeAudio::procesosCambiados, [&] { ++listas; });
    ASSERT_TRUE(esperarA([&] { return cambios == 1; }));
    const auto ordenDelSistema = procesos.todos();

    ASSERT_TRUE(s.fijarReproduciendo(s.procesoDePid(41), true));
    ASSERT_TRUE(esperarA([&] { return cambios == 2; }));
    // Waiting on after the expected count gives a duplicate signal time to arrive; the check for
    // exactly 2 would otherwise pass too early. Both counters include the first publication.
    asentar();
    EXPECT_EQ(cambios, 2);
    EXPECT_EQ(listas, 2);
    // The re-count keeps the order of the last list read.
    EXPECT_EQ(nombres(procesos.procesos()), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(nombres(procesos.todos()), nombres(ordenDelSistema));
    // B had been silent, so this also shows that its devices are read again when it starts to
    // play, not just its playing flag.
    EXPECT_EQ(procesos.todos()[1].aparatos, (std::vector<SistemaDeAudio::IdDeObjeto>{s.aparatoDeUID("altavoces")}));

    // Moving a process to another output is seen through its device list.
    ASSERT_TRUE(s.moverProceso(s.procesoDePid(42), "auris"));
    ASSERT_TRUE(esperarA([&] { return cambios == 3; }));
    EXPECT_EQ(procesos.todos()[2].aparatos, (std::vector<SistemaDeAudio::IdDeObjeto>{s.aparatoDeUID("auris")}));

    // Stopping takes it out of the active list but not out of every process.
    ASSERT_TRUE(s.fijarReproduciendo(s.procesoDePid(40), false));
    ASSERT_TRUE(esperarA([&] { return cambios == 4; }));
    EXPECT_EQ(nombres(procesos.procesos()), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(procesos.todos().size(), 3u);
}

TEST_F(ProcesosDeAudioPrueba, SinCambiosNoSeGuardaNiSeAvisa) {
    instalar(mundo({proceso(50, "com.example.a", "A", true)}));
    ProcesosDeAudio procesos;
    int cambios = 0;
    int senales = 0;
    QObject::connect(&procesos, &ProcesosDeAudio::listasCambiadas, [&] { ++cambios; });
    QObject::connect(&procesos, &ProcesosDeAudio::todosCambiados, [&] { ++senales; });
    ASSERT_TRUE(esperarA([&] { return cambios == 1; }));
    // These three refreshes read the same world, so both counters must stay at the 1 left by the
    // first read.
    for (int i = 0; i < 3; ++i) procesos.refrescar();
    asentar();
    EXPECT_EQ(cambios, 1);
    EXPECT_EQ(senales, 1);
}

TEST_F(ProcesosDeAudioPrueba, ProcesosQueAparecenYSeVan) {
    auto& s = instalar(mundo({proceso(60, "com.example.a", "A", true)}));
    ProcesosDeAudio procesos;
    int cambios = 0;
    QObject::connect(&procesos, &ProcesosDeAudio::listasCambiadas, [&] { ++cambios; });
    ASSERT_TRUE(esperarA([&] { return cambios == 1; }));

    const auto nuevo = s.agregarProceso(proceso(61, "", "Reproductor", true));
    ASSERT_TRUE(esperarA([&] { return cambios == 2; }));
    EXPECT_EQ(nombres(procesos.procesos()), (std::vector<std::string>{"A", "Reproductor"}));
    // With no identifier the key is built from the name, so it changes if the name does.
    EXPECT_EQ(procesos.procesos()[1].clave(), "exec:Reproductor");

    ASSERT_TRUE(s.quitarProceso(nuevo));
    ASSERT_TRUE(esperarA([&] { return cambios == 3; }));
    EXPECT_EQ(nombres(procesos.todos()), (std::vector<std::string>{"A"}));

    // Toggling the vanished object's state does nothing.
    s.fijarReproduciendo(nuevo, false);
    asentar();
    EXPECT_EQ(cambios, 3);
}

// A new process that starts playing after the list was read but before its own listeners are in
// place: its change reaches no listener, and it must be seen all the same.
TEST_F(ProcesosDeAudioPrueba, UnProcesoQueEmpiezaASonarMientrasSeLeeLaListaSeVeSonando) {
    auto& s = instalar(mundo({proceso(65, "com.example.a", "A", true)}));
    ProcesosDeAudio procesos;
    ASSERT_TRUE(esperarA([&] { return procesos.todos().size() == 1; }));

    const auto nuevo = s.agregarProceso(proceso(66, "com.example.b", "B", false));
    vaciarLaCola();  // the list's notice has asked the main thread for a refresh
    // The queue held while the main thread asks for the read, so that the read's answer waits for
    // the main thread, which does not turn until the process plays.
    std::promise<void> soltar;
    CA::cola().encolar([futuro = soltar.get_future().share()] { futuro.wait(); });
    // Delivers the pending refresh without turning the event loop. The read it asks for lines up
    // behind the held task.
    QCoreApplication::sendPostedEvents();
    soltar.set_value();
    // The read has now run and seen B silent, but its answer still waits for the main thread.
    // Letting events run here would put the listeners in place before B starts and lose the case
    // being tested.
    vaciarLaCola();
    ASSERT_TRUE(s.fijarReproduciendo(nuevo, true));

    EXPECT_TRUE(esperarA([&] { return buscar(procesos.procesos(), 66) != nullptr; }))
        << procesos.todos().size() << " procesos";
}

TEST_F(ProcesosDeAudioPrueba, UnaLecturaFallidaPublicaListasVaciasYLuegoSeRecupera) {
    auto& s = instalar(mundo({proceso(70, "com.example.a", "A", true), proceso(71, "com.example.b", "B", false)}));
    ProcesosDeAudio procesos;
    int cambios = 0;
    QObject::connect(&procesos, &ProcesosDeAudio::listasCambiadas, [&] { ++cambios; });
    ASSERT_TRUE(esperarA([&] { return cambios == 1; }));

    // The lost objects' listeners are removed, and registered again once they are back.
    const auto b = s.procesoDePid(71);
    // The count is limited to object b, whose id was taken while the list could still be read. An
    // ASSERT that fails inside the lambda leaves only the lambda, so the checks after it still
    // run.
    const int quitados = contarLlamadas(Sim::Operacion::quitarOyente, b, [&] {
        // The failure is set for a single size read of the process list, so the refresh further
        // down succeeds without clearing anything.
        s.inyectar(falla(Sim::Operacion::tamano, SistemaDeAudio::objetoDelSistema, codigo("prs#"), 1));
        procesos.refrescar();
        ASSERT_TRUE(esperarA([&] { return cambios == 2; }));
    });
    EXPECT_TRUE(procesos.todos().empty());
    EXPECT_TRUE(procesos.procesos().empty());
    const int puestos = contarLlamadas(Sim::Operacion::agregarOyente, b, [&] {
        procesos.refrescar();
        ASSERT_TRUE(esperarA([&] { return cambios == 3; }));
    });
    // Three listeners go and the same three come back. Fewer removed would leave stale ones on the
    // object, and fewer added would make later changes go unseen.
    EXPECT_EQ(quitados, 3);
    EXPECT_EQ(puestos, 3);
    EXPECT_EQ(nombres(procesos.todos()), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(nombres(procesos.procesos()), (std::vector<std::string>{"A"}));
}

TEST_F(ProcesosDeAudioPrueba, ObjetosDeZunar) {
    // Of these six, only 80, by its identifier, and 81, by its executable's name, are expected
    // along with the program's own object. The file name has to match whole: "NoZunar" and
    // "ZunarWidgets" both contain it and are refused.
    auto conPaquete = proceso(80, "com.zunar.mac", "Zunar", false);
    auto porRuta = proceso(81, "", "", false);
    porRuta.aplicacion = false;
    porRuta.ejecutable = "/opt/zunar/bin/Zunar";
    auto pareceNuestro = proceso(82, "", "", false);
    pareceNuestro.aplicacion = false;
    pareceNuestro.ejecutable = "/opt/otro/NoZunar";
    auto widgets = proceso(83, "", "", false);
    widgets.aplicacion = false;
    widgets.ejecutable = "/opt/zunar/bin/ZunarWidgets";
    auto conOtroPaquete = proceso(84, "com.example.x", "", false);
    conOtroPaquete.ejecutable = "/opt/zunar/bin/Zunar";  // has an identifier: the path is not looked at
    auto ajeno = proceso(85, "com.example.y", "Y", true);
    auto& s = instalar(mundo({conPaquete, porRuta, pareceNuestro, widgets, conOtroPaquete, ajeno}));
    const auto propio = s.objetoPropio();
    ASSERT_NE(propio, 0u);
    EXPECT_EQ(ProcesosDeAudio::objetoDeEsteProceso(), propio);

    auto ids = ProcesosDeAudio::objetosDeZunar();
    // Both sides are sorted because the comparison is about which objects are found, not their
    // order.
    std::sort(ids.begin(), ids.end());
    std::vector<SistemaDeAudio::IdDeObjeto> esperados = {s.procesoDePid(80), s.procesoDePid(81), propio};
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(ids, esperados);

    // The own object's bundle identifier unreadable: found through its process identifier.
    s.quitarPropiedad(propio, {codigo("pbid")});
    s.fijarTexto(s.procesoDePid(80), {codigo("pbid")}, SistemaDeAudio::Texto());
    ids = ProcesosDeAudio::objetosDeZunar();
    EXPECT_NE(std::find(ids.begin(), ids.end(), propio), ids.end());
    EXPECT_EQ(std::find(ids.begin(), ids.end(), s.procesoDePid(80)), ids.end());  // null id, no Zunar path
    // The own object must not be added twice, whichever way it was recognised.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), propio), 1);
}

TEST_F(ProcesosDeAudioPrueba, SinObjetoPropioYConLaTraduccionRota) {
    auto m = mundo({proceso(90, "com.example.a", "A", true)});
    // Leaves the program without an audio object of its own, which objetoPropio reports as 0 and
    // ProcesosDeAudio as no value.
    m.objetoPropioDesdeElInicio = false;
    auto& s = instalar(m);
    EXPECT_EQ(s.objetoPropio(), 0u);
    EXPECT_EQ(ProcesosDeAudio::objetoDeEsteProceso(), std::nullopt);
    EXPECT_TRUE(ProcesosDeAudio::objetosDeZunar().empty());
    // A failed lookup gives the same empty result as an absent object, so callers cannot tell the
    // two apart.
    s.inyectar(falla(Sim::Operacion::leer, SistemaDeAudio::objetoDelSistema, codigo("id2p"), -1));
    EXPECT_EQ(ProcesosDeAudio::objetoDeEsteProceso(), std::nullopt);
}

TEST_F(ProcesosDeAudioPrueba, AlMorirQuitaTodosSusVigias) {
    auto& s = instalar(mundo({proceso(98, "com.example.a", "A", true)}));
    // Held by pointer so that its destruction can be made to happen inside the counted call.
    auto procesos = std::make_unique<ProcesosDeAudio>();
    ASSERT_TRUE(esperarA([&] { return procesos->todos().size() == 1; }));
    const auto a = s.procesoDePid(98);
    // The two counts are nested around a single reset: the inner one expects 3 listeners removed
    // from the process, the outer one expects 1 removed from the system object. Counting them one
    // after the other would not work, since the object dies only once.
    EXPECT_EQ(contarLlamadas(
                  Sim::Operacion::quitarOyente, SistemaDeAudio::objetoDelSistema,
                  [&] { EXPECT_EQ(contarLlamadas(Sim::Operacion::quitarOyente, a, [&] { procesos.reset(); }), 3); }),
              1);
}

TEST_F(ProcesosDeAudioPrueba, RastroAlCrearse) {
    instalar(mundo({proceso(99, "com.example.a", "A", true)}));
    // Switched on after the world is installed, so that only the object's own lines are captured,
    // and off again before comparing so that later tests print no trace. The object is destroyed
    // before any event runs, so its list is still empty and the trace says 0 although the world
    // holds one process.
    Sonda::fijarRastreoDeLaSonda(true);
    testing::internal::CaptureStdout();
    { ProcesosDeAudio procesos; }
    const std::string salida = testing::internal::GetCapturedStdout();
    Sonda::fijarRastreoDeLaSonda(false);
    EXPECT_EQ(salida, "      · procesos: refrescando\n      · procesos: 0\n");
}

TEST_F(ProcesosDeAudioPrueba, DestruidaNadaLlegaYaASusAvisos) {
    auto& s = instalar(mundo({proceso(95, "com.example.a", "A", false)}));
    int cambios = 0;
    {
        ProcesosDeAudio procesos;
        QObject::connect(&procesos, &ProcesosDeAudio::listasCambiadas, [&] { ++cambios; });
        // Lets the first read finish and the listeners settle, so that the two changes below do
        // raise notices that may still be on their way when the block ends.
        asentar();
        s.fijarReproduciendo(s.procesoDePid(95), true);
        s.agregarProceso(proceso(96, "com.example.b", "B", true));
    }
    // Taken after the destructor, since how many signals came before it does not matter. Only a
    // later increase would show a notice reaching the destroyed object's slot.
    const int alMorir = cambios;
    s.fijarReproduciendo(s.procesoDePid(95), false);
    s.agregarProceso(proceso(97, "com.example.c", "C", true));
    asentar();
    EXPECT_EQ(cambios, alMorir);
}

}  // namespace
}  // namespace zunar
