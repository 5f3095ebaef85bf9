#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace zunar {

// The fixed ANSI layout that maps the stored key codes to X keysyms and back, and names keys that
// print a character. Keys outside the table have no keysym and no name.
namespace TablaDeTeclas {
std::optional<std::uint32_t> keysymDe(std::uint16_t codigo);
// Upper- and lower-case letters both give the letter's code.
std::optional<std::uint16_t> codigoDe(std::uint32_t keysym);
// The printed character of the key, upper case ("E", "1", "/"); none for keys without one.
std::optional<std::string> caracterDe(std::uint16_t codigo);
}  // namespace TablaDeTeclas

}  // namespace zunar
