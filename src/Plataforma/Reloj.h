#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <stop_token>

namespace zunar {

// Where the program's time comes from: wall time, monotonic time and timers. The program runs
// on Qt timers (RelojQt); tests drive a RelojManual and never wait.
class Reloj {
public:
    using Accion = std::function<void()>;
    using Id = std::uint64_t;  // 0 is never a timer
    using Duracion = std::chrono::nanoseconds;

    // A repeating timer fires at most this often.
    static constexpr Duracion intervaloMinimo = std::chrono::milliseconds(1);

    virtual ~Reloj() = default;

    virtual std::chrono::system_clock::time_point ahora() const = 0;     // wall time
    virtual std::chrono::steady_clock::time_point monotono() const = 0;  // never goes back

    // Runs the action once, after the wait. Negative waits count as zero.
    virtual Id unaVez(Duracion espera, Accion accion) = 0;
    // Runs the action every interval until cancelled; the first run is one interval from now.
    virtual Id repetir(Duracion intervalo, Accion accion) = 0;
    // A repeating timer for what is drawn: like repetir, but the Qt clock runs it on the main
    // thread's beat (Compas), at the first beat within half a beat of its time.
    virtual Id repetirAlCompas(Duracion intervalo, Accion accion) { return repetir(intervalo, std::move(accion)); }
    Id repetirAlCompas(double segundos, Accion accion) {
        return repetirAlCompas(aDuracion(segundos), std::move(accion));
    }

    // Stops a timer; unknown or finished ids are ignored. A cancelled timer never fires again,
    // also when cancelled from inside its own action.
    virtual void cancelar(Id id) = 0;

    // Blocks the calling thread until the monotonic time reaches `cuando`, or a stop is requested.
    // For worker threads that must keep turning while the main thread is busy; never call it on
    // the main thread with a manual clock (only avanzar moves it).
    virtual void dormirHasta(std::chrono::steady_clock::time_point cuando, std::stop_token alto) = 0;

    Id unaVez(double segundos, Accion accion) { return unaVez(aDuracion(segundos), std::move(accion)); }
    Id repetir(double segundos, Accion accion) { return repetir(aDuracion(segundos), std::move(accion)); }

    // The clock the program uses: a RelojQt on the main thread unless one was set (tests).
    static Reloj& actual();
    // Sets the process-wide clock (not owned); null goes back to the Qt one.
    static void usar(Reloj* reloj);

    static Duracion aDuracion(double segundos) {
        return std::chrono::duration_cast<Duracion>(std::chrono::duration<double>(segundos));
    }
};

}  // namespace zunar
