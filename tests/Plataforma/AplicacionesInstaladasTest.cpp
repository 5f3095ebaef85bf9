/*
 * Checks how an application's name and icon are found from its identifier in .desktop entries.
 * Each test writes entries into the user's folder, the system's or both, then queries them; a
 * missing value comes back as nullopt. The fixture does not delete the entries when a test ends,
 * so each test needs identifiers of its own.
 */
#include "Plataforma/AplicacionesInstaladas.h"

#include "Plataforma/Rutas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace zunar;
namespace fs = std::filesystem;

namespace {

// Creates the missing folders and replaces an earlier file of the same name. The stream closes
// within the statement, so the text is on disk before the lookup reads it.
void escribir(const fs::path& archivo, const std::string& texto) {
    fs::create_directories(archivo.parent_path());
    std::ofstream(archivo) << texto;
}

class AplicacionesInstaladasPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        // The test main points XDG_DATA_DIRS at a private folder; a relative entry must be skipped.
        sistema_ = std::getenv("XDG_DATA_DIRS");
        // Kept as a string of its own, since setenv may invalidate what getenv returned, and
        // TearDown needs the original value.
        previo_ = sistema_.string();
        setenv("XDG_DATA_DIRS", (previo_ + ":relativa/no/cuenta").c_str(), 1);
    }
    void TearDown() override { setenv("XDG_DATA_DIRS", previo_.c_str(), 1); }
    fs::path propias() const { return Rutas::datos() / "applications"; }
    fs::path delSistema() const { return sistema_ / "applications"; }
    // Used as a single folder, so the variable must hold just one path when the test starts.
    fs::path sistema_;
    std::string previo_;
};

TEST_F(AplicacionesInstaladasPrueba, LeeElNombreDelGrupoDeLaEntradaDeEscritorio) {
    // Only the plain Name inside [Desktop Entry] counts: the one in the earlier group and the
    // translated Name[es] are passed over. Spaces around the equals sign are dropped, but the
    // trailing one stays, hence "Uno " below.
    escribir(delSistema() / "org.example.Uno.desktop",
             "# comment\n[Otra Cosa]\nName=No\n[Desktop Entry]\nType=Application\nName[es]=Uno en español\n"
             "Name = Uno \nExec=uno\n");
    escribir(delSistema() / "org.example.Vacio.desktop", "[Desktop Entry]\nName=\n");
    escribir(delSistema() / "org.example.SinNombre.desktop", "[Desktop Entry]\nExec=x\n[Otra]\nName=No\n");
    EXPECT_EQ(AplicacionesInstaladas::nombreDe("org.example.Uno"), "Uno ");
    // A key with no value yields an empty string, unlike an absent key or an absent file, which
    // yield nullopt. A Name in a later group does not fill the gap.
    EXPECT_EQ(AplicacionesInstaladas::nombreDe("org.example.Vacio"), "");
    EXPECT_EQ(AplicacionesInstaladas::nombreDe("org.example.SinNombre"), std::nullopt);
    EXPECT_EQ(AplicacionesInstaladas::nombreDe("org.example.Falta"), std::nullopt);
}

TEST_F(AplicacionesInstaladasPrueba, LasEntradasDelUsuarioVanAntesQueLasDelSistema) {
    escribir(delSistema() / "org.example.Dos.desktop", "[Desktop Entry]\nName=Del sistema\n");
    escribir(propias() / "org.example.Dos.desktop", "[Desktop Entry]\nName=Propia\n");
    EXPECT_EQ(AplicacionesInstaladas::nombreDe("org.example.Dos"), "Propia");
}

// A known application's entry is found under any of its names: Debian's Firefox is
// "firefox-esr.desktop", its Flatpak "org.mozilla.firefox.desktop", while PipeWire calls it "firefox".
TEST_F(AplicacionesInstaladasPrueba, UnaAppConocidaSeEncuentraPorCualquieraDeSusNombres) {
    escribir(delSistema() / "firefox-esr.desktop", "[Desktop Entry]\nName=Firefox ESR\nIcon=firefox-esr\n");
    escribir(delSistema() / "io.mpv.Mpv.desktop", "[Desktop Entry]\nName=mpv Media Player\n");
    EXPECT_EQ(AplicacionesInstaladas::nombreDe("firefox"), "Firefox ESR");
    // The identifier asked for matches no file; the entry is reached through another name of the
    // same application.
    EXPECT_EQ(AplicacionesInstaladas::nombreDe("org.mozilla.firefox"), "Firefox ESR");
    EXPECT_EQ(AplicacionesInstaladas::iconoDe("firefox"), "firefox-esr");
    EXPECT_EQ(AplicacionesInstaladas::nombreDe("mpv"), "mpv Media Player");
    EXPECT_EQ(AplicacionesInstaladas::nombreDe("vlc"), std::nullopt);
}

TEST_F(AplicacionesInstaladasPrueba, UnIdentificadorNuncaEsUnaRuta) {
    // An entry one folder up must not be reachable through the identifier.
    escribir(sistema_ / "fuera.desktop", "[Desktop Entry]\nName=Fuera\n");
    // This file and the previous one do exist, so a nullopt for "../fuera" or "sub/x" comes from
    // refusing the identifier and not from a missing entry.
    escribir(delSistema() / "sub" / "x.desktop", "[Desktop Entry]\nName=Sub\n");
    for (const char* identificador : {"../fuera", "sub/x", "", ".oculto", "..", "a\nb"}) {
        // Adds the identifier to a failure message, as the loop repeats the same check for each.
        SCOPED_TRACE(identificador);
        EXPECT_EQ(AplicacionesInstaladas::nombreDe(identificador), std::nullopt);
    }
}

}  // namespace

namespace {

TEST_F(AplicacionesInstaladasPrueba, LeeElIconoDeLaEntrada) {
    // The translated icon and the one in the action group both say "no", so picking either would
    // show up in the result.
    escribir(delSistema() / "org.example.Tres.desktop",
             "[Desktop Entry]\nName=Tres\nIcon[es]=no\nIcon = org.example.Tres\n[Desktop Action x]\nIcon=no\n");
    // The user's entry wins for icons too, and an absolute path is returned as written. It has no
    // Name, which does not prevent its icon from being read.
    escribir(propias() / "org.example.Cuatro.desktop", "[Desktop Entry]\nIcon=/opt/cuatro/icono.png\n");
    escribir(delSistema() / "org.example.Cuatro.desktop", "[Desktop Entry]\nIcon=del-sistema\n");
    escribir(delSistema() / "org.example.SinIcono.desktop", "[Desktop Entry]\nName=Sin icono\n");
    EXPECT_EQ(AplicacionesInstaladas::iconoDe("org.example.Tres"), "org.example.Tres");
    EXPECT_EQ(AplicacionesInstaladas::iconoDe("org.example.Cuatro"), "/opt/cuatro/icono.png");
    EXPECT_EQ(AplicacionesInstaladas::iconoDe("org.example.SinIcono"), std::nullopt);
    EXPECT_EQ(AplicacionesInstaladas::iconoDe("../org.example.Tres"), std::nullopt);
}

}  // namespace

namespace {

// A name in another encoding enters as text the settings file can hold: the rule learned for the
// application and its volume memory are stored like any other.
TEST_F(AplicacionesInstaladasPrueba, UnNombreQueNoEsUtf8EntraReparado) {
    // 0xFA is "ú" in Latin-1 but can never appear in valid UTF-8; that single byte turns into
    // U+FFFD, the bytes EF BF BD, and the text around it is kept.
    escribir(delSistema() / "org.example.Latin1.desktop", "[Desktop Entry]\nName=Reproductor de m\xfasica\n");
    // 0xC3 opens a two-byte sequence that the line's end cuts short. It also becomes one U+FFFD,
    // and the newline still ends the value.
    escribir(delSistema() / "org.example.Cortado.desktop", "[Desktop Entry]\nName=Caf\xc3\n");
    EXPECT_EQ(AplicacionesInstaladas::nombreDe("org.example.Latin1"), "Reproductor de m\xEF\xBF\xBDsica");
    EXPECT_EQ(AplicacionesInstaladas::nombreDe("org.example.Cortado"), "Caf\xEF\xBF\xBD");
}

}  // namespace
