#pragma once
#include "apoyo/ProgramaEnX.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <system_error>

namespace zunar::pruebas {

// Waits while the program runs until what it stored meets `condicion` (a reading of its store,
// as in ProgramaEnX::leerAjustes); each new write of the settings file is read once. False past
// the guard.
template <class F>
bool esperarAjustes(ProgramaEnX& programa, F condicion, std::chrono::milliseconds guarda = std::chrono::seconds(30)) {
    std::optional<std::filesystem::file_time_type> leido;
    return esperarEventos(
        [&] {
            std::error_code error;
            const auto cuando = std::filesystem::last_write_time(programa.archivoDeAjustes(), error);
            if (error || cuando == leido) return false;
            leido = cuando;
            return static_cast<bool>(programa.leerAjustes(condicion));
        },
        guarda);
}

// Waits until the program has printed `texto` (ZUNAR_RASTRO is set); false past the guard.
inline bool esperarTraza(ProgramaEnX& programa, const QString& texto,
                         std::chrono::milliseconds guarda = std::chrono::seconds(30)) {
    return esperarEventos([&] { return programa.leer().contains(texto); }, guarda);
}

}  // namespace zunar::pruebas
