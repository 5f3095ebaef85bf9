#include "Plataforma/AplicacionesInstaladas.h"

#include "Plataforma/Audio/IdentidadDeApp.h"
#include "Plataforma/LecturaAcotada.h"
#include "Plataforma/Rutas.h"
#include "Plataforma/Utf8.h"

#include <cstdlib>
#include <filesystem>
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

// A desktop entry is a few KiB; one larger than this is not read.
constexpr std::size_t kTopeDeUnaEntrada = 1024 * 1024;

bool esNombreDeArchivoSeguro(const std::string& identificador) {
    if (identificador.empty() || identificador.front() == '.') return false;
    for (const char c : identificador) {
        if (c == '/' || c == '\0' || static_cast<unsigned char>(c) < 0x20) return false;
    }
    return true;
}

// The unlocalised value of `clave` in the [Desktop Entry] group.
std::optional<std::string> valorEnLaEntrada(const std::filesystem::path& archivo, const std::string& clave) {
    LecturaAcotada::Opciones opciones;
    opciones.enlaces = LecturaAcotada::Enlaces::seguir;  // packaging often links entries
    auto lectura = LecturaAcotada::leer(archivo, kTopeDeUnaEntrada, opciones);
    if (!lectura.bien()) return std::nullopt;
    std::istringstream entrada(std::move(lectura.bytes));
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
        std::string nombre = linea.substr(0, igual);
        while (!nombre.empty() && nombre.back() == ' ') nombre.pop_back();
        if (nombre != clave) continue;
        std::string valor = linea.substr(igual + 1);
        const auto inicio = valor.find_first_not_of(' ');
        return inicio == std::string::npos ? std::string() : valor.substr(inicio);
    }
    return std::nullopt;
}

// The first entry that has `clave`, in folder order, for each name the application goes by in turn
// (a known application's desktop id differs from its key on some distributions).
std::optional<std::string> valorDe(const std::string& identificador, const std::string& clave) {
    if (!esNombreDeArchivoSeguro(identificador)) return std::nullopt;
    const auto carpetas = carpetasDeAplicaciones();
    for (const auto& nombre : IdentidadDeApp::nombresDe(identificador)) {
        if (!esNombreDeArchivoSeguro(nombre)) continue;
        for (const auto& carpeta : carpetas) {
            if (auto valor = valorEnLaEntrada(carpeta / (nombre + ".desktop"), clave)) return valor;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> AplicacionesInstaladas::nombreDe(const std::string& identificador) {
    // An entry may be in any encoding; the name is shown and stored as text.
    auto nombre = valorDe(identificador, "Name");
    if (nombre) *nombre = Utf8::reparado(std::move(*nombre));
    return nombre;
}

std::optional<std::string> AplicacionesInstaladas::iconoDe(const std::string& identificador) {
    return valorDe(identificador, "Icon");
}

}  // namespace zunar
