#include "Nucleo/DSP/Sonoridad.h"

#include "apoyo/VigiaDeTiempoReal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <ostream>
#include <vector>

namespace zunar {
namespace {

double magnitud(const Biquad& s, double hz, double fs) {
    const std::complex<double> z1 = std::polar(1.0, -2.0 * std::numbers::pi * hz / fs);
    const std::complex<double> num = double(s.b0) + double(s.b1) * z1 + double(s.b2) * z1 * z1;
    const std::complex<double> den = 1.0 + double(s.a1) * z1 + double(s.a2) * z1 * z1;
    return std::abs(num / den);
}

TEST(Sonoridad, StartsUnpreparedWithIdentitySections) {
    Sonoridad s;
    EXPECT_FALSE(s.listo);
    EXPECT_EQ(s.mediaCuadratica, 0.0f);
    for (int c = 0; c < 8; ++c) {
        EXPECT_TRUE(s.cabeza[c].esIdentidad());
        EXPECT_TRUE(s.pasoAltos[c].esIdentidad());
    }
}

TEST(Sonoridad, At48kHzHasTheKWeightingShapeAndHighPassPoles) {
    Sonoridad s;
    s.preparar(48000);
    EXPECT_TRUE(s.listo);
    for (int c = 0; c < 8; ++c) {
        // Stage 1: unity at DC, +3.99984 dB (A²) towards Nyquist, as in BS.1770.
        EXPECT_NEAR(magnitud(s.cabeza[c], 0.0, 48000), 1.0, 1e-5);
        EXPECT_NEAR(20.0 * std::log10(magnitud(s.cabeza[c], 24000.0, 48000)), 3.99984, 1e-3);
        // Stage 2: the published BS.1770 poles at 48 kHz; the zeros are its [1, −2, 1]
        // normalised to unit gain at Nyquist, well under 0.05 dB from it in the pass band.
        EXPECT_NEAR(s.pasoAltos[c].a1, -1.99004745483398, 2e-5);
        EXPECT_NEAR(s.pasoAltos[c].a2, 0.99007225036621, 2e-5);
        EXPECT_NEAR(s.pasoAltos[c].b1, -2.0 * s.pasoAltos[c].b0, 1e-6);
        EXPECT_NEAR(20.0 * std::log10(s.pasoAltos[c].b0), 0.0, 0.05);
    }
}

struct CasoDeMuestreo {
    double fs;
    double shelf;
    double pasoAltos;
};

class DisenoPorMuestreo : public ::testing::TestWithParam<CasoDeMuestreo> {};

TEST_P(DisenoPorMuestreo, CornersAreCappedAtFortyFivePercentOfTheRate) {
    const auto caso = GetParam();
    Sonoridad s;
    s.preparar(caso.fs);
    // A cookbook shelf passes A at its corner; a cookbook high-pass passes Q there.
    EXPECT_NEAR(magnitud(s.cabeza[3], caso.shelf, caso.fs), 1.258903671110244, 1e-4);
    EXPECT_NEAR(magnitud(s.pasoAltos[3], caso.pasoAltos, caso.fs), 1.0006542 / 2.0, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Sonoridad, DisenoPorMuestreo,
                         ::testing::Values(CasoDeMuestreo{48000, 1681.97, 38.135},
                                           CasoDeMuestreo{8000, 1681.97, 38.135},
                                           CasoDeMuestreo{3000, 1350.0, 38.135}));

TEST(Sonoridad, PreparingKeepsTheSectionStatesAndResetsTheMeanSquare) {
    Sonoridad s;
    s.preparar(48000);
    for (int i = 0; i < 100; ++i) s.ponderar(0.5f, 2);
    s.mediaCuadratica = 0.3f;
    const float z1 = s.cabeza[2].z1, z2 = s.pasoAltos[2].z2;
    ASSERT_NE(z1, 0.0f);
    s.preparar(44100);
    EXPECT_EQ(s.cabeza[2].z1, z1);
    EXPECT_EQ(s.pasoAltos[2].z2, z2);
    EXPECT_EQ(s.mediaCuadratica, 0.0f);
}

// Power gain of the two stages at f, straight from their design formulas (cookbook high shelf
// and high-pass in double), for the closed-form loudness of a steady sine.
double gananciaK(double f, double fs) {
    auto respuesta = [&](const double b[3], const double a[3]) {
        const std::complex<double> z1 = std::polar(1.0, -2.0 * std::numbers::pi * f / fs);
        return std::norm((b[0] + b[1] * z1 + b[2] * z1 * z1) / (a[0] + a[1] * z1 + a[2] * z1 * z1));
    };
    const double A = 1.258903671110244;
    const double w1 = 2.0 * std::numbers::pi * std::min(0.45 * fs, 1681.97) / fs;
    const double c1 = std::cos(w1), beta = 2.0 * std::sqrt(A) * std::sin(w1) / 1.4143504;
    const double b1[3] = {A * ((A + 1) + (A - 1) * c1 + beta), -2 * A * ((A - 1) + (A + 1) * c1),
                          A * ((A + 1) + (A - 1) * c1 - beta)};
    const double a1[3] = {(A + 1) - (A - 1) * c1 + beta, 2 * ((A - 1) - (A + 1) * c1), (A + 1) - (A - 1) * c1 - beta};
    const double w2 = 2.0 * std::numbers::pi * std::min(0.45 * fs, 38.135) / fs;
    const double c2 = std::cos(w2), alfa = std::sin(w2) / 1.0006542;
    const double b2[3] = {(1 + c2) / 2, -(1 + c2), (1 + c2) / 2};
    const double a2[3] = {1 + alfa, -2 * c2, 1 - alfa};
    return respuesta(b1, a1) * respuesta(b2, a2);
}

// The tap loudness the IO cycle derives: per cycle the squares of the weighted samples summed
// over channels and divided by the frames, smoothed with a 1 s time constant, then
// 10·log10 − 0.691 LUFS.
struct CasoDeTono {
    int canales;
    double hz;
    double dBFS;        // peak level of the sine in each channel
    double referencia;  // what BS.1770 / EBU Tech 3341 give for it
};

void PrintTo(const CasoDeTono& c, std::ostream* os) {
    *os << c.canales << " x " << c.hz << " Hz at " << c.dBFS << " dBFS";
}

class TonoEnLUFS : public ::testing::TestWithParam<CasoDeTono> {};

TEST_P(TonoEnLUFS, ToneReadsTheLoudnessOfItsWeighting) {
    const auto caso = GetParam();
    const double fs = 48000;
    const int cuadros = 512;
    Sonoridad s;
    s.preparar(fs);
    const double amplitud = std::pow(10.0, caso.dBFS / 20.0);
    long t = 0;
    pruebas::VigiaDeTiempoReal vigia;
    for (int vuelta = 0; vuelta < 10 * 48000 / cuadros; ++vuelta) {
        double suma = 0.0;
        for (int c = 0; c < caso.canales; ++c) {
            for (int i = 0; i < cuadros; ++i) {
                const float x =
                    static_cast<float>(amplitud * std::sin(2.0 * std::numbers::pi * caso.hz * (t + i) / fs));
                const float y = s.ponderar(x, c);
                suma += static_cast<double>(y) * y;
            }
        }
        t += cuadros;
        const float a = std::min(1.0f, 1.0f - std::exp(-static_cast<float>(cuadros) / static_cast<float>(fs)));
        s.mediaCuadratica += a * (static_cast<float>(suma / cuadros) - s.mediaCuadratica);
    }
    EXPECT_EQ(vigia.reservas(), 0u);
    EXPECT_EQ(vigia.candados(), 0u);

    const double lufs = 10.0 * std::log10(s.mediaCuadratica) - 0.691;
    // Closed form: each channel's mean square is a²/2 times the power gain at the tone.
    const double esperado =
        10.0 * std::log10(caso.canales * amplitud * amplitud / 2.0 * gananciaK(caso.hz, fs)) - 0.691;
    EXPECT_NEAR(lufs, esperado, 0.02);
    // The cookbook shelf sits about 0.2 dB below the BS.1770 one around 1 kHz.
    EXPECT_NEAR(lufs, caso.referencia, 0.3);
}

INSTANTIATE_TEST_SUITE_P(Sonoridad, TonoEnLUFS,
                         ::testing::Values(CasoDeTono{2, 1000, -23.0, -23.0},  // EBU Tech 3341, case 1
                                           CasoDeTono{2, 1000, -33.0, -33.0},  // case 2
                                           CasoDeTono{1, 997, 0.0, -3.01},     // BS.1770: one channel, 0 dBFS
                                           CasoDeTono{5, 1000, -23.0, -19.0},  // five channels: 5/2 of the stereo power
                                           CasoDeTono{2, 10000, -20.0, -16.69}));  // on the shelf: +4 dB

}  // namespace
}  // namespace zunar
