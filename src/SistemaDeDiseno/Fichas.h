#pragma once
#include "Dominio/GrupoDeCanales.h"
#include "SistemaDeDiseno/Color.h"

#include <QFont>
#include <QString>

#include <cstdint>

namespace zunar {

// The design system's one source of colours, animation curves and font rules.
namespace Fichas {

// Dual colour: the dark value, the light value, then the opacity of each.
constexpr Color dual(std::uint32_t oscuro, std::uint32_t claro, double opacidadOscuro, double opacidadClaro) {
    return Color(oscuro, opacidadOscuro, claro, opacidadClaro);
}

inline constexpr Color escritorio = dual(0x15171B, 0xD8DBE1, 1.0, 1.0);
inline constexpr Color ventana = dual(0x16171B, 0xF6F7F9, 0.72, 0.78);
inline constexpr Color ventanaSolida = dual(0x16171B, 0xF6F7F9, 1.0, 1.0);
inline constexpr Color ventanaBorde = dual(0xFFFFFF, 0x000000, 0.10, 0.08);
inline constexpr Color panel = dual(0x1B1D22, 0xFFFFFF, 0.55, 0.62);
inline constexpr Color inset = dual(0x111216, 0xEEF0F3, 0.50, 0.60);
inline constexpr Color insetSolido = dual(0x111216, 0xEEF0F3, 1.0, 1.0);
inline constexpr Color control = dual(0x22252B, 0xE5E8EC, 0.62, 0.70);
inline constexpr Color control2 = dual(0x2A2E35, 0xD6DAE0, 0.70, 0.75);
inline constexpr Color filete = dual(0xFFFFFF, 0x000000, 0.07, 0.08);
inline constexpr Color filete2 = dual(0xFFFFFF, 0x000000, 0.14, 0.15);
inline constexpr Color rejilla = dual(0xFFFFFF, 0x000000, 0.17, 0.13);
inline constexpr Color rejillaEje = dual(0xFFFFFF, 0x000000, 0.05, 0.045);
inline constexpr Color rejillaCero = dual(0xFFFFFF, 0x000000, 0.32, 0.24);
inline constexpr Color texto = dual(0xEDEEF1, 0x16181D, 1.0, 1.0);
inline constexpr Color texto2 = dual(0x9EA2AB, 0x5C616B, 1.0, 1.0);
inline constexpr Color texto3 = dual(0x666B75, 0x8A8F99, 1.0, 1.0);
inline constexpr Color ambar = dual(0xF2B34C, 0xB8720A, 1.0, 1.0);
inline constexpr Color ambarTenue = dual(0xF2B34C, 0xB8720A, 0.14, 0.14);
inline constexpr Color segmentoSombraCerca = dual(0x000000, 0x141820, 0.35, 0.08);
inline constexpr Color segmentoSombraLejos = dual(0x000000, 0x141820, 0.25, 0.10);
inline constexpr Color vidrioTinte = dual(0xFFFFFF, 0xFFFFFF, 0.06, 0.34);
inline constexpr Color vidrioTinteTenue = dual(0xFFFFFF, 0xFFFFFF, 0.02, 0.16);
inline constexpr Color vidrioSimulado = dual(0x555C68, 0xFFFFFF, 0.55, 0.78);
inline constexpr Color azulAgudos = dual(0x5FA8F5, 0x1F6FB8, 1.0, 1.0);
inline constexpr Color rojoGrabando = dual(0xF0562E, 0xC63E1A, 1.0, 1.0);
inline constexpr Color rojo = Color::fijo(0xFF5F57);
inline constexpr Color amarillo = Color::fijo(0xFEBC2E);
inline constexpr Color verde = Color::fijo(0x28C840);

// The accent tokens, from the palette entry chosen in Apariencia (index clamped to the palette);
// each read builds the colour anew.
Color acento();
Color acentoTenue();
Color acentoLinea();
Color acentoOscuro();
Color acentoClaro();
// Ink for text and glyphs on an accent background; decided each time it is painted.
Color acentoTinta();

Color tonoDeGrupo(GrupoDeCanales grupo);

// Each channel times `factor`, rounded half away from zero.
std::uint32_t mezclarConNegro(std::uint32_t rgb, double factor);
// Each channel moved `factor` of the way to white, rounded half away from zero.
std::uint32_t aclarar(std::uint32_t rgb, double factor);
// WCAG 2.0 relative luminance.
double luminancia(std::uint32_t rgb);

// The shared animation curves. A curve maps seconds since the start to the progress from the old
// value (0) to the new one (1).
struct Animacion {
    enum class Forma { resorte, salida, entradaYSalida };
    Forma forma;
    double segundos;         // the spring's response (its period), or the ease-out's duration
    double amortiguamiento;  // the spring's damping fraction

    double progreso(double t) const;
    // After this long the change counts as finished.
    double duracion() const;
};

namespace Movimiento {
inline constexpr Animacion pulgar{Animacion::Forma::resorte, 0.32, 0.68};
inline constexpr Animacion color{Animacion::Forma::salida, 0.22, 0};
inline constexpr Animacion hundido{Animacion::Forma::salida, 0.12, 0};

// The cubic Bézier (0, 0, 0.58, 1) at time fraction x in 0…1.
double salida(double x);
// The cubic Bézier (0.42, 0, 0.58, 1) at time fraction x in 0…1.
double entradaYSalida(double x);
// The step response of a damped spring with the given period and damping fraction.
double resorte(double t, double respuesta, double amortiguamiento);
}  // namespace Movimiento

// The font rules: the text face (Archivo) and the figure face (Geist Mono), each with the system
// font of the same size and weight when the family is missing. Sizes are in points, one point to
// one logical pixel.
namespace Tipo {
enum class Peso { regular = 400, medio = 500, semi = 600, negrita = 700 };
enum class Cara { texto, cifras };

// Registers the .woff files of a folder with the application; answers how many loaded.
int registrarFuentes(const QString& carpeta);
// The folder the program takes its fonts from: beside the executable when installed, else the
// source tree's.
QString carpetaDeFuentes();

// Computed once: whether the family can be created (registering the fonts first when needed).
bool hayArchivo();
bool hayGeist();

QFont texto(double tamano, Peso peso = Peso::regular);
QFont cifras(double tamano, Peso peso = Peso::regular);
// The rule itself, for a face whose family is or is not available.
QFont fuente(Cara cara, double tamano, Peso peso, bool disponible);
// The family that holds a weight: 500 and 600 are families of their own.
QString familia(Cara cara, Peso peso);
// The size in points a font was asked for.
double tamano(const QFont& fuente);
}  // namespace Tipo

}  // namespace Fichas

}  // namespace zunar
