/*
 * Scales the mark to the largest width that fits the rectangle, then centres it: 100 by 100 gives
 * about 100 by 73.
 */
#include "SistemaDeDiseno/Glifo.h"

#include <algorithm>

#include "SistemaDeDiseno/RutaSVG.h"

namespace zunar::Glifo {

QPainterPath trazo(const QRectF& en) {
    const double ancho = std::max(0.0, std::min(en.height() * kProporcion, en.width()));
    const double alto = ancho / kProporcion;
    QPainterPath camino = RutaSVG::path(kMarca, ancho);  // arcs read as cubic curves
    camino.translate(en.center().x() - ancho / 2, en.center().y() - alto / 2);
    return camino;
}

}  // namespace zunar::Glifo
