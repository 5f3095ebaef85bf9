/*
 * Tracks the processes known to the audio system, gives each a display name and reports which are
 * playing or recording. A refresh reads on CA::cola(), where describir turns objects into Proceso
 * values; the result returns through HiloPrincipal to publicar, which stores the lists and emits
 * the signals. A change in the system's process list rereads it and renews the per-process
 * listeners, while a change in one process rereads only the objects already watched. Separate
 * functions find the program's own objects, for callers that must exclude them.
 */
#include "Nucleo/ProcesosDeAudio.h"

#include <QString>

#include <algorithm>

#include "Nucleo/CA.h"
#include "Plataforma/HiloPrincipal.h"
#include "Plataforma/Sonda.h"

namespace zunar {

namespace {

using Direccion = SistemaDeAudio::Direccion;

// The first two selectors are read on objetoDelSistema, the others on a single process's object.
constexpr std::uint32_t kListaDeProcesos = codigo("prs#");
constexpr std::uint32_t kObjetoDelPid = codigo("id2p");
constexpr std::uint32_t kPid = codigo("ppid");
constexpr std::uint32_t kPaquete = codigo("pbid");
constexpr std::uint32_t kReproduciendo = codigo("piro");
constexpr std::uint32_t kGrabando = codigo("piri");
constexpr std::uint32_t kAparatos = codigo("pdv#");

// The program's executable, as the tail of a process's executable path.
constexpr std::string_view kColaDelEjecutable = "/Zunar";

std::vector<std::string> trozos(const std::string& texto, char separador) {
    std::vector<std::string> partes;
    std::size_t desde = 0;
    while (desde <= texto.size()) {
        // A missing separator gives npos, which min turns into the end of the text. Empty pieces
        // are dropped: "a..b" gives "a" and "b", and a text of separators alone gives an empty
        // vector, which callers have to check for.
        const std::size_t hasta = std::min(texto.find(separador, desde), texto.size());
        if (hasta > desde) partes.push_back(texto.substr(desde, hasta - desde));
        desde = hasta + 1;
    }
    return partes;
}

// Each whitespace-separated word with its first letter upper case and the rest lower case.
std::string capitalizado(const std::string& texto) {
    const QString original = QString::fromStdString(texto);
    QString resultado;
    bool alEmpezar = true;
    for (qsizetype i = 0; i < original.size();) {
        // A surrogate pair is taken as one letter of two units, since changing the case of half a
        // pair would not work. "music player" becomes "Music Player".
        const qsizetype largo = original.at(i).isHighSurrogate() && i + 1 < original.size() ? 2 : 1;
        const QString letra = original.mid(i, largo);
        if (letra.at(0).isSpace()) {
            resultado += letra;
            alEmpezar = true;
        } else {
            resultado += alEmpezar ? letra.toUpper() : letra.toLower();
            alEmpezar = false;
        }
        i += largo;
    }
    return resultado.toStdString();
}

// A failed read counts as false, so a process that vanishes during the read appears neither
// playing nor recording.
bool leerBandera(SistemaDeAudio& sistema, SistemaDeAudio::IdDeObjeto objeto, std::uint32_t selector) {
    std::uint32_t valor = 0;
    return sistema.leerValor(objeto, {selector}, valor) == SistemaDeAudio::ok && valor != 0;
}

// Gives -1 when the read fails; callers test for a pid above zero before using it to look anything
// up.
std::int32_t leerPid(SistemaDeAudio& sistema, SistemaDeAudio::IdDeObjeto objeto) {
    std::int32_t pid = -1;
    if (sistema.leerValor(objeto, {kPid}, pid) != SistemaDeAudio::ok) return -1;
    return pid;
}

}  // namespace

// The prefix keeps a key made from a name apart from a package identifier: an empty package with
// the name "player" gives "exec:player".
std::string ProcesosDeAudio::Proceso::clave() const { return paquete.empty() ? "exec:" + nombre : paquete; }

// --- describing -------------------------------------------------------------------------------

std::pair<std::int32_t, std::string> ProcesosDeAudio::responsable(std::int32_t pid, std::string paquete) {
    if (pid > 0) {
        const auto sostenido = SistemaDeAudio::compartido();
        auto& sistema = *sostenido;
        const std::int32_t r = sistema.responsableDe(pid);
        // The pid and the package are replaced together or not at all. If helper 210 answers to
        // 200 and 200 is an application with an identifier, the result is 200 with that
        // identifier; without one, 210 keeps its own package.
        if (r > 0 && r != pid) {
            if (const auto aplicacion = sistema.aplicacionDe(r); aplicacion && !aplicacion->identificador.empty()) {
                return {r, aplicacion->identificador};
            }
        }
    }
    return {pid, std::move(paquete)};
}

std::string ProcesosDeAudio::nombre(std::int32_t pid, const std::string& paquete) {
    const auto sostenido = SistemaDeAudio::compartido();
    auto& sistema = *sostenido;
    if (pid > 0) {
        if (const auto aplicacion = sistema.aplicacionDe(pid); aplicacion && !aplicacion->nombre.empty()) {
            return aplicacion->nombre;
        }
    }
    // Reached when no application name was found. The last piece of the package serves as the
    // name, so "org.demo.player" gives "Player"; a package made only of dots has no pieces and is
    // returned as it is.
    if (!paquete.empty()) {
        const auto partes = trozos(paquete, '.');
        return partes.empty() ? paquete : capitalizado(partes.back());
    }
    if (pid > 0) {
        if (const auto ruta = sistema.rutaDelEjecutable(pid)) {
            // Only the last piece of the text is taken; the path itself is never opened.
            const auto partes = trozos(*ruta, '/');
            if (!partes.empty()) return partes.back();
        }
    }
    return "Algo";
}

std::optional<ProcesosDeAudio::Proceso> ProcesosDeAudio::describir(IdDeObjeto objeto) {
    const auto sostenido = SistemaDeAudio::compartido();
    auto& sistema = *sostenido;
    const std::int32_t propio = sistema.pidPropio();
    Proceso proceso;
    proceso.id = objeto;
    const std::int32_t pid = leerPid(sistema, objeto);
    if (pid == propio) return std::nullopt;
    std::string paquete = CA::texto(objeto, {kPaquete}).value_or("");
    // Both flags are read from the audio object itself, even when responsable then assigns the
    // entry to another process. Several entries can therefore share one pid and package.
    proceso.reproduciendo = leerBandera(sistema, objeto, kReproduciendo);
    proceso.grabando = leerBandera(sistema, objeto, kGrabando);
    std::tie(proceso.pid, proceso.paquete) = responsable(pid, std::move(paquete));
    // The program's own helper processes are not listed either.
    if (proceso.pid == propio) return std::nullopt;
    proceso.aparatos = CA::lista(objeto, {kAparatos, SistemaDeAudio::alcanceSalida, 0});
    proceso.nombre = nombre(proceso.pid, proceso.paquete);
    return proceso;
}

// --- the instance -------------------------------------------------------------------------------

ProcesosDeAudio::ProcesosDeAudio(QObject* padre) : QObject(padre), sistema_(SistemaDeAudio::compartido()) {
    Sonda::rastrear("procesos: refrescando");
    refrescar();
    Sonda::rastrear("procesos: " + std::to_string(procesos_.size()));
    QPointer<ProcesosDeAudio> debil(this);
    const Direccion direccion{kListaDeProcesos};
    // The callback only queues work for the main thread, and the weak pointer is tested there, so
    // a notification that arrives late finds null instead of a destroyed object.
    auto oyente = CA::vigilar(SistemaDeAudio::objetoDelSistema, direccion, [debil] {
        HiloPrincipal::encolar([debil] {
            if (debil) debil->refrescar();
        });
    });
    // Kept because quitar needs the same object, address and listener to undo the registration.
    vigias_.push_back({SistemaDeAudio::objetoDelSistema, direccion, std::move(oyente)});
}

ProcesosDeAudio::~ProcesosDeAudio() {
    for (const auto& vigia : vigias_) quitar(vigia);
    // The per-process listeners go too, so none outlives the list.
    for (const auto& [objeto, suyos] : vigiladosPorProceso_) {
        for (const auto& vigia : suyos) quitar(vigia);
    }
}

void ProcesosDeAudio::quitar(const Vigia& vigia) {
    sistema_->quitarOyente(vigia.objeto, vigia.direccion, &CA::cola(), vigia.oyente);
}

std::vector<ProcesosDeAudio::Proceso> ProcesosDeAudio::sonando() const {
    std::vector<Proceso> lista;
    for (const auto& proceso : procesos_) {
        // A process that plays and records at once is left out here; enLlamada is what looks at
        // the recording ones.
        if (proceso.reproduciendo && !proceso.grabando) lista.push_back(proceso);
    }
    return lista;
}

std::optional<ProcesosDeAudio::Proceso> ProcesosDeAudio::enLlamada() const {
    // Three passes in order of preference: a recording process that micCuenta accepts, then
    // whatever reunionSegunElVigia reports, then a process accepted by enReunionPorSonido. A
    // callback that is not set skips its pass. Within a pass the first match in list order wins.
    for (const auto& proceso : procesos_) {
        if (proceso.grabando && micCuenta && micCuenta(proceso)) return proceso;
    }
    if (reunionSegunElVigia) {
        if (auto reunion = reunionSegunElVigia()) return reunion;
    }
    for (const auto& proceso : procesos_) {
        if (enReunionPorSonido && enReunionPorSonido(proceso)) return proceso;
    }
    return std::nullopt;
}

// No ids means that the list itself is read from the system, which also renews the per-process
// listeners.
void ProcesosDeAudio::refrescar() { leerYPublicar(this, std::nullopt); }

void ProcesosDeAudio::recontar() {
    // The ids are copied here, on the main thread, because vigiladosPorProceso_ must not be read
    // from the queue while vigilarCadaUno may be changing it.
    std::vector<IdDeObjeto> ids;
    ids.reserve(vigiladosPorProceso_.size());
    for (const auto& [objeto, suyos] : vigiladosPorProceso_) ids.push_back(objeto);
    leerYPublicar(this, std::move(ids));
}

void ProcesosDeAudio::leerYPublicar(const QPointer<ProcesosDeAudio>& debil,
                                    std::optional<std::vector<IdDeObjeto>> cuales) {
    // Holding sistema in the closure keeps it available for as long as the read is queued or
    // running.
    CA::cola().encolar([debil, cuales = std::move(cuales), sistema = SistemaDeAudio::compartido()] {
        if (debil.isNull()) return;
        const bool esLista = !cuales.has_value();
        const auto ids = esLista ? CA::lista(SistemaDeAudio::objetoDelSistema, {kListaDeProcesos}) : *cuales;
        std::vector<Proceso> todos;
        for (auto objeto : ids) {
            if (auto proceso = describir(objeto)) todos.push_back(std::move(*proceso));
        }
        HiloPrincipal::encolar([debil, esLista, ids, todos = std::move(todos)]() mutable {
            if (!debil) return;
            // Only a full list read may renew the listeners. A recount skips this step, which also
            // stops vigilarCadaUno and recontar from calling each other without end.
            if (esLista) debil->vigilarCadaUno(ids);
            debil->publicar(std::move(todos));
        });
    });
}

void ProcesosDeAudio::publicar(std::vector<Proceso> todos) {
    std::vector<Proceso> activos;
    for (const auto& proceso : todos) {
        if (proceso.reproduciendo || proceso.grabando) activos.push_back(proceso);
    }
    const bool cambianActivos = activos != procesos_;
    const bool cambianTodos = todos != todos_;
    if (!cambianActivos && !cambianTodos) return;
    procesos_ = std::move(activos);
    if (cambianActivos) emit procesosCambiados();
    todos_ = std::move(todos);
    if (cambianTodos) emit todosCambiados();
    // Sent once per publication, after both lists are stored, for listeners that need to read them
    // together.
    emit listasCambiadas();
}

// Moves the entries still listed into nueva, so that what remains in the old list is what has to
// be removed. With 5 and 7 watched and the ids 7, 9, 9, the entry for 7 moves over with its
// listeners, 9 gets new ones, the second 9 is skipped, and 5 stays behind and loses its listeners.
void ProcesosDeAudio::vigilarCadaUno(const std::vector<IdDeObjeto>& ids) {
    std::vector<std::pair<IdDeObjeto, std::vector<Vigia>>> nueva;
    nueva.reserve(ids.size());
    bool hayNuevos = false;
    for (auto objeto : ids) {
        const bool yaEsta = std::any_of(nueva.begin(), nueva.end(), [&](const auto& e) { return e.first == objeto; });
        if (yaEsta) continue;
        auto vieja = std::find_if(vigiladosPorProceso_.begin(), vigiladosPorProceso_.end(),
                                  [&](const auto& e) { return e.first == objeto; });
        if (vieja != vigiladosPorProceso_.end()) {
            nueva.push_back(std::move(*vieja));
            vigiladosPorProceso_.erase(vieja);
            continue;
        }
        QPointer<ProcesosDeAudio> debil(this);
        std::vector<Vigia> suyos;
        // One listener for each property that can change an entry: playing, recording and the
        // output devices. Each of them leads to a recount of all watched objects.
        for (const Direccion direccion : {Direccion{kReproduciendo}, Direccion{kGrabando},
                                          Direccion{kAparatos, SistemaDeAudio::alcanceSalida, 0}}) {
            auto oyente = CA::vigilar(objeto, direccion, [debil] {
                HiloPrincipal::encolar([debil] {
                    if (debil) debil->recontar();
                });
            });
            suyos.push_back({objeto, direccion, std::move(oyente)});
        }
        nueva.emplace_back(objeto, std::move(suyos));
        hayNuevos = true;
    }
    // Objects no longer listed: usually gone, but a failed read must not leave their listeners
    // behind to be doubled when they come back.
    for (const auto& [objeto, suyos] : vigiladosPorProceso_) {
        for (const auto& vigia : suyos) quitar(vigia);
    }
    // Has to come before recontar, which takes its ids from this list and would otherwise miss the
    // new objects.
    vigiladosPorProceso_ = std::move(nueva);
    // A new process's changes between the list's read and now reached no listener: read them again.
    if (hayNuevos) recontar();
}

// --- the program's own objects ------------------------------------------------------------------

std::optional<ProcesosDeAudio::IdDeObjeto> ProcesosDeAudio::objetoDeEsteProceso() {
    const auto sostenido = SistemaDeAudio::compartido();
    auto& sistema = *sostenido;
    const std::int32_t pid = sistema.pidPropio();
    IdDeObjeto objeto = 0;
    std::uint32_t bytes = sizeof objeto;
    const auto estado =
        sistema.leer(SistemaDeAudio::objetoDelSistema, {kObjetoDelPid}, bytes, &objeto, &pid, sizeof pid);
    if (estado != SistemaDeAudio::ok || bytes != sizeof objeto || objeto == 0) return std::nullopt;
    return objeto;
}

std::vector<ProcesosDeAudio::IdDeObjeto> ProcesosDeAudio::objetosDeZunar() {
    const auto sostenido = SistemaDeAudio::compartido();
    auto& sistema = *sostenido;
    const auto propio = sistema.identificadorPropio();
    const std::int32_t pidPropio = sistema.pidPropio();
    std::vector<IdDeObjeto> nuestros;
    for (auto objeto : CA::lista(SistemaDeAudio::objetoDelSistema, {kListaDeProcesos})) {
        SistemaDeAudio::Texto paquete;
        const bool legible = sistema.leerTexto(objeto, {kPaquete}, paquete) == SistemaDeAudio::ok && !paquete.esNulo();
        // The program's own package identifier is enough, so helper processes that carry it are
        // included whatever their pid.
        if (legible && propio && *paquete == *propio) {
            nuestros.push_back(objeto);
            continue;
        }
        const std::int32_t pid = leerPid(sistema, objeto);
        if (pid == pidPropio) {
            nuestros.push_back(objeto);
            continue;
        }
        if (pid < 1) continue;
        // The path is a last resort for processes with no readable package; one with a different
        // package is not matched by path. The slash belongs to the tail, so "/opt/x/Zunar" matches
        // and "/opt/x/MiZunar" does not.
        if (!legible || (*paquete).empty()) {
            const auto ruta = sistema.rutaDelEjecutable(pid);
            if (ruta && ruta->ends_with(kColaDelEjecutable)) nuestros.push_back(objeto);
        }
    }
    // Asks for this process directly, in case the list did not contain it, and adds it only if the
    // loop had not already done so.
    if (const auto esteProceso = objetoDeEsteProceso()) {
        if (std::find(nuestros.begin(), nuestros.end(), *esteProceso) == nuestros.end()) {
            nuestros.push_back(*esteProceso);
        }
    }
    return nuestros;
}

}  // namespace zunar
