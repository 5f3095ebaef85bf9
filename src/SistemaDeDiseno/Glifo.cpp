#include "SistemaDeDiseno/Glifo.h"

#include <algorithm>

#include "SistemaDeDiseno/RutaSVG.h"

namespace zunar::Glifo {

namespace {

// A Z drawn with a round pen, as fractions of the mark's width from its top-left corner; the
// arcs become cubic curves when read.
constexpr std::string_view kMarca =
    "M0.1 0.2L0.56797 0.2L0.04477 0.54658A0.1 0.1 0 0 0 0.1 0.72995L0.9 0.72995A0.1 0.1 0 0 0 0.9 0.52995"
    "L0.43203 0.52995L0.95523 0.18337A0.1 0.1 0 0 0 0.9 0L0.1 0A0.1 0.1 0 0 0 0.1 0.2Z";

}  // namespace

QPainterPath trazo(const QRectF& en) {
    const double ancho = std::max(0.0, std::min(en.height() * kProporcion, en.width()));
    const double alto = ancho / kProporcion;
    QPainterPath camino = RutaSVG::path(kMarca, ancho);
    camino.translate(en.center().x() - ancho / 2, en.center().y() - alto / 2);
    return camino;
}

}  // namespace zunar::Glifo
