/*
 * Converts a range mode to and from its raw text and gives its display sentence. Only the sentence
 * goes through Localizacion; the raw text is stored, so it must stay the same in every language.
 */
#include "Dominio/Rango.h"

#include "Dominio/Localizacion.h"

namespace zunar {

std::string crudo(Rango rango) {
    switch (rango) {
        case Rango::sin: return "sin";
        case Rango::suave: return "suave";
        case Rango::noche: return "noche";
    }
    return {};
}

// Searches by calling crudo on each mode, so the two directions can't drift apart. Empty text
// matches none.
std::optional<Rango> rangoDesdeCrudo(std::string_view texto) {
    for (Rango r : rangos)
        if (crudo(r) == texto) return r;
    return std::nullopt;
}

std::string frase(Rango rango) {
    switch (rango) {
        case Rango::sin:
            return Localizacion::traducir("El audio pasa con todo su rango: lo bajo, bajo; lo alto, alto.");
        case Rango::suave:
            return Localizacion::traducir("Los saltos grandes se recortan un poco. Para música de fondo.");
        case Rango::noche:
            return Localizacion::traducir("Los diálogos se oyen sin subirle; los golpes bajan. Nadie se despierta.");
    }
    return {};
}

}  // namespace zunar
