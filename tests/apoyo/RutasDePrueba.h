#pragma once

// The fixtures' folder and the built programs, absolute. Defined in a unit that tests/CMakeLists.txt
// generates, so that the units using them read the same text in every clone.
namespace zunar::pruebas::rutas {
extern const char* const datos;
extern const char* const ejecutable;
extern const char* const ejecutableDeWidgets;
}  // namespace zunar::pruebas::rutas

#define ZUNAR_DATOS_DE_PRUEBA (::zunar::pruebas::rutas::datos)
#define ZUNAR_EJECUTABLE (::zunar::pruebas::rutas::ejecutable)
#define ZUNAR_EJECUTABLE_DE_WIDGETS (::zunar::pruebas::rutas::ejecutableDeWidgets)
