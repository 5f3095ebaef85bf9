/*
 * Filters the widget's mouse events so that a right press runs the stored action and goes no
 * further. An empty action given at construction becomes one that does nothing.
 */
#include "SistemaDeDiseno/CapturaClicDerecho.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

namespace zunar {

CapturaClicDerecho::CapturaClicDerecho(QWidget* widget, std::function<void()> accion)
    : QObject(widget), accion_(accion ? std::move(accion) : [] {}) {
    widget->installEventFilter(this);
}

bool CapturaClicDerecho::eventFilter(QObject*, QEvent* evento) {
    switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(evento)->button() != Qt::RightButton) return false;
            // The second press of a quick pair arrives as a double click: it is swallowed too, but
            // does not run the action again.
            if (evento->type() == QEvent::MouseButtonPress && accion_) accion_();
            return true;
        case QEvent::MouseButtonRelease: return static_cast<QMouseEvent*>(evento)->button() == Qt::RightButton;
        // A menu asked for from the keyboard still reaches the widget.
        case QEvent::ContextMenu: return static_cast<QContextMenuEvent*>(evento)->reason() == QContextMenuEvent::Mouse;
        default: return false;
    }
}

}  // namespace zunar
