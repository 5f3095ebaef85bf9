#include "ZunarWidgets/VentanaDeWidget.h"

#include <QMouseEvent>
#include <QVBoxLayout>

#include "Plataforma/Preferencias.h"

namespace zunar {

VentanaDeWidget::VentanaDeWidget(const ClaseDeWidget& clase, Preferencias* lugares)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint |
                           Qt::WindowDoesNotAcceptFocus),
      clase_(clase),
      lugares_(lugares) {
    setObjectName(QString::fromLatin1(clase.kind));
    setWindowTitle(clase.nombreVisible());
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_X11DoNotAcceptFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    vista_ = clase.vista().release();
    capa->addWidget(vista_);
    setFixedSize(vista_->size());
}

std::optional<QPoint> VentanaDeWidget::lugarGuardado() const {
    if (!lugares_) return std::nullopt;
    const auto lista = lugares_->lista(clase_.kind);
    if (!lista || lista->size() != 2) return std::nullopt;
    const auto izquierda = (*lista)[0].comoEntero(), arriba = (*lista)[1].comoEntero();
    if (!izquierda || !arriba) return std::nullopt;
    return QPoint(static_cast<int>(*izquierda), static_cast<int>(*arriba));
}

void VentanaDeWidget::mousePressEvent(QMouseEvent* evento) {
    if (evento->button() != Qt::LeftButton) return;
    // Where the pointer is in the window, as the event says: pos() is what the window system last
    // said of the window's place, and a loaded program can hold a wrong one (the corner of the frame
    // the window manager was still putting it in).
    agarre_ = evento->position().toPoint();
}

void VentanaDeWidget::mouseMoveEvent(QMouseEvent* evento) {
    if (agarre_) move(evento->globalPosition().toPoint() - *agarre_);
}

void VentanaDeWidget::mouseReleaseEvent(QMouseEvent* evento) {
    if (!agarre_ || evento->button() != Qt::LeftButton) return;
    // The place follows the pointer: pos() is where the window system last said the window was, and
    // on a busy desktop that can still be an earlier step of the drag.
    const QPoint lugar = evento->globalPosition().toPoint() - *agarre_;
    agarre_.reset();
    move(lugar);
    if (lugares_) lugares_->fijarLista(clase_.kind, {Preferencias::Valor(lugar.x()), Preferencias::Valor(lugar.y())});
}

}  // namespace zunar
