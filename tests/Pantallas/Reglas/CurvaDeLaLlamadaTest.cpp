// The ducking drawing of the call block: where the dip sits and where the return ends.
#include "Pantallas/Reglas/CurvaDeLaLlamada.h"

#include "apoyo/Retrato.h"

#include <gtest/gtest.h>

namespace zunar {
namespace {

TEST(CurvaDeLaLlamada, ElValleYLaVuelta) {
    const QSizeF tamano(204, 80);
    EXPECT_DOUBLE_EQ(CurvaDeLaLlamada::yDelValle(80, 0.2), 59.2);
    EXPECT_DOUBLE_EQ(CurvaDeLaLlamada::yDelValle(80, 0.0), 72);
    EXPECT_DOUBLE_EQ(CurvaDeLaLlamada::yDelValle(80, 1.0), 8);
    const struct {
        bool suave;
        double finDeLaSubida;
    } casos[] = {{false, 0.64 * 204}, {true, 0.86 * 204}};
    for (const auto& c : casos) {
        const QPolygonF l = CurvaDeLaLlamada::linea(tamano, 0.2, c.suave);
        ASSERT_EQ(l.size(), 6);
        EXPECT_EQ(l.at(0), QPointF(0, 8));
        EXPECT_DOUBLE_EQ(l.at(1).x(), 0.22 * 204);
        EXPECT_DOUBLE_EQ(l.at(2).y(), 59.2);
        EXPECT_DOUBLE_EQ(l.at(3).x(), 0.62 * 204);
        EXPECT_DOUBLE_EQ(l.at(3).y(), 59.2);
        EXPECT_DOUBLE_EQ(l.at(4).x(), c.finDeLaSubida);
        EXPECT_DOUBLE_EQ(l.at(4).y(), 8);
        EXPECT_EQ(l.at(5), QPointF(204, 8));
    }
}

TEST(CurvaDeLaLlamada, PintaElPuntoEnElValle) {
    CurvaDeLaLlamada curva(0.2, true);
    EXPECT_EQ(curva.size(), QSize(204, 80));
    const QImage imagen = pruebas::retratar(curva, QStringLiteral("reglas-curva-de-la-llamada"));
    // The dot at (0.28 w, 59.2) is the accent; the top line's level above it is not.
    const QColor acento = Fichas::acento().en(&curva);
    EXPECT_TRUE(pruebas::parecido(imagen.pixelColor(57, 59), acento, 40));
    EXPECT_FALSE(pruebas::parecido(imagen.pixelColor(57, 40), acento, 40));
}

}  // namespace
}  // namespace zunar
