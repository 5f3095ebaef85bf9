#pragma once
// Private parts of the PipeWire audio system, shared by its source files.
#include <pipewire/extensions/metadata.h>
#include <pipewire/pipewire.h>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Plataforma/Audio/IdentidadDeApp.h"
#include "Plataforma/Audio/Oyentes.h"
#include "Plataforma/Audio/SistemaDeAudio+Interno.h"
#include "Plataforma/Audio/ColaSerial.h"
#include "Plataforma/SistemaDeAudioPipeWire/SistemaDeAudioPipeWire.h"

namespace zunar {

using PW = SistemaDeAudioPipeWire;
using Propiedades = std::map<std::string, std::string>;

// What marks every node the program creates, so a later run can tell its leftovers.
inline constexpr const char* kMarcaPropia = "zunar.propio";
inline constexpr const char* kPrefijoDeTap = "zunar.tap.";
inline constexpr const char* kPrefijoDeAgregado = "com.zunar.agregado";
// Where older runs, which made their tap the configured default output, noted the one it replaced
// ("default" metadata); read only to repair what such a run left when it was killed.
inline constexpr const char* kClaveDeLaAnterior = "zunar.salida.anterior";
// The Flatpak app id the server's access module gives a sandboxed client.
inline constexpr const char* kIdDeFlatpak = "pipewire.access.portal.app_id";

// Global ids are PipeWire's; they live only as long as the global.
struct Nodo {
    PW::Impl* impl = nullptr;
    std::uint32_t global = 0;
    std::uint64_t serial = 0;
    Propiedades props;  // the registry's, then the node info's on top
    pw_proxy* proxy = nullptr;
    spa_hook oyente{};
    int estado = PW_NODE_STATE_SUSPENDED;
    std::vector<float> volumenes;  // Props channelVolumes, linear
    bool silencio = false;
    bool conProps = false;
};

// A card or other device (ALSA, Bluetooth): its properties and the port type of each active output
// route, by the route's device index (a sink's "card.profile.device").
struct Dispositivo {
    PW::Impl* impl = nullptr;
    std::uint32_t global = 0;
    Propiedades props;
    std::map<std::int32_t, std::string> rutas;
    pw_proxy* proxy = nullptr;
    spa_hook oyente{};
};

struct Puerto {
    std::uint32_t nodo = 0;
    bool entrada = false;
    bool monitor = false;
    std::string canal, nombre;
};

struct Enlace {
    std::uint32_t nodoSalida = 0, puertoSalida = 0, nodoEntrada = 0, puertoEntrada = 0;
};

struct Cliente {
    PW::Impl* impl = nullptr;
    std::uint32_t global = 0;
    Propiedades props;
    pw_proxy* proxy = nullptr;
    spa_hook oyente{};
};

struct Metadatos {
    PW::Impl* impl = nullptr;
    std::uint32_t global = 0;
    pw_proxy* proxy = nullptr;
    spa_hook oyente{};
    // (subject, key) -> (type, value)
    std::map<std::pair<std::uint32_t, std::string>, std::pair<std::string, std::string>> valores;
};

// What the interface's properties answer, recomputed from the mirror after every change; the
// differences between two pictures are the notices the listeners get.
struct FotoDeAparato {
    std::uint32_t global = 0;
    std::string uid, nombre;
    std::optional<std::uint32_t> transporte;
    std::optional<std::uint32_t> fuente;  // 'ssrc': 'hdpn' headphones, 'ispk' speakers
    int salidas = 0, entradas = 0;
    std::vector<std::string> posiciones;
    std::vector<float> volumenes;  // scalar 0…1 per channel
    std::optional<bool> silencio;
    double muestreo = 48000;
    std::uint32_t cuadros = 1024;
    std::uint32_t latencia = 0;
    bool operator==(const FotoDeAparato&) const = default;
};
struct FotoDeProceso {
    std::int32_t pid = 0;
    std::string paquete, flatpak, nombre, binario;
    bool reproduciendo = false, grabando = false;
    std::string clave() const { return IdentidadDeApp::clave(paquete, flatpak, binario); }
    std::vector<IdDeObjeto> salidas, entradas;
    bool operator==(const FotoDeProceso&) const = default;
};
struct Foto {
    std::map<IdDeObjeto, FotoDeAparato> aparatos;
    IdDeObjeto salida = 0, entrada = 0;
    std::map<IdDeObjeto, FotoDeProceso> procesos;
    std::vector<IdDeObjeto> taps;
};

// A running engine's changes in place, written as properties: a global tap's left-out processes
// ('tprc'; a tap of listed applications answers noSoportado), an aggregate's taps ('tap#') and its
// main device ('amst', a UID; another rate or channel count answers noSoportado).
struct Agregado;
Estado cambiarProcesosDelTap(PW::Impl& m, IdDeObjeto tap, const std::vector<IdDeObjeto>& procesos);
Estado cambiarTapsDelAgregado(PW::Impl& m, IdDeObjeto agregado, const std::vector<std::string>& uuids);
Estado cambiarMaestroDelAgregado(PW::Impl& m, IdDeObjeto agregado, const std::string& uid);
// Whether an aggregate can play on that output in place (its node in `nodoMaestro`), candado held;
// then the move itself, loop locked and candado not held (false when a port is missing); its links
// are passive as the aggregate's unless `pasivo` says otherwise.
Estado maestroPosible(const PW::Impl& m, const Agregado& a, const std::string& uid, std::uint32_t& nodoMaestro);
bool moverAlMaestro(PW::Impl& m, Agregado& a, std::uint32_t nodoMaestro, const std::string& uid,
                    std::optional<bool> pasivo = std::nullopt);

// The program's own application id, as the server and the interface show it.
inline constexpr const char* kIdentificadorPropio = "com.zunar.mac";

// "{"name":"altavoces"}" -> altavoces.
std::optional<std::string> nombreDelJSON(const std::string& valor);

inline std::string prop(const Propiedades& p, const std::string& clave) {
    auto it = p.find(clave);
    return it == p.end() ? std::string() : it->second;
}

using Aviso = Oyentes::Aviso;

// A tap: a null sink of the program; the streams it hears are moved into it (metadata
// `target.object`) while it is read, and put back where they were after.
struct Tap {
    IdDeObjeto id = 0;
    SistemaDeAudio::DescripcionDeTap desc;
    std::string nombreDelNodo;
    FormatoDeFlujo formato;
    pw_proxy* sumidero = nullptr;
    std::uint32_t global = 0;  // the sink's node, once the registry shows it
    std::uint64_t serial = 0;
    int lectores = 0;     // running IO procedures that read it
    bool activo = false;  // its streams are moved (and, for a global tap, it is the default output)
    // Stream node -> the values of `target.object` and `target.node` before we touched them.
    struct Antes {
        std::optional<std::pair<std::string, std::string>> objeto, nodo;
        std::uint32_t aparato = 0;  // the device node it played on
        bool directo = false;       // its direct path to that device is kept by our own links
        std::uint64_t real = 0;     // left out of a global tap: the serial of the real output it was sent to
    };
    std::map<std::uint32_t, Antes> movidos;
    std::vector<pw_proxy*> directos;  // links that keep a stream's direct path ("never muted")
    // Streams a global tap sent back to the real output by name when its engine stopped: their
    // old values are put back once the tap's sink is gone (while it stands the session manager
    // can still take it for the default and send them into it again).
    std::map<std::uint32_t, Antes> porDevolver;
    // A global tap: the user's configured default output, raw (none: unset).
    std::optional<std::string> configuradaAntes;
    // The configured default as last seen while active: a new one is the user's choice.
    std::optional<std::string> configuradaVista;
};

// An aggregate: a pw_filter with one input port per tap channel and one output port per channel
// of the main device, linked by hand. The IO procedure runs in its process callback.
struct Agregado {
    IdDeObjeto id = 0;
    std::string uid, nombre, maestro;  // maestro: the main device's node.name
    std::vector<IdDeObjeto> taps;
    std::vector<int> canalesPorTap;
    std::vector<std::string> posiciones;  // of the main device
    double muestreo = 48000;
    pw_filter* filtro = nullptr;
    spa_hook oyente{};
    std::vector<std::vector<void*>> entradas;  // per tap, per channel
    std::vector<void*> salidas;
    std::vector<std::string> nombresDeEntrada;  // port.name, tap-major
    // It hears only taps: passive links, and active only while a stream plays into them (an IO
    // procedure straight on a device runs all along); whether it is now (loop thread).
    bool pasivo = false;
    bool despierto = true;
    // Its links to the output are not passive for now: started while applications played (it
    // rests again with passive ones).
    bool arrastrado = false;
    // Since when nothing plays into it while awake: it rests only after a hold, woken by `reposo`.
    std::optional<std::chrono::steady_clock::time_point> calladoDesde;
    spa_source* reposo = nullptr;
    std::vector<pw_proxy*> enlaces;                    // to the main device
    std::vector<std::vector<pw_proxy*>> enlacesDeTap;  // from each tap's monitor
    // An input device read straight: its node, whose output ports feed our last input ports
    // (one per channel, named after `posicionesDeCaptura`).
    std::uint32_t nodoDeCaptura = 0;
    std::vector<pw_proxy*> enlacesDeCaptura;
    std::vector<std::string> posicionesDeCaptura;
    int puertosHechos = 0;  // taps given ports so far: new port names
    // Procedures; the running one is read by the callback without a lock.
    std::map<SistemaDeAudio::IdDeProcedimiento, std::shared_ptr<const SistemaDeAudio::ProcedimientoES>> procs;
    SistemaDeAudio::IdDeProcedimiento enMarcha = 0;
    std::atomic<const SistemaDeAudio::ProcedimientoES*> activo{nullptr};
    std::atomic<bool> enLlamada{false};
    std::atomic<std::uint64_t> vueltas{0};
    // Ports added to the running filter, on trial: each cycle counts the ones it got a buffer on,
    // in a row (their links run); read by the callback without a lock.
    struct PuertosAProbar {
        std::vector<void*> puertos;
        std::unique_ptr<std::atomic<std::uint32_t>[]> seguidos;
    };
    std::atomic<PuertosAProbar*> aProbar{nullptr};
    // Per tap port (2 per tap, in the list's order): the cycles in a row it got a buffer on, and
    // without one. Written by the callback only; a long run without one signals `atasco`, whose
    // handler relinks the tap on the loop thread (a link can stop carrying while the graph shows it
    // active).
    struct Racha {
        std::atomic<std::uint32_t> con{0}, sin{0};
    };
    std::array<Racha, 64> rachas;
    // Cycles in a row the procedure ran with a buffer on every output port (callback only).
    std::atomic<std::uint32_t> salidasSeguidas{0};
    PW::Impl* impl = nullptr;
    pw_loop* lazo = nullptr;
    spa_source* atasco = nullptr;
    bool enCambio = false;  // its taps are being changed in place (candado)
    // Interleaved scratch, sized once for the largest cycle.
    std::vector<std::vector<float>> intercaladas;
    std::vector<float> salida;
    std::vector<SistemaDeAudio::Buffer> buffersDeEntrada;
    SistemaDeAudio::Buffer bufferDeSalida;
};

struct PW::Impl {
    Impl();
    ~Impl();

    // --- the connection (the loop's objects are touched with the loop locked) -----------------
    pw_thread_loop* bucle = nullptr;
    pw_context* contexto = nullptr;
    pw_core* nucleo = nullptr;
    pw_registry* registro = nullptr;
    spa_hook oyenteDelNucleo{}, oyenteDelRegistro{};
    int ultimaSecuencia = 0;  // of the last "done" from the server
    bool caido = false;       // the connection failed
    Propiedades propsDelNucleo;
    std::string versionDelServidor;

    // --- the mirror (guarded by `candado`; the loop thread writes it) -------------------------
    mutable std::mutex candado;
    std::map<std::uint32_t, std::unique_ptr<Nodo>> nodos;
    std::map<std::uint32_t, Puerto> puertos;
    std::map<std::uint32_t, Enlace> enlaces;
    std::map<std::uint32_t, std::unique_ptr<Cliente>> clientes;
    std::map<std::uint32_t, std::unique_ptr<Dispositivo>> dispositivos;
    std::unique_ptr<Metadatos> predeterminados;  // the "default" metadata
    std::map<std::uint64_t, IdDeObjeto> idDeSerial;
    std::map<std::int32_t, IdDeObjeto> idDePid;
    IdDeObjeto siguienteId = 2;
    Foto foto;
    Oyentes escuchas;
    std::vector<std::string> reparado;
    std::function<void()> trasEnviar;                // see Opciones
    ColaSerial avisos{"com.zunar.pipewire.avisos"};  // listeners registered without a queue

    // --- the program's own objects (guarded by `candado`) -------------------------------------
    std::map<IdDeObjeto, std::unique_ptr<Tap>> taps;
    std::map<IdDeObjeto, std::unique_ptr<Agregado>> agregados;
    std::map<IdDeObjeto, std::unique_ptr<Agregado>> directos;  // by output device: its IO procedures
    // While a global tap is the default output: the node.name of the real one.
    std::optional<std::string> predeterminadaReal;
    // The last default input seen that is not ours (node.name).
    std::optional<std::string> entradaDelUsuario;

    // --- helpers (candado held) ---------------------------------------------------------------
    Foto fotografiar();
    IdDeObjeto idPara(std::uint64_t serial);
    IdDeObjeto idParaPid(std::int32_t pid);
    const Nodo* nodoDeAparato(IdDeObjeto id) const;
    const Nodo* nodoPorNombre(const std::string& nombre) const;
    std::optional<std::string> nombreEnMetadatos(const char* clave) const;
    bool esPropio(const Nodo& n) const;
    bool existe(IdDeObjeto id) const;
    // The value of a property from the current picture; `falla` says why there is none (candado held).
    std::optional<Valor> valorDe(IdDeObjeto objeto, const Direccion& d, const void* calificador,
                                 std::uint32_t bytesDelCalificador, Estado& falla);

    // Called on the loop thread after the mirror changed: new picture, notices, listeners.
    void actualizar();
    void despachar(const std::vector<Aviso>& avisos);  // candado not held
    // A server event changed the mirror: one pass of `actualizar` once the events already read
    // are handled (a new stream brings its node, ports, links and client; a pass each kept a
    // switch of the default output queued behind them). Loop thread.
    void pedirPasada();
    spa_source* pasada = nullptr;           // signalled once per burst
    bool pendiente = false;                 // a pass is asked for (loop locked)
    std::atomic<std::uint64_t> pasadas{0};  // passes of `actualizar` so far

    // Runs `f` with the loop locked (never call it from the loop thread with a wait inside).
    template <class F>
    void enElBucle(F&& f) {
        pw_thread_loop_lock(bucle);
        f();
        pw_thread_loop_unlock(bucle);
    }
    bool sincronizar(double segundos);  // a server round trip (never from the loop thread)
    // Loop locked; noted in the mirror at once.
    void fijarMetadato(std::uint32_t sujeto, const char* clave, const char* tipo, const char* valor);
    // While any client's bind of a metadata object waits for the session manager, PipeWire sends
    // that object's changes only to the binders waiting: the others, the program too, never hear
    // them. A change of the default output seen, or the user's choice written, is looked at again
    // half a second later: when the default output still is not the configured one, the metadata
    // is bound again (the server sends every value to a new binder), up to 3 times. Loop locked.
    void vigilarPredeterminada();
    // A client gone while a global tap is the default: the user's switch may have reached only
    // it (it bound the metadata as it started), and then the session manager's answer too, so the
    // mirror still agrees with itself. The next look binds again, once for a burst. Loop locked.
    void buscarPredeterminadaPerdida();
    void revisarPredeterminadaEn(std::chrono::nanoseconds espera);
    spa_source* revision = nullptr;  // its timer
    int reenlaces = 0;               // binds since the last change
    bool dudosa = false;             // the next look binds again even with nothing amiss
    spa_source* empezar = nullptr;   // the loop thread's first event

    void reparar();               // leftovers of a run that did not stop cleanly
    void destruirTodoLoPropio();  // at the end: taps, aggregates, procedures
    // Loop locked, candado not held.
    void activarTap(Tap& t);
    // `alReal`: a global tap's streams are sent to the real output at once (see Tap::porDevolver).
    void desactivarTap(Tap& t, bool alReal = false);
    void devolverLosEnviados(Tap& t);  // loop locked
    void revisarTaps();         // after a change: new streams join the active taps
    void sostenerLaEntrada();   // loop locked, candado not held: see the definition
    void despertarAgregados();  // after a change: aggregates active while a stream plays into them
    // While a global tap is the default: the output the session manager would pick in its place
    // (the user's configured one while it exists, else the sink of highest priority), candado held.
    std::optional<std::string> salidaEnSuLugar(const std::optional<std::string>& configurada) const;
    void anotarSumideros();
    SistemaDeAudio::IdDeProcedimiento siguienteProc = 1;
};

// --- shared by the parts of the taps, aggregates and IO procedures ---------------------------

// The largest cycle an aggregate's scratch is made for.
inline constexpr std::uint32_t kCuadrosMaximos = 8192;
// A tap's port runs with a buffer on this many cycles in a row before its link counts as carrying,
// and this many without one while its stream plays mean the link stopped (one or two buffers, then
// none, was seen on a link joined while the graph changed around it).
inline constexpr std::uint32_t kCiclosSeguidos = 8;
inline constexpr std::uint32_t kCiclosSinBuffer = 32;

// Waits (loop locked, never on the loop thread) until the condition holds on the mirror.
template <class F>
bool esperarEnElBucle(PW::Impl& m, F condicion, double segundos = 3.0) {
    const auto hasta = std::chrono::steady_clock::now() + std::chrono::duration<double>(segundos);
    for (;;) {
        {
            std::lock_guard<std::mutex> g(m.candado);
            if (condicion()) return true;
        }
        if (std::chrono::steady_clock::now() > hasta) return false;
        pw_thread_loop_timed_wait(m.bucle, 1);
    }
}

// Looks every 2 ms until the condition holds or the time is up (never on the loop thread).
template <class F>
bool esperarA(F condicion, double segundos) {
    const auto hasta = std::chrono::steady_clock::now() + std::chrono::duration<double>(segundos);
    while (!condicion()) {
        if (std::chrono::steady_clock::now() >= hasta) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// In SistemaDeAudioPipeWire.cpp. Whether a port is the node's own, of a node of that media class:
// a sink's monitor is not; a source's outputs are its capture, flagged as monitor or not (a
// virtual source made from a null sink or a loopback flags them).
bool esPuertoPropio(const Puerto& p, const std::string& clase);

// In +Taps.cpp.
bool enlazadaA(const PW::Impl& m, std::uint32_t corriente, std::uint32_t tap);
// In +Agregados.cpp.
bool llevaSonido(const Agregado& a, std::size_t t);
void* agregarPuerto(pw_filter* f, pw_direction direccion, const std::string& nombre, const std::string& canal);
pw_proxy* enlazar(PW::Impl& m, std::uint32_t nodoSalida, std::uint32_t puertoSalida, std::uint32_t nodoEntrada,
                  std::uint32_t puertoEntrada, bool pasivo = false);
bool puertosDeUnTap(const PW::Impl& m, std::uint32_t nodo, std::uint32_t tap, const std::string* nombres,
                    std::array<std::uint32_t, 2>& nuestro, std::array<std::uint32_t, 2>& suyo);
bool enlacesAlMaestro(const PW::Impl& m, const Agregado& a, std::uint32_t nodo, std::uint32_t nodoMaestro,
                      std::vector<std::array<std::uint32_t, 4>>& enlaces);
bool reenlazarTap(PW::Impl& m, Agregado& a, std::size_t t);
void desarmar(Agregado& a);
void detener(PW::Impl& m, Agregado& a);
// In +Cambios.cpp.
bool enReposo(PW::Impl& m, const Agregado& a);

}  // namespace zunar
