#pragma once
#include <optional>
#include <string_view>

namespace zunar {

// The icon set. The raw text of a case is its name; the store keeps an output's icon only as
// that text and never interprets it. New cases go at the end, with their entry in Icono.cpp.
enum class Icono {
    spk,  // loudspeaker
    hp,   // headphones
    lap,  // laptop
    mon,  // monitor
    mic,  // microphone
};

std::string_view crudo(Icono icono);
// The icon whose raw text is exactly `texto`; none for a text that names no icon.
std::optional<Icono> iconoDesdeCrudo(std::string_view texto);

}  // namespace zunar
