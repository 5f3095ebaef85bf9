/*
 * Turns a widget's enter, leave, hide and paint events into two hooks for subclasses, alPasar and
 * pintarDetras. The filter never consumes an event, so the widget still paints itself afterwards,
 * over what the hook drew.
 */
#include "SistemaDeDiseno/Modificador.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace zunar {

QPainterPath rectanguloRedondeado(const QRectF& marco, double radio) {
    QPainterPath camino;
    camino.addRoundedRect(marco, radio, radio);
    return camino;
}

Modificador::Modificador(QWidget* widget) : QObject(widget), widget_(widget) {
    widget->setAttribute(Qt::WA_Hover);
    widget->installEventFilter(this);
}

// An override has to call this one: encima_ changes nowhere else, and left at false it would let
// each Enter through again and drop the Leave.
void Modificador::alPasar(bool encima) { encima_ = encima; }

void Modificador::pintarDetras(QPainter&) {}

bool Modificador::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto != widget_) return false;
    switch (evento->type()) {
        case QEvent::Enter:
            if (!encima_) alPasar(true);
            break;
        case QEvent::Leave:
        case QEvent::Hide:
            if (encima_) alPasar(false);
            break;
        case QEvent::Paint:
            // Runs inside the widget's paint event, so painting on it is allowed here.
            if (pintaDetras()) {
                // Lives only in this block, so it has ended before the widget opens its own
                // painter.
                QPainter p(widget_);
                p.setRenderHint(QPainter::Antialiasing);
                pintarDetras(p);
            }
            break;
        default: break;
    }
    return false;
}

}  // namespace zunar
