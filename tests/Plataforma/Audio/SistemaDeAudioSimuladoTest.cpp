// The simulated audio system's objects, properties, listeners, faults, permissions and reset.
#include <atomic>
#include <nlohmann/json.hpp>
#include <chrono>
#include <mutex>
#include <thread>

#include "Plataforma/Audio/ColaSerial.h"
#include "Plataforma/Audio/SistemaDeAudioDePrueba.h"

namespace zunar::pruebas {
namespace {

using Id = SistemaDeAudio::IdDeObjeto;
using Tap = SistemaDeAudio::DescripcionDeTap;
using Direccion = SistemaDeAudio::Direccion;
// The object that holds the device and process lists and the default output.
constexpr Id sistema = SistemaDeAudio::objetoDelSistema;

// Adds short readers for properties and a builder of aggregates. The device helpers look the
// object up by UID on each call, because an id kept from earlier goes stale once its device is
// unplugged.
class Simulado : public ConSistemaDeAudio {
protected:
    Id altavoces() { return sim->aparatoDeUID("zunar.sim.altavoces"); }
    Id audifonos() { return sim->aparatoDeUID("zunar.sim.audifonos-usb"); }
    Id microfono() { return sim->aparatoDeUID("zunar.sim.microfono"); }

    // Reads in two steps: tamano says how many bytes the list takes, then leer fills a vector of
    // that size. A property that can't be sized gives an empty list without recording a failure,
    // so callers have to check the contents.
    std::vector<Id> lista(Id objeto, Direccion d) {
        std::uint32_t bytes = 0;
        if (sim->tamano(objeto, d, bytes) != SistemaDeAudio::ok) return {};
        // An Id takes four bytes: 12 bytes are three ids.
        std::vector<Id> ids(bytes / 4);
        EXPECT_EQ(sim->leer(objeto, d, bytes, ids.data()), SistemaDeAudio::ok);
        return ids;
    }
    std::string texto(Id objeto, Direccion d) {
        SistemaDeAudio::Texto t;
        EXPECT_EQ(sim->leerTexto(objeto, d, t), SistemaDeAudio::ok);
        // A null text is a successful read, so it becomes a visible marker instead of being
        // dereferenced.
        return t.esNulo() ? "<nulo>" : *t;
    }
    // Gives -1 when the property can't be read, which keeps that apart from 0, a device with no
    // channels in that scope.
    int canales(Id objeto, std::uint32_t alcance) {
        std::uint8_t datos[64];
        std::uint32_t bytes = sizeof datos;
        if (sim->leer(objeto, {codigo("slay"), alcance}, bytes, datos) != SistemaDeAudio::ok) return -1;
        return SistemaDeAudio::canalesDeLaConfiguracion(datos, bytes);
    }
    // Builds a private aggregate with one sub-device that is also its master. Its UID carries a
    // fresh UUID, so several can exist at once. Taps come in as object ids but the description
    // names them by UUID, hence the read of each tap's description. The caller must destroy the
    // result, or TearDown reports it as still alive.
    Id agregadoSobre(const std::string& uid, const std::vector<Id>& taps = {}) {
        // Brace depth matters: the three levels around the sub-device's "uid" pair give an array
        // with one object, and one level fewer would give the bare object.
        nlohmann::json d = {{"name", "Zunar"},
                            {"uid", "com.zunar.agregado." + SistemaDeAudio::nuevoUUID()},
                            {"master", uid},
                            {"private", true},
                            {"stacked", false},
                            {"tapautostart", true},
                            {"subdevices", {{{"uid", uid}}}},
                            {"taps", nlohmann::json::array()}};
        for (Id t : taps) {
            Tap desc;
            sim->leerDescripcionDeTap(t, desc);
            d["taps"].push_back({{"drift", true}, {"uid", desc.uuid}});
        }
        Id ag = 0;
        EXPECT_EQ(sim->crearAgregado(d, ag), SistemaDeAudio::ok);
        return ag;
    }
};

// Records which listener ran, and whether it ran on its queue.
struct Registro {
    // Listeners write from the queue's thread while the test reads from its own, so both sides
    // take this lock.
    std::mutex candado;
    std::vector<std::pair<std::string, bool>> vistos;
    // The callback keeps a pointer to this record and a reference to the queue, so both must
    // outlive its registration.
    SistemaDeAudio::Oyente oyente(std::string nombre, ColaSerial& cola) {
        return SistemaDeAudio::crearOyente([this, nombre, &cola](Id, const std::vector<Direccion>&) {
            std::lock_guard<std::mutex> g(candado);
            vistos.emplace_back(nombre, cola.enEstaCola());
        });
    }
    std::vector<std::pair<std::string, bool>> tomar() {
        std::lock_guard<std::mutex> g(candado);
        // Empties the list as it returns it, so the next call covers only what happened since.
        return std::exchange(vistos, {});
    }
};

TEST_F(Simulado, ElMundoPorDefectoSeVeEnSusPropiedades) {
    const auto aparatos = lista(sistema, {codigo("dev#")});
    ASSERT_EQ(aparatos.size(), 3u);
    EXPECT_EQ(texto(altavoces(), {codigo("lnam")}), "Altavoces integrados");
    EXPECT_EQ(texto(audifonos(), {codigo("uid ")}), "zunar.sim.audifonos-usb");
    std::uint32_t transporte = 0;
    EXPECT_EQ(sim->leerValor(audifonos(), {codigo("tran")}, transporte), SistemaDeAudio::ok);
    EXPECT_EQ(transporte, codigo("usb "));
    EXPECT_EQ(canales(altavoces(), SistemaDeAudio::alcanceSalida), 2);
    // 0 and not -1: the microphone does have an output configuration, with no channels in it.
    EXPECT_EQ(canales(microfono(), SistemaDeAudio::alcanceSalida), 0);
    EXPECT_EQ(canales(microfono(), SistemaDeAudio::alcanceEntrada), 1);
    Id predeterminada = 0;
    EXPECT_EQ(sim->leerValor(sistema, {codigo("dOut")}, predeterminada), SistemaDeAudio::ok);
    EXPECT_EQ(predeterminada, altavoces());
    // The headphones have one volume per channel, on elements 1 and 2, and none on element 0; code
    // that tries only the main element finds nothing.
    EXPECT_FALSE(sim->tiene(audifonos(), {codigo("volm"), SistemaDeAudio::alcanceSalida, 0}));
    for (std::uint32_t elemento : {1u, 2u}) {
        float v = 0;
        EXPECT_EQ(sim->leerValor(audifonos(), {codigo("volm"), SistemaDeAudio::alcanceSalida, elemento}, v),
                  SistemaDeAudio::ok);
        EXPECT_FLOAT_EQ(v, 0.5f);
    }
    double muestreo = 0;
    EXPECT_EQ(sim->leerValor(altavoces(), {codigo("nsrt")}, muestreo), SistemaDeAudio::ok);
    EXPECT_EQ(muestreo, 48000.0);
    // Unlike the channel configuration, which exists and reports none, this property is missing
    // altogether from the output scope of an input-only device.
    EXPECT_FALSE(sim->tiene(microfono(), {codigo("ltnc"), SistemaDeAudio::alcanceSalida}));

    const auto procesos = lista(sistema, {codigo("prs#")});
    ASSERT_EQ(procesos.size(), 3u) << "two applications and the program itself";
    int sonando = 0;
    for (Id p : procesos) {
        std::uint32_t piro = 0;
        EXPECT_EQ(sim->leerValor(p, {codigo("piro")}, piro), SistemaDeAudio::ok);
        // The comparison adds 0 or 1, so the total counts processes that are playing: the two
        // applications, not the program itself.
        sonando += piro != 0;
        if (p == sim->objetoPropio()) continue;
        EXPECT_EQ(lista(p, {codigo("pdv#"), SistemaDeAudio::alcanceSalida}), std::vector<Id>{altavoces()});
    }
    EXPECT_EQ(sonando, 2);
}

TEST_F(Simulado, LasLecturasDicenPorQueFallan) {
    std::uint32_t bytes = 2;
    std::uint32_t valor = 0;
    // One status per cause: an unknown object, an unknown selector, a buffer too small for the
    // four-byte transport, text asked for as raw bytes, a name asked for in a scope that lacks it,
    // and a pid translation without the pid it should translate.
    const struct {
        Id objeto;
        Direccion direccion;
        std::uint32_t bytes;
        SistemaDeAudio::Estado esperado;
    } casos[] = {
        {999, {codigo("lnam")}, 4, SistemaDeAudio::objetoMalo},
        {sistema, {codigo("zzzz")}, 4, SistemaDeAudio::quien},
        {altavoces(), {codigo("tran")}, 2, SistemaDeAudio::tamanoMalo},
        {altavoces(), {codigo("lnam")}, 8, SistemaDeAudio::noSoportado},
        {altavoces(), {codigo("lnam"), SistemaDeAudio::alcanceSalida}, 8, SistemaDeAudio::quien},
        {sistema, {codigo("id2p")}, 4, SistemaDeAudio::tamanoMalo},
    };
    for (const auto& caso : casos) {
        // The size is passed by reference and may be changed by the call, so it is set again for
        // each case.
        bytes = caso.bytes;
        std::uint8_t datos[16];
        EXPECT_EQ(sim->leer(caso.objeto, caso.direccion, bytes, datos), caso.esperado) << caso.direccion.selector;
    }
    SistemaDeAudio::Texto t;
    // The opposite mismatch: a number asked for as text is a bad format, though the property
    // itself reads well as a number.
    EXPECT_EQ(sim->leerTexto(altavoces(), {codigo("tran")}, t), SistemaDeAudio::formatoMalo);
    EXPECT_EQ(sim->leerValor(altavoces(), {codigo("tran")}, valor), SistemaDeAudio::ok);
}

TEST_F(Simulado, TraducirUnPidDaSuObjetoDeProceso) {
    const struct {
        std::int32_t pid;
        Id esperado;
    } casos[] = {{40100, sim->procesoDePid(40100)}, {sim->pidPropio(), sim->objetoPropio()}, {123456, 0}};
    for (const auto& caso : casos) {
        // Starts away from 0, so a call that never writes would fail the case that expects 0.
        Id objeto = 77;
        std::uint32_t bytes = sizeof objeto;
        // An unknown pid is not an error: the call succeeds and gives the null object 0. Callers
        // have to test the object as well as the status.
        EXPECT_EQ(sim->leer(sistema, {codigo("id2p")}, bytes, &objeto, &caso.pid, sizeof caso.pid), SistemaDeAudio::ok);
        EXPECT_EQ(objeto, caso.esperado) << caso.pid;
    }
    // Without this the first case would prove nothing, since an unknown pid would give 0 on both
    // sides of the comparison.
    EXPECT_NE(sim->procesoDePid(40100), 0u);
    std::int32_t pid = 0;
    EXPECT_EQ(sim->leerValor(sim->procesoDePid(40100), {codigo("ppid")}, pid), SistemaDeAudio::ok);
    EXPECT_EQ(pid, 40100);
    EXPECT_EQ(texto(sim->procesoDePid(40100), {codigo("pbid")}), "org.zunar.simulado.musica");
}

TEST_F(Simulado, EscriturasValidanTamanoValorYPermiso) {
    const Direccion volumen{codigo("volm"), SistemaDeAudio::alcanceSalida, 0};
    EXPECT_EQ(sim->escribirValor(altavoces(), volumen, 1.4f), SistemaDeAudio::ok);
    float v = 0;
    sim->leerValor(altavoces(), volumen, v);
    EXPECT_EQ(v, 1.0f) << "clamped like a real volume control";
    EXPECT_EQ(sim->escribirValor(altavoces(), volumen, 0.25), SistemaDeAudio::tamanoMalo) << "a double is not a float";
    EXPECT_EQ(sim->escribirValor(altavoces(), {codigo("mute"), SistemaDeAudio::alcanceSalida}, std::uint32_t(1)),
              SistemaDeAudio::ok);
    std::uint32_t mudo = 0;
    sim->leerValor(altavoces(), {codigo("mute"), SistemaDeAudio::alcanceSalida}, mudo);
    EXPECT_EQ(mudo, 1u);
    // The microphone exists but has no outputs, so it is a bad device for this role rather than a
    // bad object.
    EXPECT_EQ(sim->escribirValor(sistema, {codigo("dOut")}, microfono()), SistemaDeAudio::aparatoMalo);
    // The size is right and the property can be read; what is refused is writing it.
    EXPECT_EQ(sim->escribirValor(altavoces(), {codigo("tran")}, codigo("usb ")), SistemaDeAudio::nope);
    EXPECT_EQ(sim->escribirValor(audifonos(), volumen, 0.3f), SistemaDeAudio::quien) << "no main element";
    EXPECT_EQ(sim->escribirValor(sistema, {codigo("dOut")}, audifonos()), SistemaDeAudio::ok);
    Id salida = 0;
    sim->leerValor(sistema, {codigo("dOut")}, salida);
    EXPECT_EQ(salida, audifonos());
    EXPECT_EQ(sim->leerValor(sim->procesoDePid(40100), {codigo("pdv#"), SistemaDeAudio::alcanceSalida}, salida),
              SistemaDeAudio::ok);
    EXPECT_EQ(salida, audifonos()) << "a process following the default moves with it";
}

TEST_F(Simulado, FallasInyectadasValoresNulosYTamanosRaros) {
    using Falla = Sim::Falla;
    // In order: operation, status to return, object, selector, number of times and UID. In the
    // faults below, an object of 0 leaves the object open and a count of -1 lasts until
    // quitarFallas.
    sim->inyectar({Sim::Operacion::leer, SistemaDeAudio::nope, altavoces(), codigo("lnam"), 1, {}});
    SistemaDeAudio::Texto t;
    EXPECT_EQ(sim->leerTexto(altavoces(), {codigo("lnam")}, t), SistemaDeAudio::nope);
    EXPECT_EQ(sim->leerTexto(audifonos(), {codigo("lnam")}, t), SistemaDeAudio::ok) << "only that object";
    EXPECT_EQ(sim->leerTexto(altavoces(), {codigo("lnam")}, t), SistemaDeAudio::ok) << "only once";

    Falla escritura{Sim::Operacion::escribir, SistemaDeAudio::nope, 0, codigo("dOut"), -1, {}};
    sim->inyectar(escritura);
    EXPECT_EQ(sim->escribirValor(sistema, {codigo("dOut")}, audifonos()), SistemaDeAudio::nope);
    Id salida = 0;
    // The injected failure takes the place of the write instead of following it, so the default
    // output must be unchanged.
    sim->leerValor(sistema, {codigo("dOut")}, salida);
    EXPECT_EQ(salida, altavoces());
    sim->quitarFallas();

    // Aimed by UID instead of by object id, the way a world file has to do it, since ids are
    // handed out once the system is running.
    Falla porUid{Sim::Operacion::leer, -50, 0, codigo("uid "), -1, "zunar.sim.microfono"};
    sim->inyectar(porUid);
    EXPECT_EQ(sim->leerTexto(microfono(), {codigo("uid ")}, t), -50);
    sim->quitarFallas();

    // A default-built Texto is null. The read still succeeds, so a caller that checks only the
    // status would go on to use a text that isn't there.
    sim->fijarTexto(altavoces(), {codigo("lnam")}, SistemaDeAudio::Texto());
    ASSERT_EQ(sim->leerTexto(altavoces(), {codigo("lnam")}, t), SistemaDeAudio::ok);
    EXPECT_TRUE(t.esNulo());
    // Seven bytes are not a whole number of four-byte ids. The size is reported as it was set,
    // which lets a test feed lists of odd length to code that reads them.
    sim->fijarPropiedad(altavoces(), {codigo("dev#")}, std::vector<std::uint8_t>(7, 1));
    std::uint32_t bytes = 0;
    EXPECT_EQ(sim->tamano(altavoces(), {codigo("dev#")}, bytes), SistemaDeAudio::ok);
    EXPECT_EQ(bytes, 7u);
    sim->quitarPropiedad(altavoces(), {codigo("uid ")});
    EXPECT_EQ(sim->leerTexto(altavoces(), {codigo("uid ")}, t), SistemaDeAudio::quien);
    EXPECT_FALSE(sim->tiene(altavoces(), {codigo("uid ")}));
    // Replaced and removed properties stay that way until this call brings the world's own values
    // back.
    sim->restaurarPropiedades();
    EXPECT_EQ(texto(altavoces(), {codigo("uid ")}), "zunar.sim.altavoces");
}

TEST_F(Simulado, LosOyentesCorrenEnSuColaTrasElCambio) {
    ColaSerial cola("prueba.oyentes");
    Registro registro;
    const std::vector<std::tuple<Id, Direccion, SistemaDeAudio::Oyente>> oyentes = {
        {sistema, {codigo("dev#")}, registro.oyente("dev#", cola)},
        {sistema, {codigo("dOut")}, registro.oyente("dOut", cola)},
        {altavoces(), {codigo("volm"), SistemaDeAudio::alcanceSalida, 0}, registro.oyente("volm", cola)},
        {sistema, {codigo("prs#")}, registro.oyente("prs#", cola)},
    };
    for (const auto& [objeto, d, oyente] : oyentes)
        ASSERT_EQ(sim->agregarOyente(objeto, d, &cola, oyente), SistemaDeAudio::ok);

    // Each round makes one change per listener, with values that differ from the round before:
    // default output, volume, device UID and pid. Repeating a value might count as no change, and
    // the silence of round 1 would then prove nothing about removal.
    const auto provocar = [&](int ronda) {
        Sim::Aparato nuevo;
        nuevo.uid = "zunar.sim.hdmi." + std::to_string(ronda);
        nuevo.nombre = "Monitor";
        sim->enchufar(nuevo);
        sim->fijarSalidaPredeterminada(ronda == 0 ? "zunar.sim.audifonos-usb" : "zunar.sim.altavoces");
        sim->fijarVolumenDelAparato("zunar.sim.altavoces", 0, ronda == 0 ? 0.3f : 0.4f);
        sim->agregarProceso(procesoQueSuena(600 + ronda, "org.ejemplo.nuevo", 440, -30));
        // Notices are queued rather than delivered inside the calls above, so the record can be
        // read only after this barrier.
        cola.sincronico([] {});
    };
    provocar(0);
    // The queue is serial, so the order is that of the changes. true means that the listener ran
    // on the queue it was registered with.
    const std::vector<std::pair<std::string, bool>> esperado = {
        {"dev#", true}, {"dOut", true}, {"volm", true}, {"prs#", true}};
    EXPECT_EQ(registro.tomar(), esperado);

    for (const auto& [objeto, d, oyente] : oyentes)
        EXPECT_EQ(sim->quitarOyente(objeto, d, &cola, oyente), SistemaDeAudio::ok);
    provocar(1);
    EXPECT_TRUE(registro.tomar().empty());
}

TEST_F(Simulado, UnOyenteSeQuitaSoloConElMismoYNoCorreYaEncolado) {
    ColaSerial cola("prueba.identidad");
    Registro registro;
    auto oyente = registro.oyente("dOut", cola);
    auto gemelo = SistemaDeAudio::crearOyente(*oyente);  // same callable, another listener
    const Direccion d{codigo("dOut")};
    ASSERT_EQ(sim->agregarOyente(sistema, d, &cola, oyente), SistemaDeAudio::ok);
    EXPECT_EQ(sim->quitarOyente(sistema, d, &cola, gemelo), SistemaDeAudio::quien);
    EXPECT_EQ(sim->quitarOyente(sistema, d, nullptr, oyente), SistemaDeAudio::quien)
        << "the queue is part of the match";

    // Hold the queue, change, remove: the notice already queued must not run.
    std::atomic<bool> soltar{false};
    // Occupies the queue with a task that spins until released, so the notice of the change below
    // has to wait behind it.
    cola.encolar([&] {
        while (!soltar) std::this_thread::yield();
    });
    sim->fijarSalidaPredeterminada("zunar.sim.audifonos-usb");
    // Removal must come before the release. Once released, the barrier gives the waiting notice
    // its turn, and it has to be dropped because its listener is gone.
    EXPECT_EQ(sim->quitarOyente(sistema, d, &cola, oyente), SistemaDeAudio::ok);
    soltar = true;
    cola.sincronico([] {});
    EXPECT_TRUE(registro.tomar().empty());
}

TEST_F(Simulado, DesenchufarLaSalidaMueveLaPredeterminadaYSusProcesos) {
    ColaSerial cola("prueba.desenchufar");
    Registro registro;
    auto oyente = registro.oyente("dOut", cola);
    ASSERT_EQ(sim->agregarOyente(sistema, {codigo("dOut")}, &cola, oyente), SistemaDeAudio::ok);
    // Saved before unplugging, because a lookup by UID would no longer find the device.
    const Id viejo = altavoces();
    ASSERT_TRUE(sim->desenchufar("zunar.sim.altavoces"));
    cola.sincronico([] {});
    // A single notice: losing the old default and choosing the new one count as one change.
    EXPECT_EQ(registro.tomar().size(), 1u);
    Id salida = 0;
    sim->leerValor(sistema, {codigo("dOut")}, salida);
    EXPECT_EQ(salida, audifonos());
    // The buffer is larger than the value needs, so the status is about the object and not about
    // the size.
    std::uint32_t bytes = 64;
    char nombre[64];
    EXPECT_EQ(sim->leer(viejo, {codigo("tran")}, bytes, nombre), SistemaDeAudio::objetoMalo);
    sim->leerValor(sim->procesoDePid(40100), {codigo("pdv#"), SistemaDeAudio::alcanceSalida}, salida);
    EXPECT_EQ(salida, audifonos());
    Sim::Aparato otraVez;
    otraVez.uid = "zunar.sim.altavoces";
    // The same UID gets a new object, so a stored UID survives replugging and a stored id doesn't.
    const Id nuevo = sim->enchufar(otraVez);
    EXPECT_GT(nuevo, viejo) << "ids are never reused";
    EXPECT_EQ(sim->quitarOyente(sistema, {codigo("dOut")}, &cola, oyente), SistemaDeAudio::ok);
}

TEST_F(Simulado, ProcesosQueAparecenYDesaparecen) {
    // A pair like a browser and its helper: 700 makes the sound but isn't an application, while
    // 699 is the application that answers for it and has no audio object.
    auto ayudante = procesoQueSuena(700, "org.ejemplo.navegador.ayudante", 440, -30);
    ayudante.aplicacion = false;
    ayudante.responsable = 699;
    ayudante.ejecutable = "/opt/navegador/ayudante";
    Sim::Proceso navegador;
    navegador.pid = 699;
    navegador.paquete = "org.ejemplo.navegador";
    navegador.nombre = "Navegador";
    navegador.audio = false;
    sim->agregarProceso(navegador);
    const Id objeto = sim->agregarProceso(ayudante);
    EXPECT_EQ(sim->responsableDe(700), 699);
    // A process that names no other answers for itself, while an unknown pid gives -1.
    EXPECT_EQ(sim->responsableDe(699), 699);
    EXPECT_EQ(sim->responsableDe(4), -1);
    // The helper has no application data of its own; a name to show for it has to be found through
    // responsableDe.
    EXPECT_FALSE(sim->aplicacionDe(700).has_value());
    ASSERT_TRUE(sim->aplicacionDe(699).has_value());
    EXPECT_EQ(sim->aplicacionDe(699)->nombre, "Navegador");
    EXPECT_EQ(sim->rutaDelEjecutable(700), "/opt/navegador/ayudante");
    EXPECT_EQ(sim->procesoDePid(699), 0u) << "no audio object";
    EXPECT_TRUE(sim->estaVivo(700));
    EXPECT_TRUE(sim->estaVivo(sim->pidPropio()));
    EXPECT_EQ(sim->aplicacionDe(sim->pidPropio())->identificador, "com.zunar.mac");

    ASSERT_TRUE(sim->terminarProceso(700));
    EXPECT_FALSE(sim->estaVivo(700));
    std::uint32_t piro = 0;
    // The audio object goes away with its process, so the old id is a bad object and doesn't read
    // as a process that is merely silent.
    EXPECT_EQ(sim->leerValor(objeto, {codigo("piro")}, piro), SistemaDeAudio::objetoMalo);
}

TEST_F(Simulado, ElAgregadoSeValidaYSeRecuerda) {
    Id tap = 0;
    ASSERT_EQ(sim->crearTap(Tap::globalExcluyendo({}), tap), SistemaDeAudio::ok);
    Tap desc;
    sim->leerDescripcionDeTap(tap, desc);
    EXPECT_EQ(desc.uuid.size(), 36u) << "the system names a tap given no UUID";
    // A function and not a value, so that each case starts from a fresh, valid description and
    // then breaks one thing. It uses the UUID of the live tap, which therefore has to exist first.
    const auto base = [&] {
        return nlohmann::json{{"name", "Zunar"},
                              {"uid", "com.zunar.agregado.x"},
                              {"master", "zunar.sim.altavoces"},
                              {"private", true},
                              {"stacked", false},
                              {"tapautostart", true},
                              {"subdevices", {{{"uid", "zunar.sim.altavoces"}}}},
                              {"taps", {{{"drift", true}, {"uid", desc.uuid}}}}};
    };
    struct Caso {
        const char* que;
        nlohmann::json descripcion;
        SistemaDeAudio::Estado esperado;
    };
    std::vector<Caso> casos;
    casos.push_back({"the master is not a sub-device", base(), SistemaDeAudio::aparatoMalo});
    casos.back().descripcion["master"] = "zunar.sim.audifonos-usb";
    casos.push_back({"unknown sub-device", base(), SistemaDeAudio::aparatoMalo});
    casos.back().descripcion["subdevices"] = {{{"uid", "no.existe"}}};
    casos.push_back({"unknown tap", base(), SistemaDeAudio::objetoMalo});
    casos.back().descripcion["taps"] = {{{"drift", true}, {"uid", SistemaDeAudio::nuevoUUID()}}};
    casos.push_back({"uid taken by a device", base(), SistemaDeAudio::nope});
    casos.back().descripcion["uid"] = "zunar.sim.audifonos-usb";
    casos.push_back({"not a dictionary", nlohmann::json::array(), SistemaDeAudio::nope});
    for (const auto& caso : casos) {
        Id ag = 0;
        EXPECT_EQ(sim->crearAgregado(caso.descripcion, ag), caso.esperado) << caso.que;
        // A refused request must leave the output id alone; no half-built aggregate is handed out
        // or left alive.
        EXPECT_EQ(ag, 0u);
    }
    EXPECT_EQ(sim->agregadosVivos(), 0);
    Id ag = 0;
    ASSERT_EQ(sim->crearAgregado(base(), ag), SistemaDeAudio::ok);
    EXPECT_EQ(texto(ag, {codigo("uid ")}), "com.zunar.agregado.x");
    std::uint32_t transporte = 0;
    sim->leerValor(ag, {codigo("tran")}, transporte);
    EXPECT_EQ(transporte, codigo("grup"));
    // The two inputs come from the stereo tap and the two outputs from the speakers.
    EXPECT_EQ(canales(ag, SistemaDeAudio::alcanceEntrada), 2);
    EXPECT_EQ(canales(ag, SistemaDeAudio::alcanceSalida), 2);
    const auto pedidos = sim->agregadosPedidos();
    // Refused requests are recorded too: five bad ones and the good one make six.
    ASSERT_EQ(pedidos.size(), casos.size() + 1);
    EXPECT_EQ(pedidos.back(), base());
    EXPECT_EQ(sim->tapsPedidos(), std::vector<Tap>{Tap::globalExcluyendo({})});
    EXPECT_EQ(sim->destruirAgregado(ag), SistemaDeAudio::ok);
    // The id is dead after the first call, so destroying it again reports a bad object.
    EXPECT_EQ(sim->destruirAgregado(ag), SistemaDeAudio::objetoMalo);
    EXPECT_EQ(sim->destruirTap(tap), SistemaDeAudio::ok);
}

// A running engine's changes in place: an aggregate's taps and a tap's processes are written,
// checked like at creation, and read back.
TEST_F(Simulado, ElAgregadoYElTapCambianEnSuSitio) {
    Id global = 0, otro = 0;
    ASSERT_EQ(sim->crearTap(Tap::globalExcluyendo({}), global), SistemaDeAudio::ok);
    ASSERT_EQ(sim->crearTap(Tap::mezclaMonoDe({}), otro), SistemaDeAudio::ok);
    const Id ag = agregadoSobre("zunar.sim.altavoces", {global});
    ASSERT_NE(ag, 0u);
    const auto uuid = [&](Id t) {
        Tap d;
        sim->leerDescripcionDeTap(t, d);
        return d.uuid;
    };
    // Writes the complete list of taps, which replaces the one in place. The UUIDs travel as one
    // block of bytes, so two of 36 characters with their closing NULs take 2 * 37 = 74 bytes.
    const auto escribirTaps = [&](Id objeto, const std::vector<std::string>& uuids) {
        std::string texto;
        // The character '\0' is appended and counted in size(); the literal "\0" would append
        // nothing.
        for (const auto& u : uuids) texto += u + '\0';
        return sim->escribir(objeto, {codigo("tap#")}, static_cast<std::uint32_t>(texto.size()), texto.data());
    };
    EXPECT_EQ(escribirTaps(ag, {uuid(global), uuid(otro)}), SistemaDeAudio::ok);
    EXPECT_EQ(canales(ag, SistemaDeAudio::alcanceEntrada), 3);  // stereo, then mono
    EXPECT_EQ(escribirTaps(ag, {uuid(global), SistemaDeAudio::nuevoUUID()}), SistemaDeAudio::objetoMalo);
    // The speakers are a valid object, but not an aggregate, so they can't hold taps.
    EXPECT_EQ(escribirTaps(altavoces(), {uuid(global)}), SistemaDeAudio::aparatoMalo);
    EXPECT_EQ(sim->escribir(ag, {codigo("tap#")}, 3, "abc"), SistemaDeAudio::tamanoMalo);  // no closing NUL
    // A failed write changes nothing, even when part of it was valid: the list with one good and
    // one unknown UUID left the three inputs as they were.
    EXPECT_EQ(canales(ag, SistemaDeAudio::alcanceEntrada), 3);
    EXPECT_EQ(escribirTaps(ag, {uuid(otro)}), SistemaDeAudio::ok);
    EXPECT_EQ(canales(ag, SistemaDeAudio::alcanceEntrada), 1);

    const Id proceso = lista(SistemaDeAudio::objetoDelSistema, {codigo("prs#")}).front();
    // Replaces the tap's list of processes, four bytes per id. As this tap is exclusive, the
    // listed process is the one left out of the mix.
    EXPECT_EQ(sim->escribir(global, {codigo("tprc")}, 4, &proceso), SistemaDeAudio::ok);
    Tap leido;
    sim->leerDescripcionDeTap(global, leido);
    EXPECT_EQ(leido.procesos, std::vector<Id>{proceso});
    EXPECT_TRUE(leido.exclusiva);  // the rest stays
    const Id nadie = 999999;
    // The same unknown id is tried as a listed process and, below, as the tap itself, and is a bad
    // object in both places. Three bytes don't make a whole id and fail on size.
    EXPECT_EQ(sim->escribir(otro, {codigo("tprc")}, 4, &nadie), SistemaDeAudio::objetoMalo);
    EXPECT_EQ(sim->escribir(global, {codigo("tprc")}, 3, &proceso), SistemaDeAudio::tamanoMalo);
    EXPECT_EQ(sim->escribir(nadie, {codigo("tprc")}, 4, &proceso), SistemaDeAudio::objetoMalo);
    EXPECT_EQ(sim->destruirAgregado(ag), SistemaDeAudio::ok);
    EXPECT_EQ(sim->destruirTap(global), SistemaDeAudio::ok);
    EXPECT_EQ(sim->destruirTap(otro), SistemaDeAudio::ok);
}

TEST_F(Simulado, ElPermisoNegadoImpideElTap) {
    const struct {
        // antes is the permission beforehand, alPedir the answer waiting if it is asked for, and
        // despues what must remain. The first row has a yes waiting yet stays denied: an undecided
        // permission gets asked for, a denied one doesn't.
        SistemaDeAudio::Permiso antes, alPedir;
        SistemaDeAudio::Estado esperado;
        SistemaDeAudio::Permiso despues;
    } casos[] = {
        {SistemaDeAudio::Permiso::negado, SistemaDeAudio::Permiso::concedido, SistemaDeAudio::nope,
         SistemaDeAudio::Permiso::negado},
        {SistemaDeAudio::Permiso::sinDecidir, SistemaDeAudio::Permiso::negado, SistemaDeAudio::nope,
         SistemaDeAudio::Permiso::negado},
        {SistemaDeAudio::Permiso::sinDecidir, SistemaDeAudio::Permiso::concedido, SistemaDeAudio::ok,
         SistemaDeAudio::Permiso::concedido},
    };
    for (const auto& caso : casos) {
        sim->fijarPermiso(SistemaDeAudio::QuePermiso::capturaDeAudio, caso.antes);
        sim->fijarRespuestaAlPedir(SistemaDeAudio::QuePermiso::capturaDeAudio, caso.alPedir);
        Id tap = 0;
        EXPECT_EQ(sim->crearTap(Tap::globalExcluyendo({}), tap), caso.esperado);
        EXPECT_EQ(sim->permiso(SistemaDeAudio::QuePermiso::capturaDeAudio), caso.despues);
        // The one granted case gives a tap, which has to be destroyed before TearDown counts them;
        // the refused ones must leave none.
        if (tap != 0)
            EXPECT_EQ(sim->destruirTap(tap), SistemaDeAudio::ok);
        else
            EXPECT_EQ(sim->tapsVivos(), 0);
    }
    // Requests are recorded even when refused, so three cases give three although one tap was
    // made.
    EXPECT_EQ(sim->tapsPedidos().size(), 3u);
    // The microphone has its own permission, asked for directly and without creating a tap.
    sim->fijarPermiso(SistemaDeAudio::QuePermiso::microfono, SistemaDeAudio::Permiso::sinDecidir);
    sim->fijarRespuestaAlPedir(SistemaDeAudio::QuePermiso::microfono, SistemaDeAudio::Permiso::negado);
    EXPECT_EQ(sim->pedirPermiso(SistemaDeAudio::QuePermiso::microfono), SistemaDeAudio::Permiso::negado);
}

TEST_F(Simulado, UnArranqueColgadoEsperaHastaQueSeSuelte) {
    const Id ag = agregadoSobre("zunar.sim.altavoces");
    SistemaDeAudio::IdDeProcedimiento proc = 0;
    ASSERT_EQ(sim->crearProcedimiento(
                  ag, [](auto&&...) {}, proc),
              SistemaDeAudio::ok);
    // Makes arrancar block while other operations go on. Creating a tap meanwhile shows that the
    // blocked call holds no lock that crearTap needs.
    sim->colgar(Sim::Operacion::arrancar);
    std::atomic<bool> volvio{false};
    // Needs no atomic: it is read after join, which orders the thread's write before the read.
    // volvio is read while the thread is still running, so it does.
    SistemaDeAudio::Estado resultado = -1;
    std::thread arranque([&] {
        resultado = sim->arrancar(ag, proc);
        volvio = true;
    });
    while (sim->colgados() == 0) std::this_thread::yield();
    Id tap = 0;
    EXPECT_EQ(sim->crearTap(Tap::globalExcluyendo({}), tap), SistemaDeAudio::ok) << "other calls go on";
    // The wait above makes sure that the thread is already held inside arrancar, so false means
    // blocked and not merely late to start.
    EXPECT_FALSE(volvio.load());
    sim->soltar();
    arranque.join();
    EXPECT_EQ(resultado, SistemaDeAudio::ok);
    EXPECT_EQ(sim->procedimientosEnMarcha(), 1);
    EXPECT_EQ(sim->arrancar(ag, proc), SistemaDeAudio::ok) << "released: no longer hangs";
    // The procedure is stopped and destroyed before the aggregate it belongs to.
    EXPECT_EQ(sim->parar(ag, proc), SistemaDeAudio::ok);
    EXPECT_EQ(sim->destruirProcedimiento(ag, proc), SistemaDeAudio::ok);
    EXPECT_EQ(sim->destruirAgregado(ag), SistemaDeAudio::ok);
    EXPECT_EQ(sim->destruirTap(tap), SistemaDeAudio::ok);
}

TEST_F(Simulado, ReiniciarSueltaLosColgadosYDestruyeTapsYAgregados) {
    Id tap = 0;
    ASSERT_EQ(sim->crearTap(Tap::globalExcluyendo({}), tap), SistemaDeAudio::ok);
    const Id ag = agregadoSobre("zunar.sim.altavoces", {tap});
    SistemaDeAudio::IdDeProcedimiento proc = 0;
    ASSERT_EQ(sim->crearProcedimiento(
                  ag, [](auto&&...) {}, proc),
              SistemaDeAudio::ok);
    ColaSerial cola("prueba.reinicio");
    Registro registro;
    auto oyente = registro.oyente("dev#", cola);
    ASSERT_EQ(sim->agregarOyente(sistema, {codigo("dev#")}, &cola, oyente), SistemaDeAudio::ok);

    sim->colgar(Sim::Operacion::arrancar);
    // Starts as ok, so the check after the join fails unless arrancar really returns an error.
    SistemaDeAudio::Estado resultado = SistemaDeAudio::ok;
    std::thread arranque([&] { resultado = sim->arrancar(ag, proc); });
    while (sim->colgados() == 0) std::this_thread::yield();
    // Called through the installed system, as the program would do it. It also has to release the
    // blocked arrancar, or the join below would wait forever.
    EXPECT_EQ(SistemaDeAudio::actual().reiniciarServicio(), SistemaDeAudio::ok);
    arranque.join();
    EXPECT_NE(resultado, SistemaDeAudio::ok) << "its aggregate is gone";
    EXPECT_EQ(sim->tapsVivos(), 0);
    EXPECT_EQ(sim->agregadosVivos(), 0);
    EXPECT_EQ(sim->procedimientosVivos(), 0);
    // The aggregate is gone, while the three devices of the world remain.
    EXPECT_EQ(lista(sistema, {codigo("dev#")}).size(), 3u);
    cola.sincronico([] {});
    // Listeners outlive the restart: this one is told once that the device list changed and can
    // still be removed afterwards. Taps don't, so their old ids are bad objects and have to be
    // created again.
    EXPECT_EQ(registro.tomar().size(), 1u);
    EXPECT_EQ(sim->destruirTap(tap), SistemaDeAudio::objetoMalo);
    EXPECT_EQ(sim->quitarOyente(sistema, {codigo("dev#")}, &cola, oyente), SistemaDeAudio::ok);
}

TEST_F(Simulado, ElSistemaActualEsElInstalado) {
    EXPECT_EQ(&SistemaDeAudio::actual(), sim.get());
    auto otro = std::make_shared<Sim>(mundoCallado());
    // instalar hands back the system it replaces, which lets a caller restore it later.
    auto anterior = SistemaDeAudio::instalar(otro);
    EXPECT_EQ(anterior, sim);
    EXPECT_EQ(&SistemaDeAudio::actual(), otro.get());
    // Puts the fixture's system back, so that TearDown checks and uninstalls the one that is
    // current.
    SistemaDeAudio::instalar(sim);
}

}  // namespace
}  // namespace zunar::pruebas
