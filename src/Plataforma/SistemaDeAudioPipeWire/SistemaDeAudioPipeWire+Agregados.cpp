// The PipeWire audio system's aggregates: the filter that reads the taps and plays on the main
// device, its process callback, its ports and links, and the IO procedures that run on it.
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

// Set inside an aggregate's process callback, so a stop from within the procedure does not wait
// for itself.
thread_local const Agregado* dentroDe = nullptr;

}  // namespace

// --- aggregates -------------------------------------------------------------------------------

namespace {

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

// The ports of a node in one direction, in the registry's order (candado held).
std::vector<std::pair<std::uint32_t, const Puerto*>> puertosDe(const PW::Impl& m, std::uint32_t nodo, bool entrada,
                                                               bool monitor) {
    std::vector<std::pair<std::uint32_t, const Puerto*>> r;
    for (const auto& [g, p] : m.puertos)
        if (p.nodo == nodo && p.entrada == entrada && p.monitor == monitor) r.emplace_back(g, &p);
    return r;
}

// The capture ports of an input's node, in the registry's order (candado held).
std::vector<std::pair<std::uint32_t, const Puerto*>> puertosDeCaptura(const PW::Impl& m, std::uint32_t nodo) {
    const auto n = m.nodos.find(nodo);
    const std::string clase = n == m.nodos.end() ? std::string() : prop(n->second->props, PW_KEY_MEDIA_CLASS);
    std::vector<std::pair<std::uint32_t, const Puerto*>> r;
    for (const auto& [g, p] : m.puertos)
        if (p.nodo == nodo && !p.entrada && esPuertoPropio(p, clase)) r.emplace_back(g, &p);
    return r;
}

// One port of the list: the one on that channel, else the k-th.
std::uint32_t puertoDelCanal(const std::vector<std::pair<std::uint32_t, const Puerto*>>& lista,
                             const std::string& canal, std::size_t k) {
    for (const auto& [g, p] : lista)
        if (p->canal == canal) return g;
    return k < lista.size() ? lista[k].first : 0;
}

}  // namespace

// Whether the tap `t`'s two ports have each had a buffer on kCiclosSeguidos cycles in a row.
bool llevaSonido(const Agregado& a, std::size_t t) {
    for (std::size_t i = 2 * t; i < 2 * t + 2 && i < a.rachas.size(); ++i)
        if (a.rachas[i].con.load(std::memory_order_relaxed) < kCiclosSeguidos) return false;
    return true;
}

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
                  std::uint32_t puertoEntrada, bool pasivo) {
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

}  // namespace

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
                const auto suyas = puertosDeCaptura(m, a.nodoDeCaptura);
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

}  // namespace zunar
