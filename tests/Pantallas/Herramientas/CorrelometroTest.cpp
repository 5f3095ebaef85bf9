/*
 * Checks the correlation meter in two ways: its static functions turn one value into text, tone,
 * phrase and needle position, and a rendered widget shows where the needle lands for a value given
 * to fijar. The table needs no widget; the picture is read back pixel by pixel.
 */
#include "Pantallas/Herramientas/Correlometro.h"

#include "Negocio/Apariencia.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"

#include "apoyo/Retrato.h"

#include <gtest/gtest.h>

namespace zunar {
namespace {

TEST(Correlometro, TextoTonoAgujaYFrase) {
    const QString f1 = QStringLiteral("En oposición de fase: sumado a mono, esto pierde contenido.");
    const QString f2 = QStringLiteral("Muy ancho. Revísalo en mono antes de darlo por bueno.");
    const QString f3 = QStringLiteral("Prácticamente mono: los dos canales llevan lo mismo.");
    const QString f4 = QStringLiteral("Estéreo normal. Nada se pierde al sumarlo a mono.");
    struct Caso {
        float valor;
        QString texto;
        Ficha tono;
        QString frase;
        double aguja;  // on a 236 bar
    };
    // The rows sit on both sides of each change. The phrase goes from f1 to f2 between -0.11 and
    // -0.1, and from f4 to f3 just past 0.97; the tone is amber at -0.05 but plain at zero. The
    // needle stands at (value + 1) / 2 of the bar, so 0.3 gives 153.4, and it stops at 0 or 236
    // beyond ±1, while the text still reads +1.50.
    const Caso casos[] = {
        {0.82f, "+0.82", Ficha::acento, f4, 236 * 1.82 / 2},
        {-0.35f, "-0.35", Ficha::ambar, f1, 236 * 0.65 / 2},
        {0.0f, "+0.00", Ficha::texto, f2, 118},
        {-0.11f, "-0.11", Ficha::ambar, f1, 236 * 0.89 / 2},
        {-0.1f, "-0.10", Ficha::ambar, f2, 236 * 0.9 / 2},
        {-0.05f, "-0.05", Ficha::ambar, f2, 236 * 0.95 / 2},
        {0.3f, "+0.30", Ficha::acento, f4, 236 * 1.3 / 2},
        {0.97f, "+0.97", Ficha::acento, f4, 236 * 1.97 / 2},
        {0.971f, "+0.97", Ficha::acento, f3, 236 * 1.971 / 2},
        {1.0f, "+1.00", Ficha::acento, f3, 236},
        {-1.0f, "-1.00", Ficha::ambar, f1, 0},
        {1.5f, "+1.50", Ficha::acento, f3, 236},
        {-1.5f, "-1.50", Ficha::ambar, f1, 0},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Correlometro::texto(c.valor), c.texto) << c.valor;
        EXPECT_EQ(Correlometro::tono(c.valor), c.tono) << c.valor;
        EXPECT_EQ(Correlometro::frase(c.valor), c.frase) << c.valor;
        EXPECT_NEAR(Correlometro::aguja(c.valor, 236), c.aguja, 1e-4) << c.valor;
    }
}

TEST(Correlometro, EnOposicionLaAgujaALaIzquierdaEnAmbar) {
    Correlometro c;
    AspectoDeVentana::fijar(&c, Apariencia::Aspecto::oscuro);
    c.resize(320, 176);
    c.fijar(-1.0f);
    const QImage imagen = pruebas::retratar(c, QStringLiteral("correlometro-oposicion"));
    // The needle: amber at the bar's left end, nothing amber at its right end.
    const double x0 = (320 - Correlometro::kAnchoDeBarra) / 2;
    const QColor ambar = Fichas::ambar.en(&c);
    bool izquierda = false, derecha = false;
    // Whole columns are scanned, so the check does not depend on the needle's height; x0 + 235 is
    // the last column of a 236 bar.
    for (int y = 0; y < imagen.height(); ++y) {
        izquierda = izquierda || pruebas::parecido(imagen.pixelColor(static_cast<int>(x0), y), ambar, 12);
        derecha = derecha || pruebas::parecido(imagen.pixelColor(static_cast<int>(x0 + 235), y), ambar, 12);
    }
    EXPECT_TRUE(izquierda);
    EXPECT_FALSE(derecha);
}

}  // namespace
}  // namespace zunar
