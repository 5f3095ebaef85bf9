#include "Plataforma/AplicacionesInstaladas.h"

#include "Plataforma/Rutas.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace zunar {

namespace {

// $XDG_DATA_HOME first, then each absolute folder of $XDG_DATA_DIRS (default /usr/local/share:/usr/share).
std::vector<std::filesystem::path> carpetasDeAplicaciones() {
    std::vector<std::filesystem::path> carpetas{Rutas::datos() / "applications"};
    const char* lista = std::getenv("XDG_DATA_DIRS");
    std::string dirs = (lista != nullptr && *lista != '\0') ? lista : "/usr/local/share:/usr/share";
    std::stringstream trozos(dirs);
    std::string trozo;
    while (std::getline(trozos, trozo, ':')) {
        if (!trozo.empty() && trozo.front() == '/') carpetas.push_back(std::filesystem::path(trozo) / "applications");
    }
    return carpetas;
}

bool esNombreDeArchivoSeguro(const std::string& identificador) {
    if (identificador.empty() || identificador.front() == '.') return false;
    for (const char c : identificador) {
        if (c == '/' || c == '\0' || static_cast<unsigned char>(c) < 0x20) return false;
    }
    return true;
}

// "Name" of the [Desktop Entry] group, unlocalised.
std::optional<std::string> nombreEnLaEntrada(const std::filesystem::path& archivo) {
    std::ifstream entrada(archivo);
    if (!entrada) return std::nullopt;
    std::string linea;
    bool enElGrupo = false;
    while (std::getline(entrada, linea)) {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (linea.empty() || linea.front() == '#') continue;
        if (linea.front() == '[') {
            enElGrupo = linea == "[Desktop Entry]";
            continue;
        }
        if (!enElGrupo) continue;
        const auto igual = linea.find('=');
        if (igual == std::string::npos) continue;
        std::string clave = linea.substr(0, igual);
        while (!clave.empty() && clave.back() == ' ') clave.pop_back();
        if (clave != "Name") continue;
        std::string valor = linea.substr(igual + 1);
        const auto inicio = valor.find_first_not_of(' ');
        return inicio == std::string::npos ? std::string() : valor.substr(inicio);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> AplicacionesInstaladas::nombreDe(const std::string& identificador) {
    if (!esNombreDeArchivoSeguro(identificador)) return std::nullopt;
    for (const auto& carpeta : carpetasDeAplicaciones()) {
        if (auto nombre = nombreEnLaEntrada(carpeta / (identificador + ".desktop"))) return nombre;
    }
    return std::nullopt;
}

}  // namespace zunar
