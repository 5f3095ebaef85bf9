// The strip scroll controller on a real scroll area, and the vertical bar that drives it.
#include "SistemaDeDiseno/DesplazadorDeTira.h"

#include "SistemaDeDiseno/AtrapaScroll.h"
#include "SistemaDeDiseno/BarraVerticalDeDesplazamiento.h"

#include "apoyo/Esperas.h"

#include <gtest/gtest.h>
#include <QScrollBar>
#include <QTest>

namespace zunar {
namespace {

// A scroll area 100 × 200 without its own bars, its content `ancho` × `alto`.
struct Tira {
    QScrollArea area;
    QWidget* contenido = new QWidget;
    DesplazadorDeTira desplazador;

    Tira(bool vertical, int ancho, int alto) : desplazador(vertical) {
        area.setFrameShape(QFrame::NoFrame);
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        contenido->resize(ancho, alto);
        area.setWidget(contenido);
        area.resize(100, 200);
        new AtrapaScroll(desplazador, contenido);
        area.show();
        EXPECT_TRUE(pruebas::esperarEventos([&] { return desplazador.scroll() == &area; }));
    }
    int valor() const { return desplazador.vertical() ? area.verticalScrollBar()->value() : area.horizontalScrollBar()->value(); }
};

TEST(MenuBuscarPresetDesplazador, MedirEIr) {
    {
        // As long as its visible area: no division by zero, the whole visible, nowhere to go.
        Tira t(true, 100, 200);
        EXPECT_EQ(t.desplazador.posicion(), 0);
        EXPECT_EQ(t.desplazador.fraccionVisible(), 1);
        t.desplazador.ir(0.7);
        EXPECT_EQ(t.valor(), 0);
    }
    {
        // A hundred times longer: the fraction stops at 0.05.
        Tira t(true, 100, 20000);
        EXPECT_DOUBLE_EQ(t.desplazador.fraccionVisible(), 0.05);
        EXPECT_EQ(BarraVerticalDeDesplazamiento::largoDelPulgar(200, t.desplazador.fraccionVisible()), 24);
    }
    Tira t(true, 100, 500);  // 300 to go
    EXPECT_DOUBLE_EQ(t.desplazador.fraccionVisible(), 0.4);
    const std::pair<double, int> fracciones[] = {{1.7, 300}, {-0.2, 0}, {0.5, 150}};
    for (const auto& [f, esperado] : fracciones) {
        t.desplazador.ir(f);
        EXPECT_EQ(t.valor(), esperado) << f;
    }
    EXPECT_DOUBLE_EQ(t.desplazador.posicion(), 0.5);
    t.desplazador.ir(-50, false);
    EXPECT_EQ(t.valor(), 0);
    t.desplazador.ir(1000, false);
    EXPECT_EQ(t.valor(), 300);
    EXPECT_DOUBLE_EQ(t.desplazador.posicion(), 1);
    EXPECT_EQ(t.area.horizontalScrollBar()->value(), 0);  // the other axis stays
    // A shorter document changes the range only: the controller measures again.
    t.contenido->resize(100, 400);
    EXPECT_DOUBLE_EQ(t.desplazador.fraccionVisible(), 0.5);
    // Animated, it gets there in the end.
    t.desplazador.ir(40, true);
    EXPECT_TRUE(pruebas::esperarEventos([&] { return t.valor() == 40; }));
}

TEST(MenuBuscarPresetDesplazador, CentrarEsperaAlArea) {
    DesplazadorDeTira d(false);
    QScrollArea area;
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setFrameShape(QFrame::NoFrame);
    auto* contenido = new QWidget;
    contenido->resize(1000, 50);
    area.setWidget(contenido);
    area.resize(200, 50);
    area.show();
    d.centrar(600, false);  // not attached yet: it retries
    d.fijarScroll(&area);
    EXPECT_TRUE(pruebas::esperarEventos([&] { return area.horizontalScrollBar()->value() == 500; }));
}

TEST(MenuBuscarPresetDesplazador, LaBarraLlevaLaLista) {
    Tira t(true, 100, 600);  // 400 to go, thumb 200 × 1/3
    BarraVerticalDeDesplazamiento barra(t.desplazador, 3);
    barra.resize(8, 200);
    barra.show();
    const double largo = BarraVerticalDeDesplazamiento::largoDelPulgar(200, 1.0 / 3);
    EXPECT_NEAR(largo, 66.67, 0.01);
    // A click on the track below the thumb centres the thumb on it.
    QTest::mousePress(&barra, Qt::LeftButton, {}, QPoint(4, 150));
    EXPECT_TRUE(barra.arrastrando());
    EXPECT_NEAR(t.valor(), (150 - largo / 2) / (200 - largo) * 400, 1);
    QTest::mouseRelease(&barra, Qt::LeftButton, {}, QPoint(4, 150));
    EXPECT_FALSE(barra.arrastrando());
    // Taken on the thumb, it stays held where it was taken: a 10 px drag moves 10 px of thumb.
    t.desplazador.ir(0.0);
    QTest::mousePress(&barra, Qt::LeftButton, {}, QPoint(4, 20));
    EXPECT_EQ(t.valor(), 0);
    QMouseEvent mover(QEvent::MouseMove, QPointF(4, 30), barra.mapToGlobal(QPointF(4, 30)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&barra, &mover);
    EXPECT_NEAR(t.valor(), 10 / (200 - largo) * 400, 1);
    QTest::mouseRelease(&barra, Qt::LeftButton, {}, QPoint(4, 30));
}

}  // namespace
}  // namespace zunar
