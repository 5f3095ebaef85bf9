/*
 * Keeps a virtual monotonic time plus a wall offset, and runs timers only inside avanzar(). Timers
 * sit in agenda_ ordered by due time, while porId_ maps each id to its key there so cancelling
 * needs no scan; both maps change together under candado_. avanzar() takes the earliest entry,
 * sets the clock to its due time and runs its action, until nothing is due by the target. Each
 * step also wakes threads blocked in dormirHasta().
 */
#include "Plataforma/RelojManual.h"

#include <optional>

namespace zunar {

using namespace std::chrono;

// With a wall time of epoch + 10 h the offset is 9 h, so ahora() gives 1 h + 9 h.
RelojManual::RelojManual(system_clock::time_point pared)
    : monotono_(steady_clock::time_point{} + hours(1)),
      desfase_(pared.time_since_epoch() - duration_cast<system_clock::duration>(hours(1))) {}

system_clock::time_point RelojManual::ahora() const {
    std::lock_guard g(candado_);
    return system_clock::time_point{} + duration_cast<system_clock::duration>(monotono_.time_since_epoch()) + desfase_;
}

steady_clock::time_point RelojManual::monotono() const {
    std::lock_guard g(candado_);
    return monotono_;
}

Reloj::Id RelojManual::unaVez(Duracion espera, Accion accion) {
    std::lock_guard g(candado_);
    const Id id = siguienteId_++;
    // The sequence number keeps keys unique when due times are equal, and orders those ties.
    const Llave llave{monotono_ + std::max(espera, Duracion::zero()), secuencia_++};
    agenda_.emplace(llave, Temporizador{id, Duracion::zero(), std::move(accion)});
    porId_.emplace(id, llave);
    return id;
}

Reloj::Id RelojManual::repetir(Duracion intervalo, Accion accion) {
    std::lock_guard g(candado_);
    const Id id = siguienteId_++;
    // A zero interval would mark the timer as one-shot.
    intervalo = std::max(intervalo, intervaloMinimo);
    const Llave llave{monotono_ + intervalo, secuencia_++};
    agenda_.emplace(llave, Temporizador{id, intervalo, std::move(accion)});
    porId_.emplace(id, llave);
    return id;
}

void RelojManual::cancelar(Id id) {
    std::lock_guard g(candado_);
    auto it = porId_.find(id);
    if (it == porId_.end()) return;
    agenda_.erase(it->second);
    porId_.erase(it);
}

void RelojManual::dormirHasta(steady_clock::time_point cuando, std::stop_token alto) {
    std::unique_lock g(candado_);
    ++esperasEmpezadas_;
    // The time is tested before blocking, so a moment already reached returns at once.
    movido_.wait(g, alto, [&] { return monotono_ >= cuando; });
}

std::size_t RelojManual::esperasEmpezadas() const {
    std::lock_guard g(candado_);
    return esperasEmpezadas_;
}

std::size_t RelojManual::avanzar(Duracion cuanto) {
    std::unique_lock g(candado_);
    const auto destino = monotono_ + std::max(cuanto, Duracion::zero());
    std::size_t corridas = 0;
    while (!agenda_.empty() && agenda_.begin()->first.first <= destino) {
        auto nodo = agenda_.extract(agenda_.begin());
        Temporizador& t = nodo.mapped();
        monotono_ = nodo.key().first;
        Accion accion = t.accion;
        // Counted from the due time, not the target: a 10 ms timer under a 25 ms advance runs at
        // 10 and 20 and is left due at 30.
        if (t.intervalo > Duracion::zero()) {
            // Set again before running, so the action can cancel it.
            nodo.key() = Llave{monotono_ + t.intervalo, secuencia_++};
            porId_[t.id] = nodo.key();
            agenda_.insert(std::move(nodo));
        } else {
            porId_.erase(t.id);
        }
        // Actions may call back into this clock, and candado_ is not recursive.
        g.unlock();
        movido_.notify_all();
        accion();
        ++corridas;
        g.lock();
    }
    // An action may itself have moved the clock further.
    monotono_ = std::max(monotono_, destino);
    g.unlock();
    movido_.notify_all();
    return corridas;
}

void RelojManual::fijarPared(system_clock::time_point pared) {
    std::lock_guard g(candado_);
    // Timers are keyed on monotonic time, so none moves.
    desfase_ = pared.time_since_epoch() - duration_cast<system_clock::duration>(monotono_.time_since_epoch());
}

std::size_t RelojManual::pendientes() const {
    std::lock_guard g(candado_);
    return agenda_.size();
}

std::optional<steady_clock::time_point> RelojManual::proximo() const {
    std::lock_guard g(candado_);
    if (agenda_.empty()) return std::nullopt;
    return agenda_.begin()->first.first;
}

}  // namespace zunar
