/*
 * Fixes the shared bar's orientation flag to vertical and works out the thumb's length and top
 * from a bar height and two fractions.
 */
#include "SistemaDeDiseno/BarraVerticalDeDesplazamiento.h"

#include <algorithm>

namespace zunar {

BarraVerticalDeDesplazamiento::BarraVerticalDeDesplazamiento(DesplazadorDeTira& desplazador, double margenDerecho,
                                                             QWidget* padre)
    : BarraDeDesplazamiento(desplazador, margenDerecho, true, padre) {}

double BarraVerticalDeDesplazamiento::largoDelPulgar(double alto, double fraccion) {
    return std::max(alto * fraccion, 24.0);
}

// The position spans only the room the thumb leaves free: height 200, fraction 0.25 and position 1
// give length 50 and top 150, so the thumb ends at the bottom edge.
double BarraVerticalDeDesplazamiento::arribaDelPulgar(double alto, double fraccion, double posicion) {
    return posicion * (alto - largoDelPulgar(alto, fraccion));
}

}  // namespace zunar
