#include "Plataforma/SistemaDeAudioPipeWire/SistemaDeAudioPipeWire.h"

#include <gtest/gtest.h>
#include <pipewire/extensions/metadata.h>
#include <pipewire/pipewire.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Nucleo/ProcesosDeAudio.h"
#include "Nucleo/SalidasDeAudio.h"
#include "PipeWireDePrueba.h"
#include "Plataforma/Audio/ColaSerial.h"
#include "apoyo/RutasDePrueba.h"

namespace zunar {
namespace {

using pruebas::ConPipeWire;
using pruebas::ServidorPipeWire;
using Dir = SistemaDeAudio::Direccion;

const Dir kSalida{codigo("dOut")};
const Dir kUID{codigo("uid ")};
Dir volumenEn(std::uint32_t elemento) { return {codigo("volm"), SistemaDeAudio::alcanceSalida, elemento}; }

std::vector<std::string> uids(const std::vector<SalidasDeAudio::Salida>& lista) {
    std::vector<std::string> r;
    for (const auto& s : lista) r.push_back(s.uid);
    return r;
}

class SistemaPipeWire : public ConPipeWire {
protected:
    // A listener taken away again when the test ends, however it ends: a notice arriving after the
    // queue and what the listener counts are gone would run on freed memory.
    struct Escucha {
        std::shared_ptr<SistemaDeAudio> sistema;
        SistemaDeAudio::IdDeObjeto objeto;
        Dir direccion;
        ColaSerial* cola;
        SistemaDeAudio::Oyente oyente;
        SistemaDeAudio::Estado estado;
        Escucha(std::shared_ptr<SistemaDeAudio> s, SistemaDeAudio::IdDeObjeto o, const Dir& d, ColaSerial& c,
                SistemaDeAudio::Oyente oy)
            : sistema(std::move(s)),
              objeto(o),
              direccion(d),
              cola(&c),
              oyente(std::move(oy)),
              estado(sistema->agregarOyente(objeto, direccion, cola, oyente)) {}
        Escucha(const Escucha&) = delete;
        Escucha& operator=(const Escucha&) = delete;
        ~Escucha() {
            if (estado == SistemaDeAudio::ok) sistema->quitarOyente(objeto, direccion, cola, oyente);
        }
    };
    // The configured default output the server holds, as pw-metadata prints it.
    std::string configurada() {
        return servidor->correr({"pw-metadata", "-n", "default", "0", "default.configured.audio.sink"}).value_or("");
    }
    // The default output the session manager has chosen, as pw-metadata prints it.
    std::string enUso() {
        return servidor->correr({"pw-metadata", "-n", "default", "0", "default.audio.sink"}).value_or("");
    }
    // The default output the program reports.
    SistemaDeAudio::IdDeObjeto salida() {
        SistemaDeAudio::IdDeObjeto id = 0;
        sistema->leerValor(SistemaDeAudio::objetoDelSistema, kSalida, id);
        return id;
    }
    // The desktop's settings pick the headphones, as a user would.
    bool elegirAuriculares() {
        return servidor->ejecutar({"pw-metadata", "-n", "default", "0", "default.configured.audio.sink",
                                   R"({"name":"auriculares"})", "Spa:String:JSON"});
    }
    // A tap of every application, made the default output at once.
    SistemaDeAudio::Estado crearTapGlobal(SistemaDeAudio::IdDeObjeto& tap) {
        auto d = SistemaDeAudio::DescripcionDeTap::globalExcluyendo({});
        d.nombre = "Zunar";
        d.silencio = SistemaDeAudio::DescripcionDeTap::Silencio::siempre;
        return sistema->crearTap(d, tap);
    }
    // A global tap that has taken the default output, the program's mirror settled.
    bool tomarLaPredeterminada(SistemaDeAudio::IdDeObjeto& tap) {
        return crearTapGlobal(tap) == SistemaDeAudio::ok &&
               esperar([&] { return enUso().find("zunar.tap.") != std::string::npos; }) && sistema->sincronizar();
    }
};

// A client of its own on the server, with the "default" metadata bound (its calls with the loop
// locked).
struct ClienteDeMetadatos {
    explicit ClienteDeMetadatos(const std::string& socket) {
        pw_thread_loop_start(bucle);
        pw_thread_loop_lock(bucle);
        nucleo = pw_context_connect(contexto, pw_properties_new(PW_KEY_REMOTE_NAME, socket.c_str(), nullptr), 0);
        if (nucleo) {
            pw_core_add_listener(nucleo, &oyenteDelNucleo, &eventosDelNucleo, this);
            registro = pw_core_get_registry(nucleo, PW_VERSION_REGISTRY, 0);
            pw_registry_add_listener(registro, &oyenteDelRegistro, &eventosDelRegistro, this);
            if (idaYVuelta() && global != 0) enlazar();
        }
        pw_thread_loop_unlock(bucle);
    }
    ~ClienteDeMetadatos() {
        pw_thread_loop_lock(bucle);
        if (metadatos) pw_proxy_destroy(metadatos);
        if (nucleo) {
            spa_hook_remove(&oyenteDelRegistro);
            pw_proxy_destroy(reinterpret_cast<pw_proxy*>(registro));
            spa_hook_remove(&oyenteDelNucleo);
            pw_core_disconnect(nucleo);
        }
        pw_thread_loop_unlock(bucle);
        pw_thread_loop_stop(bucle);
        pw_context_destroy(contexto);
        pw_thread_loop_destroy(bucle);
    }
    // Binds it (again): the server asks the session manager for every value, for this binder.
    void enlazar() {
        if (metadatos) pw_proxy_destroy(metadatos);
        metadatos = static_cast<pw_proxy*>(
            pw_registry_bind(registro, global, PW_TYPE_INTERFACE_Metadata, PW_VERSION_METADATA, 0));
    }
    // The server answers a client's round trip only once its bind has settled.
    bool idaYVuelta() {
        const int esperada = pw_core_sync(nucleo, PW_ID_CORE, 0);
        for (int i = 0; i < 10 && hecha < esperada; ++i) pw_thread_loop_timed_wait(bucle, 1);
        return hecha >= esperada;
    }

    static const pw_core_events eventosDelNucleo;
    static const pw_registry_events eventosDelRegistro;

    pw_thread_loop* bucle = pw_thread_loop_new("prueba-metadatos", nullptr);
    pw_context* contexto = pw_context_new(pw_thread_loop_get_loop(bucle), nullptr, 0);
    pw_core* nucleo = nullptr;
    pw_registry* registro = nullptr;
    std::uint32_t global = 0;
    pw_proxy* metadatos = nullptr;
    spa_hook oyenteDelNucleo{}, oyenteDelRegistro{};
    int hecha = -1;
};

const pw_core_events ClienteDeMetadatos::eventosDelNucleo = [] {
    pw_core_events e{};
    e.version = PW_VERSION_CORE_EVENTS;
    e.done = [](void* datos, std::uint32_t id, int secuencia) {
        auto& cl = *static_cast<ClienteDeMetadatos*>(datos);
        if (id == PW_ID_CORE) cl.hecha = secuencia;
        pw_thread_loop_signal(cl.bucle, false);
    };
    return e;
}();
const pw_registry_events ClienteDeMetadatos::eventosDelRegistro = [] {
    pw_registry_events e{};
    e.version = PW_VERSION_REGISTRY_EVENTS;
    e.global = [](void* datos, std::uint32_t id, std::uint32_t, const char* tipo, std::uint32_t,
                  const spa_dict* props) {
        auto& cl = *static_cast<ClienteDeMetadatos*>(datos);
        const char* nombre = props ? spa_dict_lookup(props, PW_KEY_METADATA_NAME) : nullptr;
        if (std::string(tipo) == PW_TYPE_INTERFACE_Metadata && nombre && std::string(nombre) == "default")
            cl.global = id;
    };
    return e;
}();

// Writes values of the "default" metadata (subject 0: key, type, value) from a client of its own,
// all in one message to the server, as a burst; true once the server has them.
bool escribirDeUnaVez(const std::string& socket, const std::vector<std::array<std::string, 3>>& valores) {
    ClienteDeMetadatos c(socket);
    pw_thread_loop_lock(c.bucle);
    bool hecho = false;
    if (c.metadatos) {
        // Nothing goes out before the loop is let go: the whole burst leaves at once.
        for (const auto& [clave, tipo, valor] : valores)
            pw_metadata_set_property(reinterpret_cast<pw_metadata*>(c.metadatos), 0, clave.c_str(), tipo.c_str(),
                                     valor.c_str());
        hecho = c.idaYVuelta();
    }
    pw_thread_loop_unlock(c.bucle);
    return hecho;
}

// Another client binding the "default" metadata over and over (as pw-metadata, pw-dump or the
// session manager do now and then), until it goes. The server takes a client's next bind only once
// its last one settled: with 20 queued at a time, one is nearly always settling.
class Enlazador {
public:
    explicit Enlazador(const std::string& socket) : cliente_(socket) {
        hilo_ = std::thread([this] {
            while (!fin_ && cliente_.metadatos) {
                pw_thread_loop_lock(cliente_.bucle);
                for (int i = 0; i < 20; ++i) cliente_.enlazar();
                cliente_.idaYVuelta();
                pw_thread_loop_unlock(cliente_.bucle);
                veces_ += 20;
            }
        });
    }
    ~Enlazador() {
        fin_ = true;
        hilo_.join();
    }
    int veces() const { return veces_; }

private:
    ClienteDeMetadatos cliente_;
    std::atomic<bool> fin_{false};
    std::atomic<int> veces_{0};
    std::thread hilo_;
};

// The nice level of this process's thread of that name (none: no such thread).
std::optional<int> amabilidadDelHilo(const std::string& nombre) {
    for (const auto& hilo : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(hilo.path() / "comm");
        std::string suyo;
        if (std::getline(comm, suyo) && suyo == nombre)
            return ::getpriority(PRIO_PROCESS, static_cast<id_t>(std::stoi(hilo.path().filename().string())));
    }
    return std::nullopt;
}

TEST_F(SistemaPipeWire, LasSalidasListanLosSustitutosYAnuncianEnchufarYDesenchufar) {
    SalidasDeAudio salidas;
    ASSERT_TRUE(esperar([&] { return salidas.salidas().size() == 2; })) << salidas.salidas().size();
    const auto& lista = salidas.salidas();
    EXPECT_EQ(uids(lista), (std::vector<std::string>{"altavoces", "auriculares"}));
    EXPECT_EQ(lista[0].nombre, "Altavoces");
    EXPECT_EQ(lista[1].nombre, "Auriculares");
    for (const auto& s : lista) {
        EXPECT_EQ(s.canales, 2) << s.uid;
        EXPECT_EQ(s.id, sistema->aparatoDeUID(s.uid));
        EXPECT_EQ(s.clase, "Virtual");  // null sinks say they are virtual
    }
    EXPECT_EQ(salidas.actual(), sistema->aparatoDeUID("altavoces"));  // the higher priority

    std::vector<std::vector<std::string>> anunciadas;
    QObject::connect(&salidas, &SalidasDeAudio::salidasCambiadas,
                     [&] { anunciadas.push_back(uids(salidas.salidas())); });
    ASSERT_TRUE(servidor->enchufar({"tercera", "Tercera", 500, ""}));
    ASSERT_TRUE(esperar([&] { return salidas.salidas().size() == 3; }));
    const auto tercera = sistema->aparatoDeUID("tercera");
    EXPECT_NE(tercera, 0u);
    ASSERT_TRUE(servidor->desenchufar("tercera"));
    ASSERT_TRUE(esperar([&] { return salidas.salidas().size() == 2; }));
    ASSERT_GE(anunciadas.size(), 2u);
    EXPECT_EQ(anunciadas.front(), (std::vector<std::string>{"altavoces", "auriculares", "tercera"}));
    EXPECT_EQ(anunciadas.back(), (std::vector<std::string>{"altavoces", "auriculares"}));

    // Its id is never given again, even to a device with the same name.
    ASSERT_TRUE(servidor->enchufar({"tercera", "Tercera", 500, ""}));
    ASSERT_TRUE(esperar([&] { return salidas.salidas().size() == 3; }));
    EXPECT_NE(sistema->aparatoDeUID("tercera"), tercera);
}

// Headphones by what PipeWire says of them, not by words in their name: a USB headset's form
// factor makes it headphones (their icon, and so the crossfeed meant for headphones).
TEST_F(SistemaPipeWire, UnAuricularPorSuFormaEsDeAudifonos) {
    ASSERT_TRUE(servidor->enchufar({"jabra", "Jabra_Evolve2_65", 500, "device.form-factor = headset device.bus = usb"}));
    ASSERT_TRUE(servidor->enchufar({"parlante", "Parlante_USB", 400, "device.form-factor = speaker device.bus = usb"}));
    SalidasDeAudio salidas;
    ASSERT_TRUE(esperar([&] { return salidas.salidas().size() == 4; })) << salidas.salidas().size();
    for (const auto& s : salidas.salidas()) {
        SCOPED_TRACE(s.uid);
        if (s.uid == "jabra") {
            EXPECT_EQ(s.icono, Icono::hp);
            EXPECT_EQ(s.clase, "USB");
        } else {
            EXPECT_EQ(s.icono, Icono::spk);
        }
    }
}

TEST_F(SistemaPipeWire, LaSalidaPredeterminadaSeLeeYSeEscribe) {
    const auto altavoces = sistema->aparatoDeUID("altavoces");
    const auto auriculares = sistema->aparatoDeUID("auriculares");
    SistemaDeAudio::IdDeObjeto actual = 0;
    ASSERT_EQ(sistema->leerValor(SistemaDeAudio::objetoDelSistema, kSalida, actual), SistemaDeAudio::ok);
    EXPECT_EQ(actual, altavoces);

    ColaSerial cola("prueba");
    std::atomic<int> avisos{0};
    const Escucha escucha(sistema, SistemaDeAudio::objetoDelSistema, kSalida, cola,
                          SistemaDeAudio::crearOyente([&](auto, const auto&) { ++avisos; }));
    ASSERT_EQ(escucha.estado, SistemaDeAudio::ok);
    ASSERT_EQ(sistema->escribirValor(SistemaDeAudio::objetoDelSistema, kSalida, auriculares), SistemaDeAudio::ok);
    ASSERT_TRUE(esperar([&] {
        sistema->leerValor(SistemaDeAudio::objetoDelSistema, kSalida, actual);
        return actual == auriculares && avisos > 0;
    }));
    // The session manager holds it as the user's choice.
    const auto metadatos = servidor->correr({"pw-metadata", "-n", "default", "0", "default.configured.audio.sink"});
    ASSERT_TRUE(metadatos);
    EXPECT_NE(metadatos->find("auriculares"), std::string::npos) << *metadatos;

    // Only outputs can be the default output.
    EXPECT_EQ(sistema->escribirValor(SistemaDeAudio::objetoDelSistema, kSalida, SistemaDeAudio::IdDeObjeto{9999}),
              SistemaDeAudio::aparatoMalo);
    EXPECT_EQ(sistema->escribir(SistemaDeAudio::objetoDelSistema, kSalida, 2, &actual), SistemaDeAudio::tamanoMalo);
}

// While another client's bind of the metadata settles, PipeWire sends its changes to that binder
// alone: the session manager's switch of the default output after the program's own write was lost
// to the program, which reported the old output until the next switch.
TEST_F(SistemaPipeWire, LaSalidaEscritaSeSigueAunqueOtroClienteEnlaceLosMetadatos) {
    const std::array<SistemaDeAudio::IdDeObjeto, 2> salidas{sistema->aparatoDeUID("auriculares"),
                                                            sistema->aparatoDeUID("altavoces")};
    Enlazador otro(servidor->socket());
    constexpr int kCambios = 10;
    int atrasadas = 0;
    for (int i = 0; i < kCambios; ++i) {
        // Each change written while the other client keeps binding.
        const int antes = otro.veces();
        ASSERT_TRUE(esperar([&] { return otro.veces() > antes + 10; }));
        const auto elegida = salidas[static_cast<std::size_t>(i % 2)];
        ASSERT_EQ(sistema->escribirValor(SistemaDeAudio::objetoDelSistema, kSalida, elegida), SistemaDeAudio::ok);
        atrasadas += !esperar([&] { return salida() == elegida; }, 5);
    }
    std::printf("      %d de %d cambios sin seguir; el otro cliente enlazó %d veces\n", atrasadas, kCambios,
                otro.veces());
    EXPECT_EQ(atrasadas, 0);
}

// The loop thread runs at the server's own priority. The thread that connects keeps its own: the
// real-time module of the client configuration (loaded on it) sets no nice level.
TEST_F(SistemaPipeWire, ElHiloDelBucleCorreConLaPrioridadDelServidor) {
    bool permitido = false;
    std::thread([&] { permitido = ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), -11) == 0; }).join();
    if (!permitido) GTEST_SKIP() << "sin permiso para nice -11";
    EXPECT_TRUE(esperar([&] { return amabilidadDelHilo("zunar-pipewire") == -11; }, 5))
        << amabilidadDelHilo("zunar-pipewire").value_or(99);

    int antes = 0, despues = 0;
    bool conectado = false;
    std::thread([&] {
        antes = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
        SistemaDeAudioPipeWire::Opciones opciones;
        opciones.remoto = servidor->socket();
        conectado = SistemaDeAudioPipeWire::conectar(opciones) != nullptr;
        despues = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
    }).join();
    ASSERT_TRUE(conectado);
    EXPECT_EQ(despues, antes);
}

TEST_F(SistemaPipeWire, MientrasUnTapGlobalEsLaPredeterminadaLaSalidaRealSigueAlUsuario) {
    const auto altavoces = sistema->aparatoDeUID("altavoces");
    const auto auriculares = sistema->aparatoDeUID("auriculares");
    SistemaDeAudio::IdDeObjeto tap = 0;
    ASSERT_EQ(crearTapGlobal(tap), SistemaDeAudio::ok);
    ASSERT_TRUE(esperar([&] { return enUso().find("zunar.tap.") != std::string::npos; })) << enUso();
    // The program's own sink is neither listed nor the default it reports, nor the user's choice.
    EXPECT_EQ(salida(), altavoces);
    EXPECT_EQ(SalidasDeAudio::enumerar().size(), 2u);
    EXPECT_EQ(configurada().find("zunar"), std::string::npos) << configurada();

    ASSERT_TRUE(elegirAuriculares());
    ASSERT_TRUE(esperar([&] { return salida() == auriculares; }));
    ASSERT_TRUE(sistema->sincronizar());
    EXPECT_NE(enUso().find("zunar.tap."), std::string::npos) << enUso();
    EXPECT_NE(configurada().find("auriculares"), std::string::npos) << configurada();

    ASSERT_EQ(sistema->destruirTap(tap), SistemaDeAudio::ok);
    ASSERT_TRUE(esperar([&] { return enUso().find("auriculares") != std::string::npos; })) << enUso();
    EXPECT_NE(configurada().find("auriculares"), std::string::npos) << configurada();
    EXPECT_TRUE(esperar([&] { return salida() == auriculares; }));
}

// A user who picks the same output twice (the settings show the program's output after the first
// pick) is followed the second time too, and the tap stays the default.
TEST_F(SistemaPipeWire, LaMismaSalidaElegidaDosVecesTambienSeRetoma) {
    const auto auriculares = sistema->aparatoDeUID("auriculares");
    SistemaDeAudio::IdDeObjeto tap = 0;
    ASSERT_EQ(crearTapGlobal(tap), SistemaDeAudio::ok);
    ASSERT_TRUE(esperar([&] { return enUso().find("zunar.tap.") != std::string::npos; })) << enUso();
    ASSERT_TRUE(elegirAuriculares());
    // Waited on the program alone: a client binding the metadata meanwhile can keep the program
    // from hearing the pick (PipeWire sends changes only to a binder still settling).
    ASSERT_TRUE(esperar([&] { return salida() == auriculares; }));
    ASSERT_TRUE(sistema->sincronizar());
    ASSERT_NE(enUso().find("zunar.tap."), std::string::npos) << enUso();

    ASSERT_TRUE(elegirAuriculares());
    ASSERT_TRUE(sistema->sincronizar());
    EXPECT_NE(enUso().find("zunar.tap."), std::string::npos) << enUso();
    EXPECT_EQ(salida(), auriculares);
    ASSERT_EQ(sistema->destruirTap(tap), SistemaDeAudio::ok);
}

// Another client binds the metadata as the user picks another output (a pw-dump, a settings app
// starting): PipeWire sends the pick, and the session manager's answer to it, to that binder alone.
// The program heard neither, its mirror agreed with itself, and it never followed the pick. The
// session manager is held still until the other client binds, so that client's binds settle only
// after the pick.
TEST_F(SistemaPipeWire, UnaSalidaElegidaMientrasOtroClienteEnlazaLosMetadatosSeRetomaAlIrseEse) {
    const auto auriculares = sistema->aparatoDeUID("auriculares");
    SistemaDeAudio::IdDeObjeto tap = 0;
    ASSERT_TRUE(tomarLaPredeterminada(tap)) << enUso();
    {
        ClienteDeMetadatos usuario(servidor->socket());
        pw_thread_loop_lock(usuario.bucle);
        const bool enlazado = usuario.metadatos && usuario.idaYVuelta();  // settled before the hold
        pw_thread_loop_unlock(usuario.bucle);
        ASSERT_TRUE(enlazado);
        ASSERT_EQ(::kill(servidor->sesion(), SIGSTOP), 0);
        pw_thread_loop_lock(usuario.bucle);
        pw_metadata_set_property(reinterpret_cast<pw_metadata*>(usuario.metadatos), 0, "default.configured.audio.sink",
                                 "Spa:String:JSON", R"({"name":"auriculares"})");
        const bool enviada = usuario.idaYVuelta();
        pw_thread_loop_unlock(usuario.bucle);
        Enlazador otro(servidor->socket());
        esperar([] { return false; }, 0.3);  // its first bind reaches the server
        ::kill(servidor->sesion(), SIGCONT);
        ASSERT_TRUE(enviada);
        // The session manager has answered the pick (or the program has taken it already).
        ASSERT_TRUE(esperar([&] {
            const auto elegida = servidor->correr({"pw-metadata", "-n", "default", "0", "default.audio.sink"});
            return salida() == auriculares || (elegida && elegida->find("auriculares") != std::string::npos);
        }));
    }
    EXPECT_TRUE(esperar([&] { return salida() == auriculares && enUso().find("zunar.tap.") != std::string::npos; }))
        << enUso();
    ASSERT_EQ(sistema->destruirTap(tap), SistemaDeAudio::ok);
}

// The user's switch comes behind a burst of other changes (a new stream brings its node, ports,
// links and client at once): it is taken back after a few passes over the mirror, not after one
// pass per change before it. One each kept it waiting up to 0.3 s on a loaded machine, while the
// session manager linked new streams to the user's output and a move into the tap later caught a
// short one as it drained.
TEST_F(SistemaPipeWire, UnCambioDeLaSalidaTrasUnaRafagaDeCambiosNoEsperaUnaPasadaPorCambio) {
    const auto auriculares = sistema->aparatoDeUID("auriculares");
    SistemaDeAudio::IdDeObjeto tap = 0;
    ASSERT_TRUE(tomarLaPredeterminada(tap)) << enUso();

    constexpr int kCambios = 300;
    std::vector<std::array<std::string, 3>> rafaga;
    for (int i = 0; i < kCambios; ++i)
        rafaga.push_back(
            {"prueba.rafaga." + std::to_string(i), "Spa:String:JSON", "{\"n\":" + std::to_string(i) + "}"});
    rafaga.push_back({"default.configured.audio.sink", "Spa:String:JSON", "{\"name\":\"auriculares\"}"});
    const auto antes = sistema->pasadas();
    ASSERT_TRUE(escribirDeUnaVez(servidor->socket(), rafaga));
    ASSERT_TRUE(esperar([&] { return salida() == auriculares && enUso().find("zunar.tap.") != std::string::npos; }))
        << enUso();
    ASSERT_TRUE(sistema->sincronizar());
    const auto pasadas = sistema->pasadas() - antes;
    std::printf("      %llu pasadas para %d cambios\n", static_cast<unsigned long long>(pasadas), kCambios + 1);
    EXPECT_LT(pasadas, kCambios / 10) << pasadas << " pasadas para " << kCambios + 1 << " cambios";
    ASSERT_EQ(sistema->destruirTap(tap), SistemaDeAudio::ok);
}

// PipeWire gives a gone stream's id to the next new object. A new stream with that id is sent into
// the global tap too: left to the default output, it was moved out and back each time the user
// picked another output, and a short one moved as it drained never ended.
TEST_F(SistemaPipeWire, UnaCorrienteConElIdDeOtraQueSeFueTambienVaAlTapGlobal) {
    SistemaDeAudio::IdDeObjeto tap = 0;
    ASSERT_EQ(crearTapGlobal(tap), SistemaDeAudio::ok);
    const auto tono = servidor->carpeta() / "tono.wav";
    ASSERT_TRUE(ServidorPipeWire::escribirTono(tono, 1000.0, 30.0, 0.1));
    // The player's stream node and the serial its target.object names (0: none); the tap's serial.
    struct Lectura {
        int corriente = 0, objetivo = 0, serialDelTap = 0;
    };
    const auto leer = [&](pid_t reproductor) {
        Lectura r;
        const auto j = nlohmann::json::parse(servidor->volcado(), nullptr, false);
        if (!j.is_array()) return r;
        std::map<int, std::string> nombres;
        const auto corrientes = pruebas::corrientesDe(j, reproductor, nombres);
        if (corrientes.size() == 1) r.corriente = corrientes.front();
        for (const auto& o : j) {
            if (o.value("type", "").ends_with("Node") && o.contains("info") &&
                o["info"]["props"].value("node.name", "").starts_with("zunar.tap."))
                r.serialDelTap = pruebas::numeroDelVolcado(o["info"]["props"]["object.serial"]);
            if (!o.value("type", "").ends_with("Metadata") || !o.contains("metadata")) continue;
            for (const auto& m : o["metadata"])
                if (r.corriente != 0 && m.value("subject", -1) == r.corriente && m.value("key", "") == "target.object")
                    r.objetivo = pruebas::numeroDelVolcado(m["value"]);
        }
        return r;
    };
    std::set<int> vistas;
    bool repetida = false;
    for (int i = 0; i < 20 && !repetida; ++i) {
        const pid_t p = servidor->lanzar({"pw-play", tono.string()});
        Lectura l;
        ASSERT_TRUE(esperar([&] {
            l = leer(p);
            return l.corriente != 0 && l.serialDelTap != 0 && l.objetivo == l.serialDelTap;
        })) << "corriente "
            << l.corriente << " (" << (vistas.count(l.corriente) ? "id de una que se fue" : "id nuevo")
            << "), target.object " << l.objetivo << ", tap " << l.serialDelTap;
        repetida = !vistas.insert(l.corriente).second;
        ServidorPipeWire::terminar(p);
        ASSERT_TRUE(esperar([&] { return leer(p).corriente == 0; }));
    }
    EXPECT_TRUE(repetida) << "ningún id se dio dos veces en 20 corrientes";
    ASSERT_EQ(sistema->destruirTap(tap), SistemaDeAudio::ok);
}

TEST_F(SistemaPipeWire, UnVolumenEscritoSeLeeDeVueltaTambienDelServidor) {
    const auto auriculares = sistema->aparatoDeUID("auriculares");
    ASSERT_TRUE(esperar([&] { return sistema->tiene(auriculares, volumenEn(0)); }));
    EXPECT_TRUE(sistema->tiene(auriculares, volumenEn(1)));
    EXPECT_TRUE(sistema->tiene(auriculares, volumenEn(2)));
    EXPECT_FALSE(sistema->tiene(auriculares, volumenEn(3)));
    ASSERT_EQ(sistema->escribirValor(auriculares, volumenEn(0), 0.5f), SistemaDeAudio::ok);
    ASSERT_EQ(sistema->escribirValor(auriculares, volumenEn(2), 0.25f), SistemaDeAudio::ok);

    // A second connection sees what the server holds, not what the first one remembers.
    SistemaDeAudioPipeWire::Opciones opciones;
    opciones.remoto = servidor->socket();
    float izquierdo = 0, derecho = 0, principal = 0;
    ASSERT_TRUE(esperar([&] {
        auto otro = SistemaDeAudioPipeWire::conectar(opciones);
        if (!otro) return false;
        const auto id = otro->aparatoDeUID("auriculares");
        otro->leerValor(id, volumenEn(1), izquierdo);
        otro->leerValor(id, volumenEn(2), derecho);
        otro->leerValor(id, volumenEn(0), principal);
        return std::abs(izquierdo - 0.5f) < 1e-3f && std::abs(derecho - 0.25f) < 1e-3f;
    }));
    EXPECT_NEAR(principal, 0.5f, 1e-3f);
    float leido = 0;
    ASSERT_EQ(sistema->leerValor(auriculares, volumenEn(2), leido), SistemaDeAudio::ok);
    EXPECT_NEAR(leido, 0.25f, 1e-3f);
    EXPECT_EQ(sistema->escribir(auriculares, volumenEn(1), 2, &leido), SistemaDeAudio::tamanoMalo);

    const Dir mute{codigo("mute"), SistemaDeAudio::alcanceSalida, 0};
    ASSERT_EQ(sistema->escribirValor(auriculares, mute, std::uint32_t{1}), SistemaDeAudio::ok);
    std::uint32_t silencio = 0;
    ASSERT_TRUE(esperar([&] { return sistema->leerValor(auriculares, mute, silencio) == 0 && silencio == 1; }));
}

TEST_F(SistemaPipeWire, UnNodoQueDesapareceContestaSinObjetoYSusOyentesParan) {
    ASSERT_TRUE(servidor->enchufar({"fugaz", "Fugaz", 100, ""}));
    SistemaDeAudio::IdDeObjeto fugaz = 0;
    ASSERT_TRUE(esperar([&] { return (fugaz = sistema->aparatoDeUID("fugaz")) != 0; }));
    // Its volume comes with the node's first Props, a moment after the node itself.
    ASSERT_TRUE(esperar([&] { return sistema->tiene(fugaz, volumenEn(0)); }));
    SistemaDeAudio::Texto uid;
    ASSERT_EQ(sistema->leerTexto(fugaz, kUID, uid), SistemaDeAudio::ok);
    EXPECT_EQ(*uid, "fugaz");
    // Statuses as the simulated system gives them.
    std::uint32_t bytes = 1;
    std::uint8_t poco = 0;
    EXPECT_EQ(sistema->leer(fugaz, volumenEn(0), bytes, &poco), SistemaDeAudio::tamanoMalo);
    EXPECT_EQ(sistema->leerTexto(fugaz, Dir{codigo("nada")}, uid), SistemaDeAudio::quien);
    EXPECT_EQ(sistema->leerTexto(fugaz, volumenEn(0), uid), SistemaDeAudio::formatoMalo);

    ColaSerial cola("prueba");
    std::atomic<int> llamadas{0};
    const auto oyente = SistemaDeAudio::crearOyente([&](auto, const auto&) { ++llamadas; });
    const Dir todo{SistemaDeAudio::comodin, SistemaDeAudio::comodin, SistemaDeAudio::elementoComodin};
    const Escucha escucha(sistema, fugaz, todo, cola, oyente);
    ASSERT_EQ(escucha.estado, SistemaDeAudio::ok);
    ASSERT_EQ(sistema->escribirValor(fugaz, volumenEn(0), 0.3f), SistemaDeAudio::ok);
    ASSERT_TRUE(esperar([&] { return llamadas > 0; }));

    ASSERT_TRUE(servidor->desenchufar("fugaz"));
    ASSERT_TRUE(esperar([&] { return sistema->leerTexto(fugaz, kUID, uid) == SistemaDeAudio::objetoMalo; }));
    EXPECT_EQ(sistema->quitarOyente(fugaz, todo, &cola, oyente), SistemaDeAudio::objetoMalo);
    EXPECT_EQ(sistema->agregarOyente(fugaz, todo, &cola, oyente), SistemaDeAudio::objetoMalo);
    EXPECT_EQ(sistema->escribirValor(fugaz, volumenEn(0), 0.3f), SistemaDeAudio::objetoMalo);
}

TEST_F(SistemaPipeWire, LosProcesosListanUnPwPlayMientrasSuena) {
    const auto tono = servidor->carpeta() / "tono.wav";
    ASSERT_TRUE(ServidorPipeWire::escribirTono(tono, 440, 30, 0.2));
    ProcesosDeAudio procesos;
    const pid_t pid = servidor->lanzar({"pw-play", tono.string()});
    ASSERT_GT(pid, 0);
    const auto buscar = [&]() -> std::optional<ProcesosDeAudio::Proceso> {
        for (const auto& p : procesos.procesos())
            if (p.pid == pid) return p;
        return std::nullopt;
    };
    ASSERT_TRUE(esperar([&] { return buscar().has_value() && buscar()->reproduciendo; })) << [&] {
        std::string t = "pw-play " + std::to_string(pid) + "; procesos:";
        for (const auto& q : procesos.todos())
            t += " " + std::to_string(q.pid) + (q.reproduciendo ? " reproduce" : "") + (q.grabando ? " graba" : "");
        return t + "\n" + resumenDelGrafo();
    }();
    const auto p = *buscar();
    // pw-play is pw-cat under another name: the binary is the key, the stream names it.
    EXPECT_EQ(p.paquete, "pw-cat");
    EXPECT_EQ(p.nombre, "pw-play");
    EXPECT_FALSE(p.grabando);
    EXPECT_EQ(p.aparatos, (std::vector<SistemaDeAudio::IdDeObjeto>{sistema->aparatoDeUID("altavoces")}));
    EXPECT_EQ(procesos.sonando().size(), 1u);
    EXPECT_EQ(sistema->rutaDelEjecutable(pid).value_or(""), "/usr/bin/pw-cat");
    EXPECT_EQ(sistema->responsableDe(pid), pid);
    EXPECT_TRUE(sistema->estaVivo(pid));
    // The program itself is a process of the system, but never listed.
    EXPECT_TRUE(ProcesosDeAudio::objetoDeEsteProceso().has_value());
    for (const auto& q : procesos.todos()) EXPECT_NE(q.pid, getpid());

    ServidorPipeWire::terminar(pid);
    ASSERT_TRUE(esperar([&] { return !buscar().has_value(); }));
    EXPECT_FALSE(sistema->estaVivo(pid));
    EXPECT_EQ(sistema->responsableDe(pid), -1);
}

TEST_F(SistemaPipeWire, LaVersionNombraAPipeWireYLaCapturaEstaConcedida) {
    EXPECT_EQ(sistema->versionDelSistema().rfind("PipeWire 0.3", 0), 0u) << sistema->versionDelSistema();
    EXPECT_EQ(sistema->permiso(SistemaDeAudio::QuePermiso::capturaDeAudio), SistemaDeAudio::Permiso::concedido);
    EXPECT_EQ(sistema->identificadorPropio(), std::string("com.zunar.mac"));
}

TEST_F(SistemaPipeWire, LaSondaMuestraLasSalidasYLosProcesosReales) {
    const auto tono = servidor->carpeta() / "tono.wav";
    ASSERT_TRUE(ServidorPipeWire::escribirTono(tono, 440, 30, 0.2));
    const pid_t pid = servidor->lanzar({"pw-play", tono.string()});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(esperar([&] {
        const auto sonda = servidor->correr({"pw-cli", "ls", "Node"});
        return sonda && sonda->find("pw-play") != std::string::npos;
    }));
    const auto salida = servidor->correr({ZUNAR_EJECUTABLE, "--sonda", "--segundos", "1"}, std::chrono::seconds(60),
                                         {{"ZUNAR_AUDIO", "pipewire"}});
    ServidorPipeWire::terminar(pid);
    ASSERT_TRUE(salida);
    const std::string& t = *salida;
    EXPECT_NE(t.find("sistema de audio: PipeWire"), std::string::npos) << t;
    EXPECT_NE(t.find("PipeWire 0.3"), std::string::npos) << t;
    const auto seccion1 = t.find("1 · APARATOS DE SALIDA"), seccion2 = t.find("2 · PROCESOS CON AUDIO");
    ASSERT_NE(seccion1, std::string::npos) << t;
    ASSERT_NE(seccion2, std::string::npos) << t;
    const std::string aparatos = t.substr(seccion1, seccion2 - seccion1);
    EXPECT_NE(aparatos.find("] Altavoces  ·  Virtual  ·  2 canales"), std::string::npos) << aparatos;
    EXPECT_NE(aparatos.find("→ ["), std::string::npos) << aparatos;
    EXPECT_NE(aparatos.find("uid: altavoces"), std::string::npos) << aparatos;
    EXPECT_NE(aparatos.find("uid: auriculares"), std::string::npos) << aparatos;
    const std::string procesos = t.substr(seccion2, t.find("3 · ", seccion2) - seccion2);
    EXPECT_NE(procesos.find("pw-play"), std::string::npos) << procesos;
    EXPECT_NE(procesos.find("[reproduce]"), std::string::npos) << procesos;
}

// --- choosing the system ------------------------------------------------------------------------

class EleccionDelSistemaDeAudio : public ::testing::Test {
protected:
    void TearDown() override { setenv("ZUNAR_AUDIO", "simulado", 1); }
};

TEST_F(EleccionDelSistemaDeAudio, UnValorMaloEsUnErrorClaro) {
    setenv("ZUNAR_AUDIO", "coreaudio", 1);
    const auto e = elegirSistemaDeAudio();
    EXPECT_EQ(e.sistema, nullptr);
    EXPECT_EQ(e.error, "ZUNAR_AUDIO=coreaudio no vale: use «pipewire» o «simulado»");
}

TEST_F(EleccionDelSistemaDeAudio, SinServidorPipeWireForzarloFallaYSinForzarQuedaElSimulado) {
    // The test's own runtime folder holds no server socket.
    setenv("ZUNAR_AUDIO", "pipewire", 1);
    auto e = elegirSistemaDeAudio();
    EXPECT_EQ(e.sistema, nullptr);
    EXPECT_EQ(e.error.rfind("ZUNAR_AUDIO=pipewire pero no contesta ningún servidor PipeWire", 0), 0u) << e.error;

    unsetenv("ZUNAR_AUDIO");
    e = elegirSistemaDeAudio();
    ASSERT_NE(e.sistema, nullptr);
    EXPECT_EQ(dynamic_cast<SistemaDeAudioPipeWire*>(e.sistema.get()), nullptr);
    EXPECT_EQ(e.descripcion.rfind("sistema de audio: simulado (", 0), 0u) << e.descripcion;

    setenv("ZUNAR_AUDIO", "simulado", 1);
    e = elegirSistemaDeAudio();
    EXPECT_EQ(e.descripcion, "sistema de audio: simulado (ZUNAR_AUDIO=simulado)");
}

TEST_F(EleccionDelSistemaDeAudio, ConServidorElProgramaDiceQueUsaPipeWire) {
    std::string porque;
    if (!ServidorPipeWire::disponible(&porque)) GTEST_SKIP() << porque;
    ServidorPipeWire servidor;
    ASSERT_TRUE(servidor.listo()) << servidor.error();
    for (const auto& [valor, esperado] : std::vector<std::pair<std::string, std::string>>{
             {"", "sistema de audio: PipeWire"},
             {"pipewire", "sistema de audio: PipeWire"},
             {"simulado", "sistema de audio: simulado (ZUNAR_AUDIO=simulado)"}}) {
        const auto salida =
            servidor.correr({ZUNAR_EJECUTABLE, "--version"}, std::chrono::seconds(20), {{"ZUNAR_AUDIO", valor}});
        ASSERT_TRUE(salida) << valor;
        EXPECT_NE(salida->find("\n" + esperado + "\n"), std::string::npos) << valor << ": " << *salida;
    }
    const auto malo =
        servidor.correr({ZUNAR_EJECUTABLE, "--version"}, std::chrono::seconds(20), {{"ZUNAR_AUDIO", "pulse"}});
    ASSERT_TRUE(malo);
    EXPECT_NE(malo->find("ZUNAR_AUDIO=pulse no vale"), std::string::npos) << *malo;
}

}  // namespace
}  // namespace zunar
