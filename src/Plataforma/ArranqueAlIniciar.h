#pragma once
#include <filesystem>
#include <string>

namespace zunar {

// Starting the program at login, through the desktop's autostart folder: an entry
// "$XDG_CONFIG_HOME/autostart/zunar.desktop" that runs this executable.
class ArranqueAlIniciar {
public:
    static std::filesystem::path entrada();
    // Whether the entry is there.
    static bool estado();
    // Writes (atomically) or removes the entry; answers the state that holds afterwards, so a
    // folder that cannot be written answers false for `prendido` true.
    static bool poner(bool prendido);
    // The entry's text for an executable, its path quoted as the desktop-entry rules ask.
    static std::string contenido(const std::string& ejecutable);
};

}  // namespace zunar
