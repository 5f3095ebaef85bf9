#include "Plataforma/RelojQt.h"

#include "Plataforma/Compas.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <limits>

namespace zunar {

RelojQt::RelojQt(QObject* padre) : QObject(padre) {}

// The Qt timers are children and go with it; its actions leave the beat.
RelojQt::~RelojQt() {
    for (const auto& [id, enElCompas] : alCompas_) Compas::dejar(enElCompas);
}

std::chrono::system_clock::time_point RelojQt::ahora() const { return std::chrono::system_clock::now(); }
std::chrono::steady_clock::time_point RelojQt::monotono() const { return std::chrono::steady_clock::now(); }

void RelojQt::dormirHasta(std::chrono::steady_clock::time_point cuando, std::stop_token alto) {
    // A private wait: only the stop request wakes it before its time.
    std::mutex candado;
    std::condition_variable_any nunca;
    std::unique_lock g(candado);
    nunca.wait_until(g, alto, cuando, [] { return false; });
}

Reloj::Id RelojQt::unaVez(Duracion espera, Accion accion) { return armar(espera, false, std::move(accion)); }

Reloj::Id RelojQt::repetir(Duracion intervalo, Accion accion) {
    return armar(std::max(intervalo, intervaloMinimo), true, std::move(accion));
}

Reloj::Id RelojQt::repetirAlCompas(Duracion intervalo, Accion accion) {
    if (QCoreApplication::instance() == nullptr || thread() != QCoreApplication::instance()->thread() ||
        QThread::currentThread() != thread())
        return repetir(intervalo, std::move(accion));
    const Id id = siguienteId_.fetch_add(1, std::memory_order_relaxed);
    struct Turno {
        std::chrono::steady_clock::time_point cuando;
        Duracion cada;
        Accion accion;
    };
    const Duracion cada = std::max(intervalo, intervaloMinimo);
    auto turno = std::make_shared<Turno>(Turno{monotono() + cada, cada, std::move(accion)});
    alCompas_[id] = Compas::unirse([turno] {
        const auto ya = std::chrono::steady_clock::now();
        const auto mediaVuelta = std::chrono::microseconds(Compas::kMilisegundos * 500);
        if (ya + mediaVuelta < turno->cuando) return;
        turno->cuando += turno->cada;
        // Behind by a whole period (a long stall): counted from now, not run again to catch up.
        if (turno->cuando + mediaVuelta < ya) turno->cuando = ya + turno->cada;
        turno->accion();
    });
    return id;
}

Reloj::Id RelojQt::armar(Duracion espera, bool repetido, Accion accion) {
    const Id id = siguienteId_.fetch_add(1, std::memory_order_relaxed);
    // Qt timers count whole milliseconds; round up so a timer never fires early.
    const auto ns = std::max<std::int64_t>(espera.count(), 0);
    const std::int64_t ms = std::min<std::int64_t>((ns + 999999) / 1000000, std::numeric_limits<int>::max());
    const int milisegundos = static_cast<int>(ms);
    if (QThread::currentThread() == thread()) {
        crear(id, milisegundos, repetido, std::move(accion));
    } else {
        // Posted to the owning thread; a later cancel is posted after it and so runs after it.
        QMetaObject::invokeMethod(
            this,
            [this, id, milisegundos, repetido, accion = std::move(accion)]() mutable {
                crear(id, milisegundos, repetido, std::move(accion));
            },
            Qt::QueuedConnection);
    }
    return id;
}

void RelojQt::crear(Id id, int milisegundos, bool repetido, Accion accion) {
    // At the main thread's beat: the same wake-up as the live drawing.
    if (repetido && milisegundos == Compas::kMilisegundos && QCoreApplication::instance() != nullptr &&
        thread() == QCoreApplication::instance()->thread()) {
        alCompas_[id] = Compas::unirse(std::move(accion));
        return;
    }
    auto* t = new QTimer(this);
    t->setSingleShot(!repetido);
    t->setTimerType(milisegundos < 2000 ? Qt::PreciseTimer : Qt::CoarseTimer);
    t->setInterval(milisegundos);
    temporizadores_[id] = t;
    connect(t, &QTimer::timeout, this, [this, id, repetido, accion = std::move(accion)] {
        if (!repetido) quitar(id);
        // A copy: the action may cancel its own timer while it runs.
        Accion copia = accion;
        copia();
    });
    t->start();
}

void RelojQt::quitar(Id id) {
    if (const auto c = alCompas_.find(id); c != alCompas_.end()) {
        Compas::dejar(c->second);
        alCompas_.erase(c);
        return;
    }
    auto it = temporizadores_.find(id);
    if (it == temporizadores_.end()) return;
    it->second->stop();
    it->second->deleteLater();
    temporizadores_.erase(it);
}

void RelojQt::cancelar(Id id) {
    if (QThread::currentThread() == thread()) {
        quitar(id);
    } else {
        QMetaObject::invokeMethod(
            this, [this, id] { quitar(id); }, Qt::QueuedConnection);
    }
}

}  // namespace zunar
