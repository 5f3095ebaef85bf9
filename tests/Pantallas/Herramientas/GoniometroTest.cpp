/*
 * Checks how a stereo pair becomes a point of the goniometer, first as arithmetic and then in
 * rendered pictures. A pair turns into side and middle, is scaled by the zoom, clamped and placed
 * around the canvas centre; the picture test hands clouds of pairs to fijar and looks for accent
 * pixels where that arithmetic puts them.
 */
#include "Pantallas/Herramientas/Goniometro.h"

#include "Negocio/Apariencia.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/Fichas.h"

#include "apoyo/Retrato.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace zunar {
namespace {

TEST(Goniometro, DondeCaeCadaPar) {
    const QSizeF lienzo(300, 200);
    EXPECT_DOUBLE_EQ(Goniometro::radio(lienzo), 88);
    const double r = 88;
    const double k = 0.5 * 0.7071 * r;  // one channel at 0.5
    struct Caso {
        const char* que;
        Goniometro::Par par;
        QPointF punto;
    };
    // Side is left minus right and grows rightwards; middle is their sum and grows upwards, hence
    // subtracted from y. With k about 31.1, the pair (0.5, 0) lands near (181.1, 68.9).
    const Caso casos[] = {
        {"mono", {0.5f, 0.5f}, {150, 100 - 2 * k}},
        {"mono negativo", {-0.5f, -0.5f}, {150, 100 + 2 * k}},
        {"izquierda", {0.5f, 0.0f}, {150 + k, 100 - k}},
        {"derecha", {0.0f, 0.5f}, {150 - k, 100 - k}},
        {"antifase", {0.5f, -0.5f}, {150 + 2 * k, 100}},
        {"silencio", {0.0f, 0.0f}, {150, 100}},
        // Clamped to the diamond's square: the sum 2 · 0.7071 · 1 > 1.
        {"mono a tope", {1.0f, 1.0f}, {150, 100 - r}},
        {"antifase a tope", {1.0f, -1.0f}, {150 + r, 100}},
    };
    for (const auto& c : casos) {
        const QPointF p = Goniometro::punto(c.par, 1.0, lienzo);
        EXPECT_NEAR(p.x(), c.punto.x(), 1e-3) << c.que;
        EXPECT_NEAR(p.y(), c.punto.y(), 1e-3) << c.que;
    }
    // The zoom scales before the clamp.
    EXPECT_NEAR(Goniometro::ladoYCentro({0.01f, 0.01f}, 50).y(), 0.7071, 1e-4);
    // 0.02 · 0.7071 · 100 is 1.414, cut to 1; clamping before the zoom would give 1.414.
    EXPECT_DOUBLE_EQ(Goniometro::ladoYCentro({0.01f, 0.01f}, 100).y(), 1.0);
}

// Counts pixels well above the window colour in green and also greener than red, so grey or white
// strokes do not count however bright.
int puntosDeAcento(const QImage& imagen, const QWidget& w) {
    const QColor fondo = Fichas::ventanaSolida.en(&w);
    int n = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) {
            const QColor c = imagen.pixelColor(x, y);
            if (c.green() > fondo.green() + 40 && c.green() > c.red() + 30) ++n;
        }
    return n;
}

TEST(Goniometro, VacioSoloElRomboYConUnCanalLaDiagonal) {
    Goniometro g;
    AspectoDeVentana::fijar(&g, Apariencia::Aspecto::oscuro);
    g.resize(300, 200);
    g.fijar({}, 1);
    const QImage vacio = pruebas::retratar(g, QStringLiteral("goniometro-vacio"));
    EXPECT_EQ(puntosDeAcento(vacio, g), 0);

    // Left alone: a sine on the left channel only lies on the diagonal up to the right.
    std::vector<Goniometro::Par> nube;
    // More than ten periods, peaking at 0.6 · 0.7071 = 0.42 on both axes, so probes at ±0.3 fall
    // within the trace.
    for (int k = 0; k < 512; ++k)
        nube.emplace_back(static_cast<float>(0.6 * std::sin(2 * std::numbers::pi * k / 48.0)), 0.0f);
    g.fijar(nube, 1);
    const QImage izquierda = pruebas::retratar(g, QStringLiteral("goniometro-izquierda"));
    EXPECT_GT(puntosDeAcento(izquierda, g), 20);
    // Takes side and middle as fractions of the radius 88: (0.3, 0.3) reads pixel (176, 73).
    const auto en = [&](double s, double m) {
        const QPoint p(static_cast<int>(150 + 88 * s), static_cast<int>(100 - 88 * m));
        return izquierda.pixelColor(p).green() > Fichas::ventanaSolida.en(&g).green() + 40;
    };
    EXPECT_TRUE(en(0.3, 0.3));     // on the diagonal up to the right
    EXPECT_TRUE(en(-0.3, -0.3));   // and its negative half
    EXPECT_FALSE(en(-0.3, 0.3));   // not on the other diagonal
}

}  // namespace
}  // namespace zunar
