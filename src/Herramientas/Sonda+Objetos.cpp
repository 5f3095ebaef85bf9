// Probes that work with the audio system's objects directly, without an engine: a tap and an
// aggregate ("--agregado"), a bare IO procedure ("--io"), and the clean-up of what a killed run
// left behind ("--limpiar").
#include "Herramientas/Sonda+Interno.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "Nucleo/CA.h"
#include "Nucleo/ProcesosDeAudio.h"
#include "Plataforma/Audio/SistemaDeAudio.h"

namespace zunar::Sonda {

namespace {

using IdDeObjeto = SistemaDeAudio::IdDeObjeto;

// Each selector is a four-character code, so the trailing space in "uid " is part of it and has to
// stay.
constexpr SistemaDeAudio::Direccion kUID{codigo("uid ")};
constexpr SistemaDeAudio::Direccion kNombre{codigo("lnam")};
constexpr SistemaDeAudio::Direccion kPid{codigo("ppid")};
constexpr SistemaDeAudio::Direccion kTaps{codigo("tps#")};
constexpr SistemaDeAudio::Direccion kUIDDelTap{codigo("tuid")};
constexpr SistemaDeAudio::Direccion kAparatos{codigo("dev#")};

// Has to begin with `kPrefijoDeTap`: `limpiar` recognises a leftover tap by the start of its name.
constexpr const char* kNombreDeLaSonda = "Zunar sonda";
// Extends `kPrefijoDeAgregado` with ".sonda", which is how `limpiar` finds this aggregate after a
// run that was killed before its own clean-up.
constexpr const char* kAgregadoDeLaSonda = "com.zunar.agregado.sonda";
constexpr std::string_view kPrefijoDeAgregado = "com.zunar.agregado";
// What names every tap the program makes.
constexpr std::string_view kPrefijoDeTap = "Zunar";

using Contador = std::shared_ptr<std::atomic<std::uint64_t>>;

// Counts its calls and plays silence; the input is not read.
SistemaDeAudio::ProcedimientoES bloqueQueCuenta(const Contador& vueltas) {
    // The lambda holds its own reference to the counter, so the count stays valid for as long as
    // the procedure exists, whatever happens to the caller's copy.
    return [vueltas](const SistemaDeAudio::Marca&, const SistemaDeAudio::ListaDeBuffers&, const SistemaDeAudio::Marca&,
                     SistemaDeAudio::ListaDeBuffers& salida, const SistemaDeAudio::Marca&) {
        // Relaxed order is enough because the count is a number on its own: no other data is
        // handed over through it.
        vueltas->fetch_add(1, std::memory_order_relaxed);
        for (std::uint32_t i = 0; i < salida.cuantos; ++i) {
            const SistemaDeAudio::Buffer& b = salida.buffers[i];
            // `bytes` is a size in bytes, which is what memset takes, and zero bytes read back as
            // 0.0f samples. A buffer without memory is skipped.
            if (b.datos != nullptr) std::memset(b.datos, 0, b.bytes);
        }
    };
}

double milisegundosDesde(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

std::string numero(std::uint64_t n) { return std::to_string(n); }

}  // namespace

// Builds up in the order tap, aggregate, procedure and takes down in the reverse order. The tap is
// made only with "--contap"; without it the aggregate holds just the chosen output, which lets the
// two runs be compared. Each early return leaves after undoing what had been created up to that
// point.
void soloAgregado() {
    const auto lista = argumentos();
    const bool conTap = hay(lista, "--contap");
    const auto sistema = SistemaDeAudio::compartido();
    linea(std::string("AGREGADO ") + (conTap ? "CON" : "SIN") + " TAP");

    const IdDeObjeto salida = elegirSalida();
    // The aggregate names its device by uid and not by object id, so without one there is nothing
    // to build. Nothing has been created yet, so returning is enough.
    const auto uid = CA::texto(salida, kUID);
    if (!uid) {
        decir("✗ sin uid");
        return;
    }
    const auto nombre = CA::texto(salida, kNombre);
    decir("aparato: " + (nombre ? limpio(*nombre) : std::string("?")));

    // This text is what ties the two objects together: the tap is created with it and the
    // aggregate's "taps" entry refers to it.
    std::string uuid = SistemaDeAudio::nuevoUUID();
    IdDeObjeto tap = 0;
    if (conTap) {
        std::vector<IdDeObjeto> excluidos;
        // Holds one object at most, this process. When the audio system has no object for it the
        // list stays empty and the tap excludes nobody.
        if (const auto propio = ProcesosDeAudio::objetoDeEsteProceso()) excluidos.push_back(*propio);
        const std::int32_t nosotros = sistema->pidPropio();
        // Checks the object before relying on it: the audio system is asked which pid it belongs
        // to, and that has to match our own. A mismatch would mean the tap excludes some other
        // process. A failed read prints "?" and counts as a mismatch.
        for (const IdDeObjeto objeto : excluidos) {
            std::int32_t pid = 0;
            const bool leido = sistema->leerValor(objeto, kPid, pid) == SistemaDeAudio::ok;
            decir("  objeto " + numero(objeto) + " dice ser pid " + (leido ? std::to_string(pid) : "?") +
                  "  ·  nosotros somos " + std::to_string(nosotros) + "  → " +
                  (leido && pid == nosotros ? "SOMOS NOSOTROS" : "¡NO SOMOS!"));
        }
        // Comes after the check above, so the object is still reported before the list is emptied.
        if (hay(lista, "--sinexcluir")) {
            decir("  (excluyendo a nadie, a propósito)");
            excluidos.clear();
        }
        decir("excluyendo " + numero(excluidos.size()) + " proceso(s)");

        SistemaDeAudio::DescripcionDeTap descripcion;
        // With "--soloapp" the tap mixes a list of named processes and the exclusion list plays no
        // part; otherwise it takes everything except that list.
        if (hay(lista, "--soloapp")) {
            std::vector<IdDeObjeto> sonando;
            {
                // The process list is needed just long enough to collect ids, so it ends with this
                // block, before the tap is created.
                ProcesosDeAudio procesos;
                esperarLaLista();
                // A single snapshot: a process that begins to play later is not in the tap. When
                // nobody is playing the list is empty and the line below prints 0.
                for (const auto& p : procesos.procesos())
                    if (p.reproduciendo) sonando.push_back(p.id);
            }
            decir("  tap de mezcla sobre " + numero(sonando.size()) + " proceso(s)");
            // The list is moved out here, so its size has to be printed before this line.
            descripcion = SistemaDeAudio::DescripcionDeTap::mezclaEstereoDe(std::move(sonando));
        } else {
            descripcion = SistemaDeAudio::DescripcionDeTap::globalExcluyendo(std::move(excluidos));
        }
        const bool sinMute = hay(lista, "--sinmute");
        descripcion.nombre = kNombreDeLaSonda;
        descripcion.uuid = uuid;
        // Private and muting are the defaults; "--publico" and "--sinmute" each switch one of them
        // off.
        descripcion.privada = !hay(lista, "--publico");
        descripcion.silencio = sinMute ? SistemaDeAudio::DescripcionDeTap::Silencio::nunca
                                       : SistemaDeAudio::DescripcionDeTap::Silencio::alCapturar;
        decir(std::string("  mute: ") + (sinMute ? "no" : "sí") +
              "  ·  privado: " + (descripcion.privada ? "true" : "false"));

        // Taken back from the description that goes to `crearTap`, so the aggregate refers to
        // exactly the uuid the tap was requested with.
        uuid = descripcion.uuid;
        const SistemaDeAudio::Estado estado = sistema->crearTap(descripcion, tap);
        decir("tap → " + CA::explicar(estado) + "  [" + numero(tap) + "]");
        // The tap would have been the first object of the run, so there is nothing to destroy yet.
        if (estado != SistemaDeAudio::ok) return;
    }

    // The chosen output is both the master and the one subdevice. The nested braces matter: the
    // outer pair is the argument list of `json::array` and the inner ones make a single object, so
    // the result is [{"uid": "…"}] and not a flat list of two strings.
    SistemaDeAudio::DescripcionDeAgregado descripcion = {
        {"name", kNombreDeLaSonda}, {"uid", kAgregadoDeLaSonda},
        {"master", *uid},           {"private", true},
        {"stacked", false},         {"subdevices", nlohmann::json::array({{{"uid", *uid}}})},
    };
    // Without a tap both keys are left out altogether. "drift" asks for drift compensation, since
    // the tap and the master device need not share a clock.
    if (conTap) {
        descripcion["tapautostart"] = true;
        descripcion["taps"] = nlohmann::json::array({{{"drift", true}, {"uid", uuid}}});
    }
    IdDeObjeto agregado = 0;
    const SistemaDeAudio::Estado estado = sistema->crearAgregado(descripcion, agregado);
    decir("agregado → " + CA::explicar(estado) + "  [" + numero(agregado) + "]");
    if (estado != SistemaDeAudio::ok) {
        // The tap exists by now and no later line would be reached to remove it.
        if (conTap) sistema->destruirTap(tap);
        return;
    }

    decir("creando el IOProc sobre el agregado…");
    auto vueltas = std::make_shared<std::atomic<std::uint64_t>>(0);
    SistemaDeAudio::IdDeProcedimiento procedimiento = 0;
    // The clock runs around the creation call alone; starting the procedure is not part of the
    // printed time.
    const auto t = std::chrono::steady_clock::now();
    const SistemaDeAudio::Estado creado =
        sistema->crearProcedimiento(agregado, bloqueQueCuenta(vueltas), procedimiento);
    decir("  → " + CA::explicar(creado) + "  en " + formato("%.0f", milisegundosDesde(t)) + " ms");
    // Needs both a good status and an id other than 0. Otherwise the run part is skipped, but
    // control still falls through to the destruction of the aggregate and the tap.
    if (creado == SistemaDeAudio::ok && procedimiento != 0) {
        decir("arrancando → " + CA::explicar(sistema->arrancar(agregado, procedimiento)));
        // The count should follow the run length: at 48 kHz with 512 frames per call, 1.5 s is
        // 72,000 frames, or about 140 calls. A count of 0 means the procedure was never called.
        correrElBucle(1.5);
        decir("vueltas: " + numero(vueltas->load(std::memory_order_relaxed)));
        // Stop first, then destroy the procedure, and only then the aggregate it was registered
        // on.
        sistema->parar(agregado, procedimiento);
        sistema->destruirProcedimiento(agregado, procedimiento);
    }
    sistema->destruirAgregado(agregado);
    // After the aggregate, because the aggregate lists this tap as one of its sources.
    if (conTap) sistema->destruirTap(tap);
    decir("✓ cerrado");
}

// Puts the same counting procedure as `soloAgregado` straight on the chosen output. It serves as
// the baseline: if this one gets its calls and the aggregate does not, the difference lies in the
// tap or the aggregate.
void soloIOProc() {
    const auto sistema = SistemaDeAudio::compartido();
    linea("IOProc PELADO · sin tap, sin agregado");
    const IdDeObjeto salida = elegirSalida();
    const auto nombre = CA::texto(salida, kNombre);
    decir("aparato: [" + numero(salida) + "] " + (nombre ? limpio(*nombre) : std::string("?")));

    decir("creando el IOProc…");
    auto vueltas = std::make_shared<std::atomic<std::uint64_t>>(0);
    SistemaDeAudio::IdDeProcedimiento procedimiento = 0;
    const auto t = std::chrono::steady_clock::now();
    const SistemaDeAudio::Estado creado = sistema->crearProcedimiento(salida, bloqueQueCuenta(vueltas), procedimiento);
    decir("  → " + CA::explicar(creado) + "  en " + formato("%.0f", milisegundosDesde(t)) + " ms");
    // No other object was created in this run, so there is nothing to undo.
    if (creado != SistemaDeAudio::ok || procedimiento == 0) return;

    decir("arrancando…");
    // A start that fails is printed but does not end the run; the procedure still has to be
    // destroyed below.
    decir("  → " + CA::explicar(sistema->arrancar(salida, procedimiento)));
    correrElBucle(1.5);
    decir("vueltas del IOProc: " + numero(vueltas->load(std::memory_order_relaxed)));
    sistema->parar(salida, procedimiento);
    sistema->destruirProcedimiento(salida, procedimiento);
    decir("✓ cerrado");
}

// Works in two passes with a different mark for each kind of object: taps are matched by the start
// of their name, aggregates by the start of their uid.
void limpiar() {
    const auto sistema = SistemaDeAudio::compartido();
    linea("LIMPIEZA");
    // Kept as a snapshot, so destroying taps inside the loop does not change what is being walked.
    const auto taps = CA::lista(SistemaDeAudio::objetoDelSistema, kTaps);
    decir("taps vivos en el sistema: " + numero(taps.size()));
    for (const IdDeObjeto tap : taps) {
        const std::string uid = limpio(CA::texto(tap, kUIDDelTap).value_or("?"));
        SistemaDeAudio::DescripcionDeTap descripcion;
        const bool conNombre = sistema->leerDescripcionDeTap(tap, descripcion) == SistemaDeAudio::ok;
        // The cleaned name is for printing; the ownership test below uses the name as it was read.
        // A tap whose description cannot be read has no name to test and is left alone.
        const std::string nombre = conNombre ? limpio(descripcion.nombre) : "sin nombre";
        std::string cabeza = "  [" + numero(tap);
        cabeza.append("] ").append(nombre).append("  uid ").append(uid);
        // Another program's tap is that program's business.
        if (!conNombre || !descripcion.nombre.starts_with(kPrefijoDeTap)) {
            decir(cabeza + "  → no es de Zunar: se deja");
            continue;
        }
        decir(cabeza + "  → destruir: " + CA::explicar(sistema->destruirTap(tap)));
    }

    int encontrados = 0;
    for (const IdDeObjeto aparato : CA::lista(SistemaDeAudio::objetoDelSistema, kAparatos)) {
        const auto uid = CA::texto(aparato, kUID);
        // A device without a uid cannot be recognised and is skipped. The prefix covers the
        // aggregates of both probes, the ones ending in ".sonda" and ".seguir".
        if (!uid || !uid->starts_with(kPrefijoDeAgregado)) continue;
        decir("  agregado [" + numero(aparato) + "] " + limpio(*uid) +
              " → destruir: " + CA::explicar(sistema->destruirAgregado(aparato)));
        // Counts the aggregates that matched, whether or not destroying them worked; the status on
        // each line tells that.
        ++encontrados;
    }
    decir("agregados de Zunar encontrados: " + std::to_string(encontrados));
    decir("");
    decir("Si después de esto el audio sigue sin responder, lo único que");
    decir("queda es reiniciar el servicio:  cierra Zunar y vuelve a abrirlo");
}

}  // namespace zunar::Sonda
