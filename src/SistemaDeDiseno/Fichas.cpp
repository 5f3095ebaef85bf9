/*
 * Computes the colours that depend on the chosen accent, plus the channel arithmetic behind them.
 * The accent functions read the current palette entry on each call and derive their dark and light
 * values from it, so a Color obtained earlier keeps the old accent. acentoTinta instead hands over
 * a function that picks the ink when the colour is resolved.
 */
#include "SistemaDeDiseno/Fichas.h"

#include <cmath>

namespace zunar::Fichas {

namespace {

const Apariencia::Muestra& muestraActual() { return Apariencia::muestraEn(Apariencia::compartida().muestra()); }

std::uint32_t porCanal(std::uint32_t rgb, double (*f)(double, double), double factor) {
    std::uint32_t resultado = 0;
    for (int desplazamiento : {16, 8, 0}) {
        const double c = static_cast<double>((rgb >> desplazamiento) & 0xFF);
        // Clamping to one byte keeps a large factor from spilling into the neighbouring channel.
        const auto nuevo = static_cast<std::uint32_t>(std::clamp(std::round(f(c, factor)), 0.0, 255.0));
        resultado |= nuevo << desplazamiento;
    }
    return resultado;
}

Color delAcento(double opacidad) {
    const auto& m = muestraActual();
    return dual(m.oscuro, m.claro, opacidad, opacidad);
}

QColor tinta(Aspecto aspecto) {
    const auto& m = muestraActual();
    const std::uint32_t fondo = aspecto == Aspecto::oscuro ? m.oscuro : m.claro;
    // The accent's luminance picks the ink: dark green above 0.55, white at or below it.
    return luminancia(fondo) > 0.55 ? colorRGB(0x0B1F15) : colorRGB(0xFFFFFF);
}

}  // namespace

// std::round rounds halves away from zero, as the palette's shades expect.
std::uint32_t mezclarConNegro(std::uint32_t rgb, double factor) {
    return porCanal(
        rgb, [](double c, double f) { return c * f; }, factor);
}

std::uint32_t aclarar(std::uint32_t rgb, double factor) {
    return porCanal(
        rgb, [](double c, double f) { return c + (255.0 - c) * f; }, factor);
}

double luminancia(std::uint32_t rgb) {
    auto lineal = [](std::uint32_t c) {
        const double v = static_cast<double>(c & 0xFF) / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // lineal masks the low byte itself, so a shift is enough to select a channel. The weights add
    // up to 1, giving 0 for black and 1 for white.
    return 0.2126 * lineal(rgb >> 16) + 0.7152 * lineal(rgb >> 8) + 0.0722 * lineal(rgb);
}

Color acento() { return delAcento(1.0); }
Color acentoTenue() { return delAcento(0.12); }
Color acentoLinea() { return delAcento(0.38); }
Color acentoOscuro() {
    const auto& m = muestraActual();
    return dual(mezclarConNegro(m.oscuro, 0.9), mezclarConNegro(m.claro, 0.9), 1.0, 1.0);
}
Color acentoClaro() {
    const auto& m = muestraActual();
    return dual(aclarar(m.oscuro, 0.45), aclarar(m.claro, 0.45), 1.0, 1.0);
}
Color acentoTinta() { return Color::dinamico(&tinta); }

Color tonoDeGrupo(GrupoDeCanales grupo) {
    switch (grupo) {
        case GrupoDeCanales::izquierdo: return dual(0x5FA8F5, 0x1F6FB8, 1.0, 1.0);
        case GrupoDeCanales::derecho: return dual(0xD28C50, 0xA5662F, 1.0, 1.0);
        case GrupoDeCanales::centro: return dual(0xA78BFA, 0x6D4BC7, 1.0, 1.0);
        case GrupoDeCanales::traseros: return dual(0x5CE49A, 0x1E9E62, 1.0, 1.0);
        case GrupoDeCanales::sub: return dual(0xF0562E, 0xC63E1A, 1.0, 1.0);
    }
    // Reached only by a value outside the listed groups; it falls back to the plain text colour.
    return texto;
}

}  // namespace zunar::Fichas
