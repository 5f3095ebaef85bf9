// A tool view's tick runs on the program's clock only while asked to and while the view is seen.
#include "Pantallas/Herramientas/PiezasDeHerramienta.h"

#include "Plataforma/RelojManual.h"
#include "SistemaDeDiseno/RitmoALaVista.h"
#include "apoyo/Esperas.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <QWindow>

#include <chrono>
#include <memory>

namespace zunar::pruebas {
namespace {

TEST(TicDeHerramienta, LateSoloPedidoYMientrasLaVistaSeVe) {
    RelojManual reloj;
    Reloj::usar(&reloj);
    bool tapada = false;
    RitmoALaVista::tapada() = [&](const QWindow&) { return tapada; };
    int tics = 0;
    auto ventana = std::make_unique<QWidget>();
    auto tic = std::make_unique<TicDeHerramienta>(ventana.get(), [&] { ++tics; });
    struct Devolver {
        std::unique_ptr<TicDeHerramienta>& tic;
        ~Devolver() {
            tic.reset();  // its timer goes from the clock it was set on
            RitmoALaVista::tapada() = nullptr;
            Reloj::usar(nullptr);
        }
    } devolver{tic};
    // How many ticks a second of the clock brings, once what is pending has run.
    const auto enUnSegundo = [&] {
        esperarEventos([] { return false; }, std::chrono::milliseconds(30));
        const int antes = tics;
        reloj.avanzar(1.0);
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

    tapada = true;
    RitmoALaVista::revisarTodos();
    EXPECT_EQ(enUnSegundo(), 0) << "tapada";
    tapada = false;
    RitmoALaVista::revisarTodos();
    tic->cada(0.25);
    EXPECT_EQ(enUnSegundo(), 4) << "a su nuevo intervalo";

    tic->cada(0);
    EXPECT_EQ(enUnSegundo(), 0);
}

}  // namespace
}  // namespace zunar::pruebas
