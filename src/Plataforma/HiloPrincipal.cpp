/*
 * Compares the current thread with the application's and posts closures to the application object,
 * whose event loop runs them.
 */
#include "Plataforma/HiloPrincipal.h"

#include <QCoreApplication>
#include <QThread>

namespace zunar {

bool HiloPrincipal::esEste() {
    auto* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

bool HiloPrincipal::encolar(Tarea tarea) {
    auto* app = QCoreApplication::instance();
    if (app == nullptr) return false;
    return QMetaObject::invokeMethod(app, std::move(tarea), Qt::QueuedConnection);
}

void HiloPrincipal::sincronico(const Tarea& tarea) {
    auto* app = QCoreApplication::instance();
    // Waiting for its own event loop would deadlock the main thread.
    if (app == nullptr || QThread::currentThread() == app->thread()) {
        tarea();
        return;
    }
    // The reference stays valid because the caller blocks until the closure ends.
    QMetaObject::invokeMethod(
        app, [&tarea] { tarea(); }, Qt::BlockingQueuedConnection);
}

}  // namespace zunar
