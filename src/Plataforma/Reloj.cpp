#include "Plataforma/Reloj.h"

#include "Plataforma/RelojQt.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <mutex>

namespace zunar {

namespace {
std::atomic<Reloj*> elegido{nullptr};
}

Reloj& Reloj::actual() {
    if (Reloj* r = elegido.load(std::memory_order_acquire)) return *r;
    // Made once and kept for the process; its timers run on the main thread.
    static RelojQt* porOmision = [] {
        auto* reloj = new RelojQt();
        if (auto* app = QCoreApplication::instance(); app != nullptr && reloj->thread() != app->thread())
            reloj->moveToThread(app->thread());
        return reloj;
    }();
    return *porOmision;
}

void Reloj::usar(Reloj* reloj) { elegido.store(reloj, std::memory_order_release); }

}  // namespace zunar
