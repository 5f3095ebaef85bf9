#pragma once
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "Dominio/TrazoDeIcono.h"

namespace zunar {

// The icon set. The raw text of a case is its name; the store keeps an output's icon only as
// that text and never interprets it, so the order of the cases is free.
enum class Icono {
    zunar,      // the brand mark
    mic,        // microphone
    spk,        // loudspeaker
    hp,         // headphones
    lap,        // laptop
    mon,        // monitor
    chev,       // chevron pointing down
    check,      // check mark
    x,          // cross
    plus,       // plus sign
    gear,       // gear
    vol,        // speaker with sound waves
    mute,       // speaker struck through
    clock,      // clock
    power,      // power symbol
    shield,     // shield
    lock,       // padlock
    key,        // key
    info,       // information
    sliders,    // two sliders
    grid,       // grid
    play,       // play triangle
    pausa,      // pause bars
    undo,       // undo arrow
    kbd,        // keyboard
    wifi,       // wireless waves
    batt,       // battery
    search,     // magnifier
    importar,   // import arrow into a box
    sun,        // sun
    paleta,     // palette
    tono,       // tone: a zigzag line
    sonoridad,  // loudness gauge
    salidas,    // outputs: two opposed arrows
    elipsis,    // three dots
    moon,       // crescent moon
    dots,       // rounded square with three dots
    edit,       // pencil
    copy,       // two sheets
    export_,    // export arrow out of a box (`export` is a keyword)
    trash,      // trash can
    chevr,      // chevron pointing right
    bars,       // three equalizer faders
    curve,      // a curve with two handles
    rec,        // record dot
};

inline constexpr std::size_t kNumeroDeIconos = 45;

// Every icon, in the order of the cases.
const std::array<Icono, kNumeroDeIconos>& todosLosIconos();

std::string_view crudo(Icono icono);
// The icon whose raw text is exactly `texto`; none for a text that names no icon.
std::optional<Icono> iconoDesdeCrudo(std::string_view texto);

// The strokes of an icon, in drawing order (first at the back).
std::span<const TrazoDeIcono> trazos(Icono icono);

}  // namespace zunar
