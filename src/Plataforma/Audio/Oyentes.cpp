/*
 * Keeps the listener registrations and turns changes into calls in two steps. First quienesOyen
 * matches the changes against escuchas_ and answers self-contained copies; entregar then queues or
 * runs them without touching the list. A registration and its deliveries share one `activa` flag,
 * which is cleared on removal so that a delivery already queued does nothing.
 */
#include "Plataforma/Audio/Oyentes.h"

#include <utility>

namespace zunar {

void Oyentes::agregar(IdDeObjeto objeto, const Direccion& direccion, ColaSerial* cola,
                      const SistemaDeAudio::Oyente& oyente) {
    // Duplicates are not rejected: the same registration added twice is called twice per change,
    // and each quitar removes one of them.
    escuchas_.push_back({objeto, direccion, cola, oyente, std::make_shared<std::atomic<bool>>(true)});
}

bool Oyentes::quitar(IdDeObjeto objeto, const Direccion& direccion, ColaSerial* cola,
                     const SistemaDeAudio::Oyente& oyente) {
    for (auto it = escuchas_.begin(); it != escuchas_.end(); ++it) {
        if (it->objeto == objeto && it->direccion == direccion && it->cola == cola && it->oyente == oyente) {
            it->activa->store(false);
            escuchas_.erase(it);
            return true;
        }
    }
    return false;
}

void Oyentes::quitarSi(const std::function<bool(IdDeObjeto)>& seFue) {
    for (auto it = escuchas_.begin(); it != escuchas_.end();) {
        if (!seFue(it->objeto)) {
            ++it;
            continue;
        }
        it->activa->store(false);
        // Erasing invalidates `it`, so the loop goes on from the iterator erase returns.
        it = escuchas_.erase(it);
    }
}

// Deliveries come out by change and then by registration order. A wildcard listener matching two
// changes gets two separate calls.
std::vector<Oyentes::Envio> Oyentes::quienesOyen(const std::vector<Aviso>& avisos) const {
    using S = SistemaDeAudio;
    std::vector<Envio> envios;
    for (const auto& aviso : avisos) {
        for (const auto& e : escuchas_) {
            if (e.objeto != aviso.objeto) continue;
            if (e.direccion.selector != aviso.direccion.selector && e.direccion.selector != S::comodin) continue;
            if (e.direccion.alcance != aviso.direccion.alcance && e.direccion.alcance != S::comodin) continue;
            if (e.direccion.elemento != aviso.direccion.elemento && e.direccion.elemento != S::elementoComodin)
                continue;
            envios.push_back({aviso, e.cola, e.oyente, e.activa});
        }
    }
    return envios;
}

void Oyentes::entregar(std::vector<Envio> envios, ColaSerial* sinCola) {
    for (auto& envio : envios) {
        auto tarea = [oyente = std::move(envio.oyente), activa = std::move(envio.activa), objeto = envio.aviso.objeto,
                      direcciones = std::vector<Direccion>{envio.aviso.direccion}] {
            // Tested when the task runs, not when it is queued, so a removal in between still
            // counts.
            if (activa->load()) (*oyente)(objeto, direcciones);
        };
        if (ColaSerial* cola = envio.cola != nullptr ? envio.cola : sinCola)
            cola->encolar(std::move(tarea));
        else
            tarea();
    }
}

}  // namespace zunar
