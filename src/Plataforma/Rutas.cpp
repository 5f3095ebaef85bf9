/*
 * Works out the program's folders from the environment, with the account database and
 * user-dirs.dirs as fallbacks. The three base folders take their XDG variable or a default under
 * inicio(), and the program's own folders are built on those, so a changed variable shows in the
 * next call. The music folder has its own chain of sources, and contenedorDelGrupo() alone touches
 * the disk to create a folder and set its mode.
 */
#include "Plataforma/Rutas.h"

#include "Plataforma/LecturaAcotada.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <optional>
#include <string_view>

namespace zunar {

namespace fs = std::filesystem;

// Far more than the few lines user-dirs.dirs holds.
constexpr std::size_t kTopeDeUserDirs = 64 * 1024;

namespace {

// A base-folder variable counts only when it holds an absolute path.
std::optional<fs::path> variableAbsoluta(const char* nombre) {
    const char* valor = std::getenv(nombre);
    if (valor == nullptr || *valor == '\0' || *valor != '/') return std::nullopt;
    return fs::path(valor);
}

// XDG_MUSIC_DIR from user-dirs.dirs: a line XDG_MUSIC_DIR="$HOME/Music" or "/absolute".
std::optional<fs::path> musicaDeUserDirs(const fs::path& archivo, const fs::path& casa) {
    LecturaAcotada::Opciones opciones;
    opciones.enlaces = LecturaAcotada::Enlaces::seguir;
    std::istringstream entrada(LecturaAcotada::leer(archivo, kTopeDeUserDirs, opciones).bytes);
    std::string linea;
    // A later valid line replaces an earlier one; a line whose value is neither absolute nor under
    // $HOME leaves the earlier result standing.
    std::optional<fs::path> hallada;
    while (std::getline(entrada, linea)) {
        const auto inicio = linea.find_first_not_of(" \t");
        if (inicio == std::string::npos || linea[inicio] == '#') continue;
        std::string_view resto(linea);
        resto.remove_prefix(inicio);
        constexpr std::string_view clave = "XDG_MUSIC_DIR=\"";
        // The match is exact from the first non-blank character, so a line with spaces around the
        // equals sign is passed over.
        if (resto.substr(0, clave.size()) != clave) continue;
        resto.remove_prefix(clave.size());
        const auto fin = resto.find('"');
        if (fin == std::string_view::npos) continue;
        std::string valor;
        // Only the quote and the backslash are escaped in this file.
        for (std::size_t i = 0; i < fin; ++i) {
            if (resto[i] == '\\' && i + 1 < resto.size()) ++i;
            valor += resto[i];
        }
        // $HOME must be the whole value or be followed by a slash, so "$HOMER/x" is not taken for
        // it.
        if (valor.rfind("$HOME", 0) == 0 && (valor.size() == 5 || valor[5] == '/')) {
            const std::string cola = valor.substr(5);
            // Joined as text because the tail starts with a slash, and the path operator / would
            // drop the home folder before an absolute right side. With home /home/ana,
            // "$HOME/Musica" leaves the tail "/Musica" and gives /home/ana/Musica.
            hallada = cola.empty() || cola == "/" ? casa : fs::path(casa.string() + cola);
        } else if (!valor.empty() && valor[0] == '/') {
            hallada = fs::path(valor);
        }
    }
    return hallada;
}

// The name must be a single path component: a slash or ".." could lead out of the data folder, and
// a NUL would cut the name short in the C calls.
bool esUnNombreDeCarpeta(const std::string& nombre) {
    return !nombre.empty() && nombre != "." && nombre != ".." && nombre.find('/') == std::string::npos &&
           nombre.find('\0') == std::string::npos;
}

}  // namespace

fs::path Rutas::inicio() {
    if (const char* casa = std::getenv("HOME"); casa != nullptr && *casa == '/') return fs::path(casa);
    long tamano = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it has no fixed limit, hence the fallback size. The strings of the
    // account record live in this buffer, so it must outlast the use of pw_dir.
    std::string memoria(tamano > 0 ? static_cast<std::size_t>(tamano) : 16384, '\0');
    passwd registro{};
    passwd* resultado = nullptr;
    // getpwuid_r returns 0 with a null result when the account has no entry, so both are checked.
    if (::getpwuid_r(::getuid(), &registro, memoria.data(), memoria.size(), &resultado) == 0 && resultado != nullptr &&
        resultado->pw_dir != nullptr && *resultado->pw_dir == '/')
        return fs::path(resultado->pw_dir);
    return fs::path("/");
}

fs::path Rutas::configuracion() { return variableAbsoluta("XDG_CONFIG_HOME").value_or(inicio() / ".config"); }
fs::path Rutas::datos() { return variableAbsoluta("XDG_DATA_HOME").value_or(inicio() / ".local" / "share"); }
fs::path Rutas::estado() { return variableAbsoluta("XDG_STATE_HOME").value_or(inicio() / ".local" / "state"); }

fs::path Rutas::configuracionDeZunar() { return configuracion() / "Zunar"; }
fs::path Rutas::registros() { return estado() / "Zunar"; }
fs::path Rutas::soporte() { return datos(); }
fs::path Rutas::soporteDeZunar() { return datos() / "Zunar"; }
fs::path Rutas::soporteDeVilt() { return datos() / "Vilt"; }

fs::path Rutas::musica() {
    if (auto propia = variableAbsoluta("XDG_MUSIC_DIR")) return *propia;
    const fs::path casa = inicio();
    // An entry equal to the home folder, as "$HOME" or "$HOME/" gives, counts as no music folder
    // and falls through to Music.
    if (auto hallada = musicaDeUserDirs(configuracion() / "user-dirs.dirs", casa); hallada && *hallada != casa)
        return *hallada;
    return casa / "Music";
}

fs::path Rutas::musicaDeZunar() { return musica() / "Zunar"; }

fs::path Rutas::contenedorDelGrupo(const std::string& grupo) {
    if (!esUnNombreDeCarpeta(grupo)) return {};
    fs::path carpeta = datos() / grupo;
    std::error_code ec;
    // Failure does not throw; the path is returned either way.
    fs::create_directories(carpeta, ec);
    // Only this account may read what the two programs exchange; a link is never followed.
    struct stat datos {};
    // lstat describes a link itself, so a link fails the folder test. The mode is set on each call
    // because create_directories leaves an existing folder's mode alone.
    if (::lstat(carpeta.c_str(), &datos) == 0 && S_ISDIR(datos.st_mode) && datos.st_uid == ::geteuid())
        ::chmod(carpeta.c_str(), 0700);
    return carpeta;
}

}  // namespace zunar
