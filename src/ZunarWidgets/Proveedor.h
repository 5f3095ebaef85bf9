#pragma once
#include <chrono>
#include <optional>
#include <vector>

#include "Compartido/EstadoParaWidgets.h"

namespace zunar {

// One moment of the widgets' timeline: when it was built and the state then read (none when no
// state could be read).
struct Entrada {
    std::chrono::system_clock::time_point date;
    std::optional<EstadoParaWidgets> estado;
};

// Feeds every widget: reads the published state afresh for each call. Time from Reloj::actual().
class Proveedor {
public:
    static constexpr double kRecarga = 900.0;  // seconds to the next build

    struct Linea {
        std::vector<Entrada> entradas;
        std::chrono::system_clock::time_point recargarEn;
    };

    // The default state, dated now: what a widget shows before anything is read.
    static Entrada placeholder();
    // The state as it is now, or no state (never the placeholder).
    static Entrada getSnapshot();
    // One entry dated now and the next build 900 s later, changed or not.
    static Linea getTimeline();
};

}  // namespace zunar
