#include "SistemaDeDiseno/RitmoALaVista.h"

#include "Plataforma/Compas.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <vector>

namespace zunar {

namespace {
// Every tick of the program (main thread only), so that a change of cover reaches them all.
std::vector<RitmoALaVista*>& todos() {
    static std::vector<RitmoALaVista*> lista;
    return lista;
}
}  // namespace

std::function<bool(const QWindow&)>& RitmoALaVista::tapada() {
    static std::function<bool(const QWindow&)> pregunta;
    return pregunta;
}

void RitmoALaVista::revisarTodos() {
    for (RitmoALaVista* r : todos()) r->revisar();
}

RitmoALaVista::~RitmoALaVista() {
    std::erase(todos(), this);
    if (compas_ != 0) Compas::dejar(compas_);
}

RitmoALaVista::RitmoALaVista(QWidget* widget, std::function<void()> tic)
    : QObject(widget), widget_(widget), tic_(std::move(tic)) {
    todos().push_back(this);
    widget->installEventFilter(this);
    vigilarLaVentana();
}

void RitmoALaVista::querer(bool quiere) {
    quiere_ = quiere;
    revisar();
}

void RitmoALaVista::descansar() {
    descansa_ = true;
    revisar();
}

void RitmoALaVista::despertar() {
    if (!descansa_) return;
    descansa_ = false;
    revisar();
}

bool RitmoALaVista::aLaVista() const {
    if (!widget_ || !widget_->isVisible()) return false;
    const QWidget* arriba = widget_->window();
    if (arriba->isMinimized()) return false;
    const QWindow* w = arriba->windowHandle();
    return w != nullptr && w->isExposed() && !(tapada() && tapada()(*w));
}

void RitmoALaVista::revisar() {
    const bool correr = quiere_ && !descansa_ && aLaVista();
    if (correr && compas_ == 0) {
        compas_ = Compas::unirse([this] {
            if (tic_) tic_();
        });
        if (tic_) tic_();  // what changed while unseen shows at once
    }
    if (!correr && compas_ != 0) {
        Compas::dejar(compas_);
        compas_ = 0;
    }
}

// The window handle appears when the top-level is first shown and changes when the widget is
// moved to another window.
void RitmoALaVista::vigilarLaVentana() {
    QWindow* w = widget_ ? widget_->window()->windowHandle() : nullptr;
    if (w == ventana_) return;
    if (ventana_) ventana_->removeEventFilter(this);
    ventana_ = w;
    if (w) w->installEventFilter(this);
}

bool RitmoALaVista::eventFilter(QObject* objeto, QEvent* evento) {
    switch (evento->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
        case QEvent::Expose:
        case QEvent::WindowStateChange:
            if (objeto == widget_) vigilarLaVentana();
            // Exposure changes after the event is handled: look again on the next turn.
            QTimer::singleShot(0, this, [this] { revisar(); });
            break;
        default: break;
    }
    return QObject::eventFilter(objeto, evento);
}

}  // namespace zunar
