// The strip scroll controller on a real scroll area, and the vertical bar that drives it.
#include "SistemaDeDiseno/DesplazadorDeTira.h"

#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/AtrapaScroll.h"
#include "SistemaDeDiseno/BarraDeDesplazamiento.h"
#include "SistemaDeDiseno/BarraVerticalDeDesplazamiento.h"
#include "SistemaDeDiseno/Fichas.h"

#include "apoyo/Esperas.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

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

TEST(DesplazadorDeTira, TablaDeAreasHorizontales) {
    const struct {
        int contenido;
        double fraccion;
        int alIrAFraccion07;
    } casos[] = {{100, 1.0, 0}, {10000, 0.05, 6930}, {400, 0.25, 210}};
    for (const auto& c : casos) {
        Tira t(false, c.contenido, 200);  // 100 wide
        EXPECT_EQ(t.desplazador.posicion(), 0) << c.contenido;
        EXPECT_DOUBLE_EQ(t.desplazador.fraccionVisible(), c.fraccion) << c.contenido;
        t.desplazador.ir(0.7);
        EXPECT_EQ(t.valor(), c.alIrAFraccion07) << c.contenido;
    }
    EXPECT_EQ(BarraDeDesplazamiento::largoDelPulgar(300, 14, 0.05), 28);
    EXPECT_EQ(BarraDeDesplazamiento::largoDelPulgar(300, 14, 0.5), 136);
    Tira t(false, 500, 200);  // 400 to go
    const std::pair<double, int> fracciones[] = {{1.7, 400}, {-0.2, 0}};
    for (const auto& [f, esperado] : fracciones) {
        t.desplazador.ir(f);
        EXPECT_EQ(t.valor(), esperado) << f;
    }
    t.desplazador.ir(-50, false);
    EXPECT_EQ(t.valor(), 0);
    t.desplazador.ir(900, false);
    EXPECT_EQ(t.valor(), 400);
    EXPECT_EQ(t.area.verticalScrollBar()->value(), 0);
}

TEST(DesplazadorDeTira, SoloAvisaDeCambiosReales) {
    Tira t(false, 500, 200);
    QSignalSpy avisos(&t.desplazador, &DesplazadorDeTira::cambio);
    t.desplazador.ir(0.0);  // already there
    t.desplazador.medir();
    EXPECT_EQ(avisos.count(), 0);
    EXPECT_EQ(t.desplazador.anchoDeBanda(), 44);
    t.desplazador.fijarAnchoDeBanda(44);
    EXPECT_EQ(avisos.count(), 0);
    t.desplazador.fijarAnchoDeBanda(50);
    EXPECT_EQ(avisos.count(), 1);
    t.desplazador.ir(0.5);
    EXPECT_EQ(avisos.count(), 2);
}

TEST(DesplazadorDeTira, AnimadoLlegaEn028SegundosConSalidaSuave) {
    Tira t(false, 500, 200);
    t.desplazador.ir(300, true);
    const auto animaciones = t.area.horizontalScrollBar()->findChildren<QPropertyAnimation*>();
    ASSERT_EQ(animaciones.size(), 1);
    EXPECT_EQ(animaciones[0]->duration(), 280);
    // Ease-out: ahead of a straight line all the way, fastest at the start.
    const QEasingCurve curva = animaciones[0]->easingCurve();
    EXPECT_GT(curva.valueForProgress(0.25), 0.25 + 0.1);
    EXPECT_GT(curva.valueForProgress(0.5), 0.5 + 0.1);
    EXPECT_NEAR(curva.valueForProgress(1.0), 1.0, 1e-9);
    EXPECT_TRUE(pruebas::esperarEventos([&] { return t.valor() == 300; }));
    // Not animated: at once.
    t.desplazador.ir(20, false);
    EXPECT_EQ(t.valor(), 20);
}

TEST(DesplazadorDeTira, CentrarReintentaVeinteVecesYNuncaDespues) {
    const auto area = [](int contenido) {
        auto a = std::make_unique<QScrollArea>();
        a->setFrameShape(QFrame::NoFrame);
        a->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        a->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* c = new QWidget;
        c->resize(contenido, 50);
        a->setWidget(c);
        a->resize(200, 50);
        a->show();
        return a;
    };
    {
        // Attached after the retries ran out (20 × 0.05 s): never scrolled.
        DesplazadorDeTira d(false);
        auto a = area(1000);
        QElapsedTimer reloj;
        reloj.start();
        d.centrar(600, false);
        pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(1300));
        d.fijarScroll(a.get());
        pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(200));
        EXPECT_EQ(a->horizontalScrollBar()->value(), 0);
    }
    {
        // A strip that fits is never scrolled.
        DesplazadorDeTira d(false);
        auto a = area(200);
        d.fijarScroll(a.get());
        d.centrar(150, false);
        pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(300));
        EXPECT_EQ(a->horizontalScrollBar()->value(), 0);
    }
}

// A horizontal bar under a strip 1000 wide seen through 300.
struct BarraDePrueba {
    Tira tira{false, 1000, 200};
    QWidget hoja;
    BarraDeDesplazamiento* barra;
    explicit BarraDePrueba(double margen = 14) : barra(new BarraDeDesplazamiento(tira.desplazador, margen, &hoja)) {
        tira.area.resize(300, 200);
        barra->setGeometry(0, 0, 300, 14);
        hoja.resize(300, 14);
        hoja.show();
    }
};

TEST(BarraDeDesplazamiento, GeometriaColoresYEstados) {
    BarraDePrueba b;
    EXPECT_EQ(b.barra->height(), BarraDeDesplazamiento::kAlto);
    EXPECT_EQ(b.barra->accessibleName(), QStringLiteral("Desplazar las bandas"));
    EXPECT_EQ(b.barra->cursor().shape(), Qt::PointingHandCursor);
    ASSERT_DOUBLE_EQ(b.tira.desplazador.fraccionVisible(), 0.3);
    b.tira.desplazador.ir(0.5);
    // L = 272 × 0.3 = 81.6; x = 14 + 0.5 × (272 − 81.6); idle 3 thick, centre 5 above the bottom.
    EXPECT_EQ(b.barra->pulgar(), QRectF(14 + 0.5 * (272 - 81.6), 14 - 5 - 1.5, 81.6, 3));
    EXPECT_EQ(b.barra->pista(), QRectF(14, 7.5, 272, 3));
    QEnterEvent entra(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(b.barra, &entra);
    EXPECT_TRUE(b.barra->encima());
    EXPECT_EQ(b.barra->pista(), QRectF(14, 6.5, 272, 5));
    // Pictures: idle and hovered; the thumb in texto3 idle, texto2 hovered.
    AspectoDeVentana::fijar(&b.hoja, Aspecto::oscuro);
    QEvent sale(QEvent::Leave);
    QCoreApplication::sendEvent(b.barra, &sale);
    const QImage quieta = pruebas::retratar(b.hoja, QStringLiteral("barra-horizontal"));
    QCoreApplication::sendEvent(b.barra, &entra);
    const QImage encima = pruebas::retratar(b.hoja, QStringLiteral("barra-horizontal-encima"));
    const QPoint centro = b.barra->pulgar().center().toPoint();
    EXPECT_TRUE(pruebas::parecido(quieta.pixelColor(centro), Fichas::texto3.en(Aspecto::oscuro), 6));
    EXPECT_TRUE(pruebas::parecido(encima.pixelColor(centro), Fichas::texto2.en(Aspecto::oscuro), 6));
    // Above the 5 pt line nothing is painted.
    EXPECT_EQ(quieta.pixelColor(centro.x(), 2), Fichas::ventanaSolida.en(Aspecto::oscuro));
}

TEST(BarraDeDesplazamiento, ClicEnLaPistaArrastreYTopes) {
    BarraDePrueba b;
    const double largo = 272 * 0.3;
    // On the track right of the thumb: the thumb centres on the click.
    QTest::mousePress(b.barra, Qt::LeftButton, {}, QPoint(200, 8));
    EXPECT_TRUE(b.barra->arrastrando());
    EXPECT_NEAR(b.tira.desplazador.posicion(), (200 - largo / 2 - 14) / (272 - largo), 0.01);
    EXPECT_NEAR(b.barra->pulgar().center().x(), 200, 1.5);
    QTest::mouseRelease(b.barra, Qt::LeftButton, {}, QPoint(200, 8));
    EXPECT_FALSE(b.barra->arrastrando());
    // Taken on the thumb, the grab point stays under the pointer.
    b.tira.desplazador.ir(0.0);
    QTest::mousePress(b.barra, Qt::LeftButton, {}, QPoint(20, 8));  // 6 into the thumb
    EXPECT_EQ(b.tira.valor(), 0);
    const auto mover = [&](double x) {
        QMouseEvent e(QEvent::MouseMove, QPointF(x, 8), b.barra->mapToGlobal(QPointF(x, 8)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(b.barra, &e);
    };
    mover(70);
    EXPECT_NEAR(b.barra->pulgar().left(), 64, 1.5);
    // Past either end it stops at 0 and 1.
    mover(-400);
    EXPECT_EQ(b.tira.desplazador.posicion(), 0);
    mover(900);
    EXPECT_EQ(b.tira.desplazador.posicion(), 1);
    EXPECT_EQ(b.tira.valor(), 700);
    QTest::mouseRelease(b.barra, Qt::LeftButton, {}, QPoint(900, 8));
}

TEST(BarraDeDesplazamiento, LaVerticalIgualALoLargoDeY) {
    Tira t(true, 100, 800);  // 200 high: a quarter visible
    QWidget hoja;
    auto* barra = new BarraVerticalDeDesplazamiento(t.desplazador, 3, &hoja);
    barra->setGeometry(0, 0, 12, 200);
    hoja.resize(12, 200);
    hoja.show();
    EXPECT_EQ(barra->accessibleName(), QStringLiteral("Desplazar la lista"));
    t.desplazador.ir(1.0);
    EXPECT_EQ(barra->pulgar(), QRectF(12 - 3 - 3, 150, 3, 50));
    EXPECT_EQ(barra->pista(), QRectF(6, 0, 3, 200));
    AspectoDeVentana::fijar(&hoja, Aspecto::oscuro);
    const QImage imagen = pruebas::retratar(hoja, QStringLiteral("barra-vertical"));
    EXPECT_TRUE(pruebas::parecido(imagen.pixelColor(7, 175), Fichas::texto3.en(Aspecto::oscuro), 6));
}

}  // namespace
}  // namespace zunar
