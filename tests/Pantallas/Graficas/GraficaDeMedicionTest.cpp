/*
 * Checks the measurement graph on a 328 × 132 canvas, first as bare paths and then as a painted
 * picture. The first two tests call construir directly and compare path elements with hand-worked
 * coordinates: a 320 × 120 plot from (4, 6), with 32 bands spread 320/31 apart. The last test
 * renders a widget with a sine-shaped deviation and samples two pixels. The path tests need no
 * widget, so a failure there points at the geometry and not at the painting.
 */
#include "Pantallas/Graficas/GraficaDeMedicion.h"

#include <gtest/gtest.h>
#include <QImage>

#include <cmath>

#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/Fichas.h"
#include "apoyo/Retrato.h"

namespace zunar {
namespace {

// The straight segments of a path of lines: (from, to) pairs.
std::vector<std::pair<QPointF, QPointF>> segmentosDeGrafica(const QPainterPath& p) {
    // Starts at 1 because a line element stores only its end; its start is the element before it.
    // Move and curve elements yield no pair.
    std::vector<std::pair<QPointF, QPointF>> r;
    for (int i = 1; i < p.elementCount(); ++i)
        if (p.elementAt(i).isLineTo()) r.emplace_back(QPointF(p.elementAt(i - 1)), QPointF(p.elementAt(i)));
    return r;
}

TEST(GraficaDeMedicion, SinDatosSoloLaRejillaYElCero) {
    // 328 × 132: w 320, h 120, zero at y 66; rango 12 puts ±6 dB at 66 ∓ 30.
    const auto c = GraficaDeMedicion::construir(std::nullopt, std::nullopt, 12, {328, 132});
    EXPECT_FALSE(c.desvio);
    EXPECT_FALSE(c.area);
    EXPECT_FALSE(c.correccion);
    const auto lineas = segmentosDeGrafica(c.rejilla);
    ASSERT_EQ(lineas.size(), 10u);
    for (int k = 0; k < 8; ++k) {
        // A grid line falls on every fourth band: k = 1 is band 4, at x = 4 + 320 · 4/31 ≈ 45.3.
        const double x = 4 + 320.0 * (4 * k) / 31;
        EXPECT_EQ(lineas[static_cast<std::size_t>(k)], std::make_pair(QPointF(x, 6), QPointF(x, 126))) << k;
    }
    // The order matters here: the eight verticals come first, then −6 dB, then +6 dB.
    EXPECT_EQ(lineas[8], std::make_pair(QPointF(4, 96), QPointF(324, 96)));
    EXPECT_EQ(lineas[9], std::make_pair(QPointF(4, 36), QPointF(324, 36)));
    EXPECT_EQ(segmentosDeGrafica(c.cero), (std::vector<std::pair<QPointF, QPointF>>{{{4, 66}, {324, 66}}}));
}

TEST(GraficaDeMedicion, LosEscalonesSalenYEntranANivel) {
    const std::vector<double> valores = {0, 6, -3, 20, -20};
    const auto c = GraficaDeMedicion::construir(valores, valores, 12, {328, 132});
    ASSERT_TRUE(c.desvio && c.correccion && c.area);
    const QPainterPath& p = *c.correccion;
    // Clamped to ±12: 20 dB draws at the top edge (y 6), −20 at the bottom (y 126).
    const double y[] = {66, 36, 81, 6, 126};
    // One move, then four curves of three elements each: 13 for five values.
    ASSERT_EQ(p.elementCount(), 1 + 3 * 4);
    EXPECT_EQ(QPointF(p.elementAt(0)), QPointF(4, 66));
    for (int i = 1; i < 5; ++i) {
        const double x0 = 4 + 320.0 * (i - 1) / 31, x1 = 4 + 320.0 * i / 31, medio = (x0 + x1) / 2;
        // Curve i starts at element 1 + 3(i − 1). Both control points share the middle x, one at
        // the old height and one at the new, which makes the curve level at both ends.
        const int e = 1 + 3 * (i - 1);
        EXPECT_TRUE(p.elementAt(e).isCurveTo());
        EXPECT_EQ(QPointF(p.elementAt(e)), QPointF(medio, y[i - 1])) << i;
        EXPECT_EQ(QPointF(p.elementAt(e + 1)), QPointF(medio, y[i])) << i;
        EXPECT_EQ(QPointF(p.elementAt(e + 2)), QPointF(x1, y[i])) << i;
    }
    // Five values end far before the right edge; the area closes down to the zero line.
    EXPECT_LT(p.boundingRect().right(), 4 + 320.0 * 4 / 31 + 1e-9);
    const QPainterPath& area = *c.area;
    ASSERT_GE(area.elementCount(), p.elementCount() + 2);
    EXPECT_EQ(QPointF(area.elementAt(p.elementCount())), QPointF(4 + 320.0 * 4 / 31, 66));
    EXPECT_EQ(QPointF(area.elementAt(p.elementCount() + 1)), QPointF(4, 66));
    EXPECT_EQ(*c.desvio, p);

    const auto veinte = GraficaDeMedicion::construir(std::vector<double>(20, 1.0), std::nullopt, 12, {328, 132});
    // Twenty values end at band 19, x ≈ 200.1: the spacing comes from the 32 bands, not from the
    // number of values.
    EXPECT_NEAR(veinte.desvio->boundingRect().right(), 4 + 320.0 * 19 / 31, 1e-9);
    // An empty list gives no path, just as a missing one does.
    EXPECT_FALSE(GraficaDeMedicion::construir(std::nullopt, std::vector<double>{}, 12, {328, 132}).correccion);
}

TEST(GraficaDeMedicion, Retrato) {
    std::vector<double> desvio(32), correccion(32);
    for (std::size_t i = 0; i < 32; ++i) {
        desvio[i] = 5 * std::sin(static_cast<double>(i) / 3) - 1;
        correccion[i] = -0.8 * desvio[i];
    }
    GraficaDeMedicion vista(desvio, correccion, 12);
    vista.resize(328, 132);
    AspectoDeVentana::fijar(&vista, Aspecto::oscuro);
    const QImage imagen = pruebas::retratar(vista, "grafica-de-medicion");
    // The correction's area is under its line: between band 0's point and the zero line.
    const QColor fondo = Fichas::ventanaSolida.en(Aspecto::oscuro);
    // correccion[0] is −0.8 · (−1) = 0.8 dB, so y0 is about 62 and the sampled pixel lies near y
    // 64, inside the filled strip.
    const double y0 = 66 - 60 * (correccion[0] / 12);
    EXPECT_NE(imagen.pixelColor(6, static_cast<int>((y0 + 66) / 2)), fondo);
    EXPECT_EQ(imagen.pixelColor(2, 2), fondo);
}

}  // namespace
}  // namespace zunar
