#pragma once
// A program's command line judged before its QApplication exists: "--help" prints the usage, an
// unknown switch the usage's first line (status 2), a start that needs a display where there is none
// one line (status 1) instead of Qt's abort; a mode that draws off screen gets the offscreen
// platform when there is no display.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zunar {

struct LineaDeOrdenes {
    std::string programa;                     // the name the messages begin with
    std::string uso;                          // the usage; its first line is the usage line
    std::vector<std::string> interruptores;   // switches on their own
    std::vector<std::string> conValor;        // switches that take the argument after them
    std::vector<std::string> sinPantalla;     // switches whose mode needs no display
    std::vector<std::string> fueraDePantalla; // switches whose mode draws off screen without one
    std::vector<std::string> conElResto;      // switches that take every argument after them
    bool posicionales = false;                // arguments that are no switch are allowed

    // The status to end with at once, or none: the program starts. May set QT_QPA_PLATFORM.
    std::optional<int> revisar(int argc, char** argv, std::ostream& salida, std::ostream& errores) const;

    // A display for Qt to open: DISPLAY or WAYLAND_DISPLAY, or QT_QPA_PLATFORM or "-platform" naming
    // a platform that needs neither.
    static bool hayPantalla(const std::vector<std::string>& argumentos);
};

}  // namespace zunar
