#pragma once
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
    static void reanudar(const std::vector<Reproductores::Reproductor>& pausados);
};

}  // namespace zunar
