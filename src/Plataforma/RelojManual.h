#pragma once
#include "Plataforma/Reloj.h"

#include <map>
#include <optional>
#include <condition_variable>
#include <mutex>

namespace zunar {

// A clock for tests: time stands still until avanzar() moves it, and timers fire then, in
// the order of their due times (ties in the order they were set), each seeing the clock at
// its own due time. Repeating timers are set again one interval after their due time.
class RelojManual final : public Reloj {
public:
    explicit RelojManual(std::chrono::system_clock::time_point pared = std::chrono::system_clock::time_point{} +
                                                                       std::chrono::hours(24 * 365 * 55));

    std::chrono::system_clock::time_point ahora() const override;
    std::chrono::steady_clock::time_point monotono() const override;
    using Reloj::repetir;
    using Reloj::unaVez;
    Id unaVez(Duracion espera, Accion accion) override;
    Id repetir(Duracion intervalo, Accion accion) override;
    void cancelar(Id id) override;
    // Wakes when avanzar passes the time (or on a stop request).
    void dormirHasta(std::chrono::steady_clock::time_point cuando, std::stop_token alto) override;

    // Moves time forward, running every timer that falls due up to the new time, including
    // those that actions set along the way. Returns how many actions ran.
    std::size_t avanzar(Duracion cuanto);
    std::size_t avanzar(double segundos) { return avanzar(aDuracion(segundos)); }
    // Changes the wall time alone, as when the user sets the system clock.
    void fijarPared(std::chrono::system_clock::time_point pared);

    std::size_t pendientes() const;
    // How many waits in dormirHasta have begun (tests step a worker thread with it).
    std::size_t esperasEmpezadas() const;
    // When the next timer falls due, if any.
    std::optional<std::chrono::steady_clock::time_point> proximo() const;

private:
    struct Temporizador {
        Id id;
        Duracion intervalo;  // zero for a one-shot timer
        Accion accion;
    };
    using Llave = std::pair<std::chrono::steady_clock::time_point, std::uint64_t>;

    mutable std::mutex candado_;
    std::condition_variable_any movido_;  // time moved
    std::chrono::steady_clock::time_point monotono_;
    std::chrono::system_clock::duration desfase_;  // wall = monotonic + offset
    std::map<Llave, Temporizador> agenda_;
    std::map<Id, Llave> porId_;
    std::uint64_t secuencia_ = 0;
    std::size_t esperasEmpezadas_ = 0;
    Id siguienteId_ = 1;
};

}  // namespace zunar
