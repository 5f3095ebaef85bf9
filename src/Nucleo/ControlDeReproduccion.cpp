#include "Nucleo/ControlDeReproduccion.h"

#include <algorithm>

namespace zunar {

std::vector<Reproductores::Reproductor> ControlDeReproduccion::pausar(const std::vector<std::int32_t>& pids) {
    std::vector<Reproductores::Reproductor> pausados;
    for (const std::int32_t pid : pids)
        for (const auto& reproductor : Reproductores::delProceso(pid)) {
            // Two processes of one player share it: paused once.
            const bool visto =
                !reproductor.bus.empty() &&
                std::any_of(pausados.begin(), pausados.end(), [&](const auto& r) { return r.bus == reproductor.bus; });
            // One already paused (by the user) is not played afterwards.
            if (!visto && Reproductores::sonando(reproductor) && Reproductores::pausar(reproductor))
                pausados.push_back(reproductor);
        }
    return pausados;
}

void ControlDeReproduccion::reanudar(const std::vector<Reproductores::Reproductor>& pausados) {
    for (const auto& r : pausados) Reproductores::reanudar(r);
}

}  // namespace zunar
