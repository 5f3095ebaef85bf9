#pragma once
#include "apoyo/Esperas.h"

#include <QString>

#include <chrono>
#include <utility>

namespace zunar::pruebas {

// A click (or keys) that matters on the built program, sent until it has done what it does: a
// loaded program (the sanitizers, two busy cores) can lose one, so it is sent again, `veces` in all,
// while its effect has not come within `porVez`. The effect must read a state the click leaves,
// so that an effect already there is never undone by one more click. False when sending fails or
// no click took effect.
template <class Clic, class Efecto>
bool clicConEfecto(Clic clic, Efecto efecto, std::chrono::milliseconds porVez = std::chrono::seconds(10),
                   int veces = 3) {
    for (int vez = 0; vez < veces; ++vez) {
        if (!clic()) return false;
        if (esperarEventos(efecto, porVez)) return true;
    }
    return false;
}

// A click on a control that goes once the click is taken (a row of a list, a dialog's button):
// sent again while its effect has not come, but only while `sigue` still sees the control. Once it
// has gone the click was taken (one more would land on what stood under it), so only the wait for
// the effect goes on. The first click is always sent.
template <class Clic, class Sigue, class Efecto>
bool clicMientrasSigue(Clic clic, Sigue sigue, Efecto efecto,
                       std::chrono::milliseconds porVez = std::chrono::seconds(10), int veces = 3) {
    bool primero = true;
    return clicConEfecto([&] { return (!std::exchange(primero, false) && !sigue()) || clic(); }, efecto, porVez, veces);
}

// A click on a control whose second click does something else (a switch, record/stop, remove):
// sent once, and its effect waited for with a generous guard. A lost click fails here instead of
// being undone by the next one.
template <class Clic, class Efecto>
bool clicSinRepetir(Clic clic, Efecto efecto, std::chrono::milliseconds guarda = std::chrono::seconds(30)) {
    return clic() && esperarEventos(efecto, guarda);
}

// A click whose effect the program traces (a tab built, a sheet opened), sent again while the
// program's output shows no new `linea` since the first one was sent, and only while `sigue`
// still sees the control (a row of a menu that goes once the row is taken).
template <class Programa, class Clic, class Sigue>
bool clicHastaLaLinea(Programa& programa, Clic clic, const QString& linea, Sigue sigue) {
    const auto antes = programa.leer().count(linea);
    return clicMientrasSigue(clic, sigue, [&] { return programa.leer().count(linea) > antes; });
}
template <class Programa, class Clic>
bool clicHastaLaLinea(Programa& programa, Clic clic, const QString& linea) {
    return clicHastaLaLinea(programa, clic, linea, [] { return true; });
}

}  // namespace zunar::pruebas
