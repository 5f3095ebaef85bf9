#include "Plataforma/Compas.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <map>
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
        acciones_.emplace(id, std::move(accion));
        if (!timer_.isActive()) timer_.start();
    }
    void dejar(Compas::Id id) {
        acciones_.erase(id);
        if (acciones_.empty()) timer_.stop();
    }

private:
    void latir() {
        // An action may join or leave the beat, its own place included.
        std::vector<Compas::Id> ids;
        ids.reserve(acciones_.size());
        for (const auto& [id, accion] : acciones_) ids.push_back(id);
        for (const Compas::Id id : ids) {
            const auto it = acciones_.find(id);
            if (it == acciones_.end()) continue;
            const std::function<void()> copia = it->second;
            copia();
        }
    }

    QTimer timer_;
    std::map<Compas::Id, std::function<void()>> acciones_;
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
