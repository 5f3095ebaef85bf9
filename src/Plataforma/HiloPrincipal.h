#pragma once
#include <functional>

namespace zunar {

// Hops to the Qt main thread, where everything observable lives.
class HiloPrincipal {
public:
    using Tarea = std::function<void()>;

    // True on the thread of the QCoreApplication (false when there is none).
    static bool esEste();
    // Runs the closure later on the main thread, in posting order; also when called from the
    // main thread itself. False (and nothing runs) when there is no application object.
    static bool encolar(Tarea tarea);
    // Runs the closure on the main thread and waits for it; runs it in place when already
    // there or when there is no application object. Never call it from a thread the main
    // thread is waiting for.
    static void sincronico(const Tarea& tarea);
};

}  // namespace zunar
