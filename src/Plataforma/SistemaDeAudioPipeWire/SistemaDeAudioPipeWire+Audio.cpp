// The PipeWire audio system's taps, aggregates and IO procedures, the default output while a
// global tap is read, and the repair of what a run that did not stop cleanly left behind.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <set>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "Plataforma/SistemaDeAudioPipeWire/SistemaDeAudioPipeWire+Interno.h"

namespace zunar {

namespace {

constexpr std::uint32_t kCuadrosMaximos = 8192;
constexpr const char* kSumideros = "zunar.sumideros";
// The streams a stop sent to the real output by name, with that output's serial, until their old
// targets are back: killed in between, they would keep it and no longer follow the default.
constexpr const char* kEnviadas = "zunar.corrientes.enviadas";
constexpr std::chrono::seconds kRetencion{2};  // an aggregate's hold before it rests
constexpr const char* kObjetivo = "target.object";
constexpr const char* kObjetivoViejo = "target.node";
constexpr const char* kPrioridadDeTap = "15000";  // cards and Bluetooth: 2010 at most; the server's own: 19000
// The session manager makes the sink of highest priority the default output, the user's configured
// one counting at most 340000 more (WirePlumber 0.4 and 0.5). A global tap above that is the default
// while its sink exists, and the user's choice, never touched, is the default again the moment the
// sink goes: after a crash too, which nothing of the program outlives to undo.
constexpr const char* kPrioridadDeLaPredeterminada = "100000000";

// Set inside an aggregate's process callback, so a stop from within the procedure does not wait
// for itself.
thread_local const Agregado* dentroDe = nullptr;

std::string enMinusculas(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return s;
}

// The pid behind a stream node (its own property, else its client's).
std::int32_t pidDeLaCorriente(const PW::Impl& m, const Nodo& n) {
    const auto numero = [](const std::string& t) -> std::int32_t { return t.empty() ? 0 : std::atoi(t.c_str()); };
    std::int32_t pid = numero(prop(n.props, PW_KEY_APP_PROCESS_ID));
    if (pid > 0) return pid;
    auto it = m.clientes.find(static_cast<std::uint32_t>(numero(prop(n.props, PW_KEY_CLIENT_ID))));
    if (it == m.clientes.end()) return 0;
    pid = numero(prop(it->second->props, PW_KEY_APP_PROCESS_ID));
    return pid > 0 ? pid : numero(prop(it->second->props, PW_KEY_SEC_PID));
}

std::optional<std::pair<std::string, std::string>> metadato(const PW::Impl& m, std::uint32_t sujeto,
                                                            const std::string& clave) {
    if (!m.predeterminados) return std::nullopt;
    auto it = m.predeterminados->valores.find({sujeto, clave});
    if (it == m.predeterminados->valores.end()) return std::nullopt;
    return it->second;
}

// Puts back a metadata value as it was (none: removed). Loop locked.
void devolver(PW::Impl& m, std::uint32_t sujeto, const char* clave,
              const std::optional<std::pair<std::string, std::string>>& antes) {
    if (antes)
        m.fijarMetadato(sujeto, clave, antes->first.c_str(), antes->second.c_str());
    else
        m.fijarMetadato(sujeto, clave, nullptr, nullptr);
}

// Sends a stream to the node of that serial (loop locked). The session manager remembers the last
// target written for a stream's role or name and sends every new stream that shares it there: a
// short client sent into an app's tap, or to the output, was moved again at once, while it drained,
// and never finished. target.node "-1" goes last: the session manager forgets then, and keeps the
// stream where target.object says.
void enviar(PW::Impl& m, std::uint32_t corriente, std::uint64_t serial) {
    m.fijarMetadato(corriente, kObjetivo, "Spa:Id", std::to_string(serial).c_str());
    m.fijarMetadato(corriente, kObjetivoViejo, "Spa:Id", "-1");
}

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

}  // namespace

// --- property values of taps and aggregates ----------------------------------------------

std::optional<Valor> valorDeTap(PW::Impl& m, IdDeObjeto tap, std::uint32_t selector) {
    const Tap& t = *m.taps.at(tap);
    if (selector == codigo("tuid")) return textoDe(t.desc.uuid);
    if (selector == codigo("lnam")) return textoDe(t.desc.nombre);
    if (selector == codigo("tfmt")) return crudo(t.formato);
    return std::nullopt;
}

std::optional<Valor> valorDeAgregado(PW::Impl& m, IdDeObjeto agregado, const Direccion& d) {
    const Agregado& a = *m.agregados.at(agregado);
    const std::uint32_t s = d.selector;
    const bool global = d.alcance == SistemaDeAudio::alcanceGlobal;
    if (s == codigo("uid ") && global) return textoDe(a.uid);
    if (s == codigo("lnam") && global) return textoDe(a.nombre);
    if (s == codigo("tran") && global) return crudo(codigo("grup"));
    if (s == codigo("nsrt")) return crudo(a.muestreo);
    if (s == codigo("slay") && d.alcance == SistemaDeAudio::alcanceSalida) {
        std::uint32_t v[2] = {1, static_cast<std::uint32_t>(a.posiciones.size())};
        return bytesDe(v, sizeof v);
    }
    if (s == codigo("slay") && d.alcance == SistemaDeAudio::alcanceEntrada) {
        std::vector<std::uint32_t> v{static_cast<std::uint32_t>(a.canalesPorTap.size())};
        for (int c : a.canalesPorTap) v.push_back(static_cast<std::uint32_t>(c));
        return bytesDe(v.data(), v.size() * 4);
    }
    return std::nullopt;
}

// --- the default output -----------------------------------------------------------------------

Estado escribirPredeterminada(PW::Impl& m, const std::string& nombre) {
    const std::string valor = nlohmann::json{{"name", nombre}}.dump();
    {
        std::lock_guard<std::mutex> g(m.candado);
        if (m.predeterminadaReal) {
            // A global tap is the default now: the choice is the output it plays on, already
            // known here, not a pick of the user's to follow.
            m.predeterminadaReal = nombre;
            for (auto& [id, t] : m.taps)
                if (t->activo && t->desc.exclusiva) t->configuradaAntes = t->configuradaVista = valor;
        }
    }
    m.enElBucle([&] {
        m.fijarMetadato(0, "default.configured.audio.sink", "Spa:String:JSON", valor.c_str());
        m.actualizar();
    });
    return SistemaDeAudio::ok;
}

// --- moving streams -----------------------------------------------------------------------------

void PW::Impl::anotarSumideros() {
    std::vector<std::uint64_t> serials;
    {
        std::lock_guard<std::mutex> g(candado);
        for (const auto& [id, t] : taps)
            if (t->serial != 0) serials.push_back(t->serial);
    }
    if (serials.empty()) {
        fijarMetadato(0, kSumideros, nullptr, nullptr);
    } else {
        fijarMetadato(0, kSumideros, "Spa:String:JSON", nlohmann::json(serials).dump().c_str());
    }
}

namespace {

struct Movimiento {
    std::uint32_t corriente = 0;
    std::uint64_t destino = 0;  // serial
    bool expulsada = false;     // sent into the tap by the session manager, not by us
};

// The streams an active tap takes that it has not taken yet (candado held).
std::vector<Movimiento> pendientes(PW::Impl& m, Tap& t) {
    std::vector<Movimiento> r;
    if (!t.activo || t.global == 0) return r;
    std::set<std::int32_t> listados;
    for (IdDeObjeto p : t.desc.procesos)
        if (auto it = m.foto.procesos.find(p); it != m.foto.procesos.end()) listados.insert(it->second.pid);
    const std::int32_t propio = static_cast<std::int32_t>(::getpid());
    // Excluded streams of a global tap stay on the real output, which is no longer the default,
    // unless a tap of one application takes them (a route, or the application's own gain).
    const Nodo* real = m.predeterminadaReal ? m.nodoPorNombre(*m.predeterminadaReal) : nullptr;
    std::set<std::int32_t> deOtro;
    if (t.desc.exclusiva)
        for (const auto& [id, otro] : m.taps) {
            if (!otro->activo || otro->desc.exclusiva) continue;
            for (IdDeObjeto p : otro->desc.procesos)
                if (auto it = m.foto.procesos.find(p); it != m.foto.procesos.end()) deOtro.insert(it->second.pid);
        }
    for (const auto& [g, n] : m.nodos) {
        if (prop(n->props, PW_KEY_MEDIA_CLASS) != "Stream/Output/Audio" || m.esPropio(*n)) continue;
        const std::int32_t pid = pidDeLaCorriente(m, *n);
        const bool listado = listados.count(pid) > 0;
        if (auto ya = t.movidos.find(g); ya != t.movidos.end()) {
            // Left out of a global tap after it was taken (its list changed in place): to the
            // real output, unless a tap of one application takes it from here.
            if (t.desc.exclusiva && listado && ya->second.real == 0 && real && !deOtro.count(pid))
                r.push_back({g, real->serial});
            continue;
        }
        if (pid == propio) continue;
        if (t.desc.exclusiva && listado) {
            if (real && !deOtro.count(pid)) r.push_back({g, real->serial});
            continue;
        }
        if (t.desc.exclusiva == listado) {
            // The session manager remembers where a stream with the same role or name was sent
            // and sends a new one into an application's private sink too: it goes to the output.
            const auto objetivo = metadato(m, g, kObjetivoViejo);
            const auto nodo = g;  // clang-14 rejects a lambda capturing a structured binding
            const bool dentro = std::any_of(m.enlaces.begin(), m.enlaces.end(),
                                            [&](const auto& e) {
                                                return e.second.nodoSalida == nodo && e.second.nodoEntrada == t.global;
                                            }) ||
                                (objetivo && objetivo->second == std::to_string(t.global));
            const Nodo* salida = m.nodoDeAparato(m.foto.salida);
            if (!t.desc.exclusiva && dentro && salida) r.push_back({g, salida->serial, true});
            continue;
        }
        // A tap of its application has it (its list of left-out ones may not say so yet).
        if (t.desc.exclusiva && deOtro.count(pid)) continue;
        r.push_back({g, t.serial});
    }
    return r;
}

// Whether a link from the stream `corriente` into the node `tap` stands (candado held).
bool enlazadaA(const PW::Impl& m, std::uint32_t corriente, std::uint32_t tap) {
    return std::any_of(m.enlaces.begin(), m.enlaces.end(),
                       [&](const auto& e) { return e.second.nodoSalida == corriente && e.second.nodoEntrada == tap; });
}

// A stream moved into the tap can keep its link to where it played before (the session manager
// was linking it when the move came): it would be heard twice, or on the wrong output. Those links
// to sinks other than the tap, once the tap's own link is up (candado held; our own direct links
// are kept).
void sobrantes(PW::Impl& m, const Tap& t, std::vector<std::uint32_t>& sueltos) {
    if (t.global == 0) return;
    std::set<std::uint32_t> nuestros;
    for (const auto& [id, otro] : m.taps)
        for (auto* p : otro->directos) nuestros.insert(pw_proxy_get_bound_id(p));
    for (const auto& [corriente, antes] : t.movidos) {
        if (antes.real != 0) continue;  // sent to the real output, not into the tap
        if (!enlazadaA(m, corriente, t.global)) continue;
        for (const auto& [g, e] : m.enlaces) {
            if (e.nodoSalida != corriente || e.nodoEntrada == t.global || nuestros.count(g)) continue;
            auto it = m.nodos.find(e.nodoEntrada);
            if (it != m.nodos.end() && prop(it->second->props, PW_KEY_MEDIA_CLASS) == "Audio/Sink")
                sueltos.push_back(g);
        }
    }
}

}  // namespace

void enlazarDirectos(PW::Impl& m, Tap& t);

void PW::Impl::revisarTaps() {
    std::vector<Movimiento> mover;
    std::vector<Tap*> conDirecto;
    std::vector<std::uint32_t> sueltos;
    bool eligio = false;
    bool cambioLaReal = false;
    struct AlMaestro {
        Agregado* agregado;
        std::uint32_t nodo;  // the new main device's node
        std::string uid;
    };
    std::vector<AlMaestro> aMover;
    {
        std::lock_guard<std::mutex> g(candado);
        // The user picked another output while a global tap is the default: it becomes the real
        // one (the engine follows it); the tap stays the default by its priority.
        const auto configurada = metadato(*this, 0, "default.configured.audio.sink");
        const auto nombre = nombreEnMetadatos("default.configured.audio.sink");
        std::optional<std::string> elegidaAntes;
        for (auto& [id, t] : taps) {
            if (!t->activo || !t->desc.exclusiva) continue;
            if (t->configuradaAntes) elegidaAntes = nombreDelJSON(*t->configuradaAntes);
            if (!configurada || !nombre) continue;
            // Our tap is the default again: the user's next pick is new, even the same output again.
            if (nombre->starts_with(kPrefijoDeTap)) {
                t->configuradaVista = configurada->second;
                continue;
            }
            if (t->configuradaVista == configurada->second) continue;
            t->configuradaVista = configurada->second;
            t->configuradaAntes = configurada->second;
            elegidaAntes = *nombre;
            predeterminadaReal = *nombre;
            eligio = true;
            // The engine reading this tap plays on the default output: it goes there now, not a
            // round trip through the program's threads later.
            for (auto& [agregadoId, a] : agregados) {
                std::uint32_t nodo = 0;
                if (std::find(a->taps.begin(), a->taps.end(), id) != a->taps.end() && a->maestro != *nombre &&
                    maestroPosible(*this, *a, *nombre, nodo) == SistemaDeAudio::ok)
                    aMover.push_back({a.get(), nodo, *nombre});
            }
        }
        // The real output was unplugged (or the user's choice came back): play where the session
        // manager would without us, at once.
        if (predeterminadaReal) {
            const auto enSuLugar = salidaEnSuLugar(elegidaAntes);
            if (enSuLugar && enSuLugar != predeterminadaReal) {
                // An aggregate on the output that went plays on the new one now, before the
                // engine hears of it: no round trip through the program's threads.
                for (auto& [id, a] : agregados) {
                    std::uint32_t nodo = 0;
                    if (a->maestro == *predeterminadaReal && !nodoPorNombre(a->maestro) &&
                        maestroPosible(*this, *a, *enSuLugar, nodo) == SistemaDeAudio::ok)
                        aMover.push_back({a.get(), nodo, *enSuLugar});
                }
                predeterminadaReal = enSuLugar;
                cambioLaReal = true;
            }
        }
        const Nodo* real = nodoPorNombre(predeterminadaReal.value_or(""));
        for (auto& [id, t] : taps) {
            for (const auto& mv : pendientes(*this, *t)) {
                if (auto ya = t->movidos.find(mv.corriente); ya != t->movidos.end()) {
                    ya->second.real = mv.destino;  // what it was before we touched it stays
                    mover.push_back(mv);
                    continue;
                }
                Tap::Antes antes;
                if (!mv.expulsada)
                    antes = {metadato(*this, mv.corriente, kObjetivo), metadato(*this, mv.corriente, kObjetivoViejo)};
                for (const auto& [eg, e] : enlaces)
                    if (e.nodoSalida == mv.corriente && e.nodoEntrada != t->global) antes.aparato = e.nodoEntrada;
                if (antes.aparato == 0 && real) antes.aparato = real->global;
                // Taken from inside another of our taps (a mix changed in place): what it was
                // before any of them touched it goes along, and leaves that tap.
                for (auto& [otroId, otro] : taps) {
                    if (otro.get() == t.get()) continue;
                    if (auto suyo = otro->movidos.find(mv.corriente);
                        suyo != otro->movidos.end() && suyo->second.real == 0) {
                        antes = suyo->second;
                        antes.directo = false;
                        antes.real = 0;
                        otro->movidos.erase(suyo);
                    }
                }
                if (mv.destino != t->serial) antes.real = mv.destino;
                t->movidos[mv.corriente] = antes;
                mover.push_back(mv);
            }
            // The streams left out of a global tap follow the real output (unless another tap
            // has taken them since).
            for (auto& [corriente, antes] : t->movidos) {
                if (antes.real == 0 || !real || antes.real == real->serial || !nodos.count(corriente)) continue;
                const auto objetivo = metadato(*this, corriente, kObjetivo);
                if (!objetivo || objetivo->second != std::to_string(antes.real)) continue;
                antes.real = real->serial;
                mover.push_back({corriente, real->serial});
            }
            if (t->activo && t->desc.silencio == SistemaDeAudio::DescripcionDeTap::Silencio::nunca)
                conDirecto.push_back(t.get());
            else if (t->activo)
                sobrantes(*this, *t, sueltos);
        }
    }
    // Destroyed outside the lock: the registry answers on this loop.
    for (std::uint32_t enlace : sueltos)
        pw_registry_destroy(registro, enlace);  // NOLINT(clang-diagnostic-sign-compare): inside PipeWire's macro
    for (const auto& mv : mover) enviar(*this, mv.corriente, mv.destino);
    for (Tap* t : conDirecto) enlazarDirectos(*this, *t);
    for (const auto& mv : aMover) moverAlMaestro(*this, *mv.agregado, mv.nodo, mv.uid);
    // The real output changed: a new picture now, not at the next change (once: the choice has
    // been seen).
    if (eligio || cambioLaReal) actualizar();
}

std::optional<std::string> PW::Impl::salidaEnSuLugar(const std::optional<std::string>& configurada) const {
    const auto esSumidero = [&](const Nodo& n) {
        return prop(n.props, PW_KEY_MEDIA_CLASS) == "Audio/Sink" && !esPropio(n);
    };
    if (configurada) {
        if (const Nodo* n = nodoPorNombre(*configurada); n && esSumidero(*n)) return configurada;
    }
    if (predeterminadaReal) {
        if (const Nodo* n = nodoPorNombre(*predeterminadaReal); n && esSumidero(*n)) return predeterminadaReal;
    }
    const Nodo* mejor = nullptr;
    long long prioridadMejor = 0;
    for (const auto& [g, n] : nodos) {
        if (!esSumidero(*n)) continue;
        const std::string texto = prop(n->props, PW_KEY_PRIORITY_SESSION);
        const long long prioridad = texto.empty() ? 0 : std::atoll(texto.c_str());
        if (!mejor || prioridad > prioridadMejor) {
            mejor = n.get();
            prioridadMejor = prioridad;
        }
    }
    if (!mejor) return std::nullopt;
    return prop(mejor->props, PW_KEY_NODE_NAME);
}

void PW::Impl::activarTap(Tap& t) {
    if (t.activo) return;
    devolverLosEnviados(t);  // read again before it went: what the streams had is what they keep
    {
        std::lock_guard<std::mutex> g(candado);
        t.activo = true;
        if (t.desc.exclusiva) {
            auto it = foto.aparatos.find(foto.salida);
            predeterminadaReal = it != foto.aparatos.end() ? std::optional<std::string>(it->second.uid) : std::nullopt;
            auto antes = metadato(*this, 0, "default.configured.audio.sink");
            t.configuradaAntes = antes ? std::optional<std::string>(antes->second) : std::nullopt;
            t.configuradaVista = t.configuradaAntes;
        }
    }
    revisarTaps();
    actualizar();
}

void PW::Impl::desactivarTap(Tap& t, bool alReal) {
    if (!t.activo) return;
    std::map<std::uint32_t, Tap::Antes> movidos;
    std::set<std::uint32_t> vivas;
    std::vector<std::pair<std::uint32_t, std::uint64_t>> cedidas;   // stream, the global tap's serial
    std::vector<std::pair<std::uint32_t, std::uint64_t>> enviadas;  // stream, the real output's serial
    {
        std::lock_guard<std::mutex> g(candado);
        t.activo = false;
        movidos.swap(t.movidos);
        for (const auto& [corriente, antes] : movidos)
            if (nodos.count(corriente)) vivas.insert(corriente);
        // A global tap's engine stops: its streams that followed the default go straight to the
        // real output, named, so they move now and not only once the tap's sink is gone; their
        // old values wait. One that named its own output gets that back now.
        if (alReal && t.desc.exclusiva && predeterminadaReal)
            if (const Nodo* real = nodoPorNombre(*predeterminadaReal))
                for (auto it = movidos.begin(); it != movidos.end();) {
                    if (it->second.real != 0 || it->second.objeto || it->second.nodo || !vivas.count(it->first)) {
                        ++it;
                        continue;
                    }
                    enviadas.emplace_back(it->first, real->serial);
                    t.porDevolver[it->first] = it->second;
                    it = movidos.erase(it);
                }
        if (t.desc.exclusiva) predeterminadaReal.reset();
        // A tap of one application that goes while a global tap that hears it runs (the mix
        // changed in place): its streams go straight into that one, not by their old output.
        for (auto& [id, global] : taps) {
            if (!global->activo || !global->desc.exclusiva || global->global == 0 || t.desc.exclusiva) continue;
            std::set<std::int32_t> fuera;
            for (IdDeObjeto p : global->desc.procesos)
                if (auto it = foto.procesos.find(p); it != foto.procesos.end()) fuera.insert(it->second.pid);
            for (auto it = movidos.begin(); it != movidos.end();) {
                const auto nodo = nodos.find(it->first);
                if (nodo == nodos.end() || it->second.real != 0 ||
                    fuera.count(pidDeLaCorriente(*this, *nodo->second))) {
                    ++it;
                    continue;
                }
                Tap::Antes antes = it->second;
                antes.directo = false;
                global->movidos[it->first] = antes;
                cedidas.emplace_back(it->first, global->serial);
                it = movidos.erase(it);
            }
        }
    }
    if (!enviadas.empty()) {
        nlohmann::json nota = nlohmann::json::array();
        for (const auto& [corriente, serial] : enviadas) nota.push_back({corriente, serial});
        fijarMetadato(0, kEnviadas, "Spa:String:JSON", nota.dump().c_str());
    }
    cedidas.insert(cedidas.end(), enviadas.begin(), enviadas.end());
    for (const auto& [corriente, serial] : cedidas) enviar(*this, corriente, serial);
    for (auto* enlace : t.directos) pw_proxy_destroy(enlace);
    t.directos.clear();
    for (const auto& [corriente, antes] : movidos) {
        if (!vivas.count(corriente)) continue;
        devolver(*this, corriente, kObjetivo, antes.objeto);
        devolver(*this, corriente, kObjetivoViejo, antes.nodo);
    }
    actualizar();
}

void PW::Impl::devolverLosEnviados(Tap& t) {
    std::map<std::uint32_t, Tap::Antes> enviadas;
    bool anotadas = false;
    {
        std::lock_guard<std::mutex> g(candado);
        anotadas = !t.porDevolver.empty();
        enviadas.swap(t.porDevolver);
        for (auto it = enviadas.begin(); it != enviadas.end();)
            it = nodos.count(it->first) ? std::next(it) : enviadas.erase(it);
    }
    for (const auto& [corriente, antes] : enviadas) {
        devolver(*this, corriente, kObjetivo, antes.objeto);
        devolver(*this, corriente, kObjetivoViejo, antes.nodo);
    }
    if (anotadas) fijarMetadato(0, kEnviadas, nullptr, nullptr);
}

// An aggregate that only hears taps runs while a stream plays into one of them. Linked and active
// with nothing playing, it kept the output's clock running (and the program's data thread waking
// every cycle). Its links are passive and it is inactive at rest: it follows no driver, so the
// session manager suspends the output without suspending it (a suspended aggregate was seen to
// come back losing up to a second of sound). A stream that starts runs with its tap until the
// aggregate, woken here from the stream's state, joins them and the output resumes.
void PW::Impl::despertarAgregados() {
    std::vector<std::pair<pw_filter*, bool>> cambios;
    std::vector<std::pair<Agregado*, std::uint32_t>> pasivos;  // and the output's node
    {
        std::lock_guard<std::mutex> g(candado);
        for (auto& [id, a] : agregados) {
            if (!a->pasivo || a->filtro == nullptr) continue;
            std::set<std::uint32_t> suyos;
            for (IdDeObjeto t : a->taps)
                if (auto it = taps.find(t); it != taps.end() && it->second->global != 0)
                    suyos.insert(it->second->global);
            // Woken by a stream that runs; kept while one stays linked: joining the output pauses the
            // streams for a moment, which must not put it back to rest.
            bool enlazada = false, corre = false;
            for (const auto& [g, e] : enlaces) {
                if (!suyos.count(e.nodoEntrada)) continue;
                const auto n = nodos.find(e.nodoSalida);
                if (n == nodos.end() || esPropio(*n->second)) continue;
                enlazada = true;
                corre = corre || n->second->estado == PW_NODE_STATE_RUNNING;
            }
            const bool suena = corre || (a->despierto && enlazada);
            if (suena) {
                a->calladoDesde.reset();
                if (a->despierto) continue;
                a->despierto = true;
                cambios.emplace_back(a->filtro, true);
                continue;
            }
            if (!a->despierto) continue;
            // Held awake a while: a stream being moved is unlinked for a moment, and each rest and
            // wake of the output pauses the streams.
            const auto ya = std::chrono::steady_clock::now();
            if (!a->calladoDesde) a->calladoDesde = ya;
            const auto falta =
                std::chrono::duration_cast<std::chrono::nanoseconds>(*a->calladoDesde + kRetencion - ya).count();
            if (falta > 0 && a->reposo != nullptr) {
                // Never zero (that disarms the timer), and nanoseconds under 1e9 (else it does not arm).
                timespec cuando{static_cast<time_t>(falta / 1'000'000'000), static_cast<long>(falta % 1'000'000'000)};
                timespec nunca{0, 0};
                pw_loop_update_timer(a->lazo, a->reposo, &cuando, &nunca, false);
                continue;
            }
            a->despierto = false;
            cambios.emplace_back(a->filtro, false);
            // Links to the output that are not passive would keep it running.
            if (const Nodo* maestro = a->arrastrado ? nodoPorNombre(a->maestro) : nullptr) {
                pasivos.emplace_back(a.get(), maestro->global);
                a->arrastrado = false;
            }
        }
    }
    for (const auto& [a, nodo] : pasivos) moverAlMaestro(*this, *a, nodo, a->maestro);
    for (const auto& [filtro, suena] : cambios) pw_filter_set_active(filtro, suena);
}

// --- taps -----------------------------------------------------------------------------------------

SistemaDeAudio::Estado SistemaDeAudioPipeWire::crearTap(const DescripcionDeTap& descripcion, IdDeObjeto& id) {
    auto& m = *impl_;
    auto t = std::make_unique<Tap>();
    t->desc = descripcion;
    if (t->desc.uuid.empty()) t->desc.uuid = nuevoUUID();
    t->nombreDelNodo = kPrefijoDeTap + enMinusculas(t->desc.uuid);
    const int canales = descripcion.mono ? 1 : 2;
    {
        std::lock_guard<std::mutex> g(m.candado);
        if (!descripcion.exclusiva) {
            for (IdDeObjeto p : descripcion.procesos)
                if (!m.foto.procesos.count(p)) return objetoMalo;
        }
        for (const auto& [otro, tap] : m.taps)
            if (tap->desc.uuid == t->desc.uuid) return nope;
        auto it = m.foto.aparatos.find(m.foto.salida);
        t->formato.muestreo = it != m.foto.aparatos.end() ? it->second.muestreo : 48000.0;
    }
    t->formato.banderas = 1 | 8;  // float, packed
    t->formato.canalesPorCuadro = static_cast<std::uint32_t>(canales);
    t->formato.bytesPorCuadro = t->formato.bytesPorPaquete = static_cast<std::uint32_t>(4 * canales);

    bool listo = false;
    m.enElBucle([&] {
        const std::string descripcionDelNodo = "Zunar · " + (t->desc.nombre.empty() ? "tap" : t->desc.nombre);
        // Never suspended by the session manager: a suspended tap drops its monitor's format, and an
        // aggregate reading it was seen coming back from that with its ports failing for up to a
        // second (PipeWire 0.3.65, "port_use_buffers error"), losing the start of the next sound.
        // Idle, it costs nothing.
        // It drives whatever it is linked with, the output too (which then follows its clock): at a
        // switch of output only the follower changes. Led by the output, every stream in the tap was
        // paused and started again on the new output's clock, and a short one caught draining then
        // hung. Above any device's priority, below the server's own fallback drivers; between taps
        // the oldest drives, so one that goes with its application seldom takes the clock along.
        pw_properties* p = pw_properties_new(
            "factory.name", "support.null-audio-sink", PW_KEY_NODE_NAME, t->nombreDelNodo.c_str(),
            PW_KEY_NODE_DESCRIPTION, descripcionDelNodo.c_str(), PW_KEY_MEDIA_CLASS, "Audio/Sink", "audio.position",
            "[ FL FR ]", PW_KEY_OBJECT_LINGER, "false", PW_KEY_NODE_VIRTUAL, "true", PW_KEY_PRIORITY_DRIVER,
            kPrioridadDeTap, PW_KEY_PRIORITY_SESSION, descripcion.exclusiva ? kPrioridadDeLaPredeterminada : "1",
            kMarcaPropia, "true", "zunar.tap", t->desc.uuid.c_str(), "session.suspend-timeout-seconds", "0", nullptr);
        t->sumidero = static_cast<pw_proxy*>(
            pw_core_create_object(m.nucleo, "adapter", PW_TYPE_INTERFACE_Node, PW_VERSION_NODE, &p->dict, 0));
        pw_properties_free(p);
        // The session manager gives the sink its ports; the monitor is what an aggregate reads.
        listo = t->sumidero && esperarEnElBucle(m, [&] {
                    const Nodo* n = m.nodoPorNombre(t->nombreDelNodo);
                    if (!n) return false;
                    int monitores = 0;
                    for (const auto& [pg, puerto] : m.puertos)
                        if (puerto.nodo == n->global && puerto.monitor) ++monitores;
                    t->global = n->global;
                    t->serial = n->serial;
                    return monitores >= 2;
                });
        if (!listo && t->sumidero) {
            pw_proxy_destroy(t->sumidero);
            t->sumidero = nullptr;
        }
    });
    if (!listo) return sinEspecificar;
    Tap* crudoDelTap = t.get();
    {
        std::lock_guard<std::mutex> g(m.candado);
        id = t->id = m.siguienteId++;
        m.taps[id] = std::move(t);
    }
    m.enElBucle([&] {
        m.anotarSumideros();
        if (crudoDelTap->desc.silencio == DescripcionDeTap::Silencio::siempre) m.activarTap(*crudoDelTap);
        m.actualizar();
    });
    return ok;
}

SistemaDeAudio::Estado SistemaDeAudioPipeWire::destruirTap(IdDeObjeto id) {
    auto& m = *impl_;
    std::unique_ptr<Tap> t;
    {
        std::lock_guard<std::mutex> g(m.candado);
        auto it = m.taps.find(id);
        if (it == m.taps.end()) return objetoMalo;
        // An aggregate still reading it keeps a dangling port; it is the caller's to destroy first.
        t = std::move(it->second);
        m.taps.erase(it);
    }
    m.enElBucle([&] {
        m.desactivarTap(*t);
        if (t->sumidero) pw_proxy_destroy(t->sumidero);
        m.anotarSumideros();
        m.actualizar();
    });
    m.sincronizar(1.0);
    if (!t->porDevolver.empty()) {
        m.enElBucle([&] { m.devolverLosEnviados(*t); });
        m.sincronizar(1.0);
    }
    // Back where they were before this returns: a process may end right after.
    return ok;
}

SistemaDeAudio::Estado SistemaDeAudioPipeWire::leerDescripcionDeTap(IdDeObjeto id, DescripcionDeTap& descripcion) {
    std::lock_guard<std::mutex> g(impl_->candado);
    auto it = impl_->taps.find(id);
    if (it == impl_->taps.end()) return objetoMalo;
    descripcion = it->second->desc;
    return ok;
}

// --- aggregates -------------------------------------------------------------------------------

namespace {

// A tap's port runs with a buffer on this many cycles in a row before its link counts as carrying,
// and this many without one while its stream plays mean the link stopped (one or two buffers, then
// none, was seen on a link joined while the graph changed around it).
constexpr std::uint32_t kCiclosSeguidos = 8;
constexpr std::uint32_t kCiclosSinBuffer = 32;

// One more cycle in a run (callback only: a load and a store, no read-modify-write needed).
void sumar(std::atomic<std::uint32_t>& racha) {
    racha.store(racha.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

// A tap port's runs; every kCiclosSinBuffer cycles without a buffer the loop thread is woken.
void contar(Agregado& a, std::size_t puerto, bool conBuffer) {
    if (puerto >= a.rachas.size()) return;
    auto& r = a.rachas[puerto];
    if (conBuffer) {
        r.sin.store(0, std::memory_order_relaxed);
        sumar(r.con);
        return;
    }
    r.con.store(0, std::memory_order_relaxed);
    sumar(r.sin);
    if (r.sin.load(std::memory_order_relaxed) % kCiclosSinBuffer == 0 && a.atasco != nullptr)
        pw_loop_signal_event(a.lazo, a.atasco);
}

// Whether the tap `t`'s two ports have each had a buffer on kCiclosSeguidos cycles in a row.
bool llevaSonido(const Agregado& a, std::size_t t) {
    for (std::size_t i = 2 * t; i < 2 * t + 2 && i < a.rachas.size(); ++i)
        if (a.rachas[i].con.load(std::memory_order_relaxed) < kCiclosSeguidos) return false;
    return true;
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

void alProcesar(void* datos, spa_io_position* posicion) {
    auto& a = *static_cast<Agregado*>(datos);
    const std::uint32_t n =
        std::min<std::uint32_t>(posicion ? static_cast<std::uint32_t>(posicion->clock.duration) : 0, kCuadrosMaximos);
    a.enLlamada.store(true);
    if (auto* prueba = a.aProbar.load(); prueba != nullptr && n > 0)
        for (std::size_t i = 0; i < prueba->puertos.size(); ++i) {
            if (pw_filter_get_dsp_buffer(prueba->puertos[i], n) != nullptr)
                sumar(prueba->seguidos[i]);
            else
                prueba->seguidos[i].store(0, std::memory_order_relaxed);
        }
    const SistemaDeAudio::ProcedimientoES* proc = a.activo.load();
    const std::size_t salidas = a.salidas.size();
    if (proc == nullptr || n == 0) {
        for (void* puerto : a.salidas)
            if (auto* o = static_cast<float*>(pw_filter_get_dsp_buffer(puerto, n))) std::fill(o, o + n, 0.0f);
        a.enLlamada.store(false);
        return;
    }
    // Planar ports to the interface's interleaved buffers, and back.
    // Every tap has a left and a right port, a mono tap hears their mix; a captured input has
    // one port per channel.
    for (std::size_t t = 0; t < a.entradas.size(); ++t) {
        const auto& puertos = a.entradas[t];
        float* destino = a.intercaladas[t].data();
        const std::size_t canales = static_cast<std::size_t>(a.canalesPorTap[t]);
        const bool deTap = t < a.taps.size();
        if (canales == 1 && puertos.size() == 2) {
            const auto* izquierda = static_cast<const float*>(pw_filter_get_dsp_buffer(puertos[0], n));
            const auto* derecha = static_cast<const float*>(pw_filter_get_dsp_buffer(puertos[1], n));
            if (deTap) {
                contar(a, 2 * t, izquierda != nullptr);
                contar(a, 2 * t + 1, derecha != nullptr);
            }
            for (std::uint32_t k = 0; k < n; ++k)
                destino[k] = 0.5f * ((izquierda ? izquierda[k] : 0.0f) + (derecha ? derecha[k] : 0.0f));
        } else {
            for (std::size_t c = 0; c < canales; ++c) {
                const auto* origen =
                    c < puertos.size() ? static_cast<const float*>(pw_filter_get_dsp_buffer(puertos[c], n)) : nullptr;
                if (deTap && c < 2) contar(a, 2 * t + c, origen != nullptr);
                for (std::uint32_t k = 0; k < n; ++k) destino[k * canales + c] = origen ? origen[k] : 0.0f;
            }
        }
        a.buffersDeEntrada[t].bytes = static_cast<std::uint32_t>(n * canales * sizeof(float));
    }
    std::fill(a.salida.begin(), a.salida.begin() + static_cast<std::ptrdiff_t>(n * salidas), 0.0f);
    a.bufferDeSalida.bytes = static_cast<std::uint32_t>(n * salidas * sizeof(float));
    SistemaDeAudio::ListaDeBuffers entrada{static_cast<std::uint32_t>(a.buffersDeEntrada.size()),
                                           a.buffersDeEntrada.data()};
    SistemaDeAudio::ListaDeBuffers salida{salidas > 0 ? 1u : 0u, &a.bufferDeSalida};
    const double muestra = static_cast<double>(posicion->clock.position);
    const SistemaDeAudio::Marca ahora{muestra, posicion->clock.nsec};
    const SistemaDeAudio::Marca horaDeEntrada{muestra - n, posicion->clock.nsec};
    const SistemaDeAudio::Marca horaDeSalida{muestra + n, posicion->clock.nsec};
    dentroDe = &a;
    (*proc)(ahora, entrada, horaDeEntrada, salida, horaDeSalida);
    dentroDe = nullptr;
    bool todas = true;
    for (std::size_t c = 0; c < salidas; ++c) {
        auto* o = static_cast<float*>(pw_filter_get_dsp_buffer(a.salidas[c], n));
        if (o == nullptr) {
            todas = false;
            continue;
        }
        for (std::uint32_t k = 0; k < n; ++k) o[k] = a.salida[k * salidas + c];
    }
    if (todas)
        sumar(a.salidasSeguidas);
    else
        a.salidasSeguidas.store(0, std::memory_order_relaxed);
    a.vueltas.fetch_add(1, std::memory_order_relaxed);
    a.enLlamada.store(false);
}

const pw_filter_events eventosDelFiltro = [] {
    pw_filter_events e{};
    e.version = PW_VERSION_FILTER_EVENTS;
    e.process = alProcesar;
    return e;
}();

void* agregarPuerto(pw_filter* f, pw_direction direccion, const std::string& nombre, const std::string& canal) {
    return pw_filter_add_port(f, direccion, PW_FILTER_PORT_FLAG_MAP_BUFFERS, 0,
                              pw_properties_new(PW_KEY_FORMAT_DSP, "32 bit float mono audio", PW_KEY_PORT_NAME,
                                                nombre.c_str(), PW_KEY_AUDIO_CHANNEL, canal.c_str(), nullptr),
                              nullptr, 0);
}

// A passive link carries audio while something else runs the graph but keeps nothing running: the
// links of an aggregate that only hears taps, so that the streams playing into its taps are what
// runs the output.
pw_proxy* enlazar(PW::Impl& m, std::uint32_t nodoSalida, std::uint32_t puertoSalida, std::uint32_t nodoEntrada,
                  std::uint32_t puertoEntrada, bool pasivo = false) {
    const auto t = [](std::uint32_t v) { return std::to_string(v); };
    pw_properties* p = pw_properties_new(PW_KEY_LINK_OUTPUT_NODE, t(nodoSalida).c_str(), PW_KEY_LINK_OUTPUT_PORT,
                                         t(puertoSalida).c_str(), PW_KEY_LINK_INPUT_NODE, t(nodoEntrada).c_str(),
                                         PW_KEY_LINK_INPUT_PORT, t(puertoEntrada).c_str(), PW_KEY_OBJECT_LINGER,
                                         "false", PW_KEY_LINK_PASSIVE, pasivo ? "true" : "false", nullptr);
    auto* enlace = static_cast<pw_proxy*>(
        pw_core_create_object(m.nucleo, "link-factory", PW_TYPE_INTERFACE_Link, PW_VERSION_LINK, &p->dict, 0));
    pw_properties_free(p);
    return enlace;
}

// The ports of a node in one direction, in the registry's order (candado held).
std::vector<std::pair<std::uint32_t, const Puerto*>> puertosDe(const PW::Impl& m, std::uint32_t nodo, bool entrada,
                                                               bool monitor) {
    std::vector<std::pair<std::uint32_t, const Puerto*>> r;
    for (const auto& [g, p] : m.puertos)
        if (p.nodo == nodo && p.entrada == entrada && p.monitor == monitor) r.emplace_back(g, &p);
    return r;
}

// One port of the list: the one on that channel, else the k-th.
std::uint32_t puertoDelCanal(const std::vector<std::pair<std::uint32_t, const Puerto*>>& lista,
                             const std::string& canal, std::size_t k) {
    for (const auto& [g, p] : lista)
        if (p->canal == canal) return g;
    return k < lista.size() ? lista[k].first : 0;
}

// A new tap's two ports on the filter `nodo` (named `nombres[0]`, `nombres[1]`) and the tap's
// monitor ports of the same channels, FL and FR; false while one is missing (candado held).
bool puertosDeUnTap(const PW::Impl& m, std::uint32_t nodo, std::uint32_t tap, const std::string* nombres,
                    std::array<std::uint32_t, 2>& nuestro, std::array<std::uint32_t, 2>& suyo) {
    const auto nuestras = puertosDe(m, nodo, true, false);
    const auto monitores = puertosDe(m, tap, false, true);
    for (std::size_t c = 0; c < 2; ++c) {
        nuestro[c] = 0;
        for (const auto& [g, p] : nuestras)
            if (p->nombre == nombres[c]) nuestro[c] = g;
        suyo[c] = puertoDelCanal(monitores, c == 0 ? "FL" : "FR", c);
        if (nuestro[c] == 0 || suyo[c] == 0) return false;
    }
    return true;
}

// The links from an aggregate's output ports (its filter is `nodo`) to the main device's inputs,
// channel by channel, added to `enlaces`; false when a port is missing (candado held).
bool enlacesAlMaestro(const PW::Impl& m, const Agregado& a, std::uint32_t nodo, std::uint32_t nodoMaestro,
                      std::vector<std::array<std::uint32_t, 4>>& enlaces) {
    const auto nuestrasSalidas = puertosDe(m, nodo, false, false);
    const auto delMaestro = puertosDe(m, nodoMaestro, true, false);
    for (std::size_t c = 0; c < a.posiciones.size(); ++c) {
        const std::uint32_t nuestro = puertoDelCanal(nuestrasSalidas, a.posiciones[c], c);
        const std::uint32_t suyo = puertoDelCanal(delMaestro, a.posiciones[c], c);
        if (nuestro == 0 || suyo == 0) return false;
        enlaces.push_back({nodo, nuestro, nodoMaestro, suyo});
    }
    return true;
}

}  // namespace

// "Never muted": once a moved stream plays into the tap, our own links keep its direct path to
// the device it played on (loop locked).
void enlazarDirectos(PW::Impl& m, Tap& t) {
    std::vector<std::array<std::uint32_t, 4>> nuevos;
    {
        std::lock_guard<std::mutex> g(m.candado);
        for (auto& [corriente, antes] : t.movidos) {
            if (antes.directo || antes.aparato == 0 || !m.nodos.count(antes.aparato)) continue;
            const auto nodo = corriente;  // clang-14 rejects a lambda capturing a structured binding
            const bool enElTap = std::any_of(m.enlaces.begin(), m.enlaces.end(), [&](const auto& e) {
                return e.second.nodoSalida == nodo && e.second.nodoEntrada == t.global;
            });
            if (!enElTap) continue;
            const auto suyas = puertosDe(m, corriente, false, false);
            const auto delAparato = puertosDe(m, antes.aparato, true, false);
            for (std::size_t k = 0; k < suyas.size(); ++k) {
                const std::uint32_t destino = puertoDelCanal(delAparato, suyas[k].second->canal, k);
                if (destino != 0) nuevos.push_back({corriente, suyas[k].first, antes.aparato, destino});
            }
            antes.directo = true;
        }
    }
    for (const auto& e : nuevos) t.directos.push_back(enlazar(m, e[0], e[1], e[2], e[3]));
}

namespace {

// Whether a stream of another program runs into the tap (candado held).
bool suenaEn(const PW::Impl& m, std::uint32_t tap) {
    return std::any_of(m.enlaces.begin(), m.enlaces.end(), [&](const auto& e) {
        if (e.second.nodoEntrada != tap) return false;
        const auto n = m.nodos.find(e.second.nodoSalida);
        return n != m.nodos.end() && !m.esPropio(*n->second) && n->second->estado == PW_NODE_STATE_RUNNING;
    });
}

// The links from the monitor of the aggregate's tap `t` to its ports, made again: the old ones go
// first (loop locked, candado held). False when a port is missing.
bool reenlazarTap(PW::Impl& m, Agregado& a, std::size_t t) {
    if (a.filtro == nullptr || t >= a.taps.size() || t >= a.enlacesDeTap.size() ||
        2 * t + 1 >= a.nombresDeEntrada.size())
        return false;
    const auto tap = m.taps.find(a.taps[t]);
    if (tap == m.taps.end() || tap->second->global == 0) return false;
    const std::uint32_t nodo = pw_filter_get_node_id(a.filtro);
    std::array<std::uint32_t, 2> nuestro{}, suyo{};
    if (!puertosDeUnTap(m, nodo, tap->second->global, &a.nombresDeEntrada[2 * t], nuestro, suyo)) return false;
    for (auto* e : a.enlacesDeTap[t]) pw_proxy_destroy(e);
    a.enlacesDeTap[t].clear();
    for (std::size_t c = 0; c < 2; ++c)
        a.enlacesDeTap[t].push_back(enlazar(m, tap->second->global, suyo[c], nodo, nuestro[c], a.pasivo));
    return true;
}

// The callback saw a tap's port go kCiclosSinBuffer cycles without a buffer: while a stream plays
// into that tap its links are made again (loop thread). A change in place checks its own links;
// a run that goes on signals again.
void alAtascarse(void* datos, std::uint64_t) {
    auto& a = *static_cast<Agregado*>(datos);
    PW::Impl& m = *a.impl;
    std::lock_guard<std::mutex> g(m.candado);
    if (a.enCambio) return;
    for (std::size_t t = 0; t < a.taps.size() && 2 * t + 1 < a.rachas.size(); ++t) {
        if (a.rachas[2 * t].sin.load(std::memory_order_relaxed) < kCiclosSinBuffer &&
            a.rachas[2 * t + 1].sin.load(std::memory_order_relaxed) < kCiclosSinBuffer)
            continue;
        const auto tap = m.taps.find(a.taps[t]);
        if (tap != m.taps.end() && suenaEn(m, tap->second->global)) reenlazarTap(m, a, t);
    }
}

// The hold of an aggregate that went quiet is over: it rests unless something plays again.
void alReposar(void* datos, std::uint64_t) { static_cast<Agregado*>(datos)->impl->despertarAgregados(); }

void desarmar(Agregado& a) {
    for (auto* e : a.enlaces) pw_proxy_destroy(e);
    a.enlaces.clear();
    for (auto* e : a.enlacesDeCaptura) pw_proxy_destroy(e);
    a.enlacesDeCaptura.clear();
    for (auto& deTap : a.enlacesDeTap)
        for (auto* e : deTap) pw_proxy_destroy(e);
    a.enlacesDeTap.clear();
    if (a.filtro) {
        spa_hook_remove(&a.oyente);
        pw_filter_destroy(a.filtro);
        a.filtro = nullptr;
    }
    // After the filter: its callback signals it.
    if (a.atasco) {
        pw_loop_destroy_source(a.lazo, a.atasco);
        a.atasco = nullptr;
    }
    if (a.reposo) {
        pw_loop_destroy_source(a.lazo, a.reposo);
        a.reposo = nullptr;
    }
}

}  // namespace

namespace {

// Builds the filter of an aggregate: scratch, ports, and links from the taps' monitors and to the
// main device. False (and nothing left behind) when the server did not show it all in time.
bool armar(PW::Impl& m, Agregado& a, const std::vector<const Tap*>& taps, std::uint32_t nodoMaestro) {
    // Scratch for the largest cycle, made before anything runs.
    for (int canales : a.canalesPorTap) {
        a.intercaladas.emplace_back(kCuadrosMaximos * static_cast<std::size_t>(canales), 0.0f);
        a.buffersDeEntrada.push_back({static_cast<std::uint32_t>(canales), 0, a.intercaladas.back().data()});
    }
    for (std::size_t t = 0; t < a.intercaladas.size(); ++t) a.buffersDeEntrada[t].datos = a.intercaladas[t].data();
    a.salida.assign(kCuadrosMaximos * std::max<std::size_t>(1, a.posiciones.size()), 0.0f);
    a.bufferDeSalida = {static_cast<std::uint32_t>(a.posiciones.size()), 0, a.salida.data()};

    bool listo = false;
    m.enElBucle([&] {
        a.impl = &m;
        a.lazo = pw_thread_loop_get_loop(m.bucle);
        a.atasco = pw_loop_add_event(a.lazo, alAtascarse, &a);
        a.reposo = pw_loop_add_timer(a.lazo, alReposar, &a);
        // No media class: the session manager never links nor moves it, so its own output is
        // never captured back.
        a.filtro = pw_filter_new(m.nucleo, a.uid.c_str(),
                                 pw_properties_new(PW_KEY_NODE_NAME, a.uid.c_str(), PW_KEY_NODE_DESCRIPTION,
                                                   a.nombre.c_str(), PW_KEY_MEDIA_TYPE, "Audio", kMarcaPropia, "true",
                                                   PW_KEY_NODE_AUTOCONNECT, "false", nullptr));
        if (!a.filtro) return;
        pw_filter_add_listener(a.filtro, &a.oyente, &eventosDelFiltro, &a);
        for (std::size_t t = 0; t < taps.size(); ++t) {
            a.entradas.emplace_back();
            const int numero = a.puertosHechos++;
            for (const std::string canal : {"FL", "FR"}) {
                const std::string nombre = "tap" + std::to_string(numero) + "_" + canal;
                a.entradas.back().push_back(agregarPuerto(a.filtro, PW_DIRECTION_INPUT, nombre, canal));
                a.nombresDeEntrada.push_back(nombre);
            }
        }
        if (a.nodoDeCaptura != 0) {
            a.entradas.emplace_back();
            for (std::size_t c = 0; c < a.posicionesDeCaptura.size(); ++c) {
                const std::string& canal = a.posicionesDeCaptura[c];
                const std::string nombre = "captura_" + std::to_string(c) + "_" + canal;
                a.entradas.back().push_back(agregarPuerto(a.filtro, PW_DIRECTION_INPUT, nombre, canal));
                a.nombresDeEntrada.push_back(nombre);
            }
        }
        for (std::size_t c = 0; c < a.posiciones.size(); ++c) {
            const std::string canal = a.posiciones[c].empty() ? "AUX" + std::to_string(c) : a.posiciones[c];
            a.salidas.push_back(agregarPuerto(a.filtro, PW_DIRECTION_OUTPUT, "salida_" + canal, canal));
        }
        if (pw_filter_connect(a.filtro, PW_FILTER_FLAG_RT_PROCESS, nullptr, 0) < 0) return;
        const std::size_t puertos = a.nombresDeEntrada.size() + a.salidas.size();
        std::uint32_t nodo = SPA_ID_INVALID;
        const bool visto = esperarEnElBucle(m, [&] {
            nodo = pw_filter_get_node_id(a.filtro);
            if (nodo == SPA_ID_INVALID) return false;
            std::size_t n = 0;
            for (const auto& [g, p] : m.puertos) n += p.nodo == nodo;
            return n >= puertos;
        });
        if (!visto) return;
        std::vector<std::array<std::uint32_t, 4>> enlaces, deCaptura;
        std::vector<std::array<std::uint32_t, 5>> deTaps;  // tap index, then the link
        {
            std::lock_guard<std::mutex> g(m.candado);
            const auto nuestrasEntradas = puertosDe(m, nodo, true, false);
            std::size_t k = 0;
            for (std::size_t t = 0; t < taps.size(); ++t) {
                const auto monitores = puertosDe(m, taps[t]->global, false, true);
                for (std::size_t c = 0; c < 2; ++c, ++k) {
                    std::uint32_t nuestro = 0;
                    for (const auto& [g, p] : nuestrasEntradas)
                        if (p->nombre == a.nombresDeEntrada[k]) nuestro = g;
                    const std::string canal = c == 0 ? "FL" : "FR";
                    const std::uint32_t suyo = puertoDelCanal(monitores, canal, c);
                    if (nuestro == 0 || suyo == 0) return;
                    deTaps.push_back({static_cast<std::uint32_t>(t), taps[t]->global, suyo, nodo, nuestro});
                }
            }
            if (a.nodoDeCaptura != 0) {
                const auto suyas = puertosDe(m, a.nodoDeCaptura, false, false);
                for (std::size_t c = 0; c < a.posicionesDeCaptura.size(); ++c, ++k) {
                    std::uint32_t nuestro = 0;
                    for (const auto& [g, p] : nuestrasEntradas)
                        if (p->nombre == a.nombresDeEntrada[k]) nuestro = g;
                    const std::uint32_t suyo = puertoDelCanal(suyas, a.posicionesDeCaptura[c], c);
                    if (nuestro == 0 || suyo == 0) return;
                    deCaptura.push_back({a.nodoDeCaptura, suyo, nodo, nuestro});
                }
            }
            if (!enlacesAlMaestro(m, a, nodo, nodoMaestro, enlaces)) return;
        }
        for (const auto& e : enlaces) a.enlaces.push_back(enlazar(m, e[0], e[1], e[2], e[3], a.pasivo));
        for (const auto& e : deCaptura) a.enlacesDeCaptura.push_back(enlazar(m, e[0], e[1], e[2], e[3]));
        a.enlacesDeTap.resize(taps.size());
        for (const auto& e : deTaps) a.enlacesDeTap[e[0]].push_back(enlazar(m, e[1], e[2], e[3], e[4], a.pasivo));
        listo = true;
    });
    if (!listo) m.enElBucle([&] { desarmar(a); });
    return listo;
}

}  // namespace

SistemaDeAudio::Estado SistemaDeAudioPipeWire::crearAgregado(const DescripcionDeAgregado& d, IdDeObjeto& id) {
    auto& m = *impl_;
    if (!d.is_object()) return nope;
    const auto uid = d.find("uid");
    if (uid == d.end() || !uid->is_string() || uid->get<std::string>().empty()) return nope;
    // Every node is visible to the user's programs: "private" is accepted but cannot be honoured.
    auto a = std::make_unique<Agregado>();
    a->pasivo = true;
    a->uid = uid->get<std::string>();
    if (auto n = d.find("name"); n != d.end() && n->is_string()) a->nombre = n->get<std::string>();
    std::vector<const Tap*> taps;
    std::uint32_t nodoMaestro = 0;
    {
        std::lock_guard<std::mutex> g(m.candado);
        for (const auto& [otro, ag] : m.agregados)
            if (ag->uid == a->uid) return nope;
        for (const auto& [otro, ap] : m.foto.aparatos)
            if (ap.uid == a->uid) return nope;
        std::vector<std::string> subaparatos;
        if (auto s = d.find("subdevices"); s != d.end()) {
            if (!s->is_array()) return nope;
            for (const auto& sub : *s) {
                if (!sub.is_object() || !sub.contains("uid") || !sub["uid"].is_string()) return nope;
                const auto u = sub["uid"].get<std::string>();
                const bool hay = std::any_of(m.foto.aparatos.begin(), m.foto.aparatos.end(),
                                             [&](const auto& e) { return e.second.uid == u; });
                if (!hay) return aparatoMalo;
                subaparatos.push_back(u);
            }
        }
        const auto maestro = d.find("master");
        if (maestro == d.end() || !maestro->is_string()) return aparatoMalo;
        a->maestro = maestro->get<std::string>();
        if (std::find(subaparatos.begin(), subaparatos.end(), a->maestro) == subaparatos.end()) return aparatoMalo;
        const FotoDeAparato* principal = nullptr;
        for (const auto& [otro, ap] : m.foto.aparatos)
            if (ap.uid == a->maestro) principal = &ap;
        if (!principal || principal->salidas <= 0) return aparatoMalo;
        nodoMaestro = principal->global;
        a->muestreo = principal->muestreo;
        a->posiciones = principal->posiciones;
        a->posiciones.resize(static_cast<std::size_t>(principal->salidas));
        if (auto t = d.find("taps"); t != d.end()) {
            if (!t->is_array()) return nope;
            for (const auto& sub : *t) {
                if (!sub.is_object() || !sub.contains("uid") || !sub["uid"].is_string()) return nope;
                const auto uuid = sub["uid"].get<std::string>();
                auto it = std::find_if(m.taps.begin(), m.taps.end(),
                                       [&](const auto& e) { return e.second->desc.uuid == uuid; });
                if (it == m.taps.end()) return objetoMalo;
                taps.push_back(it->second.get());
                a->taps.push_back(it->first);
                a->canalesPorTap.push_back(it->second->desc.mono ? 1 : 2);
            }
        }
    }
    if (!armar(m, *a, taps, nodoMaestro)) return sinEspecificar;
    {
        std::lock_guard<std::mutex> g(m.candado);
        id = a->id = m.siguienteId++;
        m.agregados[id] = std::move(a);
    }
    m.enElBucle([&] { m.despertarAgregados(); });
    return ok;
}

namespace {

// Stops the running procedure; after it returns the callback runs it no more. The taps it let go
// give their streams back first, and it plays on until each of them has left them for its own
// path: stopped any earlier, everything they played was silent until the session manager had
// moved them all.
void detener(PW::Impl& m, Agregado& a) {
    if (a.enMarcha != 0) {
        a.enMarcha = 0;
        std::vector<Tap*> leidos;
        {
            std::lock_guard<std::mutex> g(m.candado);
            for (IdDeObjeto t : a.taps)
                if (auto it = m.taps.find(t); it != m.taps.end()) leidos.push_back(it->second.get());
        }
        std::vector<std::pair<std::uint32_t, std::uint32_t>> devueltas;  // stream, the tap it leaves
        m.enElBucle([&] {
            for (Tap* t : leidos) {
                if (--t->lectores > 0) continue;
                if (t->desc.silencio == SistemaDeAudio::DescripcionDeTap::Silencio::siempre) continue;
                m.desactivarTap(*t, dentroDe == nullptr);
                std::lock_guard<std::mutex> g(m.candado);
                for (const auto& [corriente, antes] : t->porDevolver) devueltas.emplace_back(corriente, t->global);
            }
        });
        if (m.trasEnviar && !devueltas.empty()) {
            m.sincronizar(1.0);
            m.trasEnviar();
        }
        // Each one out of the tap and linked to an output again.
        const auto fuera = [&] {
            std::lock_guard<std::mutex> g(m.candado);
            for (const auto& [corriente, tap] : devueltas) {
                if (!m.nodos.count(corriente)) continue;
                if (enlazadaA(m, corriente, tap)) return false;
                const auto c = corriente;  // clang-14 rejects a lambda capturing a structured binding
                if (std::none_of(m.enlaces.begin(), m.enlaces.end(),
                                 [&](const auto& e) { return e.second.nodoSalida == c; }))
                    return false;
            }
            return true;
        };
        if (dentroDe == nullptr && !devueltas.empty()) esperarA(fuera, 1.0);
    }
    a.activo.store(nullptr);
    if (dentroDe != &a)
        while (a.enLlamada.load()) std::this_thread::yield();
}

}  // namespace

SistemaDeAudio::Estado SistemaDeAudioPipeWire::destruirAgregado(IdDeObjeto id) {
    auto& m = *impl_;
    std::unique_ptr<Agregado> a;
    {
        std::lock_guard<std::mutex> g(m.candado);
        auto it = m.agregados.find(id);
        if (it == m.agregados.end()) return m.existe(id) ? aparatoMalo : objetoMalo;
        a = std::move(it->second);
        m.agregados.erase(it);
    }
    detener(m, *a);
    m.enElBucle([&] {
        desarmar(*a);
        m.actualizar();
    });
    m.sincronizar(1.0);
    return ok;
}

// --- changes in place ----------------------------------------------------------------------------

Estado cambiarProcesosDelTap(PW::Impl& m, IdDeObjeto id, const std::vector<IdDeObjeto>& procesos) {
    constexpr Estado ok = SistemaDeAudio::ok, objetoMalo = SistemaDeAudio::objetoMalo;
    {
        std::lock_guard<std::mutex> g(m.candado);
        auto it = m.taps.find(id);
        if (it == m.taps.end()) return objetoMalo;
        if (!it->second->desc.exclusiva) return SistemaDeAudio::noSoportado;
        it->second->desc.procesos = procesos;
    }
    // The streams it now leaves out go to the real output (or stay with the tap that took them);
    // the ones it now hears come in.
    m.enElBucle([&] {
        m.revisarTaps();
        m.actualizar();
    });
    m.sincronizar(1.0);
    return ok;
}

namespace {

// An aggregate at rest (no stream plays into its taps) runs no cycle to show its new ports: their
// links start with all the others when a stream plays.
bool enReposo(PW::Impl& m, const Agregado& a) {
    std::lock_guard<std::mutex> g(m.candado);
    const auto n = m.nodos.find(pw_filter_get_node_id(a.filtro));
    return a.pasivo && n != m.nodos.end() && n->second->estado != PW_NODE_STATE_RUNNING;
}

// Ports of their own for the new taps of a running aggregate (`nuevos`, indexes into the new
// list), linked from each tap's monitor once the server shows them. The filter runs on while
// their links are set up, so they are read only once every one of them has got a buffer on
// several cycles in a row: read any earlier, a port whose links are not running yet left the new
// application silent (and one buffer was seen on a link that then carried nothing). False (and
// nothing left behind) when that does not happen in time.
bool puertosNuevos(PW::Impl& m, Agregado& a, const std::vector<std::size_t>& nuevos, const std::vector<Tap*>& pedidos,
                   std::vector<std::vector<void*>>& entradas, std::vector<std::vector<pw_proxy*>>& enlacesDeTap,
                   std::vector<std::string>& nombres) {
    bool enlazado = false;
    std::vector<std::array<std::uint32_t, 5>> deTaps;  // new list's index, then the link
    m.enElBucle([&] {
        for (std::size_t k : nuevos) {
            const int numero = a.puertosHechos++;
            for (std::size_t c = 0; c < 2; ++c) {
                const std::string canal = c == 0 ? "FL" : "FR";
                nombres[2 * k + c] = "tap" + std::to_string(numero) + "_" + canal;
                entradas[k].push_back(agregarPuerto(a.filtro, PW_DIRECTION_INPUT, nombres[2 * k + c], canal));
            }
        }
        const std::uint32_t nodo = pw_filter_get_node_id(a.filtro);
        enlazado = esperarEnElBucle(m, [&] {
            deTaps.clear();
            for (std::size_t k : nuevos) {
                std::array<std::uint32_t, 2> nuestro{}, suyo{};
                if (!puertosDeUnTap(m, nodo, pedidos[k]->global, &nombres[2 * k], nuestro, suyo)) return false;
                for (std::size_t c = 0; c < 2; ++c)
                    deTaps.push_back({static_cast<std::uint32_t>(k), pedidos[k]->global, suyo[c], nodo, nuestro[c]});
            }
            return true;
        });
        if (enlazado)
            for (const auto& e : deTaps) enlacesDeTap[e[0]].push_back(enlazar(m, e[1], e[2], e[3], e[4], a.pasivo));
    });
    Agregado::PuertosAProbar prueba;
    for (std::size_t k : nuevos) prueba.puertos.insert(prueba.puertos.end(), entradas[k].begin(), entradas[k].end());
    prueba.seguidos = std::make_unique<std::atomic<std::uint32_t>[]>(prueba.puertos.size());
    const auto todos = [&] {
        for (std::size_t i = 0; i < prueba.puertos.size(); ++i)
            if (prueba.seguidos[i].load(std::memory_order_relaxed) < kCiclosSeguidos) return false;
        return true;
    };
    bool corren = false;
    if (enlazado) {
        a.aProbar.store(&prueba);
        const auto esperarQueCorran = [&] { return esperarA([&] { return todos() || enReposo(m, a); }, 1.5); };
        corren = esperarQueCorran();
        if (!corren) {
            // Seen on a loaded machine: one buffer on the new links, then none for seconds, and the
            // change given up for a rebuild that cut every application for 40-110 ms. The links are
            // made again once (the other applications lose a cycle) and judged anew.
            m.enElBucle([&] {
                std::vector<std::size_t> hechos(pedidos.size(), 0);
                for (const auto& e : deTaps) {
                    auto*& enlace = enlacesDeTap[e[0]][hechos[e[0]]++];
                    pw_proxy_destroy(enlace);
                    enlace = enlazar(m, e[1], e[2], e[3], e[4], a.pasivo);
                }
            });
            for (std::size_t i = 0; i < prueba.puertos.size(); ++i)
                prueba.seguidos[i].store(0, std::memory_order_relaxed);
            corren = esperarQueCorran();
        }
        a.aProbar.store(nullptr);
        while (a.enLlamada.load()) std::this_thread::yield();
    }
    if (corren) return true;
    m.enElBucle([&] {
        for (std::size_t k : nuevos) {
            for (auto* e : enlacesDeTap[k]) pw_proxy_destroy(e);
            enlacesDeTap[k].clear();
        }
    });
    m.sincronizar(1.0);  // links gone before their ports (see cambiarTapsDelAgregado)
    m.enElBucle([&] {
        for (std::size_t k : nuevos) {
            for (void* puerto : entradas[k])
                if (puerto) pw_filter_remove_port(puerto);
            entradas[k].clear();
        }
    });
    return false;
}

// After the swap, the new taps (`nuevos`) hear their streams: each stream moved into one is linked
// into it (waited for), and then the tap's ports have had a buffer on several cycles in a row. The
// check before the swap ran with the taps still empty; a link that carried a buffer or two then was
// seen to carry nothing more.
bool llevanSonido(PW::Impl& m, Agregado& a, const std::vector<std::size_t>& nuevos, const std::vector<Tap*>& pedidos) {
    const auto enlazadas = [&] {
        std::lock_guard<std::mutex> g(m.candado);
        for (std::size_t k : nuevos)
            for (const auto& [corriente, antes] : pedidos[k]->movidos) {
                if (antes.real != 0 || !m.nodos.count(corriente)) continue;
                if (!enlazadaA(m, corriente, pedidos[k]->global)) return false;
            }
        return true;
    };
    // A stream the session manager does not link in time is not this check's to judge.
    esperarA(enlazadas, 3.0);
    const std::uint64_t desde = a.vueltas.load();
    const auto corren = [&] {
        return a.vueltas.load() >= desde + kCiclosSeguidos &&
               std::all_of(nuevos.begin(), nuevos.end(), [&](std::size_t k) { return llevaSonido(a, k); });
    };
    return esperarA([&] { return corren() || enReposo(m, a); }, 2.0);
}

// Marks an aggregate's taps as being changed in place for as long as it lives.
class EnCambio {
public:
    EnCambio(PW::Impl& m, Agregado& a) : m_(m), a_(a) { fijar(true); }
    ~EnCambio() { fijar(false); }
    EnCambio(const EnCambio&) = delete;
    EnCambio& operator=(const EnCambio&) = delete;

private:
    void fijar(bool valor) {
        std::lock_guard<std::mutex> g(m_.candado);
        a_.enCambio = valor;
    }
    PW::Impl& m_;
    Agregado& a_;
};

}  // namespace

// The new list is read from the next cycle on: the taps kept keep their ports and links, a new
// one gets ports of its own that already run before the procedure sees them, and the ports of a
// tap that goes are removed once no cycle reads them.
Estado cambiarTapsDelAgregado(PW::Impl& m, IdDeObjeto id, const std::vector<std::string>& uuids) {
    constexpr Estado ok = SistemaDeAudio::ok, objetoMalo = SistemaDeAudio::objetoMalo;
    using DescripcionDeTap = SistemaDeAudio::DescripcionDeTap;
    Agregado* a = nullptr;
    std::vector<Tap*> pedidos;
    std::vector<IdDeObjeto> ids;
    {
        std::lock_guard<std::mutex> g(m.candado);
        auto it = m.agregados.find(id);
        if (it == m.agregados.end()) return m.existe(id) ? SistemaDeAudio::aparatoMalo : objetoMalo;
        a = it->second.get();
        for (const auto& uuid : uuids) {
            auto t =
                std::find_if(m.taps.begin(), m.taps.end(), [&](const auto& e) { return e.second->desc.uuid == uuid; });
            if (t == m.taps.end() || t->second->global == 0) return objetoMalo;
            pedidos.push_back(t->second.get());
            ids.push_back(t->first);
        }
    }
    const EnCambio enCambio(m, *a);
    const std::size_t n = ids.size();
    std::vector<std::vector<void*>> entradas(n);
    std::vector<int> canales(n);
    std::vector<std::vector<float>> intercaladas(n);
    std::vector<std::vector<pw_proxy*>> enlacesDeTap(n);
    std::vector<std::string> nombres(2 * n);
    std::vector<bool> sigue(a->taps.size(), false);
    std::vector<std::size_t> nuevos;
    for (std::size_t k = 0; k < n; ++k) {
        canales[k] = pedidos[k]->desc.mono ? 1 : 2;
        intercaladas[k].assign(kCuadrosMaximos * static_cast<std::size_t>(canales[k]), 0.0f);
        std::size_t i = 0;
        while (i < a->taps.size() && (a->taps[i] != ids[k] || sigue[i])) ++i;
        if (i == a->taps.size()) {
            nuevos.push_back(k);
            continue;
        }
        sigue[i] = true;
        entradas[k] = a->entradas[i];
        enlacesDeTap[k] = i < a->enlacesDeTap.size() ? a->enlacesDeTap[i] : std::vector<pw_proxy*>{};
        nombres[2 * k] = a->nombresDeEntrada[2 * i];
        nombres[2 * k + 1] = a->nombresDeEntrada[2 * i + 1];
    }
    if (!nuevos.empty() && !puertosNuevos(m, *a, nuevos, pedidos, entradas, enlacesDeTap, nombres))
        return SistemaDeAudio::noSoportado;

    // A running procedure: the taps that go are let go first, so their streams move straight on.
    std::vector<Tap*> soltados;
    {
        std::lock_guard<std::mutex> g(m.candado);
        for (std::size_t i = 0; i < a->taps.size(); ++i)
            if (!sigue[i] && a->enMarcha != 0)
                if (auto t = m.taps.find(a->taps[i]); t != m.taps.end()) soltados.push_back(t->second.get());
    }
    m.enElBucle([&] {
        for (Tap* t : soltados)
            if (--t->lectores == 0 && t->desc.silencio != DescripcionDeTap::Silencio::siempre) m.desactivarTap(*t);
    });

    std::vector<SistemaDeAudio::Buffer> buffers(n);
    for (std::size_t k = 0; k < n; ++k)
        buffers[k] = {static_cast<std::uint32_t>(canales[k]), 0, intercaladas[k].data()};
    // The swap: between two cycles (one that lands in these few instructions plays silence).
    const SistemaDeAudio::ProcedimientoES* proc = a->activo.exchange(nullptr);
    while (a->enLlamada.load()) std::this_thread::yield();
    std::vector<IdDeObjeto> tapsViejos;
    std::vector<std::vector<void*>> entradasViejas;
    std::vector<std::vector<pw_proxy*>> enlacesViejos;
    std::vector<std::vector<float>> intercaladasViejas;
    {
        std::lock_guard<std::mutex> g(m.candado);
        tapsViejos = std::exchange(a->taps, ids);
        entradasViejas = std::exchange(a->entradas, std::move(entradas));
        enlacesViejos = std::exchange(a->enlacesDeTap, std::move(enlacesDeTap));
        intercaladasViejas = std::exchange(a->intercaladas, std::move(intercaladas));
        a->canalesPorTap = std::move(canales);
        a->buffersDeEntrada = std::move(buffers);
        a->nombresDeEntrada = std::move(nombres);
    }
    for (auto& r : a->rachas) {
        r.con.store(0, std::memory_order_relaxed);
        r.sin.store(0, std::memory_order_relaxed);
    }
    a->activo.store(proc);

    // The ports of the taps that went, and the new taps read from now on.
    std::vector<Tap*> leidos;
    {
        std::lock_guard<std::mutex> g(m.candado);
        if (a->enMarcha != 0)
            for (std::size_t k : nuevos)
                if (auto t = m.taps.find(ids[k]); t != m.taps.end()) leidos.push_back(t->second.get());
    }
    // Links first, ports once the server has let go of them: a port removed under a live link had
    // the server clear buffers on a mix the filter no longer knew ("port_use_buffers error"), and a
    // resting aggregate then failed to start again.
    m.enElBucle([&] {
        for (std::size_t i = 0; i < tapsViejos.size(); ++i)
            if (!sigue[i] && i < enlacesViejos.size())
                for (auto* e : enlacesViejos[i]) pw_proxy_destroy(e);
    });
    m.sincronizar(1.0);
    m.enElBucle([&] {
        for (std::size_t i = 0; i < tapsViejos.size(); ++i) {
            if (sigue[i]) continue;
            for (void* puerto : entradasViejas[i])
                if (puerto) pw_filter_remove_port(puerto);
        }
        for (Tap* t : leidos)
            if (t->lectores++ == 0) m.activarTap(*t);
        m.actualizar();
    });
    m.sincronizar(1.0);
    if (leidos.empty() || llevanSonido(m, *a, nuevos, pedidos)) return ok;
    // Once more with their links made again; else the caller builds the engine anew.
    m.enElBucle([&] {
        std::lock_guard<std::mutex> g(m.candado);
        for (std::size_t k : nuevos) reenlazarTap(m, *a, k);
    });
    return llevanSonido(m, *a, nuevos, pedidos) ? ok : SistemaDeAudio::noSoportado;
}

SistemaDeAudio::Estado maestroPosible(const PW::Impl& m, const Agregado& a, const std::string& uid,
                                      std::uint32_t& nodoMaestro) {
    const FotoDeAparato* nuevo = nullptr;
    for (const auto& [otro, ap] : m.foto.aparatos)
        if (ap.uid == uid && ap.salidas > 0) nuevo = &ap;
    if (!nuevo) return SistemaDeAudio::aparatoMalo;
    if (static_cast<std::size_t>(nuevo->salidas) != a.posiciones.size() || nuevo->muestreo != a.muestreo)
        return SistemaDeAudio::noSoportado;
    nodoMaestro = nuevo->global;
    return SistemaDeAudio::ok;
}

bool moverAlMaestro(PW::Impl& m, Agregado& a, std::uint32_t nodoMaestro, const std::string& uid,
                    std::optional<bool> pasivo) {
    std::vector<std::array<std::uint32_t, 4>> enlaces;
    {
        std::lock_guard<std::mutex> g(m.candado);
        const std::uint32_t nodo = a.filtro ? pw_filter_get_node_id(a.filtro) : SPA_ID_INVALID;
        if (nodo == SPA_ID_INVALID || !enlacesAlMaestro(m, a, nodo, nodoMaestro, enlaces)) return false;
    }
    // The old links first: never both outputs at once.
    for (auto* e : a.enlaces) pw_proxy_destroy(e);
    a.enlaces.clear();
    for (const auto& e : enlaces) a.enlaces.push_back(enlazar(m, e[0], e[1], e[2], e[3], pasivo.value_or(a.pasivo)));
    std::lock_guard<std::mutex> g(m.candado);
    a.maestro = uid;
    return true;
}

// Another main device for a running aggregate (the output in use unplugged, or another one
// chosen): its output ports are linked to the new device; the taps, the filter and the procedure
// stay, so the applications are not moved. Another rate or channel count is a rebuild.
SistemaDeAudio::Estado cambiarMaestroDelAgregado(PW::Impl& m, IdDeObjeto id, const std::string& uid) {
    Agregado* a = nullptr;
    std::uint32_t nodoMaestro = 0;
    {
        std::lock_guard<std::mutex> g(m.candado);
        auto it = m.agregados.find(id);
        if (it == m.agregados.end()) return m.existe(id) ? SistemaDeAudio::aparatoMalo : SistemaDeAudio::objetoMalo;
        a = it->second.get();
        // Already there: the output in use went and the loop moved it at once.
        if (a->maestro == uid) return SistemaDeAudio::ok;
        if (const auto e = maestroPosible(m, *a, uid, nodoMaestro); e != SistemaDeAudio::ok) return e;
    }
    bool listo = false;
    m.enElBucle([&] {
        listo = moverAlMaestro(m, *a, nodoMaestro, uid);
        if (listo) m.actualizar();
    });
    if (!listo) return SistemaDeAudio::noSoportado;
    m.sincronizar(1.0);
    return SistemaDeAudio::ok;
}

// --- IO procedures ------------------------------------------------------------------------------

namespace {

// The aggregate an IO procedure runs on: one of ours, or the hidden one that plays straight on an
// output device (candado held).
Agregado* agregadoDe(PW::Impl& m, IdDeObjeto aparato) {
    if (auto it = m.agregados.find(aparato); it != m.agregados.end()) return it->second.get();
    if (auto it = m.directos.find(aparato); it != m.directos.end()) return it->second.get();
    return nullptr;
}

// An aggregate at rest whose taps are about to take streams that already play: its passive links
// run nothing, so the streams moved into its taps went unheard until the graph took it in (100 to
// 200 ms of silence for every application at each start). It is woken, and its links to the
// output are made anew, not passive, while nothing plays through it: it runs with the output
// before anything moves. False when nothing plays, or the output is gone (loop locked).
bool arrastrarAlMaestro(PW::Impl& m, Agregado& a) {
    std::uint32_t nodoMaestro = SPA_ID_INVALID;
    {
        std::lock_guard<std::mutex> g(m.candado);
        const bool suena = std::any_of(m.nodos.begin(), m.nodos.end(), [&](const auto& e) {
            return prop(e.second->props, PW_KEY_MEDIA_CLASS) == "Stream/Output/Audio" && !m.esPropio(*e.second) &&
                   e.second->estado == PW_NODE_STATE_RUNNING;
        });
        const Nodo* maestro = m.nodoPorNombre(a.maestro);
        if (!suena || !maestro) return false;
        nodoMaestro = maestro->global;
    }
    if (!moverAlMaestro(m, a, nodoMaestro, a.maestro, false)) return false;
    {
        std::lock_guard<std::mutex> g(m.candado);
        a.despierto = true;
        a.calladoDesde.reset();
        a.arrastrado = true;
    }
    pw_filter_set_active(a.filtro, true);
    return true;
}

}  // namespace

SistemaDeAudio::Estado SistemaDeAudioPipeWire::crearProcedimiento(IdDeObjeto aparato, ProcedimientoES procedimiento,
                                                                  IdDeProcedimiento& id) {
    auto& m = *impl_;
    if (!procedimiento) return nope;
    std::unique_ptr<Agregado> directo;
    std::uint32_t nodo = 0;
    {
        std::lock_guard<std::mutex> g(m.candado);
        if (Agregado* a = agregadoDe(m, aparato)) {
            id = m.siguienteProc++;
            a->procs[id] = std::make_shared<const ProcedimientoES>(std::move(procedimiento));
            return ok;
        }
        auto it = m.foto.aparatos.find(aparato);
        if (it == m.foto.aparatos.end()) return m.existe(aparato) ? noSoportado : objetoMalo;
        const FotoDeAparato& f = it->second;
        if (f.salidas <= 0 && f.entradas <= 0) return noSoportado;
        directo = std::make_unique<Agregado>();
        directo->uid = std::string(kPrefijoDeAgregado) + ".io." + std::to_string(aparato);
        directo->nombre = "Zunar · IO";
        directo->maestro = f.uid;
        directo->muestreo = f.muestreo;
        if (f.salidas > 0) {
            directo->posiciones = f.posiciones;
            directo->posiciones.resize(static_cast<std::size_t>(f.salidas));
            nodo = f.global;
        } else {
            // An input: the procedure reads a capture of its node, one buffer of its channels.
            directo->nodoDeCaptura = f.global;
            directo->posicionesDeCaptura = f.posiciones;
            directo->posicionesDeCaptura.resize(static_cast<std::size_t>(f.entradas));
            for (std::size_t c = 0; c < directo->posicionesDeCaptura.size(); ++c)
                if (directo->posicionesDeCaptura[c].empty())
                    directo->posicionesDeCaptura[c] = "AUX" + std::to_string(c);
            directo->canalesPorTap = {f.entradas};
        }
    }
    if (!armar(m, *directo, {}, nodo)) return sinEspecificar;
    std::lock_guard<std::mutex> g(m.candado);
    id = m.siguienteProc++;
    directo->id = aparato;
    directo->procs[id] = std::make_shared<const ProcedimientoES>(std::move(procedimiento));
    m.directos[aparato] = std::move(directo);
    return ok;
}

SistemaDeAudio::Estado SistemaDeAudioPipeWire::arrancar(IdDeObjeto aparato, IdDeProcedimiento id) {
    auto& m = *impl_;
    Agregado* a = nullptr;
    std::vector<Tap*> leidos;
    {
        std::lock_guard<std::mutex> g(m.candado);
        a = agregadoDe(m, aparato);
        if (a == nullptr) return m.existe(aparato) ? nope : objetoMalo;
        auto p = a->procs.find(id);
        if (p == a->procs.end()) return nope;
        if (a->enMarcha == id) return ok;
        if (a->enMarcha != 0) return nope;  // one procedure at a time on an aggregate
        a->enMarcha = id;
        a->activo.store(p->second.get());
        for (IdDeObjeto t : a->taps)
            if (auto tap = m.taps.find(t); tap != m.taps.end()) leidos.push_back(tap->second.get());
    }
    // The streams move only once the procedure plays on the output with every tap's links running:
    // until then they play straight to it, and moved any earlier they were silent for up to a
    // few hundred ms while the aggregate's new links were still being set up.
    if (!leidos.empty() && dentroDe == nullptr) {
        bool arrastrado = false;
        if (enReposo(m, *a)) m.enElBucle([&] { arrastrado = arrastrarAlMaestro(m, *a); });
        const std::uint64_t desde = a->vueltas.load();
        const auto corre = [&] {
            if (a->vueltas.load() < desde + kCiclosSeguidos ||
                a->salidasSeguidas.load(std::memory_order_relaxed) < kCiclosSeguidos)
                return false;
            for (std::size_t t = 0; t < a->taps.size(); ++t)
                if (!llevaSonido(*a, t)) return false;
            return true;
        };
        esperarA([&] { return corre() || (!arrastrado && enReposo(m, *a)); }, 2.0);
    }
    // Read now: the tapped streams move into the taps ("muted when tapped").
    m.enElBucle([&] {
        for (Tap* t : leidos)
            if (t->lectores++ == 0) m.activarTap(*t);
    });
    m.sincronizar(1.0);
    return ok;
}

SistemaDeAudio::Estado SistemaDeAudioPipeWire::parar(IdDeObjeto aparato, IdDeProcedimiento id) {
    auto& m = *impl_;
    Agregado* a = nullptr;
    {
        std::lock_guard<std::mutex> g(m.candado);
        a = agregadoDe(m, aparato);
        if (a == nullptr) return m.existe(aparato) ? nope : objetoMalo;
        if (!a->procs.count(id)) return nope;
        if (a->enMarcha != id) return ok;
    }
    detener(m, *a);
    if (dentroDe == nullptr) m.sincronizar(1.0);
    return ok;
}

SistemaDeAudio::Estado SistemaDeAudioPipeWire::destruirProcedimiento(IdDeObjeto aparato, IdDeProcedimiento id) {
    auto& m = *impl_;
    const Estado e = parar(aparato, id);
    if (e != ok) return e;
    std::unique_ptr<Agregado> sinUso;
    {
        std::lock_guard<std::mutex> g(m.candado);
        if (Agregado* a = agregadoDe(m, aparato)) a->procs.erase(id);
        // The hidden aggregate of a device goes with its last procedure.
        if (auto it = m.directos.find(aparato); it != m.directos.end() && it->second->procs.empty()) {
            sinUso = std::move(it->second);
            m.directos.erase(it);
        }
    }
    if (sinUso) {
        m.enElBucle([&] { desarmar(*sinUso); });
        m.sincronizar(1.0);
    }
    return ok;
}

// --- the end, and the start after a crash ---------------------------------------------------

void PW::Impl::destruirTodoLoPropio() {
    std::vector<std::unique_ptr<Agregado>> todos;
    std::vector<std::unique_ptr<Tap>> suyos;
    {
        std::lock_guard<std::mutex> g(candado);
        for (auto& [id, a] : agregados) todos.push_back(std::move(a));
        agregados.clear();
        for (auto& [id, a] : directos) todos.push_back(std::move(a));
        directos.clear();
        for (auto& [id, t] : taps) suyos.push_back(std::move(t));
        taps.clear();
    }
    if (todos.empty() && suyos.empty()) return;
    for (auto& a : todos) detener(*this, *a);
    enElBucle([&] {
        for (auto& a : todos) desarmar(*a);
        for (auto& t : suyos) {
            desactivarTap(*t);
            if (t->sumidero) pw_proxy_destroy(t->sumidero);
        }
        anotarSumideros();
    });
    sincronizar(1.0);
    enElBucle([&] {
        for (auto& t : suyos) devolverLosEnviados(*t);
    });
    sincronizar(1.0);
}

void PW::Impl::reparar() {
    enElBucle([&] {
        std::vector<std::tuple<std::uint32_t, std::string, std::optional<std::pair<std::string, std::string>>>> cambios;
        {
            std::lock_guard<std::mutex> g(candado);
            // The default output still names a sink of a run that is gone.
            const auto configurada = nombreEnMetadatos("default.configured.audio.sink");
            if (configurada && configurada->starts_with(kPrefijoDeTap) && !nodoPorNombre(*configurada)) {
                std::optional<std::pair<std::string, std::string>> antes;
                if (auto nota = metadato(*this, 0, kClaveDeLaAnterior)) {
                    const auto j = nlohmann::json::parse(nota->second, nullptr, false);
                    if (j.is_object() && j.contains("configurada") && j["configurada"].is_string())
                        antes = std::make_pair(std::string("Spa:String:JSON"), j["configurada"].get<std::string>());
                }
                cambios.emplace_back(0, "default.configured.audio.sink", antes);
                reparado.push_back("salida predeterminada: apuntaba a " + *configurada + ", vuelve a " +
                                   (antes ? antes->second : std::string("la que elija el sistema")));
            }
            if (metadato(*this, 0, kClaveDeLaAnterior)) cambios.emplace_back(0, kClaveDeLaAnterior, std::nullopt);
            // Streams still sent to one of its sinks.
            std::set<std::string> sumideros;
            if (auto lista = metadato(*this, 0, kSumideros)) {
                const auto j = nlohmann::json::parse(lista->second, nullptr, false);
                if (j.is_array())
                    for (const auto& s : j)
                        if (s.is_number_unsigned()) sumideros.insert(std::to_string(s.get<std::uint64_t>()));
                cambios.emplace_back(0, kSumideros, std::nullopt);
            }
            if (predeterminados) {
                for (const auto& [clave, valor] : predeterminados->valores) {
                    if (clave.second != kObjetivo || !sumideros.count(valor.second)) continue;
                    cambios.emplace_back(clave.first, kObjetivo, std::nullopt);
                    cambios.emplace_back(clave.first, kObjetivoViejo, std::nullopt);
                    reparado.push_back("corriente " + std::to_string(clave.first) + ": deja el sumidero " +
                                       valor.second);
                }
            }
            // Streams a stop sent to the real output by name, killed before their old targets were
            // back: the ones that still name it follow the default again.
            if (auto nota = metadato(*this, 0, kEnviadas)) {
                const auto j = nlohmann::json::parse(nota->second, nullptr, false);
                if (j.is_array())
                    for (const auto& e : j) {
                        if (!e.is_array() || e.size() != 2 || !e[0].is_number_unsigned() || !e[1].is_number_unsigned())
                            continue;
                        const auto corriente = e[0].get<std::uint32_t>();
                        const auto enviada = std::to_string(e[1].get<std::uint64_t>());
                        const auto objetivo = metadato(*this, corriente, kObjetivo);
                        if (!objetivo || objetivo->second != enviada) continue;
                        cambios.emplace_back(corriente, kObjetivo, std::nullopt);
                        cambios.emplace_back(corriente, kObjetivoViejo, std::nullopt);
                        reparado.push_back("corriente " + std::to_string(corriente) + ": deja la salida " + enviada +
                                           " y vuelve a seguir la predeterminada");
                    }
                cambios.emplace_back(0, kEnviadas, std::nullopt);
            }
            // Sinks of ours whose client is gone (made to outlive it by mistake).
            for (const auto& [g, n] : nodos) {
                if (!esPropio(*n)) continue;
                const auto cliente = prop(n->props, PW_KEY_CLIENT_ID);
                if (!cliente.empty() && clientes.count(static_cast<std::uint32_t>(std::atoi(cliente.c_str()))))
                    continue;
                pw_registry_destroy(registro, g);  // NOLINT(clang-diagnostic-sign-compare): inside PipeWire's macro
                reparado.push_back("nodo sobrante " + prop(n->props, PW_KEY_NODE_NAME) + ": destruido");
            }
        }
        for (const auto& [sujeto, clave, valor] : cambios) devolver(*this, sujeto, clave.c_str(), valor);
    });
    sincronizar(1.0);
}

}  // namespace zunar
