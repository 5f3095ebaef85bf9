#pragma once
// What the rules tab's tests share: real pointer events and a lookup of design controls.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <vector>

namespace zunar::pruebas {

// A real pointer event at a screen point, delivered to the widget (a grabbed pointer keeps
// reaching the widget it was pressed on, wherever that widget has moved since).
inline void ratonEnPantalla(QWidget* w, QEvent::Type tipo, QPoint global) {
    const Qt::MouseButton boton = tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons botones = tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(tipo, w->mapFromGlobal(QPointF(global)), QPointF(global), boton, botones, {});
    QApplication::sendEvent(w, &e);
}

// The handle pressed and moved down in `pasos` steps of `paso` pixels; where the pointer ends.
inline QPoint arrastrarAsa(QWidget* asa, int pasos, int paso) {
    const QPoint desde = asa->mapToGlobal(QPoint(asa->width() / 2, asa->height() / 2));
    ratonEnPantalla(asa, QEvent::MouseButtonPress, desde);
    for (int i = 1; i <= pasos; ++i) ratonEnPantalla(asa, QEvent::MouseMove, desde + QPoint(0, paso * i));
    return desde + QPoint(0, paso * pasos);
}

// The design controls carry no meta-object of their own: look them up by their C++ type.
template <class T>
std::vector<T*> buscarControles(QWidget* w) {
    std::vector<T*> hallados;
    if (w == nullptr) return hallados;
    for (QWidget* h : w->findChildren<QWidget*>())
        if (auto* t = dynamic_cast<T*>(h)) hallados.push_back(t);
    return hallados;
}

}  // namespace zunar::pruebas
