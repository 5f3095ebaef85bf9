// The segmented control: measured segments, the thumb, press and hover rules.
#include "Plataforma/RelojManual.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqSegmento.h"
#include "apoyo/Puntero.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QTest>

namespace zunar::pruebas {
namespace {

using Aspecto = Apariencia::Aspecto;

// Keeps the chosen index outside the control, as its user would. The log of writes shows what the
// index alone cannot: a write that repeats the current value, or no write at all.
class Segmento : public ConRelojManual {
protected:
    // Both functions reach into the fixture: the control reads the index through the first and
    // changes it through the second. A test can therefore also change the index behind the
    // control's back.
    Atadura<int> atar() {
        return {[this] { return elegido; },
                [this](int i) {
                    elegido = i;
                    escritos.push_back(i);
                }};
    }
    RelojManual reloj;
    int elegido = 1;
    std::vector<int> escritos;
};

TEST_F(Segmento, MedidasYColores) {
    // In both sizes the control is 4 higher than its segments, 2 for the rail above and 2 below.
    const auto normal = EqSegmento::medidas(false), compacto = EqSegmento::medidas(true);
    EXPECT_EQ(normal.altoDelSegmento, 28);
    EXPECT_EQ(normal.altoDelControl, 32);
    EXPECT_EQ(normal.tamanoDeLetra, 11.5);
    EXPECT_EQ(normal.relleno, 14);
    EXPECT_EQ(compacto.altoDelSegmento, 24);
    EXPECT_EQ(compacto.altoDelControl, 28);
    EXPECT_EQ(compacto.tamanoDeLetra, 11);
    EXPECT_EQ(compacto.relleno, 10);
    EXPECT_EQ(EqSegmento::celda("a", false, true, true).color, Fichas::texto);
    EXPECT_EQ(EqSegmento::celda("a", false, false, true).color, Fichas::texto2);
    EXPECT_EQ(EqSegmento::celda("a", false, false, false).color, Fichas::texto3);
    // QFont stores letter spacing in 64ths, so 0.46 does not come back exactly and one such step
    // is allowed.
    EXPECT_NEAR(EqSegmento::celda("a", false, false, false).fuente.letterSpacing(), 0.46, 1.0 / 64);
}

TEST_F(Segmento, ElPulgarSigueAlElegidoYFueraDeRangoNoHay) {
    EqSegmento control({"Izq", "Centro", "Der"}, atar(), false, false);
    control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    EXPECT_EQ(control.height(), 32);
    ASSERT_EQ(control.marcos().size(), 3u);
    const QRectF medio = control.marcos().at(1);
    EXPECT_EQ(medio.height(), 28);
    EXPECT_EQ(control.marcos().at(0).right() + 2, medio.left()) << "2 pt between segments";
    EXPECT_EQ(control.pulgar(), medio);
    // Without crecer each segment is its text plus twice the padding, the control its segments.
    const double texto = EqSegmento::celda("Centro", false, false, false).tamano().width();
    // The 28 is the padding of 14 on both sides.
    EXPECT_EQ(medio.width(), texto + 28);
    AspectoDeVentana::fijar(&control, Aspecto::oscuro);
    retratar(control, "segmento-oscuro");
    // One index below the range, one just past its end and one well beyond; none may yield a
    // thumb, and none may stop the control from painting.
    for (int fuera : {-1, 3, 7}) {
        elegido = fuera;
        EXPECT_EQ(control.pulgar(), std::nullopt);
    }
    retratar(control, "segmento-sin-eleccion-oscuro");
    QTest::mouseClick(control.segmento(2), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(elegido, 2) << "a click still selects";
    // Painting at once brings the segment up to date with the new choice before its accessible
    // state is read.
    control.segmento(2)->repaint();
    QAccessibleInterface* accesible = QAccessible::queryAccessibleInterface(control.segmento(2));
    ASSERT_NE(accesible, nullptr);
    EXPECT_EQ(accesible->text(QAccessible::Name), "Der");
    EXPECT_TRUE(accesible->state().checked) << "the chosen segment reads as selected";
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(control.segmento(0))->state().checked);
}

TEST_F(Segmento, UnaPresionQueSeDeslizaNoEligeYLimpia) {
    EqSegmento control({"Uno", "Dos"}, atar(), false, false);
    control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    QWidget* dos = control.segmento(1);
    QWidget* uno = control.segmento(0);
    elegido = 1;
    QTest::mousePress(uno, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(control.presionado(), 0);
    // The press began at x 5, so this release is 12 away, which is already too far for a click.
    // The pressed mark has to go all the same, or the segment would stay drawn as held down.
    QTest::mouseRelease(uno, Qt::LeftButton, {}, QPoint(17, 5));
    EXPECT_EQ(control.presionado(), std::nullopt);
    EXPECT_TRUE(escritos.empty()) << "a 12 pt slide selects nothing";
    QTest::mousePress(uno, Qt::LeftButton, {}, QPoint(5, 5));
    // The limit applies to each axis by itself: 11 across and 11 down is about 15.6 in a straight
    // line, and still counts.
    QTest::mouseRelease(uno, Qt::LeftButton, {}, QPoint(16, 16));
    EXPECT_EQ(escritos, std::vector<int>{0}) << "11 pt in both directions still clicks";
    QTest::mouseClick(uno, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(escritos, (std::vector<int>{0, 0})) << "the chosen segment is written again";
    (void)dos;
}

TEST_F(Segmento, CrecerEstiraLosSegmentos) {
    QWidget fila;
    auto* capa = new QHBoxLayout(&fila);
    capa->setContentsMargins(0, 0, 0, 0);
    auto* control = new EqSegmento({"A", "B", "C"}, atar(), true, true);
    // With the layout's margins at zero the control receives the full 304.
    capa->addWidget(control);
    fila.resize(304, 28);
    fila.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fila));
    EXPECT_EQ(control->width(), 304);
    EXPECT_EQ(control->height(), 28);
    double total = 0;
    for (const auto& [i, r] : control->marcos()) total += r.width();
    // From 304, the rail takes 2 at each end and the two gaps take 2 each, leaving 296 for the
    // three segments.
    EXPECT_EQ(total, 300 - 4) << "the segments share the rail";
    EXPECT_EQ(control->marcos().at(0).width(), control->marcos().at(2).width());
}

// Enter and leave events can arrive in either order when the pointer crosses to a neighbour. A
// leave may clear the hover only if it comes from the segment that currently holds it, so the late
// leave from the first segment must not wipe the second.
TEST_F(Segmento, PasarAlVecinoDejaEncimaEnElVecino) {
    EqSegmento control({"Uno", "Dos"}, atar(), false, false);
    QWidget* uno = control.segmento(0);
    QWidget* dos = control.segmento(1);
    entrar(uno);
    entrar(dos);
    salir(uno);
    EXPECT_EQ(control.encima(), 1) << "enter before exit";
    salir(dos);
    entrar(uno);
    // This leave is a stale one as well, this time from the second segment while the first is
    // hovered.
    salir(dos);
    entrar(dos);
    salir(uno);
    EXPECT_EQ(control.encima(), 1);
    salir(dos);
    EXPECT_EQ(control.encima(), std::nullopt);
}

// The chosen index is still 1 here, which is out of range with no segments, so there is no thumb,
// while the height stays that of a normal control.
TEST_F(Segmento, SinOpcionesSoloElCarril) {
    EqSegmento vacio({}, atar(), false, false);
    vacio.show();
    EXPECT_EQ(vacio.height(), 32);
    EXPECT_TRUE(vacio.marcos().empty());
    EXPECT_EQ(vacio.pulgar(), std::nullopt);
}

}  // namespace
}  // namespace zunar::pruebas
