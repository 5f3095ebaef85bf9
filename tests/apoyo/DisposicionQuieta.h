#pragma once
// Windows laid out in the test's own process: layouts settle on posted events, some pieces show
// on a timer and animations step every frame, so places are read once nothing in any window has
// moved for a while and no animation runs.
#include "apoyo/Esperas.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QWidget>

#include <chrono>
#include <tuple>
#include <vector>

namespace zunar::pruebas {

namespace detalle {
using PiezaQuieta = std::tuple<const QWidget*, QRect, bool>;
inline std::vector<PiezaQuieta> disposicionDeLasVentanas() {
    std::vector<PiezaQuieta> v;
    for (const QWidget* ventana : QApplication::topLevelWidgets()) {
        v.emplace_back(ventana, ventana->geometry(), ventana->isVisible());
        if (!ventana->isVisible()) continue;
        for (const QWidget* w : ventana->findChildren<QWidget*>())
            v.emplace_back(w, QRect(w->mapTo(ventana, QPoint()), w->size()), w->isVisible());
    }
    return v;
}
inline bool algoSeAnima() {
    for (const QWidget* ventana : QApplication::topLevelWidgets())
        for (const QAbstractAnimation* a : ventana->findChildren<QAbstractAnimation*>())
            if (a->state() == QAbstractAnimation::Running) return true;
    return false;
}
}  // namespace detalle

// Runs events until every piece of every shown window has kept its place, size and visibility
// for `quieto` with no animation running; false past the guard.
inline bool esperarDisposicionQuieta(std::chrono::milliseconds quieto = std::chrono::milliseconds(60),
                                     std::chrono::milliseconds guarda = std::chrono::seconds(10)) {
    using Reloj = std::chrono::steady_clock;
    auto antes = detalle::disposicionDeLasVentanas();
    auto desde = Reloj::now();
    return esperarEventos(
        [&] {
            auto ahora = detalle::disposicionDeLasVentanas();
            if (ahora != antes || detalle::algoSeAnima()) {
                antes = std::move(ahora);
                desde = Reloj::now();
                return false;
            }
            return Reloj::now() - desde >= quieto;
        },
        guarda);
}

}  // namespace zunar::pruebas
