// The icons' path data on the 24 x 24 grid. Line icons are outlines of 1.5-unit lines; filled
// icons are closed outlines, even-odd where a shape has holes.
#include "Dominio/Icono.h"

namespace zunar {

namespace {

using R = TrazoDeIcono::Remate;
using U = TrazoDeIcono::Union;

// A stroked path 1.5 units wide, with round caps and joins unless the icon asks otherwise. The
// round caps matter to k_kbd: its "h.01" segments are almost without length and show as dots about
// 1.5 units across only because the caps extend them; flat caps would leave barely visible
// slivers. k_vol passes flat caps and mitred joins for its speaker body, while k_bars and k_curve
// change just the join. The helper is constexpr and d is a view, so the path text has to be a
// string literal or other storage that outlives the table.
constexpr TrazoDeIcono linea(std::string_view d, R remate = R::redondo, U union_ = U::redonda) {
    return {d, false, 1.5, false, remate, union_};
}
// A filled path without the even-odd rule, where the direction of the outlines decides what is
// painted. Outlines that overlap in the same direction merge, which is why the two crossing bars
// of k_x and k_plus stay solid in the middle. A hole needs an outline drawn the opposite way: in
// k_dots the outer square uses arcs with sweep flag 1 and the three circles use 0. Reversing one
// of those circles would fill its hole. The width, cap and join values are only placeholders for a
// shape that has no line.
constexpr TrazoDeIcono relleno(std::string_view d) { return {d, true, 0, false, R::plano, U::inglete}; }
// A filled path under the even-odd rule: a point is painted when it lies inside an odd number of
// outlines, whatever their direction. The ring in k_clock needs this, as its circles of radius
// 10.5 and 9 run the same way; the centre is inside both and stays empty, while the band between
// them is inside one and is painted. The screen in k_lap and the capsule in k_mic are hollowed out
// in the same way. Crossing shapes would lose their overlap here, so solid unions such as k_plus
// belong in relleno().
constexpr TrazoDeIcono rellenoParImpar(std::string_view d) { return {d, true, 0, true, R::plano, U::inglete}; }
// A fill that still carries the line settings; they do not change how it is painted.
constexpr TrazoDeIcono rellenoConLinea(std::string_view d) { return {d, true, 1.5, false, R::redondo, U::redonda}; }

// zunar
constexpr TrazoDeIcono k_zunar[] = {
    relleno("M3.2 8.3706L13.496 8.3706L1.9856 15.9958A2.2 2.2 0 0 0 3.2 20.0284L20.8 20.0284"
            "A2.2 2.2 0 0 0 20.8 15.6284L10.504 15.6284L22.0144 8.0054A2.2 2.2 0 0 0 20.8 3.9706"
            "L3.2 3.9706A2.2 2.2 0 0 0 3.2 8.3706Z"),
};
// mic
constexpr TrazoDeIcono k_mic[] = {
    rellenoParImpar("M12 2 H12 A3.75 3.75 0 0 1 15.75 5.75 V11.25 A3.75 3.75 0 0 1 12 15 H12 "
                    "A3.75 3.75 0 0 1 8.25 11.25 V5.75 A3.75 3.75 0 0 1 12 2 ZM12 3.5 H12 "
                    "A2.25 2.25 0 0 1 14.25 5.75 V11.25 A2.25 2.25 0 0 1 12 13.5 H12 A2.25 2.25 0 0 1 9.75 11.25 "
                    "V5.75 A2.25 2.25 0 0 1 12 3.5 ZM5 10V11A7 7 0 0 0 11.25 17.9597 V20.5H8.75"
                    "A0.75 0.75 0 0 0 8.75 22H15.25A0.75 0.75 0 0 0 15.25 20.5H12.75V17.9597A7 7 0 0 0 19 11V10"
                    "A0.75 0.75 0 0 0 17.5 10V11A5.5 5.5 0 0 1 6.5 11V10A0.75 0.75 0 0 0 5 10Z"),
};
// spk
constexpr TrazoDeIcono k_spk[] = {
    linea("M7.5 2.5 H16.5 A2.5 2.5 0 0 1 19 5 V19 A2.5 2.5 0 0 1 16.5 21.5 H7.5 A2.5 2.5 0 0 1 5 19 V5 "
          "A2.5 2.5 0 0 1 7.5 2.5 Z"),
    linea("M12 11.5 A3.5 3.5 0 1 1 12 18.5 A3.5 3.5 0 1 1 12 11.5 Z"),
    linea("M12 6 A1.25 1.25 0 1 1 12 8.5 A1.25 1.25 0 1 1 12 6 Z"),
};
// hp
constexpr TrazoDeIcono k_hp[] = {
    linea("M3.75 17V12.5A8.25 8.25 0 0 1 20.25 12.5V17M5.25 14 H6.25 A1.5 1.5 0 0 1 7.75 15.5 V19.5 "
          "A1.5 1.5 0 0 1 6.25 21 H5.25 A1.5 1.5 0 0 1 3.75 19.5 V15.5 A1.5 1.5 0 0 1 5.25 14 Z"
          "M17.75 14 H18.75 A1.5 1.5 0 0 1 20.25 15.5 V19.5 A1.5 1.5 0 0 1 18.75 21 H17.75 "
          "A1.5 1.5 0 0 1 16.25 19.5 V15.5 A1.5 1.5 0 0 1 17.75 14 Z"),
};
// lap
constexpr TrazoDeIcono k_lap[] = {
    rellenoParImpar("M5.75 4 H18.25 A1.75 1.75 0 0 1 20 5.75 V14.25 A1.75 1.75 0 0 1 18.25 16 H5.75 "
                    "A1.75 1.75 0 0 1 4 14.25 V5.75 A1.75 1.75 0 0 1 5.75 4 ZM6 5.5 H18 A0.5 0.5 0 0 1 18.5 6 "
                    "V14 A0.5 0.5 0 0 1 18 14.5 H6 A0.5 0.5 0 0 1 5.5 14 V6 A0.5 0.5 0 0 1 6 5.5 ZM2.625 17.25 "
                    "H21.375 A1.125 1.125 0 0 1 22.5 18.375 V18.375 A1.125 1.125 0 0 1 21.375 19.5 H2.625 "
                    "A1.125 1.125 0 0 1 1.5 18.375 V18.375 A1.125 1.125 0 0 1 2.625 17.25 Z"),
};
// mon
constexpr TrazoDeIcono k_mon[] = {
    linea("M6.44 2H17.55C21.11 2 22 2.89 22 6.44V12.77C22 16.33 21.11 17.21 17.56 17.21H6.44"
          "C2.89 17.22 2 16.33 2 12.78V6.44C2 2.89 2.89 2 6.44 2Z"),
    linea("M12 17.22V22"),
    linea("M2 13H22"),
    linea("M7.5 22H16.5"),
};
// chev
constexpr TrazoDeIcono k_chev[] = {
    linea("M20.3333,8.6666 L12,17 L3.6667,8.6666"),
};
// check
constexpr TrazoDeIcono k_check[] = {
    relleno("M4.0429 13.2071L8.7929 17.9571A1 1 0 0 0 10.2328 17.9305L19.9828 7.4305"
            "A1 1 0 0 0 18.5172 6.0695L9.4733 15.8091L5.4571 11.7929A1 1 0 0 0 4.0429 13.2071Z"),
};
// x
constexpr TrazoDeIcono k_x[] = {
    relleno("M4.7929 6.2071L17.7929 19.2071A1 1 0 0 0 19.2071 17.7929L6.2071 4.7929"
            "A1 1 0 0 0 4.7929 6.2071ZM17.7929 4.7929L4.7929 17.7929A1 1 0 0 0 6.2071 19.2071"
            "L19.2071 6.2071A1 1 0 0 0 17.7929 4.7929Z"),
};
// plus
constexpr TrazoDeIcono k_plus[] = {
    relleno("M11 4.5L11 19.5A1 1 0 0 0 13 19.5L13 4.5A1 1 0 0 0 11 4.5ZM4.5 13L19.5 13A1 1 0 0 0 19.5 11"
            "L4.5 11A1 1 0 0 0 4.5 13Z"),
};
// gear
constexpr TrazoDeIcono k_gear[] = {
    rellenoParImpar("M10.0041 3.9951L10.448 1.6153L13.552 1.6153L13.9959 3.9951A8.25 8.25 0 0 1 16.2491 4.9284"
                    "L18.2456 3.5595L20.4405 5.7544L19.0716 7.7509A8.25 8.25 0 0 1 20.0049 10.0041L22.3847 10.448"
                    "L22.3847 13.552L20.0049 13.9959A8.25 8.25 0 0 1 19.0716 16.2491L20.4405 18.2456"
                    "L18.2456 20.4405L16.2491 19.0716A8.25 8.25 0 0 1 13.9959 20.0049L13.552 22.3847"
                    "L10.448 22.3847L10.0041 20.0049A8.25 8.25 0 0 1 7.7509 19.0716L5.7544 20.4405L3.5595 18.2456"
                    "L4.9284 16.2491A8.25 8.25 0 0 1 3.9951 13.9959L1.6153 13.552L1.6153 10.448L3.9951 10.0041"
                    "A8.25 8.25 0 0 1 4.9284 7.7509L3.5595 5.7544L5.7544 3.5595L7.7509 4.9284"
                    "A8.25 8.25 0 0 1 10.0041 3.9951ZM12 7 A5 5 0 1 1 12 17 A5 5 0 1 1 12 7 Z"),
    rellenoParImpar("M12 9 A3 3 0 1 1 12 15 A3 3 0 1 1 12 9 ZM12 10.5 A1.5 1.5 0 1 1 12 13.5 "
                    "A1.5 1.5 0 1 1 12 10.5 Z"),
};
// vol
constexpr TrazoDeIcono k_vol[] = {
    linea("M3 9.5H7L12 5V19L7 14.5H3Z", R::plano, U::inglete),
    linea("M15.5 9A4 4 0 0 1 15.5 15"),
    linea("M18 6A7.5 7.5 0 0 1 18 18"),
};
// mute
constexpr TrazoDeIcono k_mute[] = {
    linea("M3 9.5H7V14.5H3Z"),          linea("M7 9.5L12 5V19L7 14.5"), linea("M15.5 9A4 4 0 0 1 15.5 15"),
    linea("M18 6A7.5 7.5 0 0 1 18 18"), linea("M2.5 2.5L21.5 21.5"),
};
// clock
constexpr TrazoDeIcono k_clock[] = {
    relleno("M11.2 6.5L11.2 12A0.8 0.8 0 0 0 11.5674 12.6729L15.0674 14.9229"
            "A0.8 0.8 0 0 0 15.9326 13.5771L12.8 11.5632L12.8 6.5A0.8 0.8 0 0 0 11.2 6.5Z"),
    rellenoParImpar("M12 1.5 A10.5 10.5 0 1 1 12 22.5 A10.5 10.5 0 1 1 12 1.5 ZM12 3 A9 9 0 1 1 12 21 "
                    "A9 9 0 1 1 12 3 Z"),
};
// power
constexpr TrazoDeIcono k_power[] = {
    relleno("M17.6887 6.2205A8.85 8.85 0 1 1 6.3113 6.2205A0.85 0.85 0 0 1 7.4041 7.5228"
            "A7.15 7.15 0 1 0 16.5959 7.5228A0.85 0.85 0 0 1 17.6887 6.2205Z"),
    relleno("M11.15 2.5L11.15 11.5A0.85 0.85 0 0 0 12.85 11.5L12.85 2.5A0.85 0.85 0 0 0 11.15 2.5Z"),
};
// shield
constexpr TrazoDeIcono k_shield[] = {
    relleno("M7.9343 12.5657L10.4343 15.0657A0.8 0.8 0 0 0 11.58 15.051L16.33 10.051"
            "A0.8 0.8 0 0 0 15.17 8.949L10.9853 13.3539L9.0657 11.4343A0.8 0.8 0 0 0 7.9343 12.5657Z"),
    rellenoParImpar("M12 1.75L20.25 4.75V11C20.25 16.2 16.7 20.3 12 22.25C7.3 20.3 3.75 16.2 3.75 11V4.75Z"
                    "M12 3.35L18.75 5.8V11C18.75 15.35 15.8 18.85 12 20.6C8.2 18.85 5.25 15.35 5.25 11V5.8Z"),
};
// lock
constexpr TrazoDeIcono k_lock[] = {
    rellenoParImpar("M6.5 10H7.25V7A4.75 4.75 0 0 1 16.75 7V10H17.5A2 2 0 0 1 19.5 12V19.5A2 2 0 0 1 17.5 21.5"
                    "H6.5A2 2 0 0 1 4.5 19.5V12A2 2 0 0 1 6.5 10ZM8.75 10H15.25V7A3.25 3.25 0 0 0 8.75 7Z"
                    "M12 13.25 A1.5 1.5 0 1 1 12 16.25 A1.5 1.5 0 1 1 12 13.25 ZM12 15.5 H12 "
                    "A0.6 0.6 0 0 1 12.6 16.1 V17.9 A0.6 0.6 0 0 1 12 18.5 H12 A0.6 0.6 0 0 1 11.4 17.9 V16.1 "
                    "A0.6 0.6 0 0 1 12 15.5 Z"),
};
// key
constexpr TrazoDeIcono k_key[] = {
    rellenoParImpar("M11.899 11H21.25V16H19.5V13H18.5V15.25H17V13H11.899A5 5 0 1 1 11.899 11ZM6.25 10 "
                    "A2 2 0 1 1 6.25 14 A2 2 0 1 1 6.25 10 Z"),
};
// info
constexpr TrazoDeIcono k_info[] = {
    relleno("M12 6.25 A1.25 1.25 0 1 1 12 8.75 A1.25 1.25 0 1 1 12 6.25 Z"),
    relleno("M12 10.25 H12 A0.75 0.75 0 0 1 12.75 11 V16.75 A0.75 0.75 0 0 1 12 17.5 H12 "
            "A0.75 0.75 0 0 1 11.25 16.75 V11 A0.75 0.75 0 0 1 12 10.25 Z"),
    rellenoParImpar("M12 1.5 A10.5 10.5 0 1 1 12 22.5 A10.5 10.5 0 1 1 12 1.5 ZM12 3 A9 9 0 1 1 12 21 "
                    "A9 9 0 1 1 12 3 Z"),
};
// sliders
constexpr TrazoDeIcono k_sliders[] = {
    rellenoParImpar("M8 4 A3 3 0 1 1 8 10 A3 3 0 1 1 8 4 ZM8 5.5 A1.5 1.5 0 1 1 8 8.5 A1.5 1.5 0 1 1 8 5.5 Z"),
    relleno("M2.75 7.75L4.25 7.75A0.75 0.75 0 0 0 4.25 6.25L2.75 6.25A0.75 0.75 0 0 0 2.75 7.75Z"
            "M11.75 7.75L21.25 7.75A0.75 0.75 0 0 0 21.25 6.25L11.75 6.25A0.75 0.75 0 0 0 11.75 7.75Z"),
    relleno("M2.75 17.75L12.25 17.75A0.75 0.75 0 0 0 12.25 16.25L2.75 16.25A0.75 0.75 0 0 0 2.75 17.75Z"
            "M19.75 17.75L21.25 17.75A0.75 0.75 0 0 0 21.25 16.25L19.75 16.25A0.75 0.75 0 0 0 19.75 17.75"
            "Z"),
    rellenoParImpar("M16 14 A3 3 0 1 1 16 20 A3 3 0 1 1 16 14 ZM16 15.5 A1.5 1.5 0 1 1 16 18.5 "
                    "A1.5 1.5 0 1 1 16 15.5 Z"),
};
// grid
constexpr TrazoDeIcono k_grid[] = {
    linea("M9 22H15C20 22 22 20 22 15V9C22 4 20 2 15 2H9C4 2 2 4 2 9V15C2 20 4 22 9 22Z"),
    linea("M2.03 8.5H22"),
    linea("M2.03 15.5H22"),
    linea("M8.51 21.99V2.01001"),
    linea("M15.51 21.99V2.01001"),
};
// play
constexpr TrazoDeIcono k_play[] = {
    rellenoParImpar("M7.5 4.9C7.5 3.75 8.75 3.05 9.75 3.65L19.45 10.1C20.4 10.7 20.4 13.3 19.45 13.9L9.75 20.35"
                    "C8.75 20.95 7.5 20.25 7.5 19.1Z"),
};
// pausa
constexpr TrazoDeIcono k_pausa[] = {
    rellenoParImpar("M7.25 4 H8.75 A1.5 1.5 0 0 1 10.25 5.5 V18.5 A1.5 1.5 0 0 1 8.75 20 H7.25 "
                    "A1.5 1.5 0 0 1 5.75 18.5 V5.5 A1.5 1.5 0 0 1 7.25 4 Z"),
    rellenoParImpar("M15.25 4 H16.75 A1.5 1.5 0 0 1 18.25 5.5 V18.5 A1.5 1.5 0 0 1 16.75 20 H15.25 "
                    "A1.5 1.5 0 0 1 13.75 18.5 V5.5 A1.5 1.5 0 0 1 15.25 4 Z"),
};
// undo
constexpr TrazoDeIcono k_undo[] = {
    linea("M9 14 4 9l5-5"),
    linea("M4 9h10.5a5.5 5.5 0 0 1 0 11H11"),
};
// kbd
constexpr TrazoDeIcono k_kbd[] = {
    linea("M4.5 5 H19.5 A2.5 2.5 0 0 1 22 7.5 V16.5 A2.5 2.5 0 0 1 19.5 19 H4.5 A2.5 2.5 0 0 1 2 16.5 "
          "V7.5 A2.5 2.5 0 0 1 4.5 5 Z"),
    linea("M6 9.5h.01M10 9.5h.01M14 9.5h.01M18 9.5h.01"),
    linea("M8 12.5h.01M12 12.5h.01M16 12.5h.01"),
    linea("M8.5 15.5h7"),
    linea("M5.5 15.5h.01M18.5 15.5h.01"),
};
// wifi
constexpr TrazoDeIcono k_wifi[] = {
    relleno("M12 17.25 A1.5 1.5 0 1 1 12 20.25 A1.5 1.5 0 1 1 12 17.25 Z"),
    relleno("M7.8634 15.3634A5.85 5.85 0 0 1 16.1366 15.3634A0.85 0.85 0 0 1 14.9345 16.5655"
            "A4.15 4.15 0 0 0 9.0655 16.5655A0.85 0.85 0 0 1 7.8634 15.3634Z"),
    relleno("M4.8582 12.3582A10.1 10.1 0 0 1 19.1418 12.3582A0.85 0.85 0 0 1 17.9397 13.5603"
            "A8.4 8.4 0 0 0 6.0603 13.5603A0.85 0.85 0 0 1 4.8582 12.3582Z"),
    relleno("M1.853 9.353A14.35 14.35 0 0 1 22.147 9.353A0.85 0.85 0 0 1 20.9449 10.5551"
            "A12.65 12.65 0 0 0 3.0551 10.5551A0.85 0.85 0 0 1 1.853 9.353Z"),
};
// batt
constexpr TrazoDeIcono k_batt[] = {
    linea("M4.25 7 H16.75 A2.25 2.25 0 0 1 19 9.25 V14.75 A2.25 2.25 0 0 1 16.75 17 H4.25 "
          "A2.25 2.25 0 0 1 2 14.75 V9.25 A2.25 2.25 0 0 1 4.25 7 Z"),
    linea("M21.5 10.5v3"),
    linea("M5.5 10v4"),
    linea("M8.75 10v4"),
    rellenoConLinea("M12 9.25 H12 A0.75 0.75 0 0 1 12.75 10 V14 A0.75 0.75 0 0 1 12 14.75 H12 "
                    "A0.75 0.75 0 0 1 11.25 14 V10 A0.75 0.75 0 0 1 12 9.25 Z"),
};
// search
constexpr TrazoDeIcono k_search[] = {
    linea("M10.5 3.5 A7 7 0 1 1 10.5 17.5 A7 7 0 1 1 10.5 3.5 Z"),
    linea("M15.5 15.5 21 21"),
};
// importar
constexpr TrazoDeIcono k_importar[] = {
    linea("M22 2L13.8 10.2"),
    linea("M13 6.17004V11H17.83"),
    linea("M11 2H9C4 2 2 4 2 9V15C2 20 4 22 9 22H15C20 22 22 20 22 15V13"),
};
// sun
constexpr TrazoDeIcono k_sun[] = {
    linea("M12 8 A4 4 0 1 1 12 16 A4 4 0 1 1 12 8 Z"),
    linea("M19 12L21.5 12M16.9497 16.9497L18.7175 18.7175M12 19L12 21.5M7.0503 16.9497L5.2825 18.7175"
          "M5 12L2.5 12M7.0503 7.0503L5.2825 5.2825M12 5L12 2.5M16.9497 7.0503L18.7175 5.2825"),
};
// paleta
constexpr TrazoDeIcono k_paleta[] = {
    rellenoParImpar("M12 2A10 10 0 0 0 12 22C13.4 22 14.1 21.1 14.1 20C14.1 18.7 13.1 18.2 13.1 16.7"
                    "C13.1 15.5 14.1 14.5 15.5 14.5H17.6C20.1 14.5 22 12.6 22 10.1C22 5.5 17.5 2 12 2ZM6.75 10.5 "
                    "A1.5 1.5 0 1 1 6.75 13.5 A1.5 1.5 0 1 1 6.75 10.5 ZM8.25 5.75 A1.5 1.5 0 1 1 8.25 8.75 "
                    "A1.5 1.5 0 1 1 8.25 5.75 ZM12.75 4.25 A1.5 1.5 0 1 1 12.75 7.25 A1.5 1.5 0 1 1 12.75 4.25 Z"
                    "M17 6.75 A1.5 1.5 0 1 1 17 9.75 A1.5 1.5 0 1 1 17 6.75 Z"),
};
// tono
constexpr TrazoDeIcono k_tono[] = {
    linea("M2 12h3l3-7 4 14 3-9 2 4h5"),
};
// sonoridad
constexpr TrazoDeIcono k_sonoridad[] = {
    linea("M4 16a8 8 0 0 1 16 0"),
    linea("M12 16l4-4"),
    relleno("M12 14.5A1.5 1.5 0 1 1 12 17.5A1.5 1.5 0 1 1 12 14.5Z"),
};
// salidas
constexpr TrazoDeIcono k_salidas[] = {
    linea("M7 7h10M7 7l3-3M7 7l3 3"),
    linea("M17 17H7m10 0-3-3m3 3-3 3"),
};
// elipsis
constexpr TrazoDeIcono k_elipsis[] = {
    relleno("M5 10.2A1.8 1.8 0 1 1 5 13.8A1.8 1.8 0 1 1 5 10.2Z"),
    relleno("M12 10.2A1.8 1.8 0 1 1 12 13.8A1.8 1.8 0 1 1 12 10.2Z"),
    relleno("M19 10.2A1.8 1.8 0 1 1 19 13.8A1.8 1.8 0 1 1 19 10.2Z"),
};
// moon
constexpr TrazoDeIcono k_moon[] = {
    rellenoParImpar("M20.75 14.25A9 9 0 1 1 9.75 3.25A8 8 0 0 0 20.75 14.25Z"),
};
// dots
constexpr TrazoDeIcono k_dots[] = {
    relleno("M7 2 H17 A5 5 0 0 1 22 7 V17 A5 5 0 0 1 17 22 H7 A5 5 0 0 1 2 17 V7 A5 5 0 0 1 7 2 Z"
            "M7.25 10.5 A1.5 1.5 0 1 0 7.25 13.5 A1.5 1.5 0 1 0 7.25 10.5 ZM12 10.5 "
            "A1.5 1.5 0 1 0 12 13.5 A1.5 1.5 0 1 0 12 10.5 ZM16.75 10.5 A1.5 1.5 0 1 0 16.75 13.5 "
            "A1.5 1.5 0 1 0 16.75 10.5 Z"),
};
// edit
constexpr TrazoDeIcono k_edit[] = {
    linea("M15.5 4 20 8.5 9 19.5H4.5V15Z"),
    linea("M12.75 6.75l4.5 4.5"),
    linea("M13.5 20.5h7"),
};
// copy
constexpr TrazoDeIcono k_copy[] = {
    rellenoParImpar("M10.5 8 H19 A2.5 2.5 0 0 1 21.5 10.5 V19 A2.5 2.5 0 0 1 19 21.5 H10.5 A2.5 2.5 0 0 1 8 19 "
                    "V10.5 A2.5 2.5 0 0 1 10.5 8 ZM10.75 9.5 H18.75 A1.25 1.25 0 0 1 20 10.75 V18.75 "
                    "A1.25 1.25 0 0 1 18.75 20 H10.75 A1.25 1.25 0 0 1 9.5 18.75 V10.75 "
                    "A1.25 1.25 0 0 1 10.75 9.5 ZM6.5 16H5A2.5 2.5 0 0 1 2.5 13.5V5A2.5 2.5 0 0 1 5 2.5H13.5"
                    "A2.5 2.5 0 0 1 16 5V6.5H14.5V5A1 1 0 0 0 13.5 4H5A1 1 0 0 0 4 5V13.5A1 1 0 0 0 5 14.5H6.5Z"),
};
// export
constexpr TrazoDeIcono k_export_[] = {
    relleno("M3.25 12.5V18.5A3.25 3.25 0 0 0 6.5 21.75H17.5A3.25 3.25 0 0 0 20.75 18.5V12.5"
            "A0.75 0.75 0 0 0 19.25 12.5V18.5A1.75 1.75 0 0 1 17.5 20.25H6.5A1.75 1.75 0 0 1 4.75 18.5"
            "V12.5A0.75 0.75 0 0 0 3.25 12.5Z"),
    relleno("M8.2803 7.7803L12 4.0607L15.7197 7.7803A0.75 0.75 0 0 0 16.7803 6.7197L12.5303 2.4697"
            "A0.75 0.75 0 0 0 11.4697 2.4697L7.2197 6.7197A0.75 0.75 0 0 0 8.2803 7.7803ZM11.25 3.5"
            "L11.25 15.5A0.75 0.75 0 0 0 12.75 15.5L12.75 3.5A0.75 0.75 0 0 0 11.25 3.5Z"),
};
// trash
constexpr TrazoDeIcono k_trash[] = {
    rellenoParImpar("M3.75 5.25H9V4A1.5 1.5 0 0 1 10.5 2.5H13.5A1.5 1.5 0 0 1 15 4V5.25H20.25"
                    "A0.75 0.75 0 0 1 20.25 6.75H3.75A0.75 0.75 0 0 1 3.75 5.25ZM10.5 4H13.5V5.25H10.5ZM5.25 8"
                    "H18.75V19A2.5 2.5 0 0 1 16.25 21.5H7.75A2.5 2.5 0 0 1 5.25 19ZM9.75 11 H9.75 "
                    "A0.75 0.75 0 0 1 10.5 11.75 V17.75 A0.75 0.75 0 0 1 9.75 18.5 H9.75 "
                    "A0.75 0.75 0 0 1 9 17.75 V11.75 A0.75 0.75 0 0 1 9.75 11 ZM14.25 11 H14.25 "
                    "A0.75 0.75 0 0 1 15 11.75 V17.75 A0.75 0.75 0 0 1 14.25 18.5 H14.25 "
                    "A0.75 0.75 0 0 1 13.5 17.75 V11.75 A0.75 0.75 0 0 1 14.25 11 Z"),
};
// chevr
constexpr TrazoDeIcono k_chevr[] = {
    linea("M8.6666,3.6667 L17,12 L8.6666,20.3333"),
};
// bars
constexpr TrazoDeIcono k_bars[] = {
    linea("M6 3.5v17M12 3.5v17M18 3.5v17", R::redondo, U::inglete),
    relleno("M4.75 9H7.25A1 1 0 0 1 8.25 10V11.5A1 1 0 0 1 7.25 12.5H4.75A1 1 0 0 1 3.75 11.5V10"
            "A1 1 0 0 1 4.75 9Z"),
    relleno("M10.75 13.5H13.25A1 1 0 0 1 14.25 14.5V16A1 1 0 0 1 13.25 17H10.75A1 1 0 0 1 9.75 16V14.5"
            "A1 1 0 0 1 10.75 13.5Z"),
    relleno("M16.75 6H19.25A1 1 0 0 1 20.25 7V8.5A1 1 0 0 1 19.25 9.5H16.75A1 1 0 0 1 15.75 8.5V7"
            "A1 1 0 0 1 16.75 6Z"),
};
// curve
constexpr TrazoDeIcono k_curve[] = {
    linea("M2.75 16.5c3.2 0 4.2-9 7.3-9s4 11 7.2 11 3.2-6.5 4-6.5", R::redondo, U::inglete),
    relleno("M10 5.6A1.9 1.9 0 1 1 10 9.4A1.9 1.9 0 1 1 10 5.6Z"),
    relleno("M17.2 16.6A1.9 1.9 0 1 1 17.2 20.4A1.9 1.9 0 1 1 17.2 16.6Z"),
};
// rec
constexpr TrazoDeIcono k_rec[] = {
    relleno("M12 5.5A6.5 6.5 0 1 0 12 18.5A6.5 6.5 0 1 0 12 5.5Z"),
};

// Indexed by the case's position.
constexpr std::span<const TrazoDeIcono> kTrazos[] = {
    k_zunar,  k_mic,      k_spk,  k_hp,      k_lap,   k_mon,       k_chev,    k_check,   k_x,
    k_plus,   k_gear,     k_vol,  k_mute,    k_clock, k_power,     k_shield,  k_lock,    k_key,
    k_info,   k_sliders,  k_grid, k_play,    k_pausa, k_undo,      k_kbd,     k_wifi,    k_batt,
    k_search, k_importar, k_sun,  k_paleta,  k_tono,  k_sonoridad, k_salidas, k_elipsis, k_moon,
    k_dots,   k_edit,     k_copy, k_export_, k_trash, k_chevr,     k_bars,    k_curve,   k_rec,
};
// Catches a missing or surplus entry at compile time, but not a wrong order: two swapped entries
// still compile and show each other's picture. A new icon needs its own array and an entry in
// kTrazos at the same position as its case in the enum, together with the matching count.
static_assert(std::size(kTrazos) == kNumeroDeIconos);

}  // namespace

// Uses the numeric value of the case as the index, counting from 0, so value 21 returns the single
// path of k_play and value 2 the three paths of k_spk. The span refers to constant arrays with
// static storage, so callers may keep it for the life of the program and must not free it. No
// range check is made: a value cast from an integer has to be below kNumeroDeIconos before it gets
// here.
std::span<const TrazoDeIcono> trazos(Icono icono) { return kTrazos[static_cast<std::size_t>(icono)]; }

}  // namespace zunar
