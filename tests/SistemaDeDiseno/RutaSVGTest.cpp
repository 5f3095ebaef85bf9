#include "SistemaDeDiseno/RutaSVG.h"

#include <gtest/gtest.h>
#include <QPolygonF>

#include <cmath>
#include <vector>

namespace zunar {
namespace {

constexpr double kCerca = 1e-9;

void esperarPunto(QPointF real, QPointF esperado, double tolerancia = kCerca) {
    EXPECT_NEAR(real.x(), esperado.x(), tolerancia);
    EXPECT_NEAR(real.y(), esperado.y(), tolerancia);
}

// The path sampled densely along its length.
std::vector<QPointF> muestras(const QPainterPath& camino, int n = 200) {
    std::vector<QPointF> puntos;
    for (int i = 0; i <= n; ++i) puntos.push_back(camino.pointAtPercent(static_cast<double>(i) / n));
    return puntos;
}

void esperarEnCirculo(const QPainterPath& camino, QPointF centro, double radio) {
    for (const QPointF& p : muestras(camino)) {
        EXPECT_NEAR(std::hypot(p.x() - centro.x(), p.y() - centro.y()), radio, radio * 3e-4) << p.x() << "," << p.y();
    }
}

std::vector<QPointF> puntosDe(const QPainterPath& camino) {
    std::vector<QPointF> puntos;
    for (int i = 0; i < camino.elementCount(); ++i) puntos.push_back(camino.elementAt(i));
    return puntos;
}

TEST(RutaSVG, LineaQuebradaDelTono) {
    const QPainterPath camino = RutaSVG::path("M2 12h3l3-7 4 14 3-9 2 4h5");
    const std::vector<QPointF> esperados = {{2, 12}, {5, 12}, {8, 5}, {12, 19}, {15, 10}, {17, 14}, {22, 14}};
    ASSERT_EQ(camino.elementCount(), static_cast<int>(esperados.size()));
    EXPECT_TRUE(camino.elementAt(0).isMoveTo());
    for (std::size_t i = 0; i < esperados.size(); ++i) {
        if (i > 0) {
            EXPECT_TRUE(camino.elementAt(static_cast<int>(i)).isLineTo());
        }
        esperarPunto(camino.elementAt(static_cast<int>(i)), esperados[i]);
    }
}

TEST(RutaSVG, TresTrazosDeLaFlecha) {
    const QList<QPolygonF> partes = RutaSVG::path("M17 17H7m10 0-3-3m3 3-3 3").toSubpathPolygons();
    const std::vector<std::vector<QPointF>> esperadas = {
        {{17, 17}, {7, 17}}, {{17, 17}, {14, 14}}, {{17, 17}, {14, 20}}};
    ASSERT_EQ(partes.size(), static_cast<qsizetype>(esperadas.size()));
    for (std::size_t i = 0; i < esperadas.size(); ++i) {
        ASSERT_EQ(partes[i].size(), static_cast<qsizetype>(esperadas[i].size()));
        for (std::size_t j = 0; j < esperadas[i].size(); ++j) esperarPunto(partes[i][j], esperadas[i][j]);
    }
}

TEST(RutaSVG, MedioCirculoEnDosCubicas) {
    const QPainterPath camino = RutaSVG::path("M4 16a8 8 0 0 1 16 0");
    // Move, then two cubics of three elements each.
    ASSERT_EQ(camino.elementCount(), 7);
    EXPECT_TRUE(camino.elementAt(1).isCurveTo());
    EXPECT_TRUE(camino.elementAt(4).isCurveTo());
    // The first quarter ends on top of the circle; the second ends exactly where the data says.
    esperarPunto(camino.elementAt(3), {12, 8});
    EXPECT_EQ(QPointF(camino.elementAt(6)), QPointF(20, 16));
    esperarEnCirculo(camino, {12, 16}, 8);
    for (const QPointF& p : muestras(camino)) EXPECT_LE(p.y(), 16 + kCerca);
}

TEST(RutaSVG, CirculoCompletoDelBotonDeGrabar) {
    const QPainterPath camino = RutaSVG::path("M12 5.5A6.5 6.5 0 1 0 12 18.5A6.5 6.5 0 1 0 12 5.5Z");
    esperarEnCirculo(camino, {12, 12}, 6.5);
    const QRectF caja = camino.boundingRect();
    EXPECT_NEAR(caja.left(), 5.5, 1e-3);
    EXPECT_NEAR(caja.right(), 18.5, 1e-3);
    EXPECT_NEAR(caja.top(), 5.5, 1e-3);
    EXPECT_NEAR(caja.bottom(), 18.5, 1e-3);
    // Sweep 0 runs counter-clockwise on screen: from the top through the left side.
    EXPECT_LT(camino.pointAtPercent(0.25).x(), 12);
}

TEST(RutaSVG, RadiosDemasiadoCortosSeAgrandan) {
    // Radius 1 cannot reach from (0, 0) to (10, 0): it grows to 5, a half circle around (5, 0).
    const QPainterPath camino = RutaSVG::path("M0 0A1 1 0 0 1 10 0");
    esperarEnCirculo(camino, {5, 0}, 5);
    EXPECT_EQ(camino.currentPosition(), QPointF(10, 0));
    EXPECT_NEAR(camino.boundingRect().top(), -5, 1e-3);  // sweep 1 passes above in screen terms
}

TEST(RutaSVG, ArcoElipticoGirado) {
    // A half ellipse rotated by 90 degrees: radii 2 (along y) and 1 (along x), from (0, -2) to (0, 2).
    const QPainterPath camino = RutaSVG::path("M0 -2A2 1 90 0 1 0 2");
    for (const QPointF& p : muestras(camino)) {
        EXPECT_NEAR(p.x() * p.x() / 1.0 + p.y() * p.y() / 4.0, 1.0, 2e-3);
    }
    EXPECT_NEAR(camino.boundingRect().right(), 1, 1e-3);
}

TEST(RutaSVG, ArcoSinRadioEsRectaYArcoSobreSiMismoNoDibuja) {
    const QPainterPath recta = RutaSVG::path("M1 1A0 5 0 0 1 9 9");
    ASSERT_EQ(recta.elementCount(), 2);
    EXPECT_TRUE(recta.elementAt(1).isLineTo());
    EXPECT_EQ(QPointF(recta.elementAt(1)), QPointF(9, 9));

    const QPainterPath nada = RutaSVG::path("M3 3A5 5 0 0 1 3 3");
    EXPECT_EQ(nada.elementCount(), 1);
    // The current point still moves on: a later relative line starts from it.
    const QPainterPath luego = RutaSVG::path("M3 3A5 5 0 0 1 3 3l1 0");
    EXPECT_EQ(luego.currentPosition(), QPointF(4, 3));
}

TEST(RutaSVG, DatosMalosTerminanElCamino) {
    struct Caso {
        const char* d;
        std::vector<QPointF> puntos;
    };
    const Caso casos[] = {
        {"M1 2 L3", {{1, 2}}},
        {"M1 1L5 5X7 7", {{1, 1}, {5, 5}}},
        {"M1 1L5 5L1e999 3L8 8", {{1, 1}, {5, 5}}},  // an infinite coordinate is unreadable
        {"M1 1L5 5L- 3", {{1, 1}, {5, 5}}},
        {"M1 1L5 5L2e 3", {{1, 1}, {5, 5}}},
        {"M1 1L5 5 e4", {{1, 1}, {5, 5}}},            // a letter outside the grammar where a command goes
        {"M0 0L4 0Z 5 5", {{0, 0}, {4, 0}, {0, 0}}},  // Z takes no numbers
        {"M0 0C1 1 2 2", {{0, 0}}},
        {"", {}},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(puntosDe(RutaSVG::path(caso.d)), caso.puntos) << caso.d;
    }
}

TEST(RutaSVG, LectorDeNumeros) {
    struct Caso {
        const char* texto;
        std::vector<std::optional<double>> valores;
    };
    const Caso casos[] = {
        {"4.2-9", {4.2, -9}},      {"0.5.5", {0.5, 0.5}}, {" ,\t\r\n7", {7}},
        {"+3-.5", {3, -0.5}},      {"1e3", {1000}},       {"1E+2", {100}},
        {"2.5e-1", {0.25}},        {"1e-999", {0}},  // too small to hold: zero
        {"1e999", {std::nullopt}}, {"-", {std::nullopt}}, {"1e", {std::nullopt}},
        {".", {std::nullopt}},     {"x", {std::nullopt}},
    };
    for (const Caso& caso : casos) {
        std::size_t pos = 0;
        const std::string_view texto = caso.texto;
        for (const auto& esperado : caso.valores) {
            const auto leido = RutaSVG::numero(texto, pos);
            ASSERT_EQ(leido.has_value(), esperado.has_value()) << caso.texto;
            if (esperado) {
                EXPECT_DOUBLE_EQ(*leido, *esperado) << caso.texto;
            }
        }
    }
}

TEST(RutaSVG, BanderasPegadas) {
    std::size_t pos = 0;
    const std::string_view texto = "10 2 0.0";
    EXPECT_TRUE(RutaSVG::bandera(texto, pos));
    EXPECT_FALSE(RutaSVG::bandera(texto, pos));
    EXPECT_TRUE(RutaSVG::bandera(texto, pos));   // a number other than 0
    EXPECT_FALSE(RutaSVG::bandera(texto, pos));  // "0" on its own
    EXPECT_FALSE(RutaSVG::bandera(texto, pos));  // ".0" reads as zero
    EXPECT_FALSE(RutaSVG::bandera(texto, pos));  // the end
    // Flags written together with the end point: large arc 1, sweep 1, then x 10.
    const QPainterPath camino = RutaSVG::path("M0 0a5 5 0 1110 0");
    EXPECT_EQ(camino.currentPosition(), QPointF(10, 0));
    EXPECT_NEAR(camino.boundingRect().top(), -5, 1e-3);
}

TEST(RutaSVG, ReflejosDeCurvas) {
    // S after C mirrors the last control point about the current point.
    const QPainterPath s = RutaSVG::path("M0 0C0 10 10 10 10 0S20 -10 20 0");
    ASSERT_EQ(s.elementCount(), 7);
    esperarPunto(s.elementAt(4), {10, -10});
    // S after a line starts with the current point as its first control point.
    const QPainterPath sola = RutaSVG::path("M0 0L10 0S20 -10 20 0");
    esperarPunto(sola.elementAt(2), {10, 0});
    // T after Q mirrors the quadratic control point: (15, -10), seen through the cubic it becomes.
    const QPainterPath t = RutaSVG::path("M0 0Q5 10 10 0T20 0");
    ASSERT_EQ(t.elementCount(), 7);
    esperarPunto(t.elementAt(4), {10 + 2.0 / 3 * 5, 2.0 / 3 * -10});
    // An arc in between breaks the chain.
    const QPainterPath tras = RutaSVG::path("M0 0C0 10 10 10 10 0A1 1 0 0 1 12 0S20 -10 20 0");
    esperarPunto(tras.elementAt(tras.elementCount() - 3), {12, 0});
}

TEST(RutaSVG, TrasCerrarSeSigueDesdeElInicio) {
    const QList<QPolygonF> partes = RutaSVG::path("M10 10l5 0 0 5zl-5 0").toSubpathPolygons();
    ASSERT_EQ(partes.size(), 2);
    ASSERT_EQ(partes[1].size(), 2);
    esperarPunto(partes[1][0], {10, 10});
    esperarPunto(partes[1][1], {5, 10});
}

TEST(RutaSVG, MovidaRelativaRepetidaEsLinea) {
    EXPECT_EQ(puntosDe(RutaSVG::path("m1 1 2 2")), (std::vector<QPointF>{{1, 1}, {3, 3}}));
    EXPECT_EQ(puntosDe(RutaSVG::path("M1 1 2 2 3 3")), (std::vector<QPointF>{{1, 1}, {2, 2}, {3, 3}}));
}

TEST(RutaSVG, EscalaDesdeElOrigen) {
    EXPECT_EQ(puntosDe(RutaSVG::path("M2 12h3", 2)), (std::vector<QPointF>{{4, 24}, {10, 24}}));
}

TEST(RutaSVG, AnguloConSigno) {
    EXPECT_NEAR(RutaSVG::angulo({1, 0}, {0, 1}), M_PI / 2, kCerca);
    EXPECT_NEAR(RutaSVG::angulo({1, 0}, {0, -1}), -M_PI / 2, kCerca);
    EXPECT_NEAR(RutaSVG::angulo({1, 0}, {-2, 0}), M_PI, kCerca);
    EXPECT_EQ(RutaSVG::angulo({0, 0}, {1, 0}), 0);
}

}  // namespace
}  // namespace zunar
