/*
 * Checks which commands are tried to open a desktop's sound or privacy settings, and then really
 * launches them. The table test only asks for the ordered list and starts nothing. The launch
 * tests choose the desktop through XDG_CURRENT_DESKTOP and replace PATH with an empty temporary
 * folder, so only the scripts a test installs can be found. A launched script leaves a file
 * behind, and the tests wait for it while events run, because the program works in its own
 * process.
 */
#include "Plataforma/AjustesDelEscritorio.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "apoyo/Esperas.h"

namespace zunar {
namespace {

using C = AjustesDelEscritorio::Cuales;

TEST(AjustesDelEscritorio, CadaEscritorioLosSuyosPrimeroLuegoElMezclador) {
    // The desktop string may be a colon-separated list: "ubuntu:GNOME" gets GNOME's program, while
    // "Budgie:GNOME" gets Budgie's own. KDE uses one page for both kinds, and an unlisted or empty
    // desktop starts at the mixer.
    const struct {
        C cuales;
        const char* escritorios;
        QStringList primera;
    } casos[] = {
        {C::sonido, "GNOME", {"gnome-control-center", "sound"}},
        {C::privacidad, "ubuntu:GNOME", {"gnome-control-center", "privacy"}},
        {C::sonido, "KDE", {"systemsettings", "kcm_pulseaudio"}},
        {C::privacidad, "KDE", {"systemsettings", "kcm_pulseaudio"}},
        {C::sonido, "X-Cinnamon", {"cinnamon-settings", "sound"}},
        {C::sonido, "Budgie:GNOME", {"budgie-control-center", "sound"}},
        {C::sonido, "MATE", {"mate-volume-control"}},
        {C::sonido, "XFCE", {"pavucontrol"}},
        {C::privacidad, "", {"pavucontrol"}},
    };
    for (const auto& c : casos) {
        const auto ordenes = AjustesDelEscritorio::ordenes(c.cuales, QString::fromUtf8(c.escritorios));
        ASSERT_FALSE(ordenes.empty()) << c.escritorios;
        EXPECT_EQ(ordenes.front(), c.primera) << c.escritorios;
        // The two mixers close every list in this order. For XFCE the first command and this one
        // may be the same entry.
        EXPECT_EQ(ordenes[ordenes.size() - 2], QStringList{"pavucontrol"}) << c.escritorios;
        EXPECT_EQ(ordenes.back(), QStringList{"pavucontrol-qt"}) << c.escritorios;
    }
}

// The desktop's program is started on its fixed arguments; with none installed nothing opens.
class AjustesDelEscritorioAbrir : public ::testing::Test {
protected:
    // The environment belongs to the whole process, so both values are kept here and put back in
    // TearDown for the tests that run afterwards.
    void SetUp() override {
        ruta = qgetenv("PATH");
        escritorio = qgetenv("XDG_CURRENT_DESKTOP");
        qputenv("PATH", carpeta.path().toUtf8());
    }
    void TearDown() override {
        qputenv("PATH", ruta);
        qputenv("XDG_CURRENT_DESKTOP", escritorio);
    }
    // A stand-in program that writes its arguments to a file named after it (PATH holds only this
    // folder, so it names its own tools in full).
    void instalar(const std::string& programa) {
        const auto ruta = std::filesystem::path(carpeta.path().toStdString()) / programa;
        // Writing under a temporary name and renaming makes the result file appear only once
        // complete, so a waiting test cannot read half of it. The stream is a temporary, closed at
        // the end of the statement, before the script can be run.
        std::ofstream(ruta) << "#!/bin/sh\necho \"$@\" > \"$0.hecho.tmp\" && /bin/mv \"$0.hecho.tmp\" \"$0.hecho\"\n";
        std::filesystem::permissions(ruta, std::filesystem::perms::owner_all);
    }
    // Empty both when the program has not run and when it ran without arguments. That is why the
    // pavucontrol test waits for the file to exist instead of for its text.
    QString hecho(const std::string& programa) const {
        QFile f(carpeta.path() + QStringLiteral("/") + QString::fromStdString(programa) + QStringLiteral(".hecho"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }
    QTemporaryDir carpeta;
    QByteArray ruta, escritorio;
};

TEST_F(AjustesDelEscritorioAbrir, AbreLosAjustesDeSonidoDeGnome) {
    qputenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    instalar("gnome-control-center");
    instalar("pavucontrol");
    EXPECT_TRUE(AjustesDelEscritorio::abrir(C::sonido));
    EXPECT_TRUE(pruebas::esperarEventos([&] { return !hecho("gnome-control-center").isEmpty(); }));
    EXPECT_EQ(hecho("gnome-control-center"), QStringLiteral("sound"));
    EXPECT_TRUE(hecho("pavucontrol").isEmpty());
}

TEST_F(AjustesDelEscritorioAbrir, SinLosDelEscritorioAbrePavucontrol) {
    qputenv("XDG_CURRENT_DESKTOP", "KDE");
    // KDE's systemsettings is not installed here, so the launch has to pass over it and reach the
    // mixer.
    instalar("pavucontrol");
    EXPECT_TRUE(AjustesDelEscritorio::abrir(C::privacidad));
    EXPECT_TRUE(
        pruebas::esperarEventos([&] { return QFile::exists(carpeta.path() + QStringLiteral("/pavucontrol.hecho")); }));
}

TEST_F(AjustesDelEscritorioAbrir, SinNingunoNoAbreNada) {
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    EXPECT_FALSE(AjustesDelEscritorio::abrir(C::sonido));
    EXPECT_FALSE(AjustesDelEscritorio::abrir(C::privacidad));
}

}  // namespace
}  // namespace zunar
