#pragma once
// The program's windows as tests on a private X server find them: a window manager places and
// moves a new window after it is first mapped, and a loaded program moves its own a few turns
// later, so a window counts as found only once two looks some time apart see it at one place.
#include "apoyo/ClicConEfecto.h"
#include "apoyo/Esperas.h"

#include <QList>
#include <QRect>

#include <chrono>
#include <optional>

namespace zunar::pruebas {

// Where the window `buscar` sees (an invalid rectangle: none) stands once it holds still.
template <class Buscar>
std::optional<QRect> ventanaQuieta(Buscar buscar, std::chrono::milliseconds guarda) {
    QRect hallada, antes;
    const bool hay = esperarEventos(
        [&] {
            antes = hallada;
            hallada = buscar();
            esperarEventos([] { return false; }, std::chrono::milliseconds(150));
            return hallada.isValid() && hallada == antes;
        },
        guarda);
    if (!hay) return std::nullopt;
    return hallada;
}

// The window `ventanas` lists that is not one of `salvo` (a menu, a sheet), once it holds still.
template <class Ventanas>
std::optional<QRect> otraVentana(Ventanas ventanas, const QList<QRect>& salvo, std::chrono::milliseconds guarda) {
    return ventanaQuieta(
        [&] {
            QRect otra;
            for (const QRect& r : ventanas())
                if (!salvo.contains(r)) otra = r;
            return otra;
        },
        guarda);
}

// The window a click opens (a menu, a list), once it holds still. The click is sent again while no
// other window has shown at all (a loaded program lost it), never while one shows: the control may
// toggle its window, and a second click would close one still settling. A window that showed and
// went again before it held still (the program closed it) leaves the control closed, so the click
// is sent again then too.
template <class Clic, class Ventanas>
std::optional<QRect> abrirConUnClic(Clic clic, Ventanas ventanas, const QList<QRect>& salvo, int veces = 3) {
    const auto otraSeVe = [&] {
        for (const QRect& r : ventanas())
            if (!salvo.contains(r)) return true;
        return false;
    };
    for (int vez = 0; vez < veces; ++vez) {
        if (!clic()) return std::nullopt;
        if (!esperarEventos(otraSeVe, std::chrono::seconds(10))) continue;
        if (auto quieta = otraVentana(ventanas, salvo, std::chrono::seconds(20))) return quieta;
        if (otraSeVe()) return std::nullopt;  // shows but never holds still: a click now would close it
    }
    return std::nullopt;
}

}  // namespace zunar::pruebas
