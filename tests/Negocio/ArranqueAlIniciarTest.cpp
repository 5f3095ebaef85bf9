/*
 * Checks how starting at login is switched on and off through a desktop entry in the autostart
 * folder. The tests take the result of poner as the state after the call, while estado works it
 * out from what the file says. All of them use the same path, so the fixture deletes the entry
 * before and after each one. The last test checks the trace printed on stdout, including the one
 * for a failed write.
 */
#include "Negocio/ArranqueAlIniciar.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "Plataforma/Rutas.h"
#include "Plataforma/Sonda.h"
#include "apoyo/Esperas.h"

namespace zunar {
namespace {

namespace fs = std::filesystem;

class ArranqueAlIniciarPrueba : public ::testing::Test {
protected:
    void SetUp() override { fs::remove(ArranqueAlIniciar::archivo()); }
    void TearDown() override { fs::remove(ArranqueAlIniciar::archivo()); }
};

TEST_F(ArranqueAlIniciarPrueba, PonerYQuitar) {
    EXPECT_EQ(ArranqueAlIniciar::archivo(), Rutas::configuracion() / "autostart" / "zunar.desktop");
    EXPECT_FALSE(ArranqueAlIniciar::poner(false));  // never registered
    EXPECT_TRUE(ArranqueAlIniciar::poner(true));
    EXPECT_TRUE(ArranqueAlIniciar::poner(true));  // again: still on
    EXPECT_EQ(pruebas::leerArchivo(ArranqueAlIniciar::archivo()),
              "[Desktop Entry]\nType=Application\nName=Zunar\nExec=\"" + ArranqueAlIniciar::ejecutable() +
                  "\"\nIcon=zunar\nX-GNOME-Autostart-enabled=true\n");
    EXPECT_TRUE(fs::path(ArranqueAlIniciar::ejecutable()).is_absolute());
    EXPECT_EQ(ArranqueAlIniciar::estado(), 1);
    EXPECT_FALSE(ArranqueAlIniciar::poner(false));
    EXPECT_FALSE(fs::exists(ArranqueAlIniciar::archivo()));
    EXPECT_EQ(ArranqueAlIniciar::estado(), 0);
}

TEST_F(ArranqueAlIniciarPrueba, LaRutaVaEntreComillasYEscapada) {
    // Inside the quotes, a double quote, dollar sign, backquote or backslash gets a backslash in
    // front: the single backslash before bin becomes two. The space stays as it is.
    EXPECT_EQ(ArranqueAlIniciar::entrada("/opt/mi \"zunar\"/$HOME`x`\\bin"),
              "[Desktop Entry]\nType=Application\nName=Zunar\nExec=\"/opt/mi \\\"zunar\\\"/\\$HOME\\`x\\`\\\\bin\"\n"
              "Icon=zunar\nX-GNOME-Autostart-enabled=true\n");
}

TEST_F(ArranqueAlIniciarPrueba, UnaEntradaAjenaUOcultaNoCuenta) {
    // Opening a stream does not create folders, and the autostart folder may not exist yet.
    fs::create_directories(ArranqueAlIniciar::archivo().parent_path());
    std::ofstream(ArranqueAlIniciar::archivo()) << "[Desktop Entry]\nName=Zunar\nExec=/otro/zunar\n";
    EXPECT_EQ(ArranqueAlIniciar::estado(), 0);
    EXPECT_FALSE(ArranqueAlIniciar::poner(false));
    EXPECT_TRUE(fs::exists(ArranqueAlIniciar::archivo()));  // someone else's: left alone
    // Opening the file again empties it, so the foreign entry is replaced by the program's own
    // plus a Hidden line, which alone is enough to make the state 0.
    std::ofstream(ArranqueAlIniciar::archivo())
        << ArranqueAlIniciar::entrada(ArranqueAlIniciar::ejecutable()) << "Hidden=true\n";
    EXPECT_EQ(ArranqueAlIniciar::estado(), 0);
    EXPECT_TRUE(ArranqueAlIniciar::poner(true));  // rewritten without Hidden
}

TEST_F(ArranqueAlIniciarPrueba, ElRastroDiceLoQuePaso) {
    Sonda::fijarRastreoDeLaSonda(true);
    testing::internal::CaptureStdout();
    ArranqueAlIniciar::poner(true);
    ArranqueAlIniciar::poner(false);
    // A folder where the entry should be: the write fails.
    fs::create_directories(ArranqueAlIniciar::archivo() / "x");
    // The path is now a folder with something in it, which cannot be written as a file.
    ArranqueAlIniciar::poner(true);
    const std::string salida = testing::internal::GetCapturedStdout();
    Sonda::fijarRastreoDeLaSonda(Sonda::rastreoSegunElEntorno());
    // The fixture's plain remove fails on a folder that is not empty, so the whole tree goes here.
    fs::remove_all(ArranqueAlIniciar::archivo());
    EXPECT_NE(salida.find("      · arranque al iniciar: register → estado 1\n"), std::string::npos) << salida;
    EXPECT_NE(salida.find("      · arranque al iniciar: unregister → estado 0\n"), std::string::npos) << salida;
    // The reason for the failure is not fixed, so only the text before it and the state after it
    // are matched.
    EXPECT_NE(salida.find("      · arranque al iniciar: register falló: "), std::string::npos) << salida;
    EXPECT_NE(salida.find(" · estado 0\n"), std::string::npos) << salida;
}

}  // namespace
}  // namespace zunar
