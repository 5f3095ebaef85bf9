// The simulated audio system: construction, its objects, properties, listeners, process
// information and permissions. The audio is in +Audio.cpp; taps, aggregates and IO procedures in
// +Objetos.cpp; faults in +Fallas.cpp; the world changing in +Cambios.cpp; what tests observe in
// +Observacion.cpp; worlds in +Mundo.cpp.
#include "Plataforma/Audio/SistemaDeAudioSimulado+Interno.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "Plataforma/Audio/ColaSerial.h"

namespace zunar {

namespace {

// Builds 32-bit words: the number of streams, then the channels of each. Streams of 2 and 1
// channels give 2, 2, 1 in 12 bytes, and no streams give a single 0 in 4 bytes.
Valor configuracion(const std::vector<std::uint32_t>& canalesPorFlujo) {
    std::vector<std::uint32_t> v;
    v.push_back(static_cast<std::uint32_t>(canalesPorFlujo.size()));
    v.insert(v.end(), canalesPorFlujo.begin(), canalesPorFlujo.end());
    return bytesDe(v.data(), v.size() * 4);
}

// The array of 5 accepts only literals of four characters plus the NUL, so a code of another
// length does not compile. That is why short codes such as "dIn " carry a trailing space.
constexpr std::uint32_t c(const char (&t)[5]) { return codigo(t); }

}  // namespace

// --- construction ---------------------------------------------------------------------------

Sim::Impl::Impl(Mundo m, Reloj r) : mundo(std::move(m)), reloj(r) {
    // The order below matters: devices come first because defaults and faults are resolved from
    // their uids, and the ids are handed out as objects are added. Notices raised on the way go to
    // ignorados and are dropped, as nobody can be listening yet.
    cuadrosPorCiclo = std::clamp(mundo.cuadrosPorCiclo, cuadrosMinimos, cuadrosMaximos);
    pid = mundo.pidPropio != 0 ? mundo.pidPropio : static_cast<std::int32_t>(::getpid());
    captura = mundo.captura;
    capturaAlPedir = mundo.capturaAlPedir;
    microfono = mundo.microfono;
    microfonoAlPedir = mundo.microfonoAlPedir;
    Avisos ignorados;
    for (const auto& a : mundo.aparatos) agregarAparato(a, ignorados);
    // A named default counts only if the device exists and has channels in that direction.
    // Otherwise the id is left as it was and elegirPredeterminadas fills the gap.
    if (auto* a = aparatoPorUID(mundo.salidaPredeterminada); a && a->desc.salidas > 0) salidaPredeterminada = a->id;
    if (auto* a = aparatoPorUID(mundo.entradaPredeterminada); a && a->desc.entradas > 0) entradaPredeterminada = a->id;
    elegirPredeterminadas(ignorados);
    if (mundo.objetoPropioDesdeElInicio) objetoPropio = nuevoId();
    for (const auto& p : mundo.procesos) agregarProceso(p, ignorados);
    for (auto f : mundo.fallas) {
        // A fault that names a device by uid is tied to that device's id here. An unknown uid
        // replaces the fault's object with the all-ones id instead of leaving the one it carried.
        if (!f.uid.empty()) {
            auto* a = aparatoPorUID(f.uid);
            f.objeto = a ? a->id : 0xFFFFFFFFu;
        }
        fallas.push_back(f);
    }
    colgadas.insert(mundo.colgadas.begin(), mundo.colgadas.end());
}

SistemaDeAudioSimulado::SistemaDeAudioSimulado(Mundo mundo, Reloj reloj)
    : impl_(std::make_unique<Impl>(std::move(mundo), reloj)) {
    std::lock_guard<std::mutex> guarda(impl_->candado);
    impl_->republicar();  // there was no graph before
}

SistemaDeAudioSimulado::~SistemaDeAudioSimulado() {
    // Teardown runs in steps: release, stop the threads, join them, and only then drop the graph,
    // so no joined thread can still be using it.
    impl_->soltar();
    std::vector<std::unique_ptr<Impl::Hilo>> porUnir;
    {
        std::lock_guard<std::mutex> guarda(impl_->candado);
        for (auto& [id, hilo] : impl_->hilos) {
            // Threads are told to stop under the lock but joined after it is released. Joining
            // while holding candado would deadlock with a thread that needs it to finish.
            hilo->detener();
            porUnir.push_back(std::move(hilo));
        }
        impl_->hilos.clear();
        for (auto& h : impl_->hilosPorUnir) porUnir.push_back(std::move(h));
        impl_->hilosPorUnir.clear();
    }
    impl_->unirHilos(std::move(porUnir));
    std::unique_ptr<Grafo> ultimo;
    {
        // The spin lock covers only the pointer swap. The graph is handed to dejarIr after it is
        // released, so no freeing happens while another thread could be spinning.
        std::lock_guard<CandadoGiratorio> guarda(impl_->candadoDelGrafo);
        ultimo.reset(impl_->grafo);
        impl_->grafo = nullptr;
    }
    impl_->dejarIr(std::move(ultimo));
    impl_->cementerio.clear();
}

std::shared_ptr<SistemaDeAudioSimulado> SistemaDeAudioSimulado::desdeElEntorno() {
    // The default world stands unless ZUNAR_MUNDO names a file that can be read. An unset or empty
    // variable is ignored silently, while a failed read is reported on stderr and the program goes
    // on with the default.
    Mundo mundo = Mundo::porDefecto();
    if (const char* ruta = std::getenv("ZUNAR_MUNDO"); ruta != nullptr && *ruta != '\0') {
        std::string error;
        if (auto leido = Mundo::leer(ruta, &error)) {
            mundo = std::move(*leido);
        } else {
            std::cerr << "Zunar: el mundo " << ruta << " no se pudo leer: " << error << '\n';
        }
    }
    return std::make_shared<SistemaDeAudioSimulado>(std::move(mundo), Reloj::tiempoReal);
}

// --- model helpers ----------------------------------------------------------------------------

Sim::Impl::AparatoSim* Sim::Impl::aparato(IdDeObjeto id) {
    auto it = aparatos.find(id);
    return it == aparatos.end() ? nullptr : &it->second;
}

Sim::Impl::AparatoSim* Sim::Impl::aparatoPorUID(const std::string& uid) {
    // An empty uid matches nothing, which lets a process with no named device fall through to the
    // default.
    if (uid.empty()) return nullptr;
    for (auto& [id, a] : aparatos)
        if (a.desc.uid == uid) return &a;
    return nullptr;
}

Sim::Impl::ProcesoSim* Sim::Impl::procesoPorObjeto(IdDeObjeto id) {
    if (id == 0) return nullptr;
    for (auto& p : procesos)
        if (p.id == id) return &p;
    return nullptr;
}

Sim::Impl::TapSim* Sim::Impl::tapPorUUID(const std::string& uuid) {
    for (auto& [id, t] : taps)
        if (t.desc.uuid == uuid) return &t;
    return nullptr;
}

bool Sim::Impl::existe(IdDeObjeto id) const {
    if (id == objetoDelSistema) return true;
    if (aparatos.count(id) || taps.count(id)) return true;
    // objetoPropio is 0 until the object is created, so the test for 0 keeps an unset one from
    // matching.
    if (id != 0 && id == objetoPropio) return true;
    return std::any_of(procesos.begin(), procesos.end(), [&](const ProcesoSim& p) { return p.id == id; });
}

// A process plays on the device it names only if that is a real device with outputs. Otherwise it
// follows the default output. The result is 0 when there is no default, or when the default is an
// aggregate whose main device is gone.
IdDeObjeto Sim::Impl::salidaDe(const ProcesoSim& p) {
    if (auto* a = aparatoPorUID(p.desc.salida); a && !a->esAgregado && a->desc.salidas > 0) return a->id;
    // A process that follows an aggregate made the default plays on its main device.
    if (auto* a = aparato(salidaPredeterminada); a && a->esAgregado) return aparato(a->maestro) ? a->maestro : 0;
    return salidaPredeterminada;
}

IdDeObjeto Sim::Impl::entradaDe(const ProcesoSim& p) {
    if (auto* a = aparatoPorUID(p.desc.entrada); a && !a->esAgregado && a->desc.entradas > 0) return a->id;
    return entradaPredeterminada;
}

bool Sim::Impl::propioEnMarchaEn(IdDeObjeto id) const {
    return std::any_of(procs.begin(), procs.end(),
                       [&](const auto& par) { return par.second.enMarcha && par.second.aparato == id; });
}

std::vector<IdDeObjeto> Sim::Impl::aparatosPropios() const {
    // The set lists a device once even when several running procedures share it, and leaves the
    // ids in ascending order.
    std::set<IdDeObjeto> ids;
    for (const auto& [id, p] : procs)
        if (p.enMarcha) ids.insert(p.aparato);
    return {ids.begin(), ids.end()};
}

// Safe to call repeatedly: the id is created and the process list announced only the first time.
// The caller must deliver avisos.
void Sim::Impl::asegurarObjetoPropio(Avisos& avisos) {
    if (objetoPropio != 0) return;
    objetoPropio = nuevoId();
    avisos.push_back({objetoDelSistema, {c("prs#")}});
}

// Replaces a default that is unset or whose device has gone, and leaves a valid one alone. A
// notice is added only if the id really changes, so a world without devices stays at 0 silently.
void Sim::Impl::elegirPredeterminadas(Avisos& avisos) {
    const auto primera = [&](bool salida) -> IdDeObjeto {
        // Aggregates are skipped, so one becomes the default output only when it is written as
        // such, never as a fallback.
        for (auto& [id, a] : aparatos)
            if (!a.esAgregado && (salida ? a.desc.salidas : a.desc.entradas) > 0) return id;
        return 0;
    };
    if (!aparato(salidaPredeterminada)) {
        const IdDeObjeto nueva = primera(true);
        if (nueva != salidaPredeterminada) {
            salidaPredeterminada = nueva;
            avisos.push_back({objetoDelSistema, {c("dOut")}});
            // Must come after the new default is stored, as the processes without a device of
            // their own now play elsewhere.
            avisarProcesosQueSiguen(avisos);
        }
    }
    if (entradaPredeterminada == 0 || !aparato(entradaPredeterminada)) {
        const IdDeObjeto nueva = primera(false);
        if (nueva != entradaPredeterminada) {
            entradaPredeterminada = nueva;
            avisos.push_back({objetoDelSistema, {c("dIn ")}});
        }
    }
}

// A process follows the default when its named output is empty or does not exist. Only those that
// are playing are announced, because the output list of a silent process is empty before and
// after.
void Sim::Impl::avisarProcesosQueSiguen(Avisos& avisos) {
    for (auto& p : procesos)
        if (p.id != 0 && p.desc.reproduciendo && !aparatoPorUID(p.desc.salida))
            avisos.push_back({p.id, {c("pdv#"), alcanceSalida}});
}

IdDeObjeto Sim::Impl::agregarAparato(const Aparato& a, Avisos& avisos) {
    // The uid is the key for defaults, faults and processes, so an empty or repeated one is
    // refused with 0, and nothing is added or announced.
    if (a.uid.empty() || aparatoPorUID(a.uid)) return 0;
    AparatoSim s;
    s.id = nuevoId();
    s.desc = a;
    s.desc.salidas = std::max(0, a.salidas);
    s.desc.entradas = std::max(0, a.entradas);
    if (s.desc.muestreo <= 0) s.desc.muestreo = 48000;
    // Zero is kept because it means the device sets no size of its own; reads of fsiz then answer
    // cuadrosPorCiclo.
    if (s.desc.cuadros != 0) s.desc.cuadros = std::clamp(s.desc.cuadros, cuadrosMinimos, cuadrosMaximos);
    for (std::size_t i = 0; i < a.elementosDeVolumen.size(); ++i) {
        // Missing volumes repeat the last one given, or take 0.62 if there are none. With elements
        // 1 and 2 and the single volume 0.5, both get 0.5.
        const float v = i < a.volumenes.size() ? a.volumenes[i] : (a.volumenes.empty() ? 0.62f : a.volumenes.back());
        s.volumen[a.elementosDeVolumen[i]] = std::clamp(v, 0.0f, 1.0f);
    }
    // Volume belongs to the output side, so an input-only device keeps no elements.
    if (s.desc.salidas == 0) s.volumen.clear();
    s.estado = std::make_shared<EstadoDeAparato>();
    // The memory is given in seconds and is never less than one: 0.5 at 48000 Hz still reserves
    // 48000, and 10 reserves 480000.
    const auto capacidad = static_cast<std::size_t>(std::max(1.0, mundo.memoriaDelSumidero) * s.desc.muestreo);
    if (s.desc.salidas > 0) {
        s.estado->sumidero = std::make_unique<Anillo>(s.desc.salidas, capacidad);
        s.estado->propio = std::make_unique<Anillo>(2, 4 * cuadrosMaximos);
    }
    if (s.desc.entradas > 0) {
        s.estado->oido = std::make_unique<Anillo>(s.desc.entradas, capacidad);
        s.estado->filtroDeSala.assign(static_cast<std::size_t>(s.desc.entradas), 0.0f);
    }
    // Adding the id gives each device its own noise seed, and the same sequence again whenever it
    // gets the same id.
    s.estado->ruido = 0x5EED0000ull + s.id;
    publicarVolumenOido(s);
    // The id is copied out first because s is moved into the map on the next line. For the same
    // reason the audible volume is published before the move.
    const IdDeObjeto id = s.id;
    aparatos.emplace(id, std::move(s));
    avisos.push_back({objetoDelSistema, {c("dev#")}});
    return id;
}

void Sim::Impl::publicarVolumenOido(AparatoSim& a) {
    // The volume as the program reads it: the mean of the elements, else the virtual main volume.
    float v = 1;
    if (!a.volumen.empty()) {
        float suma = 0;
        for (const auto& [elemento, valor] : a.volumen) suma += valor;
        v = suma / static_cast<float>(a.volumen.size());
    } else if (a.desc.volumenVirtual) {
        v = *a.desc.volumenVirtual;
    }
    const bool mudo = a.desc.silenciado.value_or(false) || v <= 0;
    // The 0 to 1 position becomes a gain of 10^(1.5(v-1)): 1 gives 1, and 0.5 gives about 0.18.
    // The curve alone would leave about 0.03 at zero, so a volume of 0 is treated as mute. The
    // atomic store lets a reader take the gain without candado.
    a.estado->volumenOido.store(mudo ? 0.0f : static_cast<float>(std::pow(10.0, 1.5 * (v - 1.0))),
                                std::memory_order_relaxed);
}

IdDeObjeto Sim::Impl::agregarProceso(const Proceso& p, Avisos& avisos) {
    ProcesoSim s;
    s.desc = p;
    // Only a live process that uses audio gets an object. The others are still stored, so lookups
    // by pid such as estaVivo and aplicacionDe can find them, but they stay out of the process
    // list.
    if (p.audio && p.vivo) s.id = nuevoId();
    // Mixes the position in the list with the pid, so processes that share a pid still start from
    // different seeds. The size must be read before push_back.
    s.semilla = 0x9E3779B97F4A7C15ull * (static_cast<std::uint64_t>(procesos.size()) + 1) + std::uint64_t(p.pid);
    // The file is loaded once, when the process is added, and not while audio runs.
    if (p.senal.cual == Senal::Cual::archivo) s.sonido = cargarSonido(p.senal.archivo);
    const IdDeObjeto id = s.id;
    procesos.push_back(std::move(s));
    if (id != 0) avisos.push_back({objetoDelSistema, {c("prs#")}});
    return id;
}

// Settles an undecided permission with the prepared answer and stores it, so later requests return
// the same. A permission already granted or denied is left alone. If the prepared answer is itself
// undecided, the permission stays open.
Sim::Permiso Sim::Impl::resolver(QuePermiso cual) {
    Permiso& p = cual == QuePermiso::capturaDeAudio ? captura : microfono;
    if (p == Permiso::sinDecidir) p = cual == QuePermiso::capturaDeAudio ? capturaAlPedir : microfonoAlPedir;
    return p;
}

// --- properties -------------------------------------------------------------------------------

std::optional<Valor> Sim::Impl::valorDe(IdDeObjeto objeto, const Direccion& d, const void* calificador,
                                        std::uint32_t bytesDelCalificador, Estado& falla) {
    falla = ok;
    // The checks run in a fixed order: the object must exist, then a replacement wins over the
    // model, and only then is the model asked.
    if (!existe(objeto)) {
        falla = objetoMalo;
        return std::nullopt;
    }
    if (auto it = reemplazos.find({objeto, d}); it != reemplazos.end()) {
        // A replacement that holds no value hides the property, as if the object did not have it.
        if (!it->second) falla = quien;
        return it->second;
    }
    auto v = valorBase(objeto, d, calificador, bytesDelCalificador, falla);
    // valorBase signals an absent property with an empty result alone. Only when it gave no reason
    // of its own, such as a bad qualifier size, does the error become quien.
    if (!v && falla == ok) falla = quien;
    return v;
}

// Finds the kind of object first (system, device, tap, the program itself, another process) and
// then the selector. An empty result means that the object lacks that property in that scope.
std::optional<Valor> Sim::Impl::valorBase(IdDeObjeto objeto, const Direccion& d, const void* calificador,
                                          std::uint32_t bytesDelCalificador, Estado& falla) {
    const std::uint32_t s = d.selector;
    const bool global = d.alcance == alcanceGlobal;
    if (objeto == objetoDelSistema) {
        if (!global) return std::nullopt;
        if (s == c("dev#")) {
            std::vector<IdDeObjeto> ids;
            for (auto& [id, a] : aparatos) ids.push_back(id);
            return listaDe(ids);
        }
        if (s == c("dOut")) return crudo(salidaPredeterminada);
        if (s == c("dIn ")) return crudo(entradaPredeterminada);
        if (s == c("prs#")) {
            std::vector<IdDeObjeto> ids;
            for (auto& p : procesos)
                if (p.id != 0) ids.push_back(p.id);
            // The program's object is kept apart from procesos, so it is added here. Sorting then
            // gives id order whenever it was created.
            if (objetoPropio != 0) ids.push_back(objetoPropio);
            std::sort(ids.begin(), ids.end());
            return listaDe(ids);
        }
        if (s == c("tps#")) {
            std::vector<IdDeObjeto> ids;
            for (auto& [id, t] : taps) ids.push_back(id);
            return listaDe(ids);
        }
        if (s == c("id2p")) {
            std::int32_t buscado = 0;
            // The pid to translate arrives in the qualifier, which must be exactly 4 bytes. It is
            // copied out because the pointer promises no alignment.
            if (calificador == nullptr || bytesDelCalificador != sizeof buscado) {
                falla = tamanoMalo;
                return std::nullopt;
            }
            std::memcpy(&buscado, calificador, sizeof buscado);
            IdDeObjeto encontrado = 0;
            // The program's own pid is tried first. A pid without an object answers 0 with
            // success, not with an error.
            if (buscado == pid) encontrado = objetoPropio;
            for (auto& p : procesos)
                if (encontrado == 0 && p.id != 0 && p.desc.pid == buscado) encontrado = p.id;
            return crudo(encontrado);
        }
        return std::nullopt;
    }
    if (auto* a = aparato(objeto)) {
        const auto& desc = a->desc;
        const bool salida = d.alcance == alcanceSalida;
        const bool entrada = d.alcance == alcanceEntrada;
        if (s == c("uid ") && global) return textoDe(desc.uid);
        if (s == c("lnam") && global) return textoDe(desc.nombre);
        if (s == c("tran") && global) return crudo(a->esAgregado ? c("grup") : desc.transporte);
        // An aggregate runs on its main device's clock.
        const AparatoSim* reloj = a->esAgregado ? aparato(a->maestro) : a;
        // Rate and buffer size ignore the scope, unlike the properties around them. If the main
        // device is gone, the aggregate's own rate answers.
        if (s == c("nsrt")) return crudo(reloj ? reloj->desc.muestreo : desc.muestreo);
        if (s == c("fsiz")) return crudo(reloj && reloj->desc.cuadros != 0 ? reloj->desc.cuadros : cuadrosPorCiclo);
        if (a->esAgregado) {
            auto* m = aparato(a->maestro);
            // The output of an aggregate is one stream with the main device's channels. If that
            // device is gone there is still one stream, with 0 channels.
            if (s == c("slay") && salida) return configuracion({std::uint32_t(m ? m->desc.salidas : 0)});
            if (s == c("slay") && entrada) {
                std::vector<std::uint32_t> flujos;
                // Each tap that still exists is one input stream, in the order of tapsUUID, and
                // UUIDs without a tap are skipped. Two stereo taps give 2, 2, 2.
                for (const auto& uuid : a->tapsUUID)
                    if (auto* t = tapPorUUID(uuid)) flujos.push_back(t->formato.canalesPorCuadro);
                return configuracion(flujos);
            }
            if ((s == c("ltnc") || s == c("saft")) && salida && m)
                return crudo(s == c("ltnc") ? m->desc.latencia : m->desc.seguridad);
            // Aggregates stop here, so they have no volume, mute or channel layout. Since escribir
            // first needs the property to be readable, these cannot be written on an aggregate
            // either.
            return std::nullopt;
        }
        if (s == c("slay") && (salida || entrada)) {
            const int n = salida ? desc.salidas : desc.entradas;
            // A direction without channels has no streams at all, not a stream of 0 channels.
            return configuracion(n > 0 ? std::vector<std::uint32_t>{std::uint32_t(n)} : std::vector<std::uint32_t>{});
        }
        if ((s == c("ltnc") || s == c("saft")) && ((salida && desc.salidas > 0) || (entrada && desc.entradas > 0)))
            return crudo(s == c("ltnc") ? desc.latencia : desc.seguridad);
        if (s == c("volm") && salida) {
            // Each element has its own volume, and one that the device did not declare is an
            // absent property, not a volume of 0.
            if (auto it = a->volumen.find(d.elemento); it != a->volumen.end()) return crudo(it->second);
            return std::nullopt;
        }
        // Mute and the virtual volume exist only on element 0, and only if the device was
        // described with them. An empty optional means no such control, which is different from a
        // control set to off.
        if (s == c("mute") && salida && d.elemento == 0 && desc.silenciado && desc.salidas > 0)
            return crudo(std::uint32_t(*desc.silenciado ? 1 : 0));
        if (s == c("vmvc") && salida && d.elemento == 0 && desc.volumenVirtual && desc.salidas > 0)
            return crudo(*desc.volumenVirtual);
        if (s == c("srnd") && salida && desc.disposicion && desc.salidas > 0)
            return bytesDe(desc.disposicion->data(), desc.disposicion->size());
        return std::nullopt;
    }
    if (auto it = taps.find(objeto); it != taps.end()) {
        if (!global) return std::nullopt;
        if (s == c("tuid")) return textoDe(it->second.desc.uuid);
        if (s == c("lnam")) return textoDe(it->second.desc.nombre);
        if (s == c("tfmt")) return crudo(it->second.formato);
        return std::nullopt;
    }
    // The program's state is not stored but derived from its running procedures, so it changes as
    // they start and stop.
    if (objeto == objetoPropio) {
        if (s == c("ppid") && global) return crudo(pid);
        if (s == c("pbid") && global) return textoDe(mundo.identificadorPropio.value_or(""));
        // Playing: procedures on devices with outputs (aggregates included); recording: on inputs.
        std::vector<IdDeObjeto> salidas, entradas;
        for (IdDeObjeto id : aparatosPropios()) {
            const AparatoSim* a = aparato(id);
            if (a && a->desc.salidas > 0) salidas.push_back(id);
            // An aggregate counts as playing but not as recording, even though its taps give it
            // input streams.
            if (a && !a->esAgregado && a->desc.entradas > 0) entradas.push_back(id);
        }
        if (s == c("piro") && global) return crudo(std::uint32_t(salidas.empty() ? 0 : 1));
        if (s == c("piri") && global) return crudo(std::uint32_t(entradas.empty() ? 0 : 1));
        if (s == c("pdv#") && d.alcance == alcanceSalida) return listaDe(salidas);
        if (s == c("pdv#") && d.alcance == alcanceEntrada) return listaDe(entradas);
        return std::nullopt;
    }
    if (auto* p = procesoPorObjeto(objeto)) {
        if (s == c("ppid") && global) return crudo(p->desc.pid);
        if (s == c("pbid") && global) return textoDe(p->desc.paquete);
        if (s == c("piro") && global) return crudo(std::uint32_t(p->desc.reproduciendo ? 1 : 0));
        if (s == c("piri") && global) return crudo(std::uint32_t(p->desc.grabando ? 1 : 0));
        if (s == c("pdv#") && d.alcance == alcanceSalida) {
            const IdDeObjeto salida = salidaDe(*p);
            // A process that is not playing, or has nowhere to play, answers an empty list with
            // success. The property itself is still there.
            return listaDe(p->desc.reproduciendo && salida != 0 ? std::vector<IdDeObjeto>{salida}
                                                                : std::vector<IdDeObjeto>{});
        }
        if (s == c("pdv#") && d.alcance == alcanceEntrada) {
            const IdDeObjeto entrada = entradaDe(*p);
            return listaDe(p->desc.grabando && entrada != 0 ? std::vector<IdDeObjeto>{entrada}
                                                            : std::vector<IdDeObjeto>{});
        }
        return std::nullopt;
    }
    return std::nullopt;
}

bool SistemaDeAudioSimulado::tiene(IdDeObjeto objeto, const Direccion& direccion) {
    // Every public operation asks for a planned fault before it touches the model. This one can
    // only answer yes or no, so any fault reads as the property being absent.
    if (impl_->puntoDeFalla(Operacion::tiene, objeto, direccion.selector)) return false;
    return consultas::tiene(*impl_, objeto, direccion);
}

SistemaDeAudio::Estado SistemaDeAudioSimulado::tamano(IdDeObjeto objeto, const Direccion& direccion,
                                                      std::uint32_t& bytes, const void* calificador,
                                                      std::uint32_t bytesDelCalificador) {
    if (auto e = impl_->puntoDeFalla(Operacion::tamano, objeto, direccion.selector)) return *e;
    return consultas::tamano(*impl_, objeto, direccion, bytes, calificador, bytesDelCalificador);
}

SistemaDeAudio::Estado SistemaDeAudioSimulado::leer(IdDeObjeto objeto, const Direccion& direccion, std::uint32_t& bytes,
                                                    void* datos, const void* calificador,
                                                    std::uint32_t bytesDelCalificador) {
    if (auto e = impl_->puntoDeFalla(Operacion::leer, objeto, direccion.selector)) return *e;
    return consultas::leer(*impl_, objeto, direccion, bytes, datos, calificador, bytesDelCalificador);
}

SistemaDeAudio::Estado SistemaDeAudioSimulado::leerTexto(IdDeObjeto objeto, const Direccion& direccion, Texto& texto) {
    // Reading text shares the fault point of leer, so one planned read fault covers both calls.
    if (auto e = impl_->puntoDeFalla(Operacion::leer, objeto, direccion.selector)) return *e;
    return consultas::leerTexto(*impl_, objeto, direccion, texto);
}

SistemaDeAudio::Estado SistemaDeAudioSimulado::escribir(IdDeObjeto objeto, const Direccion& d, std::uint32_t bytes,
                                                        const void* datos) {
    if (auto e = impl_->puntoDeFalla(Operacion::escribir, objeto, d.selector)) return *e;
    // A running engine's changes in place: a tap's processes (object ids) and an aggregate's taps
    // (UUIDs, each ended by a NUL).
    if (d.selector == codigo("tprc") && d.alcance == alcanceGlobal) {
        const auto procesos = procesosEscritos(bytes, datos);
        return procesos ? impl_->cambiarProcesosDelTap(objeto, *procesos) : tamanoMalo;
    }
    if (d.selector == codigo("tap#") && d.alcance == alcanceGlobal) {
        const auto uuids = uuidsEscritos(bytes, datos);
        return uuids ? impl_->cambiarTapsDelAgregado(objeto, *uuids) : tamanoMalo;
    }
    // Copies the value only if the size matches the destination exactly. On false the destination
    // is untouched, so the branches below can refuse the write without having altered the model.
    const auto tomar = [&](auto& destino) -> bool {
        if (datos == nullptr || bytes != sizeof destino) return false;
        std::memcpy(&destino, datos, sizeof destino);
        return true;
    };
    Estado resultado = ok;
    // Default devices, rate and buffer size affect how audio is rendered, so they go through
    // cambiar. Volume and mute only update the device's atomic gain and need no more than the
    // lock.
    const bool cambiaElGrafo =
        (objeto == objetoDelSistema && (d.selector == codigo("dOut") || d.selector == codigo("dIn "))) ||
        d.selector == codigo("nsrt") || d.selector == codigo("fsiz");
    auto escribirEnModelo = [&](Impl::Avisos& avisos) {
        auto& m = *impl_;
        Estado falla = ok;
        // A property must be readable to be written, and the read error is passed on. This also
        // protects the volume map below, where indexing an undeclared element would create it.
        if (!m.valorDe(objeto, d, nullptr, 0, falla)) {
            resultado = falla;
            return;
        }
        // A replaced value hides the model, so a write could have no visible effect and is
        // refused.
        if (m.reemplazos.count({objeto, d})) {
            resultado = nope;
            return;
        }
        // The notice is queued before the outcome is known, and withdrawn below when a write
        // changes nothing or a device refuses it.
        avisos.push_back({objeto, d});
        if (objeto == objetoDelSistema && (d.selector == codigo("dOut") || d.selector == codigo("dIn "))) {
            const bool salida = d.selector == codigo("dOut");
            IdDeObjeto id = 0;
            if (!tomar(id)) {
                resultado = tamanoMalo;
            } else if (auto* a = m.aparato(id);
                       !a || (salida ? a->desc.salidas : a->desc.entradas) <= 0 || (a->esAgregado && !salida)) {
                resultado = aparatoMalo;
            } else if (salida) {
                if (m.salidaPredeterminada != id) {
                    m.salidaPredeterminada = id;
                    m.avisarProcesosQueSiguen(avisos);
                } else {
                    // Writing the default that is already set succeeds without telling anyone, as
                    // nothing changed.
                    avisos.clear();
                }
            } else if (m.entradaPredeterminada != id) {
                m.entradaPredeterminada = id;
            } else {
                avisos.clear();
            }
            return;
        }
        auto* a = m.aparato(objeto);
        // Of the objects left, only devices can be written; taps and processes are readable but
        // fixed here.
        if (a == nullptr) {
            resultado = nope;
            return;
        }
        if (d.selector == codigo("volm")) {
            float v = 0;
            if (!tomar(v))
                resultado = tamanoMalo;
            else
                a->volumen[d.elemento] = std::clamp(v, 0.0f, 1.0f);
            // The gain that the audio uses is a separate copy, so it must be computed again after
            // each change of volume, mute or virtual volume.
            Impl::publicarVolumenOido(*a);
        } else if (d.selector == codigo("mute")) {
            std::uint32_t v = 0;
            if (!tomar(v))
                resultado = tamanoMalo;
            else
                a->desc.silenciado = v != 0;
            Impl::publicarVolumenOido(*a);
        } else if (d.selector == codigo("vmvc")) {
            float v = 0;
            if (!tomar(v))
                resultado = tamanoMalo;
            else
                a->desc.volumenVirtual = std::clamp(v, 0.0f, 1.0f);
            Impl::publicarVolumenOido(*a);
        } else if (d.selector == codigo("nsrt") && !a->esAgregado) {
            // The range is tested in negated form so that NaN, which fails every comparison, is
            // refused too. Aggregates take their rate from the main device and fall through to
            // nope.
            double v = 0;
            if (!tomar(v))
                resultado = tamanoMalo;
            else if (!(v >= 8000 && v <= 384000))
                resultado = nope;
            else
                a->desc.muestreo = v;
        } else if (d.selector == codigo("fsiz") && !a->esAgregado) {
            // A size out of range is refused here, whereas agregarAparato clamps it: a written
            // value is either taken exactly or not at all.
            std::uint32_t v = 0;
            if (!tomar(v))
                resultado = tamanoMalo;
            else if (v < cuadrosMinimos || v > cuadrosMaximos)
                resultado = nope;
            else
                a->desc.cuadros = v;
        } else {
            // Reached by properties that can be read but not set, such as the uid or the latency,
            // and by rate and size on an aggregate.
            resultado = nope;
        }
        // Listeners must not hear of a device write that was refused.
        if (resultado != ok) avisos.clear();
    };
    if (cambiaElGrafo) {
        impl_->cambiar(escribirEnModelo);
    } else {
        Impl::Avisos avisos;
        {
            std::lock_guard<std::mutex> guarda(impl_->candado);
            escribirEnModelo(avisos);
        }
        // Must stay outside the block above: despachar locks candado itself, and locking a
        // std::mutex twice from one thread is not allowed.
        impl_->despachar(avisos);
    }
    return resultado;
}

// --- listeners --------------------------------------------------------------------------------

SistemaDeAudio::Estado SistemaDeAudioSimulado::agregarOyente(IdDeObjeto objeto, const Direccion& direccion,
                                                             ColaSerial* cola, const Oyente& oyente) {
    if (auto e = impl_->puntoDeFalla(Operacion::agregarOyente, objeto, direccion.selector)) return *e;
    return consultas::agregarOyente(*impl_, objeto, direccion, cola, oyente);
}

SistemaDeAudio::Estado SistemaDeAudioSimulado::quitarOyente(IdDeObjeto objeto, const Direccion& direccion,
                                                            ColaSerial* cola, const Oyente& oyente) {
    if (auto e = impl_->puntoDeFalla(Operacion::quitarOyente, objeto, direccion.selector)) return *e;
    return consultas::quitarOyente(*impl_, objeto, direccion, cola, oyente);
}

// The listeners are chosen under the lock but called after it is released, so one that calls back
// into the system does not block on candado. The caller must not hold it either.
void Sim::Impl::despachar(const Avisos& avisos) {
    if (avisos.empty()) return;
    std::vector<Oyentes::Envio> envios;
    {
        std::lock_guard<std::mutex> guarda(candado);
        envios = escuchas.quienesOyen(avisos);
    }
    Oyentes::entregar(std::move(envios), nullptr);
}

// --- process information and permissions -------------------------------------------------

std::int32_t SistemaDeAudioSimulado::pidPropio() {
    std::lock_guard<std::mutex> guarda(impl_->candado);
    return impl_->pid;
}

std::optional<std::string> SistemaDeAudioSimulado::identificadorPropio() {
    std::lock_guard<std::mutex> guarda(impl_->candado);
    return impl_->mundo.identificadorPropio;
}

std::optional<SistemaDeAudio::AplicacionEnMarcha> SistemaDeAudioSimulado::aplicacionDe(std::int32_t pid) {
    std::lock_guard<std::mutex> guarda(impl_->candado);
    if (pid <= 0) return std::nullopt;
    // The program answers for itself from the world's data, with an empty identifier if none was
    // given, and needs no entry in procesos.
    if (pid == impl_->pid) return AplicacionEnMarcha{impl_->mundo.identificadorPropio.value_or(""), "Zunar"};
    for (const auto& p : impl_->procesos)
        if (p.desc.pid == pid && p.desc.vivo && p.desc.aplicacion)
            return AplicacionEnMarcha{p.desc.paquete, p.desc.nombre};
    return std::nullopt;
}

std::int32_t SistemaDeAudioSimulado::responsableDe(std::int32_t pid) {
    std::lock_guard<std::mutex> guarda(impl_->candado);
    if (pid <= 0) return -1;
    if (pid == impl_->pid) return pid;
    // A live process without a positive responsible pid is responsible for itself. With -1 the
    // caller learns that the pid is invalid, unknown or dead.
    for (const auto& p : impl_->procesos)
        if (p.desc.pid == pid && p.desc.vivo) return p.desc.responsable > 0 ? p.desc.responsable : pid;
    return -1;
}

std::optional<std::string> SistemaDeAudioSimulado::rutaDelEjecutable(std::int32_t pid) {
    std::lock_guard<std::mutex> guarda(impl_->candado);
    if (pid <= 0) return std::nullopt;
    if (pid == impl_->pid) {
        char ruta[4096];
        // readlink does not end the text with a NUL, so the string is built from the returned
        // length.
        const ssize_t n = ::readlink("/proc/self/exe", ruta, sizeof ruta - 1);
        if (n <= 0) return std::nullopt;
        return std::string(ruta, static_cast<std::size_t>(n));
    }
    // A live process whose path was left empty gives no result, the same as an unknown pid.
    for (const auto& p : impl_->procesos)
        if (p.desc.pid == pid && p.desc.vivo && !p.desc.ejecutable.empty()) return p.desc.ejecutable;
    return std::nullopt;
}

bool SistemaDeAudioSimulado::estaVivo(std::int32_t pid) {
    std::lock_guard<std::mutex> guarda(impl_->candado);
    if (pid <= 0) return false;
    if (pid == impl_->pid) return true;
    for (const auto& p : impl_->procesos)
        if (p.desc.pid == pid && p.desc.vivo) return true;
    return false;
}

std::string SistemaDeAudioSimulado::versionDelSistema() {
    {
        std::lock_guard<std::mutex> guarda(impl_->candado);
        // A version set in the world wins, which makes the answer independent of the machine.
        // Otherwise the real kernel name and release are used, read after the lock is released.
        if (!impl_->mundo.versionDelSistema.empty()) return impl_->mundo.versionDelSistema;
    }
    struct utsname u {};
    if (::uname(&u) != 0) return "?";
    return std::string(u.sysname) + " " + u.release;
}

// Only reads: an undecided permission stays undecided until pedirPermiso resolves it.
SistemaDeAudio::Permiso SistemaDeAudioSimulado::permiso(QuePermiso cual) {
    std::lock_guard<std::mutex> guarda(impl_->candado);
    return cual == QuePermiso::capturaDeAudio ? impl_->captura : impl_->microfono;
}

SistemaDeAudio::Permiso SistemaDeAudioSimulado::pedirPermiso(QuePermiso cual) {
    // The microphone's answer goes through cambiar, like the writes that affect the graph, while
    // the capture answer needs only the lock. Both are settled by resolver, so asking twice gives
    // the same decision.
    if (cual == QuePermiso::microfono) return impl_->cambiar([&](Impl::Avisos&) { return impl_->resolver(cual); });
    std::lock_guard<std::mutex> guarda(impl_->candado);
    return impl_->resolver(cual);
}

// Overrides even a permission that was already decided, and goes through cambiar for both kinds.
// Setting it back to undecided makes the next request use the prepared answer again.
void SistemaDeAudioSimulado::fijarPermiso(QuePermiso cual, Permiso p) {
    impl_->cambiar(
        [&](Impl::Avisos&) { (cual == QuePermiso::capturaDeAudio ? impl_->captura : impl_->microfono) = p; });
}

// Changes only what a future request will answer. A permission already decided keeps its value,
// because resolver looks at this answer only while the permission is undecided.
void SistemaDeAudioSimulado::fijarRespuestaAlPedir(QuePermiso cual, Permiso p) {
    std::lock_guard<std::mutex> guarda(impl_->candado);
    (cual == QuePermiso::capturaDeAudio ? impl_->capturaAlPedir : impl_->microfonoAlPedir) = p;
}

}  // namespace zunar
