// A tool view's tick runs on the program's clock only while asked to and while the view is seen.
#include "Pantallas/Herramientas/PiezasDeHerramienta.h"

#include "apoyo/Esperas.h"
#include "apoyo/RelojYTapa.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <QWindow>

#include <chrono>
#include <memory>

namespace zunar::pruebas {
namespace {

TEST(TicDeHerramienta, LateSoloPedidoYMientrasLaVistaSeVe) {
    RelojYTapa prueba;
    int tics = 0;
    auto ventana = std::make_unique<QWidget>();
    auto tic = std::make_unique<TicDeHerramienta>(ventana.get(), [&] { ++tics; });
    // How many ticks a second of the clock brings, once what is pending has run.
    const auto enUnSegundo = [&] {
        esperarEventos([] { return false; }, std::chrono::milliseconds(30));
        const int antes = tics;
        prueba.reloj.avanzar(1.0);
        return tics - antes;
    };
    ventana->resize(200, 100);
    ventana->show();
    ASSERT_TRUE(
        esperarEventos([&] { return ventana->windowHandle() != nullptr && ventana->windowHandle()->isExposed(); }));
    EXPECT_EQ(enUnSegundo(), 0) << "sin pedirlo no late";
    tic->cada(0.1);
    EXPECT_TRUE(tic->corriendo());
    EXPECT_EQ(enUnSegundo(), 10);

    ventana->hide();
    EXPECT_EQ(enUnSegundo(), 0) << "escondida";
    EXPECT_TRUE(tic->corriendo()) << "sigue pedido: late otra vez al volver";
    ventana->show();
    EXPECT_EQ(enUnSegundo(), 10);

    prueba.tapar(true);
    EXPECT_EQ(enUnSegundo(), 0) << "tapada";
    prueba.tapar(false);
    tic->cada(0.25);
    EXPECT_EQ(enUnSegundo(), 4) << "a su nuevo intervalo";

    tic->cada(0);
    EXPECT_EQ(enUnSegundo(), 0);
}

}  // namespace
}  // namespace zunar::pruebas
