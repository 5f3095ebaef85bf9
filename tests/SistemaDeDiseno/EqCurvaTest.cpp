/*
 * Checks the gain curve from the bottom up: gains become grid points, points become smoothed
 * stretches, stretches become open or closed paths, and those become the ordered layers that get
 * painted. The layer tests need only field values and a size, with no window, and they address
 * layers by index, so a change in painting order breaks them. Only the last two tests build the
 * widget: one moves its animation along with a manual clock, the other draws three variants into
 * one image.
 */
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqCurva.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/FormaCurva.h"
#include "SistemaDeDiseno/FormaRejilla.h"
#include "SistemaDeDiseno/VectorAnimable.h"

#include "apoyo/Puntero.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>
#include <random>

namespace zunar {
namespace {

using pruebas::ConRelojManual;

// The grid starts at x 10, is 100 wide and 40 high, and takes values of ±10. The usual divisor n −
// 1 would be zero for one slot, so it is held at 1; x is then 10 + 100·i for both counts, which
// puts the third value at 210, outside the grid.
TEST(Rejilla, ConUnoODosHuecosElDivisorEsUno) {
    for (int n : {1, 2}) {
        const Rejilla r{10, 0, 100, 40, 10, n};
        const auto p = r.puntos({0, 10, -10});
        EXPECT_DOUBLE_EQ(p[0].x(), 10);
        EXPECT_DOUBLE_EQ(p[1].x(), 110);
        EXPECT_DOUBLE_EQ(p[0].y(), 20);   // 0 in the middle
        EXPECT_DOUBLE_EQ(p[1].y(), 0);    // +rango on the top edge
        EXPECT_DOUBLE_EQ(p[2].y(), 40);   // −rango on the bottom edge
        EXPECT_DOUBLE_EQ(p[2].x(), 210);  // the spacing comes from n, not from the values
    }
}

// The middle is at y 15 and half the height is 10, so a value of 20 in a range of 10 lands at 15 −
// 20 = −5, above the top edge at 5. Clamping here would flatten peaks without the caller knowing.
TEST(Rejilla, NoRecortaLosValoresFueraDelRango) {
    const Rejilla r{0, 5, 31, 20, 10, 32};
    EXPECT_DOUBLE_EQ(r.puntos({20})[0].y(), -5);
}

// An end point has no outer neighbour and stands in for it itself. The first control is then (0,0)
// + (6,12)/6 = (1,2) and the second (6,12) − (6,12)/6 = (5,10), both on the line between the
// points. Fewer than two points give no stretch, and no stretches give an empty path.
TEST(Suave, DosPuntosDanUnTramoRecto) {
    const auto t = Suave::tramos({QPointF(0, 0), QPointF(6, 12)});
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].control1, QPointF(1, 2));
    EXPECT_EQ(t[0].control2, QPointF(5, 10));
    EXPECT_TRUE(Suave::tramos({QPointF(1, 1)}).empty());
    EXPECT_TRUE(Suave::camino({}).isEmpty());
}

// For the middle stretch each control lies a sixth of the way along the chord between the
// neighbours on both sides. The first is (6,6) + (12,0)/6 = (8,6), the second (12,0) − (12,0)/6 =
// (10,0).
TEST(Suave, LosVecinosDelCentroDanLasTangentes) {
    const auto t = Suave::tramos({QPointF(0, 0), QPointF(6, 6), QPointF(12, 0), QPointF(18, 6)});
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[1].control1, QPointF(6, 6) + (QPointF(12, 0) - QPointF(0, 0)) / 6.0);
    EXPECT_EQ(t[1].control2, QPointF(12, 0) - (QPointF(18, 6) - QPointF(6, 6)) / 6.0);
}

// The live ridges flatten their stretches without a path: the points must be the very ones Qt's
// path gives, or the lines would move by a pixel here and there.
TEST(Suave, AplanarDaLosPuntosDelCaminoDeQt) {
    // The fixed seed gives the same random cases on each run, so a failure can be repeated.
    std::mt19937 azar(11);
    std::uniform_real_distribution<double> x(0, 900), y(-50, 400), paso(0.05, 80);
    struct Caso {
        const char* nombre;
        std::vector<QPointF> puntos;
        double escala;
    };
    // Every case needs at least two points, because the first stretch is read below without
    // checking that there is one.
    std::vector<Caso> casos = {
        {"una recta", {QPointF(0, 0), QPointF(30, 0)}, 1},
        {"un punto repetido", {QPointF(5, 5), QPointF(5, 5), QPointF(5, 5)}, 1},
        {"casi vertical", {QPointF(0, 0), QPointF(0.01, 300), QPointF(0.02, -300)}, 1},
        {"más chico que un píxel", {QPointF(1, 1), QPointF(1.3, 1.6), QPointF(1.5, 1.2)}, 1},
        {"cuatro iguales en medio",
         {QPointF(0, 3), QPointF(2, 3), QPointF(2, 3), QPointF(2, 3), QPointF(2, 3), QPointF(9, 1)},
         1},
    };
    for (int i = 0; i < 300; ++i) {
        std::vector<QPointF> p;
        // Each step is positive, so x always grows, as it does along a curve. The cases hold from
        // 2 to 32 points, and every third one is scaled by 1.25.
        double en = x(azar);
        for (int k = 0; k < 2 + i % 31; ++k) p.emplace_back(en += paso(azar), y(azar));
        casos.push_back({"al azar", std::move(p), i % 3 == 0 ? 1.25 : 1.0});
    }
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto tramos = Suave::tramos(c.puntos);
        const auto deQt = Suave::camino(tramos).toSubpathPolygons(QTransform::fromScale(c.escala, c.escala));
        // The polygon starts with the scaled first point because each flattened stretch only
        // appends what comes after its start.
        QPolygonF nuestros{tramos.front().inicio * c.escala};
        for (const auto& t : tramos)
            if (!Suave::omitido(t)) Suave::aplanar(t, c.escala, nuestros);
        // When all points coincide, every stretch is left out and Qt returns no polygon; ours then
        // keeps just its starting point.
        if (deQt.empty()) {
            EXPECT_EQ(nuestros.size(), 1);  // every stretch left out
            continue;
        }
        // These must stop the test, since the loop below indexes both polygons by the same
        // counter.
        ASSERT_EQ(deQt.size(), 1);
        ASSERT_EQ(nuestros.size(), deQt.front().size());
        for (qsizetype k = 0; k < nuestros.size(); ++k) {
            // The coordinates are compared one by one because QPointF's own equality is
            // approximate, and here the doubles must match exactly.
            EXPECT_EQ(nuestros[k].x(), deQt.front()[k].x()) << k;
            EXPECT_EQ(nuestros[k].y(), deQt.front()[k].y()) << k;
        }
    }
}

// The padding of 4 and 5 leaves a plot 100 wide and 40 high inside the 108 × 50 rectangle, with
// its zero line at 5 + 20 = 25. A gain of 6 rises 6/12 · 20 = 10 above it, to 15.
TEST(FormaCurva, ElAreaCierraHastaLaLineaDelCero) {
    const FormaCurva f{{6, 6, 6}, 12, QPointF(4, 5), true};
    const QPainterPath c = f.path(QRectF(100, 100, 108, 50));  // the origin is not added
    const QRectF caja = c.boundingRect();
    EXPECT_DOUBLE_EQ(caja.left(), 4);
    EXPECT_DOUBLE_EQ(caja.right(), 104);
    EXPECT_DOUBLE_EQ(caja.top(), 15);     // 6 dB of 12 over a half height of 20
    EXPECT_DOUBLE_EQ(caja.bottom(), 25);  // the zero line, not the bottom edge
    // One value has no stretch to close, so asking for the area still gives nothing.
    const FormaCurva uno{{3}, 12, {}, true};
    EXPECT_TRUE(uno.path(QRectF(0, 0, 10, 10)).isEmpty());
}

// At 300 wide only each eighth column gets a line: 8, 16 and 24 of 0 to 31. Each line starts with
// a move, so counting the moves counts the lines and gives their x.
TEST(FormaRejilla, TreintaYDosColumnasEnTrescientosPuntos) {
    const FormaRejilla f{12, QPointF(0, 0), 32, false, 1, false, false, FormaRejilla::Parte::verticales};
    EXPECT_EQ(f.paso(300), 8);
    const QPainterPath c = f.path(QRectF(0, 0, 300, 100));
    std::vector<double> xs;
    for (int i = 0; i < c.elementCount(); ++i)
        if (c.elementAt(i).isMoveTo()) xs.push_back(c.elementAt(i).x);
    ASSERT_EQ(xs.size(), 3u);  // column 0 only at step 1
    EXPECT_NEAR(xs[0], 300.0 * 8 / 31, 1e-9);
    EXPECT_NEAR(xs[2], 300.0 * 24 / 31, 1e-9);
}

TEST(FormaRejilla, LasLineasDeNivelSegunElAlto) {
    // The heights sit on both sides of each limit: the lines appear at 150 and grow from two to
    // four at 260. A line is one move plus one line element, hence twice as many elements.
    const std::pair<double, int> casos[] = {{149, 0}, {150, 2}, {200, 2}, {259, 2}, {260, 4}};
    for (const auto& [alto, lineas] : casos) {
        const FormaRejilla f{12, QPointF(2, 3), 32, false, 1, false, true, FormaRejilla::Parte::horizontales};
        EXPECT_EQ(f.path(QRectF(0, 0, 100, alto)).elementCount(), 2 * lineas) << alto;
    }
    // With the fourth field set only the zero line remains, even though all parts are asked for
    // and a height of 300 would otherwise allow four lines. Its y is 3 + 294/2 = 150.
    const FormaRejilla cero{12, QPointF(2, 3), 32, true, 1, false, true, FormaRejilla::Parte::todo};
    const QPainterPath c = cero.path(QRectF(0, 0, 100, 300));
    ASSERT_EQ(c.elementCount(), 2);
    EXPECT_DOUBLE_EQ(c.elementAt(0).y, 150);
}

// Vectors of different length are blended at the longer size, with absent entries read as 0: index
// 0 goes from 1 to 2 and is 1.5 half way, index 20 goes from 0 to 2 and is 1.0. This is also why
// an empty vector can serve as zero.
TEST(VectorAnimable, DeDiezADiezYSeisCrecenLosQueFaltan) {
    const VectorAnimable diez{std::vector<double>(10, 1.0)};
    const VectorAnimable treintaYDos{std::vector<double>(32, 2.0)};
    const auto medio = VectorAnimable::entre(diez, treintaYDos, 0.5);
    ASSERT_EQ(medio.valores.size(), 32u);
    EXPECT_DOUBLE_EQ(medio.valores[0], 1.5);
    EXPECT_DOUBLE_EQ(medio.valores[20], 1.0);
    EXPECT_DOUBLE_EQ((treintaYDos - treintaYDos).magnitudAlCuadrado(), 0);
    EXPECT_EQ(VectorAnimable::cero().valores.size(), 0u);
}

// Shared starting point for the layer tests: the rest stays at its defaults, and each test
// switches on just what it checks. In a 56 × 20 size this padding leaves a plot from 2 to 54
// across and 3 to 17 down.
EqCurva::Campos camposDeMenu(std::vector<double> g) {
    EqCurva::Campos c;
    c.ganancias = std::move(g);
    c.rango = 10;
    c.pad = QPointF(2, 3);
    return c;
}

// The stroked layers painted in the main curve's width.
int lineasPrincipales(const std::vector<EqCurva::Capa>& capas, double grosor) {
    // The width is matched exactly, so the wider glow and a ghost of width 1.5 are not counted for
    // a curve of 1.6.
    int n = 0;
    for (const auto& c : capas)
        if (c.trazo && c.grosor == grosor && !c.camino.isEmpty()) ++n;
    return n;
}

TEST(EqCurva, MenosDeDosGananciasNoDibujanCurva) {
    for (std::vector<double> g : {std::vector<double>{}, std::vector<double>{4}}) {
        auto c = camposDeMenu(g);
        c.area = true;
        for (const auto& capa : EqCurva::capas(c, QSizeF(56, 20))) EXPECT_TRUE(capa.camino.isEmpty());
    }
    auto puntos = camposDeMenu({4});
    puntos.puntos = true;
    int noVacias = 0;
    for (const auto& capa : EqCurva::capas(puntos, QSizeF(56, 20))) noVacias += !capa.camino.isEmpty();
    // The two layers are the fill and the ring of that one dot.
    EXPECT_EQ(noVacias, 2);  // a single gain still gets its dot
}

TEST(EqCurva, MasMenosElRangoCaeEnLosBordesDelTrazado) {
    const auto c = camposDeMenu({10, -10, 10});
    const auto capas = EqCurva::capas(c, QSizeF(56, 20));
    // Without dots the curve is the last layer, painted over its glow.
    const QRectF caja = capas.back().camino.boundingRect();
    EXPECT_NEAR(caja.left(), 2, 1e-9);
    EXPECT_NEAR(caja.right(), 54, 1e-9);
    // The points sit on the plot's edges; the smoothing overshoots a little between them.
    const auto puntos = FormaCurva{c.ganancias, 10, c.pad, false}.rejilla(QRectF(0, 0, 56, 20)).puntos(c.ganancias);
    EXPECT_DOUBLE_EQ(puntos[0].y(), 3);
    EXPECT_DOUBLE_EQ(puntos[1].y(), 17);
}

// A switched-off curve loses its glow layer altogether, so the curve moves from index 1 to index
// 0.
TEST(EqCurva, ApagadaEnTexto2SinResplandor) {
    auto c = camposDeMenu(std::vector<double>(32, 2));
    const auto vivas = EqCurva::capas(c, QSizeF(56, 20));
    ASSERT_EQ(vivas.size(), 2u);  // glow, then the curve
    EXPECT_EQ(*vivas[0].trazo, Fichas::acento().conOpacidad(0.13));
    EXPECT_DOUBLE_EQ(vivas[0].grosor, 1.6 * 2.1);
    EXPECT_EQ(vivas[0].remate, Qt::RoundCap);
    EXPECT_EQ(*vivas[1].trazo, Fichas::acento());
    c.apagada = true;
    const auto apagadas = EqCurva::capas(c, QSizeF(56, 20));
    ASSERT_EQ(apagadas.size(), 1u);
    EXPECT_EQ(*apagadas[0].trazo, Fichas::texto2);
    EXPECT_EQ(lineasPrincipales(apagadas, 1.6), 1);
}

// The ghost comes first and so lies under the glow and the curve. Its ten values are spread over
// the same width as the 32 gains, 120 − 2 · 2 = 116, because its spacing comes from its own
// length.
TEST(EqCurva, ElFantasmaVaDiscontinuo) {
    auto c = camposDeMenu(std::vector<double>(32, 2));
    c.fantasma = std::vector<double>(10, -3);
    const auto capas = EqCurva::capas(c, QSizeF(120, 40));
    ASSERT_EQ(capas.size(), 3u);
    EXPECT_EQ(capas[0].guiones, (std::vector<double>{3, 4}));
    EXPECT_DOUBLE_EQ(capas[0].grosor, 1.5);
    EXPECT_EQ(*capas[0].trazo, Fichas::texto3);
    // A ghost of another length still spans the plot.
    EXPECT_NEAR(capas[0].camino.boundingRect().width(), 116, 1e-9);
    c.apagada = true;
    EXPECT_EQ(*EqCurva::capas(c, QSizeF(120, 40))[0].trazo, Fichas::acento().conOpacidad(0.55));
}

TEST(EqCurva, PuntosConUnoResaltadoSalvoApagada) {
    auto c = camposDeMenu({0, 3, 6});
    c.puntos = true;
    c.activo = 1;
    auto capas = EqCurva::capas(c, QSizeF(60, 30));
    // glow, curve, then fill + ring per dot
    ASSERT_EQ(capas.size(), 2u + 6u);
    EXPECT_EQ(*capas[2].relleno, Fichas::inset);
    EXPECT_EQ(*capas[4].relleno, Fichas::acento());
    EXPECT_DOUBLE_EQ(capas[5].grosor, 3.5);
    // Without the glow every index drops by one: the curve is 0, fills are 1, 3 and 5, rings 2, 4
    // and 6. No fill may keep the accent colour, even though a dot is still marked as active.
    c.apagada = true;
    capas = EqCurva::capas(c, QSizeF(60, 30));
    for (std::size_t i = 1; i < capas.size(); i += 2) {
        if (capas[i].relleno) {
            EXPECT_EQ(*capas[i].relleno, Fichas::inset);
        }
    }
    EXPECT_EQ(*capas[2].trazo, Fichas::texto2);
    EXPECT_DOUBLE_EQ(capas[2].grosor, 1.5);
}

// A separate suite name is needed because GoogleTest does not let TEST and TEST_F share one.
class EqCurvaAnimada : public ConRelojManual {};

// Time moves only when the test advances the clock, so right after the change the old gains are
// still visible. The second step reaches 0.21 s, just past the 0.2 s duration, where the value
// must be exactly the target.
TEST_F(EqCurvaAnimada, LasGananciasCambianEnDosDecimas) {
    EqCurva vista(camposDeMenu(std::vector<double>(32, 0)));
    vista.resize(56, 20);
    vista.fijar(camposDeMenu(std::vector<double>(32, 8)));
    EXPECT_DOUBLE_EQ(vista.gananciasVisibles()[5], 0);
    reloj.avanzar(0.1);
    EXPECT_NEAR(vista.gananciasVisibles()[5], 4, 1e-6);  // ease in and out: half way at half time
    reloj.avanzar(0.11);
    EXPECT_DOUBLE_EQ(vista.gananciasVisibles()[5], 8);
    // Only `apagada` changing shows at once.
    auto apagada = camposDeMenu(std::vector<double>(32, 8));
    apagada.apagada = true;
    vista.fijar(apagada);
    EXPECT_DOUBLE_EQ(vista.gananciasVisibles()[5], 8);
}

TEST(EqCurva, Retratos) {
    QWidget hoja;
    auto* fila = new QHBoxLayout(&hoja);
    std::vector<double> g(32);
    for (int i = 0; i < 32; ++i) g[static_cast<std::size_t>(i)] = 8 * std::sin(i / 5.0);
    auto normal = camposDeMenu(g);
    auto apagada = normal;
    apagada.apagada = true;
    auto completa = normal;
    // Everything optional is switched on in one variant, so a single picture covers the grid,
    // area, dots and ghost together.
    completa.rejilla = completa.area = completa.puntos = true;
    completa.radioPunto = 3;
    completa.activo = 12;
    completa.fantasma = std::vector<double>(32, 2);
    completa.grosor = 2;
    completa.rango = 12;
    completa.pad = QPointF(8, 10);
    for (const auto& [c, ancho, alto] :
         {std::tuple{normal, 56, 20}, std::tuple{apagada, 56, 20}, std::tuple{completa, 300, 160}}) {
        auto* v = new EqCurva(c);
        v->setFixedSize(ancho, alto);
        // The layout hands each view to the sheet as its parent, which deletes it at the end of
        // the test.
        fila->addWidget(v);
    }
    hoja.resize(480, 180);
    AspectoDeVentana::fijar(&hoja, Aspecto::oscuro);
    const QImage imagen = pruebas::retratar(hoja, QStringLiteral("eq-curva-oscuro"));
    EXPECT_FALSE(imagen.isNull());
}

}  // namespace
}  // namespace zunar
