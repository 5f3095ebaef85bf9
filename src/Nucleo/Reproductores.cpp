/*
 * Turns a list of process ids into media players and reads or commands them, over D-Bus or in the
 * simulated audio system. The public estado and alternar hand their blocking work to one queue
 * through correr; there deLosProcesos finds the players, and leer and mandar choose the bus or the
 * simulation by whether the player has a bus name. The readings are folded into one Resultado,
 * which goes to the main thread and becomes an Estado. After a toggle that was neither refused nor
 * without a player, alternar waits and runs estado, so the caller gets what the players report
 * afterwards.
 */
#include "Nucleo/Reproductores.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <utility>

#include "Nucleo/CA.h"
#include "Plataforma/Audio/ColaSerial.h"
#include "Plataforma/Audio/IdentidadDeApp.h"
#include "Plataforma/Audio/SistemaDeAudioSimulado.h"
#include "Plataforma/HiloPrincipal.h"
#include "Plataforma/Reloj.h"
#include "Plataforma/Sonda.h"

namespace zunar {
namespace {

const QString kRuta = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kInterfaz = QStringLiteral("org.mpris.MediaPlayer2.Player");
// Seconds alternar waits before it reads the state again: a player may answer Play or Pause before
// its PlaybackStatus has changed.
constexpr double kReleer = 0.4;

// Only the AccessDenied error name becomes sinPermiso; a timeout, a vanished name or an unknown
// method is otra. A reply that is not an error counts as success, even with no arguments.
Reproductores::Falla fallaDe(const QDBusMessage& respuesta) {
    if (respuesta.type() != QDBusMessage::ErrorMessage) return Reproductores::Falla::ninguna;
    return respuesta.errorName() == QStringLiteral("org.freedesktop.DBus.Error.AccessDenied")
               ? Reproductores::Falla::sinPermiso
               : Reproductores::Falla::otra;
}

// Null when the shared system is not the simulated one, so callers test it before use.
std::shared_ptr<SistemaDeAudioSimulado> simulado() {
    return std::dynamic_pointer_cast<SistemaDeAudioSimulado>(SistemaDeAudio::compartido());
}

// The order of the tests decides mixed readings: a refusal wins over text, so one refusing player
// beside one that plays gives sinPermiso. A reading that failed in another way has no text and
// ends as sinSaber. Any text but "Playing" is enPausa, "Stopped" included.
Reproductores::Estado estadoDe(const Reproductores::Resultado& r) {
    if (r.falla == Reproductores::Falla::sinPermiso) return Reproductores::Estado::sinPermiso;
    if (r.ausente) return Reproductores::Estado::cerrada;
    if (!r.texto) return Reproductores::Estado::sinSaber;
    return *r.texto == "Playing" ? Reproductores::Estado::sonando : Reproductores::Estado::enPausa;
}

}  // namespace

Reproductores::Resultado Reproductores::Bus::llamar(const std::string& nombre, const char* metodo,
                                                    std::chrono::milliseconds espera) {
    auto m =
        QDBusMessage::createMethodCall(QString::fromStdString(nombre), kRuta, kInterfaz, QString::fromLatin1(metodo));
    // Qt takes -1 as its default timeout, so any negative wait becomes -1. A wait of 0 is raised
    // to 1 ms.
    const int limite = espera.count() < 0 ? -1 : static_cast<int>(std::max<std::int64_t>(espera.count(), 1));
    return {std::nullopt, fallaDe(QDBusConnection::sessionBus().call(m, QDBus::Block, limite)), false};
}

Reproductores::Resultado Reproductores::Bus::leerEstado(const std::string& nombre) {
    auto m = QDBusMessage::createMethodCall(QString::fromStdString(nombre), kRuta,
                                            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    m << kInterfaz << QStringLiteral("PlaybackStatus");
    const auto r = QDBusConnection::sessionBus().call(m);
    Resultado resultado{std::nullopt, fallaDe(r), false};
    // Get wraps the value in a variant, hence the two steps to unwrap it. When the reply is empty
    // or not convertible, texto stays unset with no falla, which estadoDe turns into sinSaber.
    if (resultado.falla == Falla::ninguna && !r.arguments().isEmpty()) {
        const QVariant v = r.arguments().constFirst().value<QDBusVariant>().variant();
        if (v.canConvert<QString>()) resultado.texto = v.toString().toStdString();
    }
    return resultado;
}

// Asks the bus for its names, then makes one more call per player for the owner's pid. A name that
// leaves the bus between the two calls gives no valid pid and is left out; with no bus the list is
// empty.
std::vector<std::pair<std::string, std::int32_t>> Reproductores::delBus() {
    std::vector<std::pair<std::string, std::int32_t>> reproductores;
    auto* bus = QDBusConnection::sessionBus().interface();
    if (!bus) return reproductores;
    const QDBusReply<QStringList> nombres = bus->registeredServiceNames();
    if (!nombres.isValid()) return reproductores;
    for (const QString& nombre : nombres.value()) {
        if (!nombre.startsWith(QStringLiteral("org.mpris.MediaPlayer2."))) continue;
        const QDBusReply<uint> pid = bus->servicePid(nombre);  // GetConnectionUnixProcessID
        if (pid.isValid()) reproductores.emplace_back(nombre.toStdString(), static_cast<std::int32_t>(pid.value()));
    }
    return reproductores;
}

std::int32_t Reproductores::padreDe(std::int32_t pid) {
    if (pid <= 0) return 0;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string linea;
    if (!std::getline(stat, linea)) return 0;
    // "pid (name) state ppid …": the name may hold spaces and parentheses; the last ")" ends it.
    const auto cierre = linea.rfind(')');
    if (cierre == std::string::npos) return 0;
    // For "812 (my (app)) S 640 …" the text after the last ")" is " S 640 …", so estado takes "S"
    // and padre takes 640. A line cut short fails the stream and gives 0.
    std::istringstream resto(linea.substr(cierre + 1));
    std::string estado;
    std::int32_t padre = 0;
    resto >> estado >> padre;
    return resto ? padre : 0;
}

std::string Reproductores::Bus::entradaDeEscritorio(const std::string& nombre) {
    auto m = QDBusMessage::createMethodCall(QString::fromStdString(nombre), kRuta,
                                            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    m << QStringLiteral("org.mpris.MediaPlayer2") << QStringLiteral("DesktopEntry");
    // Limited to one second because delProceso may ask this of several names in turn, and a silent
    // player would otherwise hold up the search for the bus's default limit.
    const auto r = QDBusConnection::sessionBus().call(m, QDBus::Block, 1000);
    if (r.type() != QDBusMessage::ReplyMessage || r.arguments().isEmpty()) return {};
    QString entrada = r.arguments().constFirst().value<QDBusVariant>().variant().toString();
    if (entrada.endsWith(QStringLiteral(".desktop"))) entrada.chop(8);
    return entrada.toStdString();
}

std::vector<std::string> Reproductores::nombresDelProceso(std::int32_t pid) {
    std::vector<std::string> nombres;
    // Adds a name together with those nombresDe gives for it, keeping the first occurrence of
    // each, so the sources below may overlap.
    const auto agregar = [&nombres](const std::string& nombre) {
        if (nombre.empty()) return;
        for (auto& n : IdentidadDeApp::nombresDe(nombre))
            if (std::find(nombres.begin(), nombres.end(), n) == nombres.end()) nombres.push_back(std::move(n));
    };
    // The application's key as the audio system knows it (its id, Flatpak id or binary).
    const auto sostenido = SistemaDeAudio::compartido();
    // The pid goes in as the qualifier and the process object comes back. It starts at 0, and both
    // the status and the object are checked before the object's text is read.
    SistemaDeAudio::IdDeObjeto objeto = 0;
    std::uint32_t bytes = sizeof objeto;
    if (sostenido->leer(SistemaDeAudio::objetoDelSistema, {codigo("id2p")}, bytes, &objeto, &pid, sizeof pid) ==
            SistemaDeAudio::ok &&
        objeto != 0)
        agregar(CA::texto(objeto, {codigo("pbid")}).value_or(""));
    // A sandboxed process names its Flatpak id in the sandbox's own info file.
    std::ifstream info("/proc/" + std::to_string(pid) + "/root/.flatpak-info");
    // When the file cannot be opened the loop body does not run. "name=org.foo.App" loses its
    // five-character prefix, and the first such line ends the search.
    for (std::string linea; std::getline(info, linea);)
        if (linea.rfind("name=", 0) == 0) {
            agregar(linea.substr(5));
            break;
        }
    return nombres;
}

std::vector<Reproductores::Reproductor> Reproductores::delProceso(std::int32_t pid) {
    std::vector<Reproductor> suyos;
    if (pid <= 0) return suyos;
    // The optional tells whether the process has a simulated player, paused or not; its value is
    // not looked at here. The empty bus name is what later sends leer and mandar to the
    // simulation.
    if (const auto sim = simulado(); sim && sim->reproductorSonando(pid)) {
        suyos.push_back({{}, pid});
        return suyos;
    }
    // Not init's: every orphan has it as its parent.
    const std::int32_t padre = padreDe(pid);
    std::vector<std::string> nombres;
    // Reading the names costs a system query and a file, so it waits for the first bus name that
    // no pid matches and happens once. The flag is separate from the list because an empty list is
    // a valid result.
    bool nombresLeidos = false;
    for (const auto& [nombre, dueno] : delBus()) {
        // A parent of 0, padreDe's answer when it cannot tell, is shut out by the same test as
        // init.
        if (dueno == pid || (padre > 1 && dueno == padre)) {
            suyos.push_back({nombre, pid});
            continue;
        }
        // A sandboxed player's name is owned through the bus proxy, not by the process that plays:
        // it is the app's when its desktop entry is one of the app's names.
        if (!std::exchange(nombresLeidos, true)) nombres = nombresDelProceso(pid);
        if (nombres.empty()) continue;
        const std::string entrada = Bus::entradaDeEscritorio(nombre);
        if (!entrada.empty() && std::any_of(nombres.begin(), nombres.end(), [&](const std::string& n) {
                return IdentidadDeApp::misma(entrada, n);
            }))
            suyos.push_back({nombre, pid});
    }
    return suyos;
}

namespace {

// A simulated player that has gone since it was found is ausente. A bus player that has gone shows
// as a falla instead, since leerEstado does not set ausente.
Reproductores::Resultado leer(const Reproductores::Reproductor& r) {
    if (!r.bus.empty()) return Reproductores::Bus::leerEstado(r.bus);
    const auto sim = simulado();
    const auto suena = sim ? sim->reproductorSonando(r.pid) : std::nullopt;
    if (!suena) return {std::nullopt, Reproductores::Falla::ninguna, true};
    return {std::string(*suena ? "Playing" : "Paused"), Reproductores::Falla::ninguna, false};
}

// The wait applies to bus players only. texto stays unset, so falla alone tells the outcome.
Reproductores::Resultado mandar(const Reproductores::Reproductor& r, bool reproducir,
                                std::chrono::milliseconds espera = std::chrono::milliseconds(-1)) {
    if (!r.bus.empty()) return Reproductores::Bus::llamar(r.bus, reproducir ? "Play" : "Pause", espera);
    const auto sim = simulado();
    const bool hecho = sim && sim->mandarAlReproductor(r.pid, reproducir);
    return {std::nullopt, hecho ? Reproductores::Falla::ninguna : Reproductores::Falla::otra, false};
}

// The players of an application's processes, each once: its processes often share one (their
// parent's).
std::vector<Reproductores::Reproductor> deLosProcesos(const std::vector<std::int32_t>& pids) {
    std::vector<Reproductores::Reproductor> suyos;
    for (const std::int32_t pid : pids)
        for (auto& r : Reproductores::delProceso(pid)) {
            // Bus players are the same when their names match, whatever pid led to them: pids 501
            // and 502 with parent 500 both find 500's name, and it is kept once, under 501.
            // Simulated players have an empty name and are told apart by pid.
            const bool visto = std::any_of(suyos.begin(), suyos.end(), [&](const auto& otro) {
                return otro.bus == r.bus && (!r.bus.empty() || otro.pid == r.pid);
            });
            if (!visto) suyos.push_back(std::move(r));
        }
    return suyos;
}

// One reading for them all: refused when one refuses, playing when one plays.
Reproductores::Resultado leerTodos(const std::vector<Reproductores::Reproductor>& reproductores) {
    // Starts as ausente, so an empty list, or players that have all gone, ends as cerrada. The
    // first text is kept until a "Playing" replaces it: "Paused", "Playing", "Paused" gives
    // "Playing". A falla of otra is not carried over; it shows only as a missing text.
    Reproductores::Resultado junto{std::nullopt, Reproductores::Falla::ninguna, true};
    for (const auto& r : reproductores) {
        const auto uno = leer(r);
        if (uno.ausente) continue;
        junto.ausente = false;
        if (uno.falla == Reproductores::Falla::sinPermiso) junto.falla = uno.falla;
        if (uno.texto && (!junto.texto || *uno.texto == "Playing")) junto.texto = uno.texto;
    }
    return junto;
}

}  // namespace

// An unset text compares unequal, so a failed reading counts as not playing.
bool Reproductores::sonando(const Reproductor& r) { return leer(r).texto == std::optional<std::string>("Playing"); }
bool Reproductores::pausar(const Reproductor& r) { return mandar(r, false).falla == Falla::ninguna; }
bool Reproductores::reanudar(const Reproductor& r, std::chrono::milliseconds espera) {
    return mandar(r, true, espera).falla == Falla::ninguna;
}

ColaSerial& Reproductores::cola() {
    // Never deleted, so no destructor runs at exit while a blocking bus call may still be under
    // way on it.
    static ColaSerial* c = new ColaSerial("com.zunar.reproductores");  // lives until the process ends
    return *c;
}

void Reproductores::correr(std::function<Resultado()> trabajo, std::function<void(Resultado)> completion) {
    // The work outlives the caller's frame, so it must own what it uses; that is why the callers
    // capture pids by value.
    cola().encolar([trabajo = std::move(trabajo), completion = std::move(completion)] {
        auto r = trabajo();
        HiloPrincipal::encolar([r, completion] { completion(r); });
    });
}

void Reproductores::estado(const std::vector<std::int32_t>& pids, std::function<void(Estado)> completion) {
    // Completes inside this call, before it returns; otherwise the completion comes later on the
    // main thread. Callers must be ready for both.
    if (pids.empty()) return completion(Estado::cerrada);
    correr([pids] { return leerTodos(deLosProcesos(pids)); },
           [completion = std::move(completion)](const Resultado& r) { completion(estadoDe(r)); });
}

void Reproductores::alternar(const std::vector<std::int32_t>& pids, std::function<void(Estado)> completion) {
    if (pids.empty()) return completion(Estado::cerrada);
    correr(
        [pids]() -> Resultado {
            const auto reproductores = deLosProcesos(pids);
            if (reproductores.empty()) return {std::nullopt, Falla::ninguna, true};
            std::vector<Reproductor> suenan;
            std::copy_if(reproductores.begin(), reproductores.end(), std::back_inserter(suenan), sonando);
            // The front is the first player found for the earliest pid that has one, so the order
            // of pids decides which one resumes.
            if (suenan.empty()) return mandar(reproductores.front(), true);
            Resultado hecho;
            // The remaining players are still told to pause after one fails. Once falla is
            // sinPermiso it stays: otra, sinPermiso, otra ends as sinPermiso.
            for (const auto& r : suenan)
                if (const auto uno = mandar(r, false); uno.falla != Falla::ninguna && hecho.falla != Falla::sinPermiso)
                    hecho.falla = uno.falla;
            return hecho;
        },
        [pids, completion = std::move(completion)](const Resultado& r) {
            if (r.falla == Falla::sinPermiso) return completion(Estado::sinPermiso);
            if (r.ausente) return completion(Estado::cerrada);
            // A falla of otra comes here too, so the caller learns the state rather than the
            // failure. estado looks the players up again from the pids, so one that closed
            // meanwhile is noticed.
            Reloj::actual().unaVez(kReleer, [pids, completion] { estado(pids, completion); });
        });
}

void Reproductores::abrirAjustesDeAutomatizacion() {
    Sonda::rastrear("reproductores: no hay panel de automatización que abrir");
}

}  // namespace zunar
