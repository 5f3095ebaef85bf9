#include "Negocio/ArranqueAlIniciar.h"

#include <QCoreApplication>

#include <sstream>
#include <system_error>

#include "Plataforma/EscrituraAtomica.h"
#include "Plataforma/LecturaAcotada.h"
#include "Plataforma/Rutas.h"
#include "Plataforma/Sonda.h"

namespace zunar::ArranqueAlIniciar {

namespace {

namespace fs = std::filesystem;

// The Exec value: the path in double quotes, with ", `, $ and \ escaped by a backslash.
std::string lineaExec(const std::string& ejecutable) {
    std::string linea = "Exec=\"";
    for (const char c : ejecutable) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') linea += '\\';
        linea += c;
    }
    return linea + "\"";
}

struct Leida {
    bool nuestra = false;
    bool oculta = false;
};

// Ours when its Exec line starts this program; hidden when it says Hidden=true.
Leida leer() {
    Leida leida;
    // Our own small entry; a link (some users keep their autostart folder elsewhere) is followed.
    LecturaAcotada::Opciones opciones;
    opciones.enlaces = LecturaAcotada::Enlaces::seguir;
    auto lectura = LecturaAcotada::leer(ArranqueAlIniciar::archivo(), 64 * 1024, opciones);
    if (!lectura.bien()) return leida;
    std::istringstream archivo(std::move(lectura.bytes));
    const std::string nuestraLinea = lineaExec(ejecutable());
    std::string linea;
    while (std::getline(archivo, linea)) {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (linea == nuestraLinea) leida.nuestra = true;
        if (linea == "Hidden=true") leida.oculta = true;
    }
    return leida;
}

void rastrear(const char* accion, const std::string* falla) {
    if (!Sonda::rastreando()) return;
    const std::string estadoTexto = std::to_string(estado());
    Sonda::rastrear(std::string("arranque al iniciar: ") + accion +
                    (falla ? " falló: " + *falla + " · estado " + estadoTexto : " → estado " + estadoTexto));
}

}  // namespace

fs::path archivo() { return Rutas::configuracion() / "autostart" / "zunar.desktop"; }

std::string ejecutable() {
    const QString ruta = QCoreApplication::applicationFilePath();
    if (!ruta.isEmpty()) return ruta.toStdString();
    std::error_code e;
    return fs::read_symlink("/proc/self/exe", e).string();
}

std::string entrada(const std::string& ejecutable) {
    return "[Desktop Entry]\nType=Application\nName=Zunar\n" + lineaExec(ejecutable) +
           "\nIcon=zunar\nX-GNOME-Autostart-enabled=true\n";
}

int estado() {
    const Leida leida = leer();
    return leida.nuestra && !leida.oculta ? 1 : 0;
}

bool poner(bool activo) {
    std::string falla;
    bool bien = true;
    if (activo) {
        bien = escribirAtomicamente(archivo(), entrada(ejecutable()), &falla);
    } else if (leer().nuestra) {
        // Someone else's entry of the same name is left alone.
        std::error_code e;
        bien = fs::remove(archivo(), e) || !e;
        if (!bien) falla = e.message();
    }
    rastrear(activo ? "register" : "unregister", bien ? nullptr : &falla);
    return estado() == 1;
}

}  // namespace zunar::ArranqueAlIniciar
