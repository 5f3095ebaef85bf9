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

// Waits for the no-tray notice placed `lugar` ("debajo de la ventana", …) and answers its frame
// on the screen, as the program traced it; none past the guard.
inline std::optional<QRect> esperarElAviso(ProgramaEnX& programa, const QString& lugar) {
    const QString marca = QStringLiteral("aviso: ") + lugar + QLatin1Char(' ');
    if (!esperarTraza(programa, marca)) return std::nullopt;
    const QString salida = programa.leer();
    const QStringList n = salida.mid(salida.lastIndexOf(marca) + marca.size())
                              .section(QLatin1Char('\n'), 0, 0)
                              .split(QLatin1Char(' '));
    if (n.size() != 4) return std::nullopt;
    return QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt());
}

}  // namespace zunar::pruebas
