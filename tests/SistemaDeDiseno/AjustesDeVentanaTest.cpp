// The frameless window bridge, the transparency pass and the curve shape.
#include "SistemaDeDiseno/AjustesDeVentana.h"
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

TEST(AjustesDeVentana, LaBarraSegunElTamano) {
    struct Caso {
        QSize marco;
        double alto, x;
    };
    for (const Caso& c : {Caso{{900, 600}, 52, 22}, Caso{{860, 560}, 52, 22}, Caso{{850, 600}, 38, 14},
                          Caso{{900, 559}, 38, 14}, Caso{{428, 132}, 38, 14}}) {
        const auto b = AjustesDeVentana::barraPara(c.marco);
        EXPECT_EQ(b.alto, c.alto) << c.marco.width() << "x" << c.marco.height();
        EXPECT_EQ(b.x, c.x);
    }
}

TEST(AjustesDeVentana, VigilarDosVecesRegistraUnaVez) {
    QWidget ventana;
    ventana.resize(900, 600);
    AjustesDeVentana::preparar(&ventana, true, false);
    ventana.show();  // showing hands the window to the watcher
    auto& vigilante = AjustesDeVentana::Vigilante::compartido();
    const auto antes = vigilante.cuantas();
    vigilante.vigilar(&ventana);
    vigilante.vigilar(&ventana);
    EXPECT_TRUE(vigilante.vigila(&ventana));
    EXPECT_EQ(vigilante.cuantas(), antes);
    QApplication::processEvents();
    const int acomodos = AjustesDeVentana::acomodos();
    ventana.resize(850, 600);
    QApplication::processEvents();
    EXPECT_EQ(AjustesDeVentana::acomodos(), acomodos + 1);
    EXPECT_EQ(ventana.findChild<QWidget*>("semaforos")->height(), 38);
    // Closing ends the watch; showing again watches again.
    ventana.close();
    EXPECT_FALSE(vigilante.vigila(&ventana));
    ventana.show();
    EXPECT_TRUE(vigilante.vigila(&ventana));
}

TEST(AjustesDeVentana, LasBandasDelBordeRedimensionanSoloLaVentanaQueCrece) {
    QWidget grande, fija;
    grande.resize(600, 400);
    fija.resize(600, 400);
    AjustesDeVentana::preparar(&grande, true, false);
    AjustesDeVentana::preparar(&fija, false, true);
    grande.show();
    fija.show();
    const auto apretar = [](QWidget& w, QPointF p) {
        QMouseEvent e(QEvent::MouseButtonPress, p, w.mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.windowHandle(), &e);
    };
    struct Caso {
        QPointF p;
        Qt::Edges bordes;
    };
    for (const Caso& c :
         {Caso{{2, 200}, Qt::LeftEdge}, Caso{{597, 200}, Qt::RightEdge}, Caso{{300, 399}, Qt::BottomEdge},
          Caso{{1, 1}, Qt::LeftEdge | Qt::TopEdge}, Caso{{599, 399}, Qt::RightEdge | Qt::BottomEdge}}) {
        apretar(grande, c.p);
        EXPECT_EQ(AjustesDeVentana::ultimoBorde(), c.bordes) << c.p.x() << "," << c.p.y();
    }
    apretar(grande, {7, 200});  // just inside the band's end
    EXPECT_EQ(AjustesDeVentana::ultimoBorde(), Qt::RightEdge | Qt::BottomEdge);
    apretar(fija, {2, 200});
    EXPECT_EQ(AjustesDeVentana::ultimoBorde(), Qt::RightEdge | Qt::BottomEdge);
}

TEST(AjustesDeVentana, ElDobleClicEnLaBarraMaximizaYRestaura) {
    QWidget ventana;
    ventana.resize(600, 400);
    AjustesDeVentana::preparar(&ventana, true, false);
    ventana.show();
    const auto doble = [&](QPointF p) {
        QMouseEvent e(QEvent::MouseButtonDblClick, p, ventana.mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(ventana.windowHandle(), &e);
        QApplication::processEvents();
    };
    doble({300, 200});  // below the bar: nothing
    EXPECT_FALSE(ventana.isMaximized());
    doble({300, 20});
    EXPECT_TRUE(ventana.isMaximized());
    doble({300, 20});
    EXPECT_FALSE(ventana.isMaximized());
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
