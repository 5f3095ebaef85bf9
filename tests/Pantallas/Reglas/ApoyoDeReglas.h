#pragma once
// What the rules tab's tests share: real pointer events and a lookup of design controls.
#include "Negocio/Almacen/Almacen.h"

#include <QApplication>
#include <QDateTime>
#include <QMouseEvent>
#include <QWidget>

#include <chrono>
#include <optional>
#include <string>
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

// A local clock time on a fixed day, as the wall clock and as a store date.
inline std::chrono::system_clock::time_point paredALas(int h, int m, int s = 0) {
    const auto segundos = QDateTime(QDate(2026, 12, 13), QTime(h, m, s)).toSecsSinceEpoch();
    return std::chrono::system_clock::time_point{} + std::chrono::seconds(segundos);
}
inline Almacen::Fecha fechaALas(int h, int m) { return Almacen::Fecha::desde(paredALas(h, m)); }

// A built-in rule of the group of its profile, and a rule the user made.
inline Almacen::Regla reglaDeFabrica(const std::string& paquete, const std::string& perfil, bool activa = true) {
    Almacen::Regla r;
    r.paquete = paquete;
    r.nombreVisible = Almacen::nombreBonito(paquete);
    r.perfilId = perfil;
    r.activa = activa;
    r.deFabrica = true;
    r.grupo = perfil;
    return r;
}
inline Almacen::Regla reglaDelUsuario(const std::string& paquete, const std::string& nombre, const std::string& perfil,
                                      std::optional<Almacen::Fecha> creada = Almacen::Fecha::ahora()) {
    Almacen::Regla r;
    r.paquete = paquete;
    r.nombreVisible = nombre;
    r.perfilId = perfil;
    r.creada = creada;
    return r;
}

inline Almacen::HorarioNoche horario(int desde, int hasta, bool activo = true) {
    Almacen::HorarioNoche h;
    h.activo = activo;
    h.desde = desde;
    h.hasta = hasta;
    return h;
}

}  // namespace zunar::pruebas
