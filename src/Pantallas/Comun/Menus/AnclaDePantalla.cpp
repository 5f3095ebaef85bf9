/*
 * Follows a control's screen rectangle through an event filter on the control and its containers,
 * and through the screen changes of its native window. Each of these ends in reportar, which
 * compares the rectangle with the last one sent. After a show or a change of parent,
 * seguirLaVentana runs first, because the chain to watch may be a different one.
 */
#include "Pantallas/Comun/Menus/AnclaDePantalla.h"

#include "SistemaDeDiseno/Retratos.h"

#include <QEvent>
#include <QScreen>
#include <QWindow>

namespace zunar {

AnclaDePantalla::AnclaDePantalla(QWidget* control, std::function<void(const QRectF&)> reportar)
    : QObject(control), control_(control), reportar_(std::move(reportar)) {
    // With no filter installed ultimo() stays empty, though ahora() still answers.
    if (Retratos::enCurso()) return;
    control->installEventFilter(this);
    seguirLaVentana();
    this->reportar();
}

void AnclaDePantalla::seguirLaVentana() {
    std::vector<QPointer<QWidget>> contenedores;
    if (control_ && !control_->isWindow())
        for (QWidget* w = control_->parentWidget(); w != nullptr; w = w->isWindow() ? nullptr : w->parentWidget())
            contenedores.emplace_back(w);
    // Watched anew only when the chain changed (a show of any of them calls here).
    if (contenedores != contenedores_) {
        // The control is not in this list, so its own filter stays in place.
        for (const auto& c : contenedores_)
            if (c) c->removeEventFilter(this);
        contenedores_ = std::move(contenedores);
        for (const auto& c : contenedores_) c->installEventFilter(this);
    }
    QWidget* ventana = control_ ? control_->window() : nullptr;
    if (ventana != ventana_) {
        // Once disconnected, the handle tests false, which lets the check below connect to the new
        // window.
        disconnect(pantalla_);
        ventana_ = ventana;
    }
    // A widget has no native window until it is created, so the connection may have to wait for a
    // later show.
    if (ventana_ && !pantalla_ && ventana_->windowHandle() != nullptr)
        pantalla_ = connect(ventana_->windowHandle(), &QWindow::screenChanged, this, [this] { reportar(); });
}

bool AnclaDePantalla::eventFilter(QObject*, QEvent* evento) {
    switch (evento->type()) {
        case QEvent::ParentChange:
        case QEvent::Show:
            seguirLaVentana();
            reportar();
            break;
        case QEvent::Move:
        case QEvent::Resize: reportar(); break;
        default: break;
    }
    return false;
}

std::optional<QRectF> AnclaDePantalla::ahora() const {
    if (!control_ || !control_->isVisible()) return std::nullopt;
    return QRectF(QPointF(control_->mapToGlobal(QPoint(0, 0))), QSizeF(control_->size()));
}

void AnclaDePantalla::reportar() {
    const auto donde = ahora();
    // A hidden control keeps ultimo_, so showing it again in the same place reports nothing.
    if (!donde) return;
    const QRectF rect = *donde;
    if (rect == ultimo_) return;
    // Recorded before the callback, so a nested call with the same rectangle stops at the test
    // above.
    ultimo_ = rect;
    if (reportar_) reportar_(rect);
}

}  // namespace zunar
