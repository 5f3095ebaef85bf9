// The ducking drawing of the call block: where the dip sits and where the return ends.
#include "Pantallas/Reglas/CurvaDeLaLlamada.h"

#include "Plataforma/RelojManual.h"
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
    // Halfway through the ramp's glide the return ends halfway between.
    EXPECT_DOUBLE_EQ(CurvaDeLaLlamada::linea(tamano, 0.2, 0.5).at(4).x(), 0.75 * 204);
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

// A new level or ramp glides from what the drawing shows, on the program's clock; a drawing made
// fresh (every picture) shows its values at once.
TEST(CurvaDeLaLlamada, UnCambioSeDeslizaDesdeLoQueSeVe) {
    RelojManual reloj;
    Reloj::usar(&reloj);
    {
        CurvaDeLaLlamada antes(0.15, false);
        CurvaDeLaLlamada nueva(0.4, true);
        EXPECT_DOUBLE_EQ(nueva.baja(), 0.4);
        EXPECT_DOUBLE_EQ(nueva.rampa(), 1.0);
        nueva.seguirA(antes);
        EXPECT_DOUBLE_EQ(nueva.baja(), 0.15);
        EXPECT_DOUBLE_EQ(nueva.rampa(), 0.0);
        reloj.avanzar(0.05);
        EXPECT_GT(nueva.baja(), 0.15);
        EXPECT_LT(nueva.baja(), 0.4);
        EXPECT_GT(nueva.rampa(), 0.0);
        EXPECT_LT(nueva.rampa(), 1.0);
        // A third drawing taking over mid-way starts from there, not from either end.
        CurvaDeLaLlamada otra(0.0, false);
        const double enMedio = nueva.baja();
        otra.seguirA(nueva);
        EXPECT_DOUBLE_EQ(otra.baja(), enMedio);
        reloj.avanzar(3.0);
        EXPECT_DOUBLE_EQ(nueva.baja(), 0.4);
        EXPECT_DOUBLE_EQ(nueva.rampa(), 1.0);
        EXPECT_DOUBLE_EQ(otra.baja(), 0.0);
        EXPECT_DOUBLE_EQ(otra.rampa(), 0.0);
    }
    Reloj::usar(nullptr);
}

}  // namespace
}  // namespace zunar
