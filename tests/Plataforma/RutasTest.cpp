/*
 * Checks how the program's folders are derived from HOME, the XDG variables and user-dirs.dirs.
 * The tests change the real process environment through a guard object and compare the paths
 * returned right afterwards; the guard's destructor restores the variables. The last test leaves
 * the environment alone and looks at the permissions of a folder that is really created.
 */
#include "Plataforma/Rutas.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <vector>

using namespace zunar;
namespace fs = std::filesystem;

namespace {

// Sets or clears environment variables for one test and puts them back afterwards.
class Entorno {
public:
    // Remembers a variable's value only the first time it is touched, so setting it twice still
    // restores the original and not the test's own first value. The value is copied before setenv,
    // which may invalidate the pointer from getenv. An empty optional means the variable was not
    // set, which differs from set but empty.
    void fijar(const char* nombre, std::optional<std::string> valor) {
        if (!guardadas_.count(nombre)) {
            const char* antes = std::getenv(nombre);
            guardadas_[nombre] = antes ? std::optional<std::string>(antes) : std::nullopt;
        }
        if (valor)
            setenv(nombre, valor->c_str(), 1);
        else
            unsetenv(nombre);
    }
    ~Entorno() {
        for (const auto& [nombre, valor] : guardadas_) {
            if (valor)
                setenv(nombre.c_str(), valor->c_str(), 1);
            else
                unsetenv(nombre.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> guardadas_;
};

const fs::path raiz() { return fs::path(std::getenv("ZUNAR_RAIZ_DE_PRUEBA")); }

}  // namespace

// An absolute value is taken as it is. An unset, empty or relative one falls back to the default
// below the home: "relativa/config" gives /casa/ana/.config.
TEST(Rutas, LasCarpetasBaseSiguenXdgOSusValoresPorOmision) {
    struct Caso {
        const char* variable;
        std::optional<std::string> valor;
        fs::path (*ruta)();
        std::string esperada;  // relative to the home when it starts without "/"
    };
    const std::vector<Caso> casos = {
        {"XDG_CONFIG_HOME", "/x/config", &Rutas::configuracion, "/x/config"},
        {"XDG_CONFIG_HOME", std::nullopt, &Rutas::configuracion, ".config"},
        {"XDG_CONFIG_HOME", "", &Rutas::configuracion, ".config"},
        {"XDG_CONFIG_HOME", "relativa/config", &Rutas::configuracion, ".config"},
        {"XDG_DATA_HOME", "/x/datos", &Rutas::datos, "/x/datos"},
        {"XDG_DATA_HOME", std::nullopt, &Rutas::datos, ".local/share"},
        {"XDG_STATE_HOME", "/x/estado", &Rutas::estado, "/x/estado"},
        {"XDG_STATE_HOME", std::nullopt, &Rutas::estado, ".local/state"},
    };
    for (const auto& caso : casos) {
        // Built anew for each case, so the variables are back to their original state before the
        // next one begins.
        Entorno entorno;
        entorno.fijar("HOME", "/casa/ana");
        entorno.fijar(caso.variable, caso.valor);
        const fs::path esperada =
            caso.esperada[0] == '/' ? fs::path(caso.esperada) : fs::path("/casa/ana") / caso.esperada;
        EXPECT_EQ(caso.ruta(), esperada) << caso.variable << "=" << caso.valor.value_or("(sin fijar)");
    }
}

// With the three XDG variables removed, the results depend on HOME alone, whatever the machine
// running the test has set.
TEST(Rutas, LasCarpetasDelProgramaCuelganDeLasCarpetasBase) {
    Entorno entorno;
    entorno.fijar("HOME", "/casa/ana");
    entorno.fijar("XDG_CONFIG_HOME", std::nullopt);
    entorno.fijar("XDG_DATA_HOME", std::nullopt);
    entorno.fijar("XDG_STATE_HOME", std::nullopt);
    EXPECT_EQ(Rutas::registros(), fs::path("/casa/ana/.local/state/Zunar"));
    EXPECT_EQ(Rutas::soporteDeZunar(), fs::path("/casa/ana/.local/share/Zunar"));
    EXPECT_EQ(Rutas::soporteDeVilt(), fs::path("/casa/ana/.local/share/Vilt"));
    EXPECT_EQ(Rutas::soporte(), fs::path("/casa/ana/.local/share"));
    EXPECT_EQ(Rutas::configuracionDeZunar(), fs::path("/casa/ana/.config/Zunar"));
    EXPECT_EQ(Rutas::inicio(), fs::path("/casa/ana"));
}

// An absolute XDG_MUSIC_DIR in the environment wins, then the entry in user-dirs.dirs, then Music
// in the home. A relative variable is passed over, so "relativa" yields the file's Musique folder.
// In the file, $HOME counts only as a whole name: "$HOMERO/x" is not read as the home plus "RO/x"
// and falls through to the default.
TEST(Rutas, LaMusicaSaleDeLaVariableLuegoUserDirsLuegoLaCasa) {
    const fs::path casa = raiz() / "casa-de-la-musica";
    const fs::path config = casa / ".config";
    fs::create_directories(config);
    struct Caso {
        std::optional<std::string> variable;
        std::optional<std::string> userDirs;  // content of user-dirs.dirs, none = no file
        fs::path esperada;
    };
    const std::vector<Caso> casos = {
        {"/discos/musica", "XDG_MUSIC_DIR=\"$HOME/Musique\"\n", "/discos/musica"},
        {std::nullopt, "# comentario\nXDG_DESKTOP_DIR=\"$HOME/Escritorio\"\nXDG_MUSIC_DIR=\"$HOME/Música\"\n",
         casa / "Música"},
        {std::nullopt, "XDG_MUSIC_DIR=\"/srv/musica\"\n", "/srv/musica"},
        {"relativa", "XDG_MUSIC_DIR=\"$HOME/Musique\"\n", casa / "Musique"},
        {std::nullopt, "XDG_MUSIC_DIR=\"$HOME/\"\n", casa / "Music"},  // set to the home: switched off
        {std::nullopt, "XDG_MUSIC_DIR=\"$HOMERO/x\"\n", casa / "Music"},
        {std::nullopt, std::nullopt, casa / "Music"},
    };
    for (const auto& caso : casos) {
        Entorno entorno;
        entorno.fijar("HOME", casa.string());
        entorno.fijar("XDG_CONFIG_HOME", config.string());
        entorno.fijar("XDG_MUSIC_DIR", caso.variable);
        // Clears the file of the previous case, as a case without one must find none; removing a
        // missing file is no error.
        fs::remove(config / "user-dirs.dirs");
        // The stream is a temporary that closes at the end of the statement, so the content is on
        // disk before musica() reads it.
        if (caso.userDirs) std::ofstream(config / "user-dirs.dirs") << *caso.userDirs;
        EXPECT_EQ(Rutas::musica(), caso.esperada) << caso.userDirs.value_or("(sin archivo)");
        EXPECT_EQ(Rutas::musicaDeZunar(), caso.esperada / "Zunar");
    }
}

// Asking for the path also creates the folder, open to its owner alone. The second call shows that
// the mode is applied on each request and not just on creation.
TEST(Rutas, ElContenedorDelGrupoEsPrivadoYLoNombraUnaCarpeta) {
    const fs::path contenedor = Rutas::contenedorDelGrupo();
    EXPECT_EQ(contenedor, Rutas::datos() / "group.com.zunar.mac");
    struct stat datos {};
    ASSERT_EQ(::stat(contenedor.c_str(), &datos), 0);
    EXPECT_TRUE(S_ISDIR(datos.st_mode));
    // st_mode also carries the file type, so the mask leaves only the permission bits to compare.
    EXPECT_EQ(datos.st_mode & 0777, 0700u);

    // An existing folder with wider permissions is tightened.
    ASSERT_EQ(::chmod(contenedor.c_str(), 0755), 0);
    Rutas::contenedorDelGrupo();
    ASSERT_EQ(::stat(contenedor.c_str(), &datos), 0);
    EXPECT_EQ(datos.st_mode & 0777, 0700u);

    // The group name becomes a single folder name. Empty names, dot names and names with a slash
    // get an empty path, so "../fuera" cannot lead out of the data folder.
    for (const std::string malo : {"", ".", "..", "../fuera", "a/b"})
        EXPECT_TRUE(Rutas::contenedorDelGrupo(malo).empty()) << malo;
}
