/*
 * Tracks the top-level window around this widget through an event filter. `enlazar` runs at
 * construction and on each change of parent, moving the filter from the old window to the new one.
 * A new window and a real resize both end in `reportar`, which reads the size only when its queued
 * call runs.
 */
#include "Pantallas/Comun/MiraLaVentana.h"

#include <QEvent>
#include <QResizeEvent>
#include <QTimer>

namespace zunar {

MiraLaVentana::MiraLaVentana(QWidget* padre) : QWidget(padre) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    resize(0, 0);
    enlazar();
}

bool MiraLaVentana::event(QEvent* evento) {
    if (evento->type() == QEvent::ParentChange) enlazar();
    return QWidget::event(evento);
}

void MiraLaVentana::enlazar() {
    QWidget* ventana = parentWidget() != nullptr ? window() : nullptr;
    // The same window again, or still none: going on would report a size that has not changed.
    if (ventana == vigilada_) return;
    if (vigilada_) vigilada_->removeEventFilter(this);
    vigilada_ = ventana;
    if (!ventana) return;
    ventana->installEventFilter(this);
    ultimo_ = ventana->size();
    reportar();
}

bool MiraLaVentana::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto != vigilada_ || evento->type() != QEvent::Resize) return false;
    // A first show delivers a resize of an unchanged size; only a real change is reported.
    const QSize tamano = static_cast<QResizeEvent*>(evento)->size();
    if (tamano == ultimo_) return false;
    ultimo_ = tamano;
    reportar();
    return false;
}

void MiraLaVentana::reportar() {
    QPointer<MiraLaVentana> yo = this;
    // Two resizes in one turn, 800 then 900 wide, give two reports of 900.
    QTimer::singleShot(0, this, [yo] {
        if (yo && yo->vigilada_) emit yo->alCambiar(yo->vigilada_->size());
    });
}

}  // namespace zunar
