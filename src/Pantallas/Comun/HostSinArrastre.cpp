/*
 * Wraps a root view in a layout without margins and accepts the presses that the content left
 * unhandled.
 */
#include "Pantallas/Comun/HostSinArrastre.h"

#include <QMouseEvent>
#include <QVBoxLayout>

namespace zunar {

HostSinArrastre::HostSinArrastre(QWidget* raiz, QWidget* padre) : QWidget(padre), raiz_(raiz) {
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    // Adding it to the layout makes this host its parent, and so its owner.
    capa->addWidget(raiz);
}

void HostSinArrastre::mousePressEvent(QMouseEvent* evento) { evento->accept(); }

}  // namespace zunar
