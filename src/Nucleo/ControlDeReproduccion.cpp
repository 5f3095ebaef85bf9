/*
 * Pauses the players of given processes and plays them again, sharing one locked list of players
 * still owed a resume. Pausing adds to that list; a normal resume or the program's end removes an
 * entry before playing it, so each entry is resumed by one side only. Bus calls are made outside
 * the lock.
 */
#include "Nucleo/ControlDeReproduccion.h"

#include <algorithm>
#include <mutex>

namespace zunar {

namespace {

// The players paused and not played yet, and whether the program is ending.
struct EnPausa {
    std::mutex candado;
    std::vector<Reproductores::Reproductor> lista;
    bool saliendo = false;
};

EnPausa& enPausa() {
    static EnPausa* e = new EnPausa;  // lives until the process ends: the end itself reads it
    return *e;
}

}  // namespace

std::vector<Reproductores::Reproductor> ControlDeReproduccion::pausar(const std::vector<std::int32_t>& pids) {
    std::vector<Reproductores::Reproductor> pausados;
    for (const std::int32_t pid : pids)
        for (const auto& reproductor : Reproductores::delProceso(pid)) {
            // Two processes of one player share it: paused once.
            const bool visto =
                !reproductor.bus.empty() &&
                std::any_of(pausados.begin(), pausados.end(), [&](const auto& r) { return r.bus == reproductor.bus; });
            // One already paused (by the user) is not played afterwards.
            if (visto || !Reproductores::sonando(reproductor) || !Reproductores::pausar(reproductor)) continue;
            bool saliendo = false;
            {
                // Reading the flag and adding the entry share one lock; apart, the exit could
                // empty the list in between and leave this player paused.
                auto& e = enPausa();
                std::lock_guard<std::mutex> g(e.candado);
                saliendo = e.saliendo;
                if (!saliendo) e.lista.push_back(reproductor);
            }
            // The exit has already taken the list, so the pause is undone here and left out of the
            // result.
            if (saliendo)
                Reproductores::reanudar(reproductor);
            else
                pausados.push_back(reproductor);
        }
    return pausados;
}

void ControlDeReproduccion::reanudar(const std::vector<Reproductores::Reproductor>& pausados) {
    for (const auto& r : pausados) {
        bool pendiente = false;
        {
            auto& e = enPausa();
            std::lock_guard<std::mutex> g(e.candado);
            // Finding no entry means it was already claimed, so repeating a call does nothing.
            if (auto it = std::find(e.lista.begin(), e.lista.end(), r); it != e.lista.end()) {
                e.lista.erase(it);
                pendiente = true;
            }
        }
        if (pendiente) Reproductores::reanudar(r);
    }
}

void ControlDeReproduccion::reanudarAlSalir(std::chrono::milliseconds plazo) {
    std::vector<Reproductores::Reproductor> lista;
    {
        auto& e = enPausa();
        std::lock_guard<std::mutex> g(e.candado);
        // Set together with the swap, so later pauses cannot join a list nobody will read.
        e.saliendo = true;
        lista.swap(e.lista);
    }
    const auto hasta = std::chrono::steady_clock::now() + plazo;
    for (const auto& r : lista) {
        // One deadline covers all: with 500 ms, if the first player takes 200, the second is given
        // 300. Under 1 ms truncates to zero and ends the loop, leaving the rest paused.
        const auto resto = std::chrono::duration_cast<std::chrono::milliseconds>(hasta - std::chrono::steady_clock::now());
        if (resto.count() <= 0) break;
        Reproductores::reanudar(r, resto);
    }
}

}  // namespace zunar
