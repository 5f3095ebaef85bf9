// The PipeWire audio system's taps: the property values of taps and aggregates, the default output
// while a global tap is read, the streams moved into the taps and back, the taps themselves, and
// the repair of what a run that did not stop cleanly left behind.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <set>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "Plataforma/SistemaDeAudioPipeWire/SistemaDeAudioPipeWire+Interno.h"

namespace zunar {

namespace {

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

// Whether a link from the stream `corriente` into the node `tap` stands (candado held).
bool enlazadaA(const PW::Impl& m, std::uint32_t corriente, std::uint32_t tap) {
    return std::any_of(m.enlaces.begin(), m.enlaces.end(),
                       [&](const auto& e) { return e.second.nodoSalida == corriente && e.second.nodoEntrada == tap; });
}

void enlazarDirectos(PW::Impl& m, Tap& t);

// The session manager ranks every sink's monitor among the inputs by the sink's priority, and a
// global tap is ranked above any output so that it stays the default output only while it stands
// (after a crash too): it was made the default input as well, and every call and recorder heard
// the desktop in place of the microphone. The session manager writes the default input only when
// its own pick changes, so the input the user has without us, once named again, stays; when our
// sink goes (a crash too) its pick changes and it names the user's input itself. While a global
// tap stands its pick stays our sink, so the user's new choice, or their input unplugged, is ours
// to follow here.
void PW::Impl::sostenerLaEntrada() {
    std::optional<std::string> elegida;
    {
        std::lock_guard<std::mutex> g(candado);
        const auto actual = nombreEnMetadatos("default.audio.source");
        const Nodo* enUso = actual ? nodoPorNombre(*actual) : nullptr;
        const bool nuestra = enUso ? esPropio(*enUso) : actual && actual->starts_with(kPrefijoDeTap);
        if (!nuestra && enUso) entradaDelUsuario = actual;
        const bool global = std::any_of(taps.begin(), taps.end(),
                                        [](const auto& t) { return t.second->desc.exclusiva && t.second->global; });
        if (!nuestra && !global) return;
        // What the session manager counts as an input: a node of these classes with an output
        // port, ranked by priority, the earlier class first on a tie.
        static constexpr std::array<const char*, 4> kClases{"Audio/Source", "Audio/Source/Virtual", "Audio/Duplex",
                                                            "Audio/Sink"};
        const auto rango = [&](const std::optional<std::string>& nombre) -> std::optional<std::pair<long, int>> {
            const Nodo* n = nombre ? nodoPorNombre(*nombre) : nullptr;
            if (!n || esPropio(*n)) return std::nullopt;
            const auto clase = std::find(kClases.begin(), kClases.end(), prop(n->props, PW_KEY_MEDIA_CLASS));
            const bool sale = std::any_of(puertos.begin(), puertos.end(),
                                          [&](const auto& p) { return p.second.nodo == n->global && !p.second.entrada; });
            if (clase == kClases.end() || !sale) return std::nullopt;
            const std::string prioridad = prop(n->props, PW_KEY_PRIORITY_SESSION);
            return std::make_pair(prioridad.empty() ? -1L : std::atol(prioridad.c_str()),
                                  -static_cast<int>(clase - kClases.begin()));
        };
        for (const auto& candidata : {nombreEnMetadatos("default.configured.audio.source"), entradaDelUsuario}) {
            if (rango(candidata)) {
                elegida = candidata;
                break;
            }
        }
        if (!elegida) {
            std::optional<std::pair<long, int>> mejor;
            for (const auto& [gl, n] : nodos) {
                const auto nombre = prop(n->props, PW_KEY_NODE_NAME);
                const auto r = rango(nombre);
                if (r && (!mejor || *r > *mejor)) {
                    mejor = r;
                    elegida = nombre;
                }
            }
        }
        if (!elegida || elegida == actual) return;
        entradaDelUsuario = elegida;
    }
    fijarMetadato(0, "default.audio.source", "Spa:String:JSON", nlohmann::json{{"name", *elegida}}.dump().c_str());
}

void PW::Impl::revisarTaps() {
    sostenerLaEntrada();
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
