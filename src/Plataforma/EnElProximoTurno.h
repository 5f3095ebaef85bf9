#pragma once
#include <QObject>

#include <functional>

namespace zunar {

// Runs a task once on the next turn of the event loop, however many times it is asked for before
// then. Screens use it to rebuild after a burst of changes, some of which come from their own
// controls while those are still handling an event. Nothing runs once the owner is gone.
class EnElProximoTurno {
public:
    EnElProximoTurno(QObject* dueno, std::function<void()> tarea) : dueno_(dueno), tarea_(std::move(tarea)) {}

    void pedir() {
        if (pendiente_) return;
        pendiente_ = true;
        QMetaObject::invokeMethod(
            dueno_,
            [this] {
                pendiente_ = false;
                tarea_();
            },
            Qt::QueuedConnection);
    }

private:
    QObject* dueno_;
    std::function<void()> tarea_;
    bool pendiente_ = false;
};

}  // namespace zunar
