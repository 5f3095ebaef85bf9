#include "SistemaDeDiseno/RitmoALaVista.h"

#include "Plataforma/Compas.h"
#include "Plataforma/Reloj.h"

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
    parar();
}

RitmoALaVista::RitmoALaVista(QWidget* widget, std::function<void()> tic)
    : QObject(widget), widget_(widget), tic_(std::move(tic)) {
    todos().push_back(this);
    widget->installEventFilter(this);
    vigilarLaVentana();
}

RitmoALaVista::RitmoALaVista(QWidget* widget, double periodo, std::function<void()> tic)
    : RitmoALaVista(widget, std::move(tic)) {
    periodo_ = periodo;
}

void RitmoALaVista::fijarPeriodo(double periodo) {
    if (periodo == periodo_) return;
    periodo_ = periodo;
    if (reloj_ == 0) return;
    parar();
    revisar();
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
    if (w == nullptr) return false;
    // On the clock the exposure is not waited for: what ticks at its own rate starts as the widget
    // shows, as it always did; hidden, minimised and covered still stop it.
    return (periodo_ > 0 || w->isExposed()) && !(tapada() && tapada()(*w));
}

void RitmoALaVista::revisar() {
    const bool correr = quiere_ && !descansa_ && aLaVista();
    if (correr && !enMarcha()) {
        if (periodo_ > 0) {
            reloj_ = Reloj::actual().repetirAlCompas(periodo_, [tic = tic_] {
                if (tic) tic();
            });
        } else {
            compas_ = Compas::unirse([this] {
                if (tic_) tic_();
            });
            if (tic_) tic_();  // what changed while unseen shows at once
        }
    }
    if (!correr) parar();
}

void RitmoALaVista::parar() {
    if (compas_ != 0) Compas::dejar(compas_);
    if (reloj_ != 0) Reloj::actual().cancelar(reloj_);
    compas_ = 0;
    reloj_ = 0;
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
            if (periodo_ > 0) revisar();
            // Exposure changes after the event is handled: look again on the next turn.
            QTimer::singleShot(0, this, [this] { revisar(); });
            break;
        default: break;
    }
    return QObject::eventFilter(objeto, evento);
}

}  // namespace zunar
