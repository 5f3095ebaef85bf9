#pragma once
#include <string_view>

namespace zunar {

// One stroke of an icon: SVG path data on a 24 x 24 grid, and how it is painted.
struct TrazoDeIcono {
    enum class Remate { plano, redondo, cuadrado };  // butt, round, square cap
    enum class Union { inglete, redonda, bisel };    // miter, round, bevel join

    std::string_view d;
    bool relleno = false;   // filled; otherwise stroked
    double grosor = 0;      // line width in grid units, used when stroked
    bool parImpar = false;  // even-odd fill rule instead of non-zero
    Remate remate = Remate::plano;
    Union union_ = Union::inglete;  // `union` is a keyword

    bool operator==(const TrazoDeIcono&) const = default;
};

}  // namespace zunar
