#pragma once
#include "apoyo/Esperas.h"

#include <chrono>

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

}  // namespace zunar::pruebas
