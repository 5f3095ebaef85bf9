#include "Plataforma/ArranqueAlIniciar.h"

#include "Plataforma/EscrituraAtomica.h"
#include "Plataforma/Rutas.h"

#include <QCoreApplication>

#include <system_error>

namespace zunar {

std::filesystem::path ArranqueAlIniciar::entrada() { return Rutas::configuracion() / "autostart" / "zunar.desktop"; }

bool ArranqueAlIniciar::estado() {
    std::error_code error;
    return std::filesystem::is_regular_file(entrada(), error);
}

bool ArranqueAlIniciar::poner(bool prendido) {
    if (prendido) {
        const std::string ejecutable = QCoreApplication::applicationFilePath().toStdString();
        escribirAtomicamente(entrada(), contenido(ejecutable));
    } else {
        std::error_code error;
        std::filesystem::remove(entrada(), error);
    }
    return estado();
}

std::string ArranqueAlIniciar::contenido(const std::string& ejecutable) {
    // Inside double quotes the desktop-entry rules reserve ", `, $ and \; each takes a backslash.
    // A % would be read as a field code, so it is doubled.
    std::string citado = "\"";
    for (char c : ejecutable) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') citado += '\\';
        if (c == '%') citado += '%';
        citado += c;
    }
    citado += '"';
    // The entry file escapes backslashes once more as a string value.
    std::string exec;
    for (char c : citado) {
        if (c == '\\') exec += '\\';
        exec += c;
    }
    return "[Desktop Entry]\nType=Application\nName=Zunar\nExec=" + exec +
           "\nTerminal=false\nX-GNOME-Autostart-enabled=true\n";
}

}  // namespace zunar
