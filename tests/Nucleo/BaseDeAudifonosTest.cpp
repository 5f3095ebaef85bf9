// Reading AutoEq ParametricEQ text into filters, and filters into the 32 band gains.
#include "Nucleo/BaseDeAudifonos.h"

#include "Dominio/Banda.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace zunar {
namespace {

using Tipo = Filtro::Tipo;

// Each table line is parsed on its own, so the result holds one filter or none. The accepted rows
// show that words after the Q value are ignored and that an out of range value is limited instead
// of rejected; a missing Q, an unknown filter type, OFF or a unit glued to its number drops the
// whole line.
TEST(BaseDeAudifonosPrueba, LeeLosFiltrosValidosYSaltaLosDemas) {
    struct Caso {
        const char* linea;
        bool lee;
        Tipo tipo;
        double hz, dB, q;
    };
    // The limits seen in the rows are 16 to 20000 Hz, -12 to 12 dB and Q 0.1 to 12. Filter 6 meets
    // three of them at once: 10 Hz becomes 16, 15 dB becomes 12 and Q 30 becomes 12. Where lee is
    // false the loop does not compare the remaining fields.
    const Caso casos[] = {
        {"Filter 1: ON PK Fc 1000 Hz Gain -3.5 dB Q 1.41", true, Tipo::pico, 1000, -3.5, 1.41},
        {"Filter 2: ON LSC Fc 105 Hz Gain 5.5 dB Q 0.70", true, Tipo::shelfBajo, 105, 5.5, 0.7},
        {"Filter 3: ON HSC Fc 10000 Hz Gain 2 dB Q 0.7 extra", true, Tipo::shelfAlto, 10000, 2, 0.7},
        {"Filter  4:  ON  PK  Fc  500  Hz  Gain  1  dB  Q  2", true, Tipo::pico, 500, 1, 2},  // runs of spaces
        {"Filter 5: ON PK Fc 300 Hz Gain 1 dB Q 0", true, Tipo::pico, 300, 1, 0.1},           // Q raised
        // Limited like the filter editor: frequency, gain and Q.
        {"Filter 6: ON PK Fc 10 Hz Gain 15 dB Q 30", true, Tipo::pico, 16, 12, 12},
        {"Filter 7: ON PK Fc 25000 Hz Gain -20 dB Q 1", true, Tipo::pico, 20000, -12, 1},
        {"Filter 8: OFF PK Fc 1000 Hz Gain 3 dB Q 1", false, {}, 0, 0, 0},
        {"Filter 9: ON LP Fc 1000 Hz Gain 3 dB Q 1", false, {}, 0, 0, 0},
        {"Filter 10: ON PK Fc 1000 Hz Gain 3 dB", false, {}, 0, 0, 0},
        {"Filtro 11: ON PK Fc 1000 Hz Gain 3 dB Q 1", false, {}, 0, 0, 0},
        {"Filter 12: ON PK Fc mil Hz Gain 3 dB Q 1", false, {}, 0, 0, 0},
        {"Filter\t13: ON PK Fc 1000 Hz Gain 3 dB Q 1", false, {}, 0, 0, 0},  // a tab does not separate
        {"Filter 14: ON PK Fc 1000 Hz Gain 3dB Q 1", false, {}, 0, 0, 0},
        // Not finite: unreadable. 1e400 is too large for a double.
        {"Filter 15: ON PK Fc inf Hz Gain 3 dB Q 1", false, {}, 0, 0, 0},
        {"Filter 16: ON PK Fc 1000 Hz Gain nan dB Q 1", false, {}, 0, 0, 0},
        {"Filter 17: ON PK Fc 1000 Hz Gain 1e400 dB Q 1", false, {}, 0, 0, 0},
        {"Filter 18: ON PK Fc 1000 Hz Gain 3 dB Q -inf", false, {}, 0, 0, 0},
        // A frequency at or below 0 is skipped, not raised to 16 Hz.
        {"Filter 19: ON PK Fc 0 Hz Gain 3 dB Q 1", false, {}, 0, 0, 0},
        {"Filter 20: ON PK Fc -50 Hz Gain 3 dB Q 1", false, {}, 0, 0, 0},
    };
    for (const auto& c : casos) {
        const auto r = BaseDeAudifonos::parsear(c.linea);
        // This stops the test on a wrong count, because reading filtros[0] from an empty vector
        // would be undefined behaviour.
        ASSERT_EQ(r.filtros.size(), c.lee ? 1u : 0u) << c.linea;
        if (!c.lee) continue;
        const auto& f = r.filtros[0];
        EXPECT_EQ(f.tipo, c.tipo) << c.linea;
        EXPECT_DOUBLE_EQ(f.hz, c.hz) << c.linea;
        EXPECT_DOUBLE_EQ(f.dB, c.dB) << c.linea;
        EXPECT_DOUBLE_EQ(f.q, c.q) << c.linea;
        EXPECT_FALSE(f.medido) << c.linea;
    }
}

TEST(BaseDeAudifonosPrueba, CadaLineaEsUnFiltroConIdPropioEnSuOrdenYElUltimoPreampCuenta) {
    // Six different line ends appear here: CRLF, LF, vertical tab, U+2028, U+0085 and a lone CR.
    // Keep the literal split after \xA8: a hex escape takes every hex digit that follows, so the F
    // of Filter in the same literal would be read as part of it.
    const std::string texto =
        "Preamp: -6.2 dB\r\n"
        "Filter 1: ON LSC Fc 105 Hz Gain 5.5 dB Q 0.70\r\n"
        "\n"
        "Filter 2: ON PK Fc 1000 Hz Gain -3 dB Q 1.41\v"
        "Filter 3: ON HSC Fc 9000 Hz Gain 2 dB Q 0.7\xE2\x80\xA8"  // line separator
        "Filter 4: ON PK Fc 4000 Hz Gain 1 dB Q 2\xC2\x85"         // next line
        "Preamp: -3.5 dB\r"
        "Filter 5: ON PK Fc 200 Hz Gain 1 dB Q 2";
    const auto r = BaseDeAudifonos::parsear(texto);
    ASSERT_EQ(r.filtros.size(), 5u);
    const double hz[] = {105, 1000, 9000, 4000, 200};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(r.filtros[i].hz, hz[i]) << i;
    EXPECT_NE(r.filtros[0].id, r.filtros[1].id);
    EXPECT_NE(r.filtros[0].id, Uuid());
    EXPECT_DOUBLE_EQ(r.preamp, -3.5);

    // A preamp that does not read (or is not finite) is 0, even after a valid one.
    EXPECT_DOUBLE_EQ(BaseDeAudifonos::parsear("Preamp: -6 dB\nPreamp: x dB").preamp, 0.0);
    EXPECT_DOUBLE_EQ(BaseDeAudifonos::parsear("Preamp: -6 dB\nPreamp: 1e400 dB").preamp, 0.0);
    const auto vacio = BaseDeAudifonos::parsear("");
    EXPECT_TRUE(vacio.filtros.empty());
    EXPECT_DOUBLE_EQ(vacio.preamp, 0.0);
}

// The whole text must be a number: a leading or trailing space, a unit, a comma or a second sign
// gives nullopt. Overflow is not a failure here: 1e400 yields infinity and 1e-400 yields 0, while
// parsear skips a filter with an infinite value.
TEST(BaseDeAudifonosPrueba, LosNumerosSeLeenEnteros) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Caso {
        const char* texto;
        std::optional<double> valor;
    };
    const Caso casos[] = {
        {"3", 3},
        {"-2.5", -2.5},
        {"+4", 4},
        {".5", 0.5},
        {"1e3", 1000},
        {"1E-2", 0.01},
        {"1e400", inf},
        {"-1e400", -inf},
        {"1e-400", 0.0},
        {"inf", inf},
        {"", std::nullopt},
        {" 3", std::nullopt},
        {"3 ", std::nullopt},
        {"3dB", std::nullopt},
        {"--3", std::nullopt},
        {"+-3", std::nullopt},
        {"1,5", std::nullopt},
        {"0x10", std::nullopt},
        {"-", std::nullopt},
    };
    for (const auto& c : casos) {
        const auto v = BaseDeAudifonos::numero(c.texto);
        ASSERT_EQ(v.has_value(), c.valor.has_value()) << c.texto;
        if (v) {
            EXPECT_EQ(*v, *c.valor) << c.texto;
        }
    }
    // NaN compares unequal to itself, so it cannot sit in the table, whose rows are checked with
    // EXPECT_EQ.
    const auto nan = BaseDeAudifonos::numero("nan");
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
}

TEST(BaseDeAudifonosPrueba, LasBandasSumanLasRespuestasRedondeadasYLimitadas) {
    EXPECT_EQ(BaseDeAudifonos::aBandas({}), std::vector<double>(Banda::cuantas, 0.0));

    // A peak at a band centre gives its gain there exactly; two of them add up.
    Filtro pico;
    pico.tipo = Tipo::pico;
    pico.hz = 1000;
    // With -3.04 the test can tell when rounding happens. One filter gives -3.04, rounded to -3.0;
    // two give -6.08, rounded to -6.1. Rounding each filter before adding would give -6.0 instead.
    pico.dB = -3.04;
    pico.q = 1.41;
    auto bandas = BaseDeAudifonos::aBandas({pico});
    ASSERT_EQ(bandas.size(), static_cast<std::size_t>(Banda::cuantas));
    EXPECT_DOUBLE_EQ(bandas[18], -3.0);
    bandas = BaseDeAudifonos::aBandas({pico, pico});
    EXPECT_DOUBLE_EQ(bandas[18], -6.1);  // -6.08 rounded
    for (std::size_t b = 0; b < bandas.size(); ++b) {
        double suma = 2 * pico.respuesta(Banda::frecuencias()[b], 48000);
        EXPECT_DOUBLE_EQ(bandas[b], std::round(suma * 10) / 10) << b;
    }

    // Beyond ±12 dB the sum is limited; the preamp plays no part.
    Filtro alto;
    alto.tipo = Tipo::shelfAlto;
    alto.hz = 2000;
    alto.dB = 12;
    alto.q = 0.7;
    // Two 12 dB shelves add up to about 24 dB at the top band, which is cut to 12. Band 0 lies far
    // below 2000 Hz, where the shelf's response rounds to 0.
    bandas = BaseDeAudifonos::aBandas({alto, alto});
    EXPECT_DOUBLE_EQ(bandas[31], 12.0);
    EXPECT_DOUBLE_EQ(bandas[0], 0.0);
    alto.dB = -12;
    EXPECT_DOUBLE_EQ(BaseDeAudifonos::aBandas({alto, alto})[31], -12.0);
}

}  // namespace
}  // namespace zunar
