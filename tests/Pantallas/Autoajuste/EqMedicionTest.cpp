/*
 * Checks how a measured frequency response becomes the layers of a plot, mostly without painting
 * anything. Two helpers build synthetic responses on the band centres. The layer tests pass them
 * to EqMedicion::construir with a size and a ridge setting, then compare the coordinates, labels
 * and optional layers that come back with a Geometria of the same size. Separate tests cover the
 * axis mapping and the split into zones, and the last one paints the widget and samples a pixel.
 * No state is shared: a test that needs Datos builds a fresh one and changes it before the call.
 */
#include "Pantallas/Autoajuste/EqMedicion.h"

#include <gtest/gtest.h>
#include <QImage>

#include <cmath>

#include "Nucleo/DSP/Analizador.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/Fichas.h"
#include "apoyo/Retrato.h"

namespace zunar {
namespace {

using Punto = EqMedicion::Punto;
using Cordillera = Apariencia::Cordillera;

// A response on the 32 band centres from a function of the band index.
template <class F>
std::vector<Punto> respuestaDeMedicion(F f, int desde = 0) {
    // Bands below desde are left out, not filled with zeros, so element 0 of the result is band
    // desde while f still receives the real band index.
    std::vector<Punto> r;
    for (int i = desde; i < Banda::cuantas; ++i)
        r.emplace_back(Banda::frecuencias()[static_cast<std::size_t>(i)], f(i));
    return r;
}

EqMedicion::Datos datosDeMedicion() {
    EqMedicion::Datos d;
    d.medido = respuestaDeMedicion([](int i) { return 6 * std::sin(i / 2.5) - (i < 5 ? 12 : 0); });
    // The target is a shelf: 2 up to band 7, then 0.5 less per band (1.5, 1 and 0.5 at bands 8, 9
    // and 10) until it is 0 from band 11.
    d.objetivo = respuestaDeMedicion([](int i) { return i <= 7 ? 2.0 : i >= 11 ? 0.0 : 2.0 - 0.5 * (i - 7); });
    d.con = respuestaDeMedicion([&](int i) { return 0.3 * std::sin(i / 2.5) + (i <= 7 ? 2.0 : 0.0); }, 6);
    d.limiteBocina = 62;
    d.marcas = {{125, 5.5, Fichas::ambar}, {3150, -4, Fichas::azulAgudos}};
    return d;
}

TEST(EqMedicion, LaGeometriaDeLosEjes) {
    const EqMedicion::Geometria g{{600, 300}, {22, 0}, 15, false};
    struct Caso {
        double hz, x;
    };
    // The axis is logarithmic from 16 to 20000 Hz, and frequencies outside it are clamped to its
    // ends. The geometric mean, 16 * sqrt(20000 / 16), must therefore land halfway between 22 and
    // 578, at 300.
    for (const Caso& c : {Caso{16, 22}, Caso{10, 22}, Caso{20000, 578}, Caso{25000, 578},
                          Caso{16 * std::sqrt(1250.0), 300}})
        EXPECT_NEAR(g.x(c.hz), c.x, 1e-9) << c.hz;
    // The bottom 22 are kept for the octave labels, which leaves 300 - 22 = 278. The miniature has
    // no labels and uses the full height. Level 0 sits in the middle, at 278 / 2 = 139.
    EXPECT_EQ(g.alto(), 278);
    EXPECT_EQ((EqMedicion::Geometria{{600, 300}, {22, 0}, 15, true}.alto()), 300);
    EXPECT_DOUBLE_EQ(g.y(0), 139);
    EXPECT_DOUBLE_EQ(g.y(15), 0);
    EXPECT_DOUBLE_EQ(g.y(40), 0) << "clamped to the range";
    EXPECT_DOUBLE_EQ(g.y(-7.5), 139 + 69.5);
}

TEST(EqMedicion, CadaZonaLlevaUnPuntoDeSusVecinas) {
    // Bands 13 on (316 Hz up): nothing below the graves boundary.
    const auto desde13 = respuestaDeMedicion([](int i) { return i; }, 13);
    EXPECT_TRUE(EqMedicion::tramo(desde13, Banda::Zona::graves).empty());
    const auto medios = EqMedicion::tramo(desde13, Banda::Zona::medios);
    ASSERT_FALSE(medios.empty());
    // With no lower neighbour in the data, the zone starts at its own first point.
    EXPECT_EQ(medios.front(), desde13.front());

    const auto todas = respuestaDeMedicion([](int i) { return i; });
    const auto graves = EqMedicion::tramo(todas, Banda::Zona::graves);
    const auto medio = EqMedicion::tramo(todas, Banda::Zona::medios);
    const auto agudos = EqMedicion::tramo(todas, Banda::Zona::agudos);
    ASSERT_FALSE(graves.empty());
    ASSERT_FALSE(medio.empty());
    ASSERT_FALSE(agudos.empty());
    EXPECT_EQ(graves.front(), todas.front());
    // The last point is borrowed from the next zone, so the one before it is the last that belongs
    // to graves. Neighbouring zones share two points: the segment across the boundary is in both,
    // and the curve has no gap there.
    EXPECT_LT(graves[graves.size() - 2].first, Banda::fronteraGravesHz());
    EXPECT_GE(graves.back().first, Banda::fronteraGravesHz());  // one point into the next zone
    EXPECT_EQ(medio.front(), graves[graves.size() - 2]) << "the zones overlap by one point each side";
    EXPECT_EQ(agudos.back(), todas.back());
    EXPECT_EQ(agudos.front(), medio[medio.size() - 2]);
}

TEST(EqMedicion, ElLimiteDeLasBocinasYLosRotulos) {
    const QSizeF tam(600, 300);
    const EqMedicion::Geometria g{tam, {22, 0}, 15, false};
    // The axis starts at 16 Hz, so a limit there or below would shade a region of no width; the
    // optional then stays empty.
    for (double limite : {0.0, 10.0, 16.0}) {
        auto d = datosDeMedicion();
        d.limiteBocina = limite;
        EXPECT_FALSE(EqMedicion::construir(d, tam, Cordillera::suave).bocina) << limite;
    }
    auto d = datosDeMedicion();
    const auto c = EqMedicion::construir(d, tam, Cordillera::suave);
    ASSERT_TRUE(c.bocina);
    EXPECT_EQ(c.bocina->sombra, QRectF(QPointF(22, 0), QPointF(g.x(62), 278)));
    EXPECT_EQ(c.bocina->linea, QLineF(g.x(62), 0, g.x(62), 278));
    EXPECT_EQ(c.bocina->rotulo, QPointF(30, 34));

    // The labels cut the range to a whole number: 12.7 gives 12, where rounding would give 13. The
    // layers in c were built before this change, so the mark checked below still matches g and its
    // range of 15.
    d.rango = 12.7;
    const auto niveles = EqMedicion::construir(d, tam, Cordillera::suave).niveles;
    ASSERT_EQ(niveles.size(), 3u);
    EXPECT_EQ(niveles[0].texto, QStringLiteral("+12"));
    EXPECT_EQ(niveles[1].texto, QStringLiteral("0"));
    EXPECT_EQ(niveles[2].texto, QStringLiteral("\u221212"));
    // The outer labels sit 11 inside the plot, at 11 and 278 - 11 = 267, not at the height of the
    // level they name: 12 on a range of 12.7 would be near y 7.7.
    EXPECT_EQ(niveles[0].donde, QPointF(17, 11));
    EXPECT_EQ(niveles[1].donde, QPointF(17, 139));
    EXPECT_EQ(niveles[2].donde, QPointF(17, 267));
    EXPECT_EQ(c.octavas.size(), 10u);
    EXPECT_EQ(c.octavas[5].texto, QStringLiteral("1k"));
    EXPECT_EQ(c.octavas[5].donde, QPointF(g.x(1000), 290));
    ASSERT_EQ(c.marcas.size(), 2u);
    EXPECT_EQ(c.marcas[0].first, QPointF(g.x(125), g.y(5.5)));
}

TEST(EqMedicion, LasCrestasSiguenElAjusteYLaFuente) {
    const QSizeF tam(600, 300);
    const EqMedicion::Geometria g{tam, {22, 0}, 15, false};
    Analizador vivo;
    struct Caso {
        Cordillera ajuste;
        bool conFuente;
        std::optional<std::vector<std::vector<double>>> crestas;
        bool hay;
    };
    const std::vector<std::vector<double>> filas(3, std::vector<double>(32, -40.0));
    // The setting wins over the data: apagada gives no ridges even with a source and rows. With
    // the other settings a source or a non-empty set of rows is enough, and an empty vector counts
    // as a missing one.
    const Caso casos[] = {{Cordillera::apagada, true, filas, false}, {Cordillera::suave, true, std::nullopt, true},
                          {Cordillera::viva, false, filas, true},    {Cordillera::viva, false, std::nullopt, false},
                          {Cordillera::suave, false, std::vector<std::vector<double>>{}, false}};
    for (const Caso& c : casos) {
        auto d = datosDeMedicion();
        d.fuente = c.conFuente ? &vivo : nullptr;
        d.crestas = c.crestas;
        const auto capas = EqMedicion::construir(d, tam, c.ajuste);
        ASSERT_EQ(capas.cordillera.has_value(), c.hay) << static_cast<int>(c.ajuste) << c.conFuente;
        if (!c.hay) continue;
        // 15.85 Hz is below the start of the axis and is clamped to x 22, while 19953 Hz falls
        // about 0.18 short of the right end at 578, a difference the tolerance still catches.
        EXPECT_NEAR(capas.cordillera->left(), g.x(15.85), 0.01);
        EXPECT_NEAR(capas.cordillera->right(), g.x(19953), 0.01);
        EXPECT_EQ(capas.cordillera->top(), 0);
        EXPECT_EQ(capas.cordillera->height(), 278);
    }
}

TEST(EqMedicion, LaMiniaturaSoloGuardaLoEsencial) {
    auto d = datosDeMedicion();
    d.miniatura = true;
    // These rows with the viva setting would give ridges in a full plot, so their absence below
    // comes from miniatura alone.
    d.crestas = std::vector<std::vector<double>>(3, std::vector<double>(32, -40.0));
    const auto c = EqMedicion::construir(d, {600, 300}, Cordillera::viva);
    EXPECT_FALSE(c.rejilla);
    EXPECT_FALSE(c.cordillera);
    EXPECT_TRUE(c.marcas.empty());
    EXPECT_TRUE(c.octavas.empty());
    EXPECT_TRUE(c.niveles.empty());
    for (const auto& z : c.zonas) EXPECT_FALSE(z.rotulo);
    ASSERT_TRUE(c.bocina);
    EXPECT_FALSE(c.bocina->rotulo);
    EXPECT_EQ(c.bocina->sombra.bottom(), 300) << "the full height";
    EXPECT_FALSE(c.cero.isEmpty());
    EXPECT_FALSE(c.objetivo.isEmpty());
    EXPECT_FALSE(c.medido.isEmpty());
    EXPECT_EQ(c.grosor, 1);
    ASSERT_FALSE(c.con.empty());
    for (const auto& l : c.con) {
        EXPECT_FALSE(l.brillo);
        EXPECT_EQ(l.grosor, 1.4);
    }
    // The corrected response starts at band 6 (63 Hz): all three zones are drawn.
    EXPECT_EQ(c.con.size(), 3u);
}

TEST(EqMedicion, Retratos) {
    struct Caso {
        const char* nombre;
        bool miniatura;
        double limite;
        QSize tam;
    };
    for (const Caso& c : {Caso{"medicion", false, 62, {600, 300}}, Caso{"medicion-miniatura", true, 62, {300, 120}},
                          Caso{"medicion-sin-limite", false, 0, {600, 300}}}) {
        auto d = datosDeMedicion();
        d.miniatura = c.miniatura;
        d.limiteBocina = c.limite;
        std::vector<std::vector<double>> filas;
        for (int k = 0; k < 9; ++k) {
            filas.emplace_back();
            // Row k peaks at band 14 with -30 - 2k and loses 1.5 per band to each side: row 0 is
            // down to -30 - 17 * 1.5 = -55.5 at band 31.
            for (int i = 0; i < 32; ++i) filas.back().push_back(-30 - 2 * k - std::abs(i - 14) * 1.5);
        }
        // The full picture with a limit is the one case with ridges, so the pixel check runs for
        // the other two: the miniature, which must be tinted, and the plot without a limit, which
        // must show the plain background.
        if (!c.miniatura && c.limite > 16) d.crestas = filas;
        EqMedicion vista(d);
        vista.resize(c.tam);
        AspectoDeVentana::fijar(&vista, Aspecto::oscuro);
        const QImage imagen = pruebas::retratar(vista, QString::fromLatin1(c.nombre));
        const QColor fondo = Fichas::ventanaSolida.en(Aspecto::oscuro);
        if (d.crestas) continue;  // the ridges run through the region
        // The speakers' region is tinted amber only when there is a limit.
        const EqMedicion::Geometria g{QSizeF(c.tam), {22, 0}, 15, c.miniatura};
        // 30 Hz is under the 62 Hz limit, and 0.9 of the height stands for level -12 on a range of
        // 15. The measured curve is near -7 there, so the sample misses its line.
        const QColor region = imagen.pixelColor(static_cast<int>(g.x(30)), static_cast<int>(g.alto() * 0.9));
        EXPECT_EQ(region != fondo, c.limite > 16) << c.nombre;
    }
}

}  // namespace
}  // namespace zunar
