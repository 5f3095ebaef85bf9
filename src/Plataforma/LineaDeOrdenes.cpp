/*
 * Judges the arguments in one pass from left to right, then decides whether the program can start
 * without a display. revisar() gives 0 after the help, 2 for an unknown argument, 1 for a missing
 * display, and no value when the program should go on. The first help request or unknown argument
 * ends the pass, so order matters. It must run before the QApplication is made, since it may
 * choose the platform through the environment.
 */
#include "Plataforma/LineaDeOrdenes.h"

#include <algorithm>
#include <cstdlib>

namespace zunar {

namespace {

bool en(const std::vector<std::string>& lista, const std::string& a) {
    return std::find(lista.begin(), lista.end(), a) != lista.end();
}

// Qt's own options (QGuiApplication and QApplication read them with one dash or two).
const std::vector<std::string> kDeQtConValor{"platform", "platformpluginpath", "platformtheme", "plugin",
                                             "display", "style", "stylesheet", "geometry", "qwindowgeometry",
                                             "qwindowicon", "qwindowtitle", "session", "name", "title"};
const std::vector<std::string> kDeQt{"reverse", "sync", "nograb", "dograb", "widgetcount"};

// Both "--style" and "-style" give "style". The argument must not be empty, or substr(1) throws;
// callers check its size first.
std::string sinGuiones(const std::string& a) { return a.substr(a.rfind("--", 0) == 0 ? 2 : 1); }

// A variable that is set but empty counts as unset.
bool lleno(const char* variable) {
    const char* v = std::getenv(variable);
    return v != nullptr && *v != '\0';
}

bool pideUnaPantalla(const std::string& plataforma) {
    // No name means Qt's own choice, taken as needing a display. Only the beginning is compared,
    // so "wayland-egl" counts as wayland.
    return plataforma.empty() || plataforma.rfind("xcb", 0) == 0 || plataforma.rfind("wayland", 0) == 0;
}

}  // namespace

bool LineaDeOrdenes::hayPantalla(const std::vector<std::string>& argumentos) {
    std::string plataforma = lleno("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
    // The last "-platform" wins over earlier ones and over the variable; one with no argument
    // after it is ignored.
    for (std::size_t i = 0; i + 1 < argumentos.size(); ++i)
        if (argumentos[i].size() > 1 && argumentos[i][0] == '-' && sinGuiones(argumentos[i]) == "platform")
            plataforma = argumentos[i + 1];
    if (!pideUnaPantalla(plataforma)) return true;
    return lleno("DISPLAY") || lleno("WAYLAND_DISPLAY");
}

std::optional<int> LineaDeOrdenes::revisar(int argc, char** argv, std::ostream& salida, std::ostream& errores) const {
    // The program's name is skipped, and an argc of 0 still gives a valid empty range.
    const std::vector<std::string> argumentos(argv + std::min(argc, 1), argv + argc);
    const std::string lineaDeUso = uso.substr(0, uso.find('\n') + 1);
    bool sinPantallaBasta = false;
    bool fuera = false;
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        const std::string& a = argumentos[i];
        if (a == "--help" || a == "-h") {
            salida << uso;
            return 0;
        }
        const bool interruptor = a.size() > 1 && a[0] == '-';
        // Tested before the other lists, and the pass stops here: what follows belongs to this
        // switch and is not judged, not even "--help".
        if (interruptor && en(conElResto, a)) {
            sinPantallaBasta = sinPantallaBasta || en(sinPantalla, a);
            break;
        }
        if (interruptor && en(conValor, a)) {
            ++i;  // its value, whatever it looks like
        } else if (interruptor && en(kDeQtConValor, sinGuiones(a))) {
            ++i;
        } else if (interruptor ? !en(interruptores, a) && !en(kDeQt, sinGuiones(a)) : !posicionales) {
            errores << programa << ": no conozco \"" << a << "\"\n" << lineaDeUso;
            return 2;
        }
        // `a` still refers to the switch here, even when its value was skipped by moving `i`.
        sinPantallaBasta = sinPantallaBasta || en(sinPantalla, a);
        fuera = fuera || en(fueraDePantalla, a);
    }
    // A mode that needs no display comes first, so it leaves QT_QPA_PLATFORM untouched even if an
    // off-screen switch was given too.
    if (sinPantallaBasta || hayPantalla(argumentos)) return std::nullopt;
    if (fuera) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return std::nullopt;
    }
    errores << programa << ": no hay pantalla (DISPLAY y WAYLAND_DISPLAY están vacías); " << programa
            << " necesita una para mostrarse\n";
    return 1;
}

}  // namespace zunar
