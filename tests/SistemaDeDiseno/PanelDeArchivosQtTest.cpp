// Where the desktop's file panels open: the user's home first, then the folder last used.
#include "SistemaDeDiseno/PanelDeArchivosQt.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace zunar {
namespace {

TEST(PanelDeArchivosQt, AbreEnLaCasaYLuegoEnLaUltimaCarpeta) {
    PanelDeArchivosQt panel;
    EXPECT_EQ(panel.carpetaInicial(), QDir::homePath());
    EXPECT_NE(panel.carpetaInicial(), QDir::currentPath() == QDir::homePath() ? QString() : QDir::currentPath());
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    panel.recordar(std::filesystem::path(carpeta.path().toStdString()) / "curva.csv");
    EXPECT_EQ(QDir(panel.carpetaInicial()), QDir(carpeta.path()));
    // A folder that went away: back home.
    panel.recordar("/no/existe/curva.csv");
    EXPECT_EQ(panel.carpetaInicial(), QDir::homePath());
}

}  // namespace
}  // namespace zunar
