/*
 * Maps the origin of the current profile to its badge, with one shared text for both manual
 * origins.
 */
#include "Dominio/OrigenDelPerfil.h"

namespace zunar {

std::optional<std::string> OrigenDelPerfil::insignia() const {
    switch (cual_) {
        case Cual::automatico: return "AUTO";
        case Cual::aMano:
        case Cual::recienGuardado: return "A MANO";
        case Cual::guardado: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace zunar
