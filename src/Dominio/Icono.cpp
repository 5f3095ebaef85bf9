#include "Dominio/Icono.h"

#include <utility>

namespace zunar {

namespace {

constexpr std::pair<Icono, std::string_view> kNombres[] = {
    {Icono::spk, "spk"}, {Icono::hp, "hp"}, {Icono::lap, "lap"}, {Icono::mon, "mon"}, {Icono::mic, "mic"},
};

}  // namespace

std::string_view crudo(Icono icono) {
    for (const auto& [cual, texto] : kNombres) {
        if (cual == icono) return texto;
    }
    return {};
}

std::optional<Icono> iconoDesdeCrudo(std::string_view texto) {
    for (const auto& [cual, nombre] : kNombres) {
        if (nombre == texto) return cual;
    }
    return std::nullopt;
}

}  // namespace zunar
