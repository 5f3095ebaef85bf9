/*
 * Turns a left press followed by enough movement into a window move run by the window system. The
 * press point is stored on press, compared on each move, and cleared on release or once the drag
 * is handed over.
 */
#include "SistemaDeDiseno/ArrastrarLaVentana.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

namespace zunar {

ArrastrarLaVentana::ArrastrarLaVentana(QWidget* padre) : QWidget(padre) {
    setAttribute(Qt::WA_NoSystemBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ArrastrarLaVentana::mousePressEvent(QMouseEvent* evento) {
    if (evento->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(evento);
        return;
    }
    presion_ = evento->globalPosition().toPoint();
    evento->accept();
}

void ArrastrarLaVentana::mouseMoveEvent(QMouseEvent* evento) {
    // The button is still down while this event says so: the window system gets a live drag.
    if (!presion_ || !(evento->buttons() & Qt::LeftButton)) return;
    if ((evento->globalPosition().toPoint() - *presion_).manhattanLength() < QApplication::startDragDistance()) return;
    // Cleared before the hand-over so that one press starts at most one drag, even if the release
    // never reaches this widget.
    presion_.reset();
    ++arrastres_;
    if (QWindow* ventana = window()->windowHandle()) ventana->startSystemMove();
}

void ArrastrarLaVentana::mouseReleaseEvent(QMouseEvent* evento) {
    presion_.reset();
    QWidget::mouseReleaseEvent(evento);
}

}  // namespace zunar
