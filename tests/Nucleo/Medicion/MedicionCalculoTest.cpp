#include "Nucleo/Medicion/Medicion.h"

#include "Dominio/Banda.h"
#include "Plataforma/RelojManual.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zunar {
namespace {

using Niveles = std::vector<double>;

Niveles parejo(double nivel) { return Niveles(32, nivel); }

class MedicionCalculo : public ::testing::Test {
protected:
    void SetUp() override { Reloj::usar(&reloj); }
    void TearDown() override { Reloj::usar(nullptr); }
    RelojManual reloj;
};

TEST_F(MedicionCalculo, UnCuartoParejoSoloPideLaCurvaObjetivo) {
    const auto r = Medicion::calcular({parejo(-30), parejo(-30), parejo(-30)}, parejo(-50));
    const Niveles esperada = {2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 1.9, 1.5, 1.0, 0.5, 0.1, 0, 0, 0, 0,
                              0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0, 0, 0, 0};
    EXPECT_EQ(r.correccion, esperada);
    EXPECT_EQ(r.medido, parejo(0));
    EXPECT_EQ(r.antes, 0.0);
    EXPECT_EQ(r.despues, 1.0);
    EXPECT_EQ(r.pasoAltosHz, 0.0);
    EXPECT_TRUE(r.sinMedir.empty());
    EXPECT_EQ(r.sobreElRuido, parejo(20));
    EXPECT_EQ(r.posiciones, 3);
    EXPECT_EQ(r.fecha, reloj.ahora());

    const auto sinRuido = Medicion::calcular({parejo(-30)}, {});
    EXPECT_EQ(sinRuido.sobreElRuido, parejo(99));
    EXPECT_TRUE(sinRuido.sinMedir.empty());
}

TEST_F(MedicionCalculo, ElPasoAltosNaceDondeEmpiezanLasBocinas) {
    // Bands 0–5 drowned in noise; band 6 (63.1 Hz) is the first heard band.
    Niveles medida = parejo(-10);
    Niveles ruido = parejo(-60);
    for (int i = 0; i <= 5; ++i) {
        medida[static_cast<std::size_t>(i)] = -15;
        ruido[static_cast<std::size_t>(i)] = -20;
    }
    medida[6] = -10;  // 0 dB against the mid bands
    medida[7] = -6;   // +4 dB
    const auto r = Medicion::calcular({medida}, ruido);
    EXPECT_EQ(r.sinMedir, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_NEAR(r.pasoAltosHz, 0.8 * 63.0957, 0.01);
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(r.correccion[static_cast<std::size_t>(i)], 0.0) << i;
    // Raw: band 6 wants 2 − 0, band 7 2 − 4; band 6 has no valid left neighbour:
    // (0.6 · 2 + 0.2 · −2) / 0.8.
    EXPECT_NEAR(r.correccion[6], 1.0, 1e-9);
}

TEST_F(MedicionCalculo, LosLimitesYElRedondeo) {
    // Reference 0 (the mid bands at 0); the bands around each studied band drowned in noise,
    // so that each is corrected by its own raw value.
    struct Caso {
        std::size_t banda;
        double medido;
        double correccion;
    };
    // Up to 6 dB below the target a band is boosted by what it lacks; further down it is left alone.
    for (const Caso& c : {Caso{24, -6, 6.0}, Caso{24, -6.1, 0.0}, Caso{24, -20, 0.0}, Caso{24, 15, -12.0},
                          Caso{22, 0.05, -0.1}, Caso{22, -0.25, 0.3}}) {
        Niveles medida = parejo(0);
        Niveles ruido = parejo(-50);
        medida[c.banda] = c.medido;
        ruido[c.banda - 1] = ruido[c.banda + 1] = 5;
        const auto r = Medicion::calcular({medida}, ruido);
        EXPECT_EQ(r.correccion[c.banda], c.correccion) << c.banda << " " << c.medido;
        EXPECT_EQ(r.sinMedir, (std::vector<int>{static_cast<int>(c.banda) - 1, static_cast<int>(c.banda) + 1}));
    }
    // A band beside an unmeasured band is smoothed with the other neighbour alone.
    Niveles medida = parejo(0);
    Niveles ruido = parejo(-50);
    medida[23] = -6;   // raw +6
    medida[24] = -4;   // raw +4
    ruido[22] = 5;
    const auto r = Medicion::calcular({medida}, ruido);
    EXPECT_NEAR(r.correccion[23], 5.5, 1e-9);  // (0.6 · 6 + 0.2 · 4) / 0.8
    EXPECT_NEAR(r.correccion[24], 3.6, 1e-9);  // 0.6 · 4 + 0.2 · 6 + 0.2 · 0
    EXPECT_EQ(r.sobreElRuido[22], -5.0);
}

TEST_F(MedicionCalculo, LaReferenciaEsLaBandaMedia) {
    // A small speaker: nothing below 100 Hz, the rest flat 20 dB over the noise.
    Niveles chica = parejo(-30);
    for (std::size_t i = 0; i <= 7; ++i) chica[i] = -30 - 3.0 * static_cast<double>(8 - i);
    auto r = Medicion::calcular({chica}, parejo(-50));
    for (std::size_t i = 12; i < 32; ++i) EXPECT_EQ(r.medido[i], 0.0) << i;
    for (std::size_t i = 11; i < 32; ++i) EXPECT_NEAR(r.correccion[i], 0.0, 0.15) << i;
    EXPECT_NEAR(r.pasoAltosHz, 0.8 * Banda::frecuencias()[5], 1e-9);  // −9 dB at 50.1 Hz is its limit

    // A loud bass: the mids stay at 0 and only the bass is cut.
    Niveles grave = parejo(-30);
    for (std::size_t i = 0; i <= 8; ++i) grave[i] = -22;
    r = Medicion::calcular({grave}, parejo(-60));
    for (std::size_t i = 12; i < 32; ++i) EXPECT_EQ(r.correccion[i], 0.0) << i;
    EXPECT_EQ(r.correccion[3], -6.0);  // 2 − 8

    // Every mid band in the noise: the mean of the measured bands; none measured: 0.
    Niveles sinMedias = parejo(-30);
    Niveles ruido = parejo(-60);
    for (std::size_t i = 11; i <= 21; ++i) ruido[i] = -25;
    sinMedias[0] = -62;
    ruido[0] = -80;
    r = Medicion::calcular({sinMedias}, ruido);
    EXPECT_NEAR(r.medido[1], 32.0 / 21, 1e-9);  // 21 measured bands, one of them 32 dB down
    EXPECT_EQ(Medicion::nivelDeReferencia(parejo(-7), std::vector<bool>(32, false)), 0.0);
    EXPECT_EQ(Medicion::nivelDeReferencia(parejo(-7), {}), -7.0);
}

// Boosting a cancellation does not fill it, and boosting a small speaker's roll-off only strains
// it: neither gets a positive correction, nor do the bands around them through the smoothing.
TEST_F(MedicionCalculo, NiElNuloNiLaCaidaDeLaBocinaSeRealzan) {
    Niveles nulo = parejo(-30);
    nulo[9] = -50;  // −20 dB at 125 Hz
    auto r = Medicion::calcular({nulo, nulo, nulo}, parejo(-60));
    EXPECT_DOUBLE_EQ(r.medido[9], -20.0);
    EXPECT_LE(r.correccion[9], 0.0);
    EXPECT_EQ(r.pasoAltosHz, 0.0);
    // Its neighbours keep what their own target asks, smoothed with a 0 where the null is.
    EXPECT_NEAR(r.correccion[8], 1.3, 1e-9);   // 0.6 · 1.51 + 0.2 · 2 + 0.2 · 0
    EXPECT_NEAR(r.correccion[10], 0.3, 1e-9);  // 0.2 · 0 + 0.6 · 0.51 + 0.2 · 0.01

    // A small speaker: nothing under 100 Hz, then −9, −8, −6.5 and −3 dB up to 200 Hz.
    Niveles chica = parejo(-30);
    for (std::size_t i = 0; i <= 7; ++i) chica[i] = -55;
    chica[8] = -39;
    chica[9] = -38;
    chica[10] = -36.5;
    chica[11] = -33;
    r = Medicion::calcular({chica, chica, chica}, parejo(-60));
    EXPECT_NEAR(r.pasoAltosHz, 0.8 * Banda::frecuencias()[8], 1e-9);
    for (std::size_t i = 0; i <= 10; ++i) EXPECT_LE(r.correccion[i], 0.0) << i;
    // The first band within 6 dB is boosted by what it lacks, smoothed with 0 below it.
    EXPECT_GT(r.correccion[11], 0.0);
    EXPECT_GT(r.despues, 0.0);
}

// The reference counts the band labelled 200 Hz (centre 199.5 Hz) and the one labelled 2 kHz.
TEST_F(MedicionCalculo, LaReferenciaCuentaLasBandasDe200HzY2kHz) {
    Niveles n = parejo(0);
    n[11] = 11;  // 199.5 Hz
    n[21] = 11;  // 1995 Hz
    EXPECT_DOUBLE_EQ(Medicion::nivelDeReferencia(n, {}), 2.0);  // 22 dB over the 11 bands
}

TEST_F(MedicionCalculo, LasPosicionesVaciasNoCuentanEnElPromedio) {
    Niveles a = parejo(-30);
    for (std::size_t i = 0; i < 32; ++i) a[i] += 3 * std::sin(static_cast<double>(i));
    auto conVacia = Medicion::calcular({a, a, {}}, parejo(-60));
    const auto sinVacia = Medicion::calcular({a, a}, parejo(-60));
    EXPECT_EQ(conVacia.posiciones, 3);
    conVacia.posiciones = 2;
    EXPECT_EQ(conVacia, sinVacia);

    const auto nada = Medicion::calcular({{}, {}, {}}, parejo(-60));
    EXPECT_EQ(nada.sinMedir.size(), 32u);
    EXPECT_EQ(nada.correccion, parejo(0));
    EXPECT_EQ(nada.antes, 0.0);
    EXPECT_EQ(nada.despues, 0.0);
    EXPECT_EQ(nada.pasoAltosHz, 0.0);
    EXPECT_EQ(nada.posiciones, 3);
}

}  // namespace
}  // namespace zunar
