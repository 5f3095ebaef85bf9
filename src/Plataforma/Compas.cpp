#include "Plataforma/Compas.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <map>
#include <memory>
#include <vector>

namespace zunar {

namespace {

// Belongs to the application object: a test program that makes another one gets a new beat.
class Latido : public QObject {
public:
    explicit Latido(QObject* padre) : QObject(padre) {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(Compas::kMilisegundos);
        connect(&timer_, &QTimer::timeout, this, [this] { latir(); });
    }

    void unir(Compas::Id id, std::function<void()> accion) {
        acciones_.emplace(id, std::make_shared<const std::function<void()>>(std::move(accion)));
        if (!timer_.isActive()) timer_.start();
    }
    void dejar(Compas::Id id) {
        acciones_.erase(id);
        if (acciones_.empty()) timer_.stop();
    }

private:
    void latir() {
        // A beat inside a beat (an action that runs an event loop) waits for the next one.
        if (latiendo_) return;
        latiendo_ = true;
        // An action may join or leave the beat, its own place included. The list of ids keeps
        // its room from beat to beat, and an action is held, not copied: a beat allocates nothing.
        ids_.clear();
        for (const auto& [id, accion] : acciones_) ids_.push_back(id);
        for (const Compas::Id id : ids_) {
            const auto it = acciones_.find(id);
            if (it == acciones_.end()) continue;
            const std::shared_ptr<const std::function<void()>> accion = it->second;
            (*accion)();
        }
        latiendo_ = false;
    }

    QTimer timer_;
    std::map<Compas::Id, std::shared_ptr<const std::function<void()>>> acciones_;
    std::vector<Compas::Id> ids_;
    bool latiendo_ = false;
};

QPointer<Latido>& unico() {
    static QPointer<Latido> latido;
    return latido;
}

Latido& latido() {
    if (!unico()) unico() = new Latido(QCoreApplication::instance());
    return *unico();
}

}  // namespace

Compas::Id Compas::unirse(std::function<void()> accion) {
    // Never used twice, not even across application objects: a stale id leaves no one else's place.
    static Id ultimo = 0;
    const Id id = ++ultimo;
    latido().unir(id, std::move(accion));
    return id;
}

// Gone with the application object: nothing is left to leave, and no new beat is made for it.
void Compas::dejar(Id id) {
    if (unico()) unico()->dejar(id);
}

}  // namespace zunar
