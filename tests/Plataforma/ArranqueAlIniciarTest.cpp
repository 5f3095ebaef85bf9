/*
 * Switches the start-at-login entry on and off and reads back the desktop file that results. The
 * fixture points XDG_CONFIG_HOME at a temporary folder before each test that touches the disk and
 * puts the saved value back afterwards, so the entry lands under that folder. The quoting test
 * needs no folder, since it looks only at the text built for a given program path.
 */
#include "Plataforma/ArranqueAlIniciar.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace zunar {
namespace {

// XDG_CONFIG_HOME pointed at a fresh folder for the length of a test.
class ArranqueAlIniciarPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(carpeta_.isValid());
        if (const char* v = std::getenv("XDG_CONFIG_HOME")) previo_ = v;
        setenv("XDG_CONFIG_HOME", carpeta_.path().toStdString().c_str(), 1);
    }
    void TearDown() override { setenv("XDG_CONFIG_HOME", previo_.c_str(), 1); }
    std::filesystem::path raiz() const { return carpeta_.path().toStdString(); }

private:
    QTemporaryDir carpeta_;
    std::string previo_;
};

TEST_F(ArranqueAlIniciarPrueba, PonerYQuitarLaEntradaDelInicio) {
    EXPECT_EQ(ArranqueAlIniciar::entrada(), raiz() / "autostart" / "zunar.desktop");
    EXPECT_FALSE(ArranqueAlIniciar::estado());
    EXPECT_TRUE(ArranqueAlIniciar::poner(true));
    EXPECT_TRUE(ArranqueAlIniciar::estado());
    std::ifstream archivo(ArranqueAlIniciar::entrada());
    std::stringstream texto;
    texto << archivo.rdbuf();
    // Header and first key are searched as one string, which also fixes their order.
    EXPECT_NE(texto.str().find("[Desktop Entry]\nType=Application\n"), std::string::npos) << texto.str();
    EXPECT_NE(texto.str().find("\nExec=\""), std::string::npos) << texto.str();
    // The result is the state afterwards, not success: switching off gives false even when it
    // works.
    EXPECT_FALSE(ArranqueAlIniciar::poner(false));
    EXPECT_FALSE(ArranqueAlIniciar::estado());
    EXPECT_FALSE(ArranqueAlIniciar::poner(false));  // already gone: no error
}

TEST_F(ArranqueAlIniciarPrueba, SinCarpetaEscribibleQuedaApagado) {
    // A file where the folder should be: nothing can be written under it.
    std::ofstream(raiz() / "autostart") << "x";
    EXPECT_FALSE(ArranqueAlIniciar::poner(true));
    EXPECT_FALSE(ArranqueAlIniciar::estado());
}

TEST(ArranqueAlIniciar, LaRutaDelProgramaVaCitadaEnExec) {
    struct Caso {
        std::string ejecutable;
        std::string exec;
    };
    // The expected texts are raw strings. One backslash in the path becomes four, since quoting
    // doubles it and the desktop file's string escaping doubles it again; a percent sign is
    // doubled because alone it starts a field code.
    const Caso casos[] = {
        {"/usr/bin/zunar", R"(Exec="/usr/bin/zunar")"},
        {"/opt/mi zunar/Zunar", R"(Exec="/opt/mi zunar/Zunar")"},
        {"/tmp/a$b\"c`d", R"(Exec="/tmp/a\\$b\\"c\\`d")"},
        {"/tmp/a\\b", R"(Exec="/tmp/a\\\\b")"},
        {"/tmp/100%/Zunar", R"(Exec="/tmp/100%%/Zunar")"},
    };
    for (const auto& c : casos) {
        const std::string texto = ArranqueAlIniciar::contenido(c.ejecutable);
        EXPECT_NE(texto.find("\n" + c.exec + "\n"), std::string::npos) << c.ejecutable << "\n" << texto;
    }
}

}  // namespace
}  // namespace zunar
