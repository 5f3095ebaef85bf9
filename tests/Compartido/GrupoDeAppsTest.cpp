// The exchange files in the group's folder: the request's JSON form, taking a request, and the
// checks on the folder and on what stands under the request's name.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <functional>
#include <cstring>
#include <fstream>
#include <string>

#include "Compartido/GrupoDeApps.h"
#include "Plataforma/EscrituraAtomica.h"
#include "Plataforma/Rutas.h"
#include "apoyo/CarpetaDelGrupo.h"

namespace zunar::pruebas {
namespace {

namespace fs = std::filesystem;
using P = GrupoDeApps::Peticion;

// Gives each test a prepared group folder and a path to it. GoogleTest builds a new fixture for
// every test, so the folder is prepared again each time.
class GrupoDeAppsPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs against a
        // folder that was not prepared.
        ASSERT_TRUE(grupo.preparar());
        carpeta = grupo.ruta();
    }
    // What the widget program does to send a request.
    void pedir(const P& p) { ASSERT_TRUE(escribirAtomicamente(carpeta / GrupoDeApps::kPeticion, *p.aJson())); }
    fs::path peticion() const { return grupo.peticion(); }

    CarpetaDelGrupo grupo;
    // Kept as a plain path, so it still names the same place after a test has moved the folder
    // away and put a link there.
    fs::path carpeta;
};

TEST_F(GrupoDeAppsPrueba, ElGrupoYSuCarpeta) {
    EXPECT_EQ(GrupoDeApps::id(), "group.com.zunar.mac");
    EXPECT_EQ(*GrupoDeApps::contenedor(), Rutas::datos() / "group.com.zunar.mac");
    // lstat describes the entry itself, so a link to a private folder would not pass for the
    // folder.
    struct stat datos {};
    ASSERT_EQ(::lstat(carpeta.c_str(), &datos), 0);
    // The mask keeps the setuid, setgid and sticky bits along with the permissions, so the mode
    // must be exactly 0700.
    EXPECT_EQ(datos.st_mode & 07777, 0700u);
}

TEST_F(GrupoDeAppsPrueba, LaPeticionEnJson) {
    struct Caso {
        P peticion;
        const char* json;
    };
    // Each request is an object with a single key naming the action. A value without a label goes
    // under "_0", and an action without values still carries an empty object.
    const Caso casos[] = {
        {{P::PonerPerfil{"musica"}}, R"({"ponerPerfil":{"_0":"musica"}})"},
        {{P::AlternarEncendido{}}, R"({"alternarEncendido":{}})"},
        {{P::Silenciar{"com.spotify.client", true}}, R"({"silenciar":{"app":"com.spotify.client","si":true}})"},
        {{P::Volumen{"exec:mpv", 0.25}}, R"({"volumen":{"app":"exec:mpv","nivel":0.25}})"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.json);
        // Compares the exact text, so key order and the lack of spaces count; the next line checks
        // the way back.
        EXPECT_EQ(c.peticion.aJson(), c.json);
        EXPECT_EQ(P::desdeJson(c.json), c.peticion);
    }
    // The extra parentheses keep the preprocessor from splitting the macro's argument at the comma
    // inside the braces.
    EXPECT_FALSE((P{P::Volumen{"a", std::numeric_limits<double>::infinity()}}.aJson().has_value()));
}

TEST_F(GrupoDeAppsPrueba, LoQueNoEsUnaPeticion) {
    const std::string unaClave = "Invalid number of keys found, expected one.";
    struct Caso {
        const char* json;
        std::optional<P> leida;
        std::string error;  // empty: any reason
    };
    // Only known actions count towards the one expected key. That is why "otra" alone gives the
    // same error as an empty object, while "extra" beside "volumen" is ignored. Unknown values
    // inside an action are ignored as well, but its own values must be present and of the right
    // type.
    const Caso casos[] = {
        {"{}", std::nullopt, unaClave},
        {R"({"silenciar":{"app":"a","si":true},"volumen":{"app":"a","nivel":1}})", std::nullopt, unaClave},
        {R"({"otra":{}})", std::nullopt, unaClave},
        {R"({"volumen":{"app":"a","nivel":0.5},"extra":1})", P{P::Volumen{"a", 0.5}}, ""},
        {R"({"alternarEncendido":{"lo":"que sea"}})", P{P::AlternarEncendido{}}, ""},
        {R"({"volumen":{"app":"a"}})", std::nullopt, ""},
        {R"({"volumen":{"app":"a","nivel":"1"}})", std::nullopt, ""},
        {R"({"silenciar":{"app":"a","si":1}})", std::nullopt, ""},
        {R"({"ponerPerfil":"musica"})", std::nullopt, ""},
        {R"({"ponerPerfil":{"id":"musica"}})", std::nullopt, ""},
        {"[]", std::nullopt, unaClave},
        {"nada", std::nullopt, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.json);
        if (c.leida) {
            EXPECT_EQ(P::desdeJson(c.json), *c.leida);
            continue;
        }
        try {
            P::desdeJson(c.json);
            // Reached only when nothing was thrown. It records the failure without leaving the
            // loop, so the remaining rows still run.
            ADD_FAILURE() << "se leyó";
        } catch (const P::Ilegible& e) {
            // The message is compared only where the table gives one. An exception of another type
            // is not caught here and fails the test.
            if (!c.error.empty()) {
                EXPECT_EQ(e.what(), c.error);
            }
        }
    }
}

TEST_F(GrupoDeAppsPrueba, RecogerTomaLaUltimaYLaBorra) {
    EXPECT_FALSE(GrupoDeApps::recogerPeticion().has_value());  // none waiting
    // The folder holds one request under a fixed name, so a second one overwrites the first
    // instead of queueing behind it.
    pedir({P::Volumen{"a", 0.1}});
    pedir({P::AlternarEncendido{}});  // replaces the first before anyone read it
    // Taking the request also deletes it, so the same request is not handed out twice, as the next
    // two lines check.
    EXPECT_EQ(GrupoDeApps::recogerPeticion(), P{P::AlternarEncendido{}});
    EXPECT_FALSE(fs::exists(peticion()));
    EXPECT_FALSE(GrupoDeApps::recogerPeticion().has_value());
}

TEST_F(GrupoDeAppsPrueba, LoQueNoSeLeeSeQuitaSinLeer) {
    // The link's target stands beside the group's folder, so the end of the test can tell whether
    // reading or removing went through the link.
    const fs::path fuera = carpeta.parent_path() / "objetivo.json";
    const std::string original = R"({"alternarEncendido":{}})";
    // The request is 24 characters long, and the spaces fill it up to the limit. JSON allows
    // trailing blanks, so the text stays a valid request and only its size is put to the test.
    const std::string justa = R"({"alternarEncendido":{}})" + std::string(GrupoDeApps::kTopeDePeticion - 24, ' ');
    ASSERT_EQ(justa.size(), GrupoDeApps::kTopeDePeticion);
    struct Caso {
        const char* que;
        std::function<void()> poner;
        bool leida;
    };
    // A file of exactly the limit is read and one byte more is not. The fifo has no writer, so a
    // plain blocking open for reading would hang here instead of failing.
    const Caso casos[] = {
        {"un enlace a una petición válida",
         [&] {
             std::ofstream(fuera) << original;
             fs::create_symlink(fuera, peticion());
         },
         false},
        {"una carpeta", [&] { fs::create_directory(peticion()); }, false},
        {"un archivo de 4 KiB y un byte", [&] { std::ofstream(peticion()) << justa << ' '; }, false},
        {"un archivo de 4 KiB justos", [&] { std::ofstream(peticion()) << justa; }, true},
        {"una fifo", [&] { ASSERT_EQ(::mkfifo(peticion().c_str(), 0600), 0); }, false},
        {"un JSON que no es una petición", [&] { std::ofstream(peticion()) << "{}"; }, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // Works only if the previous round left the name free: creating a link, a folder or a fifo
        // fails when something already stands there.
        c.poner();
        EXPECT_EQ(GrupoDeApps::recogerPeticion().has_value(), c.leida);
        // symlink_status looks at the link itself, so a link left behind with a missing target
        // would still be noticed. The check passes only when nothing at all stands under the name,
        // read or not.
        EXPECT_FALSE(fs::symlink_status(peticion()).type() != fs::file_type::not_found) << "sigue ahí";
    }
    // The link's target is untouched.
    EXPECT_EQ(leerArchivo(fuera), original);
    fs::remove(fuera);
}

TEST_F(GrupoDeAppsPrueba, UnaCarpetaQueNoEsPrivadaNoSeUsa) {
    // Leaves a request waiting. It moves along with the folder below and later shows whether
    // anyone reached it through the link.
    pedir({P::AlternarEncendido{}});
    ASSERT_EQ(::chmod(carpeta.c_str(), 0755), 0);
    // The folder is put right again when it is looked up: a folder of this user's.
    EXPECT_TRUE(GrupoDeApps::contenedor().has_value());

    // A link in the folder's place is not followed: nothing is read or written through it.
    const fs::path otra = carpeta.parent_path() / "otra-carpeta";
    fs::rename(carpeta, otra);
    fs::create_directory_symlink(otra, carpeta);
    EXPECT_FALSE(GrupoDeApps::contenedor().has_value());
    // A valid request does lie behind the link, so an empty result means that the link was
    // refused, not that there was nothing to read.
    EXPECT_FALSE(GrupoDeApps::recogerPeticion().has_value());
    // Saving reports nothing to its caller, so the outcome is seen from the missing state file in
    // the real folder.
    GrupoDeApps::guardar(EstadoParaWidgets{});
    EXPECT_TRUE(fs::exists(otra / GrupoDeApps::kPeticion));
    EXPECT_FALSE(fs::exists(otra / GrupoDeApps::kEstado));
    // Removes only the link; the real folder and its request go with the next line.
    fs::remove(carpeta);
    fs::remove_all(otra);
}

TEST_F(GrupoDeAppsPrueba, GuardarReemplazaYUnEstadoMaloDejaElAnterior) {
    EstadoParaWidgets e;
    e.perfil = "Primero";
    GrupoDeApps::guardar(e);
    EXPECT_EQ(EstadoParaWidgets::desdeJson(leerArchivo(carpeta / GrupoDeApps::kEstado)).perfil, "Primero");
    e.perfil = "Segundo";
    // The NaN leaves the state without an encoding. The profile changes too, so a replaced file
    // would show "Segundo".
    e.curva[0] = std::numeric_limits<double>::quiet_NaN();
    GrupoDeApps::guardar(e);
    EXPECT_EQ(EstadoParaWidgets::desdeJson(leerArchivo(carpeta / GrupoDeApps::kEstado)).perfil, "Primero");
}

TEST_F(GrupoDeAppsPrueba, PedirEscribeLaPeticionYLaUltimaReemplaza) {
    GrupoDeApps::pedir({P::PonerPerfil{"musica"}});
    EXPECT_EQ(leerArchivo(peticion()), R"({"ponerPerfil":{"_0":"musica"}})");
    GrupoDeApps::pedir({P::Silenciar{"org.videolan.vlc", false}});
    EXPECT_EQ(leerArchivo(peticion()), R"({"silenciar":{"app":"org.videolan.vlc","si":false}})");
    // Closes the circle between both sides: what pedir wrote is what recogerPeticion reads, and
    // the name is free again for the check below.
    EXPECT_EQ(GrupoDeApps::recogerPeticion(), (P{P::Silenciar{"org.videolan.vlc", false}}));
    // A level that does not encode leaves nothing, and the caller goes on.
    GrupoDeApps::pedir({P::Volumen{"a", std::numeric_limits<double>::quiet_NaN()}});
    // The last request was already taken, so a file here could only come from the level that does
    // not encode.
    EXPECT_FALSE(fs::exists(peticion()));
    // Without the private folder (a link in its place) nothing is written anywhere.
    const fs::path otra = carpeta.parent_path() / "otra-carpeta";
    fs::rename(carpeta, otra);
    fs::create_directory_symlink(otra, carpeta);
    GrupoDeApps::pedir({P::AlternarEncendido{}});
    // The folder was empty before the call, so this also rules out a temporary file left beside
    // the request's name.
    EXPECT_TRUE(fs::is_empty(otra));
    fs::remove(carpeta);
    fs::remove_all(otra);
}

TEST_F(GrupoDeAppsPrueba, ElEstadoSoloSeLeeDeUnArchivoPropioYPequeno) {
    EstadoParaWidgets estado;
    estado.perfil = "Cine";
    // The default state encoded. The rows below edit this text, so each differs from a readable
    // file in one respect.
    const std::string bueno = *estado.aJson();
    EXPECT_FALSE(GrupoDeApps::leerEstado().has_value());  // no file
    struct Caso {
        const char* que;
        std::function<void()> poner;
        bool hay;
    };
    const fs::path archivo = carpeta / GrupoDeApps::kEstado;
    const fs::path fuera = carpeta.parent_path() / "fuera.json";
    const Caso casos[] = {
        {"bueno", [&] { std::ofstream(archivo) << bueno; }, true},
        {"vacio", [&] { std::ofstream(archivo) << ""; }, false},
        {"sin automatico",
         [&] {
             auto j = bueno;
             // Relies on the compact form and on another key following, hence the comma in the
             // pattern. If the writer changed its spacing, find would return npos and replace
             // would throw.
             j.replace(j.find("\"automatico\":true,"), std::strlen("\"automatico\":true,"), "");
             std::ofstream(archivo) << j;
         },
         false},
        {"enlace a uno bueno",
         [&] {
             std::ofstream(fuera) << bueno;
             fs::create_symlink(fuera, archivo);
         },
         false},
        {"70 KiB",
         [&] {
             auto j = bueno;
             // Position 1 is just after the opening brace. The padding is an unknown key, which
             // the reader accepts in the last row, so it is the size that gets this file refused.
             j.insert(1, "\"relleno\":\"" + std::string(70 * 1024, 'x') + "\",");
             std::ofstream(archivo) << j;
         },
         false},
        {"una carpeta", [&] { fs::create_directory(archivo); }, false},
        {"una clave de mas y cuartoAhora null",
         [&] {
             auto j = bueno;
             // The default state leaves "cuartoAhora" out, so the null does not duplicate a key.
             j.insert(1, "\"otra\":[1,2],\"cuartoAhora\":null,");
             std::ofstream(archivo) << j;
         },
         true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        std::error_code ec;
        // Unlike a request, a state that cannot be read stays where it is, so the test clears the
        // name itself. remove_all also handles the folder and takes away a link without touching
        // its target.
        fs::remove_all(archivo, ec);
        c.poner();
        const auto leido = GrupoDeApps::leerEstado();
        ASSERT_EQ(leido.has_value(), c.hay);
        if (leido) {
            EXPECT_EQ(leido->perfil, "Cine");
            EXPECT_FALSE(leido->cuartoAhora.has_value());
        }
    }
    EXPECT_EQ(leerArchivo(fuera), bueno);  // a link is never followed nor removed by a reader
    std::error_code ec;
    fs::remove(fuera, ec);
}

}  // namespace
}  // namespace zunar::pruebas
