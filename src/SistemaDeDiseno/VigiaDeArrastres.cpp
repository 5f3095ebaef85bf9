#include "SistemaDeDiseno/VigiaDeArrastres.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace zunar {

VigiaDeArrastres::VigiaDeArrastres(Aviso aviso, QObject* padre) : QObject(padre), aviso_(std::move(aviso)) {
    if (auto* app = QCoreApplication::instance()) app->installEventFilter(this);
}

VigiaDeArrastres::~VigiaDeArrastres() {
    if (auto* app = QCoreApplication::instance()) app->removeEventFilter(this);
    fijar(false);
}

bool VigiaDeArrastres::eventFilter(QObject* objeto, QEvent* evento) {
    // Seen before the widget: a value set on release is already outside the drag. A mouse event
    // passes here once per widget it is offered to, so only the changes count.
    switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: fijar(true); break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(evento)->buttons() == Qt::NoButton) fijar(false);
            break;
        default: break;
    }
    return QObject::eventFilter(objeto, evento);
}

void VigiaDeArrastres::fijar(bool arrastrando) {
    if (arrastrando == arrastrando_) return;
    arrastrando_ = arrastrando;
    if (aviso_) aviso_(arrastrando);
}

}  // namespace zunar
