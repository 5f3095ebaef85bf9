#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zunar {

// Dynamic-range mode of a curve. Stored as its raw text.
enum class Rango { sin, suave, noche };

inline constexpr std::array<Rango, 3> rangos{Rango::sin, Rango::suave, Rango::noche};

// Raw text: "sin", "suave", "noche".
std::string crudo(Rango rango);
// Exactly one of the three raw texts (case-sensitive); nothing otherwise.
std::optional<Rango> rangoDesdeCrudo(std::string_view texto);
// The sentence the range module shows.
std::string frase(Rango rango);

}  // namespace zunar
