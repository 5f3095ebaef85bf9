// A desktop entry of an installed application: its name enters as valid UTF-8 and the settings
// file keeps it.
#include <cstdint>
#include <cstdlib>

#include "Plataforma/AplicacionesInstaladas.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/Utf8.h"
#include "Temporal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    const auto& carpeta = zunar::fuzz::carpetaPropia("entrada");
    static const bool entorno = [&] {
        ::setenv("XDG_DATA_HOME", carpeta.c_str(), 1);
        ::setenv("XDG_DATA_DIRS", (carpeta / "nada").c_str(), 1);
        return true;
    }();
    (void)entorno;
    const auto entrada = zunar::fuzz::escribirEntrada("entrada", "org.fuzz.App.desktop", datos, tamano);
    std::filesystem::create_directories(carpeta / "applications");
    std::filesystem::rename(entrada, carpeta / "applications" / "org.fuzz.App.desktop");

    const auto nombre = zunar::AplicacionesInstaladas::nombreDe("org.fuzz.App");
    if (!nombre) return 0;
    if (!zunar::Utf8::valido(*nombre)) __builtin_trap();
    zunar::Preferencias baul(carpeta / "nombre.json");
    if (!baul.fijarTexto("nombre", *nombre)) __builtin_trap();  // the settings file refused it
    if (zunar::Preferencias(carpeta / "nombre.json").texto("nombre") != *nombre) __builtin_trap();
    return 0;
}
