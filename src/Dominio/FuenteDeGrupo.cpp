/*
 * Converts the kinds of curve source to and from their stored names, and picks the kind out of an
 * object's member names. crudo() holds the spelling, cualDesdeCrudo() searches it in reverse, and
 * casoUnico() relies on that search to tell case names from other members.
 */
#include "Dominio/FuenteDeGrupo.h"

#include <array>

namespace zunar {

namespace {
// A new case must be added here as well as in crudo(), or its name will not be recognised when
// read.
constexpr std::array<FuenteDeGrupo::Cual, 3> casos{FuenteDeGrupo::Cual::global, FuenteDeGrupo::Cual::perfil,
                                                   FuenteDeGrupo::Cual::aMano};
}

std::string FuenteDeGrupo::crudo(Cual cual) {
    switch (cual) {
        case Cual::global: return "global";
        case Cual::perfil: return "perfil";
        case Cual::aMano: return "aMano";
    }
    return {};
}

std::optional<FuenteDeGrupo::Cual> FuenteDeGrupo::cualDesdeCrudo(std::string_view texto) {
    for (Cual c : casos)
        if (crudo(c) == texto) return c;
    return std::nullopt;
}

std::optional<FuenteDeGrupo::Cual> FuenteDeGrupo::casoUnico(const std::vector<std::string>& miembros) {
    std::optional<Cual> hallado;
    int cuantos = 0;
    for (const auto& m : miembros) {
        if (auto c = cualDesdeCrudo(m)) {
            hallado = c;
            ++cuantos;
        }
    }
    // The count matters because hallado keeps just the last match: {"global", "x"} gives global,
    // while {"global", "perfil"} and a repeated "global" give nothing.
    if (cuantos != 1) return std::nullopt;
    return hallado;
}

}  // namespace zunar
