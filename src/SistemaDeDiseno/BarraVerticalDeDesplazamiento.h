#pragma once
#include "SistemaDeDiseno/BarraDeDesplazamiento.h"

namespace zunar {

// The thin vertical scroll bar beside a list whose scroll area hides its own; the same bar as
// the horizontal one along y, with no margin along its length.
class BarraVerticalDeDesplazamiento : public BarraDeDesplazamiento {
public:
    // `margenDerecho`: the bar's distance from the right edge.
    BarraVerticalDeDesplazamiento(DesplazadorDeTira& desplazador, double margenDerecho, QWidget* padre = nullptr);

    // The thumb's length and top for a bar `alto` high.
    static double largoDelPulgar(double alto, double fraccion);
    static double arribaDelPulgar(double alto, double fraccion, double posicion);
};

}  // namespace zunar
