/*
 * Checks the glyph's outline first as geometry and then as painted pixels. Glifo::trazo fits a
 * path of fixed proportion into a rectangle; its box and its elements are measured directly, and
 * the same path then serves as the reference for what FormaDeMarca paints at that size.
 */
#include "SistemaDeDiseno/Glifo.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

#include "SistemaDeDiseno/FormaDeMarca.h"
#include "apoyo/PintarVista.h"

namespace zunar {
namespace {

TEST(Glifo, AnchoSegunElAltoYCentrado) {
    struct Caso {
        QRectF rectangulo;
        double ancho;
    };
    // The width is the lesser of the rectangle's own and its height * 1.36996: 200 x 50 gives
    // 68.498, and 100 x 300 gives 100, about 73 high.
    const Caso casos[] = {
        {QRectF(0, 0, 200, 50), 50 * 1.36996},  // limited by the height
        {QRectF(10, 20, 100, 300), 100},        // limited by the width
        {QRectF(-5, 7, 27.3993, 20), 27.3993},  // exactly the proportion
    };
    for (const Caso& caso : casos) {
        const QRectF caja = Glifo::trazo(caso.rectangulo).boundingRect();
        const double tolerancia = caso.ancho * 1e-3;
        EXPECT_NEAR(caja.width(), caso.ancho, tolerancia);
        EXPECT_NEAR(caja.height(), caso.ancho / 1.36996, tolerancia);
        EXPECT_NEAR(caja.center().x(), caso.rectangulo.center().x(), tolerancia);
        EXPECT_NEAR(caja.center().y(), caso.rectangulo.center().y(), tolerancia);
    }
}

TEST(Glifo, UnSoloContornoCerradoDeRectasYCurvas) {
    const QPainterPath camino = Glifo::trazo(QRectF(0, 0, 137, 100));
    EXPECT_EQ(camino.toSubpathPolygons().size(), 1);
    int movidas = 0;
    for (int i = 0; i < camino.elementCount(); ++i) movidas += camino.elementAt(i).isMoveTo() ? 1 : 0;
    EXPECT_EQ(movidas, 1);
    EXPECT_EQ(QPointF(camino.elementAt(0)), QPointF(camino.elementAt(camino.elementCount() - 1)));
    // A rectangle with no width must give an empty box.
    EXPECT_TRUE(Glifo::trazo(QRectF(0, 0, 0, 10)).boundingRect().isEmpty());
}

TEST(Glifo, LaFormaRellenaLaMarca) {
    FormaDeMarca forma;
    forma.resize(137, 100);
    const QImage imagen = pruebas::pintarVista(forma, QColor(0, 0, 255));
    const QPainterPath camino = Glifo::trazo(QRectF(0, 0, 137, 100));
    int dentro = 0, fuera = 0;
    for (int y = 0; y < 100; y += 3) {
        for (int x = 0; x < 137; x += 3) {
            const QPointF centro(x + 0.5, y + 0.5);
            // Pixels well inside or well outside the outline.
            const bool en = camino.contains(centro);
            const QColor c = imagen.pixelColor(x, y);
            // The whole 2 x 2 square about the centre must fall on one side, which leaves out edge
            // pixels that antialiasing covers only in part.
            if (en && camino.contains(QRectF(centro - QPointF(1, 1), QSizeF(2, 2)))) {
                EXPECT_EQ(c, QColor(0, 0, 255));
                ++dentro;
            } else if (!en && !camino.intersects(QRectF(centro - QPointF(1, 1), QSizeF(2, 2)))) {
                EXPECT_EQ(c.alpha(), 0);
                ++fuera;
            }
        }
    }
    // Guards against a pass with nothing compared: of the 46 * 34 = 1564 pixels sampled, over 100
    // must count on each side.
    EXPECT_GT(dentro, 100);
    EXPECT_GT(fuera, 100);
}

}  // namespace
}  // namespace zunar
