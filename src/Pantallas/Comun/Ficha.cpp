/*
 * Resolves the colour tokens of a screen model to colours of the design system.
 */
#include "Pantallas/Comun/Ficha.h"

#include "SistemaDeDiseno/Fichas.h"

namespace zunar {

Color colorDe(Ficha ficha) {
    switch (ficha) {
        case Ficha::claro: return Color::fijo(0, 0);
        case Ficha::texto: return Fichas::texto;
        case Ficha::texto2: return Fichas::texto2;
        case Ficha::texto3: return Fichas::texto3;
        // The accent tokens call functions where the others read objects, so the accent is asked
        // for at each resolution.
        case Ficha::acento: return Fichas::acento();
        case Ficha::acentoTenue: return Fichas::acentoTenue();
        case Ficha::acentoLinea: return Fichas::acentoLinea();
        case Ficha::ambar: return Fichas::ambar;
        case Ficha::ambarTenue: return Fichas::ambarTenue;
        case Ficha::control: return Fichas::control;
        case Ficha::control2: return Fichas::control2;
        case Ficha::inset: return Fichas::inset;
        case Ficha::insetSolido: return Fichas::insetSolido;
        case Ficha::filete: return Fichas::filete;
        case Ficha::filete2: return Fichas::filete2;
        case Ficha::ventanaSolida: return Fichas::ventanaSolida;
        case Ficha::ventanaBorde: return Fichas::ventanaBorde;
    }
    // Reached only by a value outside the enumeration, which resolves like claro. With no default
    // above, a compiler can warn about a token without a case.
    return Color::fijo(0, 0);
}

}  // namespace zunar
