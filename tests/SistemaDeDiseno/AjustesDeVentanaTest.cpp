// The desktop-framed windows, the transparency pass and the curve shape.
#include "SistemaDeDiseno/AjustesDeVentana.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/FormaCurva.h"
#include "SistemaDeDiseno/VentanaTransparente.h"
#include "apoyo/Esperas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

using namespace zunar;

namespace {

// The desktop's frame: the window keeps the manager's title bar and buttons, and its own
// background follows the appearance.
TEST(AjustesDeVentana, LaVentanaTieneElMarcoDelEscritorioYSuFondoSigueAlAspecto) {
    QWidget ventana(nullptr, Qt::Window | Qt::FramelessWindowHint);
    AjustesDeVentana::preparar(&ventana);
    EXPECT_FALSE(ventana.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(ventana.autoFillBackground());
    AspectoDeVentana::fijar(&ventana, Apariencia::Aspecto::oscuro);
    const QColor oscuro = ventana.palette().color(QPalette::Window);
    EXPECT_EQ(oscuro, Fichas::ventanaSolida.en(&ventana));
    AspectoDeVentana::fijar(&ventana, Apariencia::Aspecto::claro);
    EXPECT_EQ(ventana.palette().color(QPalette::Window), Fichas::ventanaSolida.en(&ventana));
    EXPECT_NE(ventana.palette().color(QPalette::Window), oscuro);
}

TEST(VentanaTransparente, DejaIntactaUnaVentanaYaTransparente) {
    QWidget opaca;
    opaca.setAutoFillBackground(true);
    EXPECT_TRUE(VentanaTransparente::aplicar(&opaca));
    EXPECT_TRUE(VentanaTransparente::esTransparente(&opaca));
    EXPECT_FALSE(VentanaTransparente::aplicar(&opaca));
    auto* hija = new QWidget(&opaca);
    EXPECT_FALSE(VentanaTransparente::aplicar(hija));  // reaches its window
    EXPECT_FALSE(VentanaTransparente::aplicar(nullptr));
}

}  // namespace
