#pragma once
#include <functional>

namespace zunar {

// The main thread's beat, 60 times a second (every 17 ms): every action on it runs in the same
// wake-up. The live drawing and the coordinator's heartbeat each had a timer of their own, so the
// thread woke twice per frame while audio played. Main thread only.
class Compas {
public:
    using Id = int;
    static constexpr int kMilisegundos = 17;

    // Runs `accion` at every beat from the next one on (within one beat, not a whole one later).
    static Id unirse(std::function<void()> accion);
    // Its action no longer runs, even on a beat that is running now. An unknown id does nothing.
    static void dejar(Id id);
};

}  // namespace zunar
