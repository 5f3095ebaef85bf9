#pragma once
#include <chrono>
#include <cstdint>
#include <vector>

#include "Nucleo/Reproductores.h"

namespace zunar {

// Stops whatever plays before a measurement and lets it play again after: the media player of
// each playing process that reports it is playing is paused, and only those are resumed.
// Blocking bus calls: run on the reproductores queue, not on the main thread.
class ControlDeReproduccion {
public:
    // The players it paused, for `reanudar`.
    static std::vector<Reproductores::Reproductor> pausar(const std::vector<std::int32_t>& pids);
    // Plays again those of them not played yet.
    static void reanudar(const std::vector<Reproductores::Reproductor>& pausados);
    // At the program's end (a quit, SIGTERM): every player paused and not played yet plays again
    // now, within `plazo` for them all, from whatever thread ends the program; one paused after
    // this plays again at once. A queued `reanudar` could not run before the process ends.
    static void reanudarAlSalir(std::chrono::milliseconds plazo);
};

}  // namespace zunar
