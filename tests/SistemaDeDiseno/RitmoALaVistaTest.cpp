// The live tick runs only while wanted and on screen.
#include "SistemaDeDiseno/RitmoALaVista.h"

#include "apoyo/Esperas.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace zunar::pruebas {
namespace {

TEST(RitmoALaVista, LateSoloQueridoYALaVistaYAlVolverPintaEnSeguida) {
    QWidget ventana;
    auto* hijo = new QWidget(&ventana);
    int tics = 0;
    auto* ritmo = new RitmoALaVista(hijo, 10, [&] { ++tics; });
    ritmo->querer(true);
    EXPECT_FALSE(ritmo->enMarcha()) << "sin mostrar no late";
    EXPECT_FALSE(ritmo->aLaVista());

    ventana.resize(200, 100);
    ventana.show();
    ASSERT_TRUE(esperarEventos([&] { return ritmo->enMarcha(); }));
    EXPECT_GE(tics, 1) << "lo cambiado mientras no se veía se pinta al volver";
    ASSERT_TRUE(esperarEventos([&] { return tics >= 3; }));

    hijo->hide();
    ASSERT_TRUE(esperarEventos([&] { return !ritmo->enMarcha(); }));
    hijo->show();
    ASSERT_TRUE(esperarEventos([&] { return ritmo->enMarcha(); }));

    ventana.hide();
    ASSERT_TRUE(esperarEventos([&] { return !ritmo->enMarcha(); }));
    const int antes = tics;
    esperarEventos([] { return false; }, std::chrono::milliseconds(60));
    EXPECT_EQ(tics, antes) << "con la ventana escondida nadie despierta";

    ventana.show();
    ASSERT_TRUE(esperarEventos([&] { return ritmo->enMarcha(); }));
    ritmo->querer(false);
    EXPECT_FALSE(ritmo->enMarcha()) << "sin nada vivo que mostrar no late";
}

}  // namespace
}  // namespace zunar::pruebas
