#pragma once

namespace zunar {

// Stops whatever plays before a measurement: every known player that reports it is playing is
// paused. Runs on the caller's thread.
class ControlDeReproduccion {
public:
    static void alternarReproduccion();
};

}  // namespace zunar
