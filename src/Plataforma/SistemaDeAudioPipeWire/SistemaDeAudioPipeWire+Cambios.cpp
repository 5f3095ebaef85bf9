// The PipeWire audio system's changes in place of a running engine: a global tap's left-out
// processes, an aggregate's taps and its main device.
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

// An aggregate at rest (no stream plays into its taps) runs no cycle to show its new ports: their
// links start with all the others when a stream plays.
bool enReposo(PW::Impl& m, const Agregado& a) {
    std::lock_guard<std::mutex> g(m.candado);
    const auto n = m.nodos.find(pw_filter_get_node_id(a.filtro));
    return a.pasivo && n != m.nodos.end() && n->second->estado != PW_NODE_STATE_RUNNING;
}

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

}  // namespace zunar
