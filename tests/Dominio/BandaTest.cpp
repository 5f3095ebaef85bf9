/*
 * Checks the 32 frequency bands: their centres, Q, zones and labels, and how a gain curve of
 * another length is stretched to them. The expected values come from closed formulas, fixed tables
 * and a separate interpolation, not from the code under test. Stretching has three paths: 32
 * values pass through untouched, none or one fill all bands, and other lengths are interpolated on
 * a log axis and rounded to half a decibel. The last test needs the centres built beforehand,
 * because it counts allocations and locks while they are read.
 */
#include "Dominio/Banda.h"

#include "apoyo/VigiaDeTiempoReal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace zunar;

// Band i is centred at 10^((12+i)/10) Hz: band 0 at 10^1.2 = 15.85, band 18 at 10^3 = 1000 and
// band 31 at 10^4.3 = 19952.62.
TEST(Banda, LosCentrosSonPotenciasDeDecimoDeDecadaDe12A43) {
    const auto& f = Banda::frecuencias();
    ASSERT_EQ(f.size(), 32u);
    EXPECT_DOUBLE_EQ(f[0], 15.848931924611133);
    EXPECT_DOUBLE_EQ(f[18], 1000.0);
    EXPECT_NEAR(f[31], 19952.62, 0.005);
    for (int i = 1; i < 32; ++i) EXPECT_NEAR(f[i] / f[i - 1], std::pow(10.0, 0.1), 1e-12) << i;
}

TEST(Banda, LaQEsLaDeUnaBandaDeTercioDeOctava) {
    const double r = std::cbrt(2.0);
    // r is the ratio between the edges of a third of an octave, about 1.26, which gives a Q of
    // about 4.32.
    EXPECT_NEAR(Banda::q, std::sqrt(r) / (r - 1), 1e-12);
}

TEST(Banda, LimitesYZonasDeLosCentrosDeBanda) {
    // Each border lies halfway, on a log axis, between two centres: 281.8 Hz between bands 12 and
    // 13, and 4466.8 Hz between bands 24 and 25. A frequency exactly on a border belongs to the
    // upper zone.
    EXPECT_NEAR(Banda::fronteraGravesHz(), std::pow(10.0, 2.45), 1e-9);
    EXPECT_NEAR(Banda::fronteraMediosHz(), std::pow(10.0, 3.65), 1e-9);
    EXPECT_EQ(Banda::zona(Banda::fronteraGravesHz()), Banda::Zona::medios);
    EXPECT_EQ(Banda::zona(Banda::fronteraMediosHz()), Banda::Zona::agudos);
    EXPECT_EQ(Banda::zona(std::nextafter(Banda::fronteraGravesHz(), 0.0)), Banda::Zona::graves);
    for (int i = 0; i < 32; ++i) {
        const auto esperada = i <= 12 ? Banda::Zona::graves : i <= 24 ? Banda::Zona::medios : Banda::Zona::agudos;
        EXPECT_EQ(Banda::zona(Banda::frecuencias()[i]), esperada) << i;
    }
    EXPECT_EQ(Banda::nombre(Banda::Zona::graves), "Graves");
    EXPECT_EQ(Banda::nombre(Banda::Zona::medios), "Medios");
    EXPECT_EQ(Banda::nombre(Banda::Zona::agudos), "Agudos");
}

TEST(Banda, EtiquetasCortasYLargas) {
    // The labels are a fixed table, not rounded centres: band 23 lies at 3162 Hz and reads "3.1k".
    const std::vector<std::string> cortos{"16",  "20",  "25",   "31.5", "40",   "50",  "63",   "80",
                                          "100", "125", "160",  "200",  "250",  "315", "400",  "500",
                                          "630", "800", "1k",   "1.2k", "1.6k", "2k",  "2.5k", "3.1k",
                                          "4k",  "5k",  "6.3k", "8k",   "10k",  "12k", "16k",  "20k"};
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(Banda::rotulo(i), cortos[i]) << i;
        // From band 18 on the label ends in k, so the unit joins it as "1kHz"; below that a space
        // goes between.
        const std::string unidad = i >= 18 ? "Hz" : " Hz";
        EXPECT_EQ(Banda::rotuloLargo(i), cortos[i] + unidad) << i;
    }
    // An index out of range is held to the nearest end, band 0 or band 31.
    EXPECT_EQ(Banda::rotulo(-5), "16");
    EXPECT_EQ(Banda::rotulo(40), "20k");
    EXPECT_EQ(Banda::rotuloLargo(-1), "16 Hz");
    EXPECT_EQ(Banda::rotuloLargo(99), "20kHz");
    EXPECT_EQ(Banda::rotuloLargo(3), "31.5 Hz");
    EXPECT_EQ(Banda::rotuloLargo(19), "1.2kHz");
}

TEST(Banda, EtiquetasDelEjeSoloCadaTresBandasTrasLaPrimera) {
    const auto& r = Banda::rotulos();
    for (int i = 0; i < 32; ++i) {
        // Band 0 is a multiple of three as well but stays blank, so the labels fall on bands 3, 6
        // and so on up to 30.
        const std::string esperado = (i > 0 && i % 3 == 0) ? Banda::rotulo(i) : "";
        EXPECT_EQ(r[i], esperado) << i;
    }
    EXPECT_EQ(r[3], "31.5");
    EXPECT_EQ(r[30], "16k");
}

TEST(Banda, EstirarConserva32ValoresSinRedondear) {
    std::vector<double> g(32);
    // These values do not sit on the half-decibel grid, so any resampling or rounding would show.
    for (int i = 0; i < 32; ++i) g[i] = 0.123 * i - 1.7;
    EXPECT_EQ(Banda::estirar(g), g);
}

TEST(Banda, EstirarNingunoOUnValor) {
    EXPECT_EQ(Banda::estirar({}), std::vector<double>(32, 0.0));
    EXPECT_EQ(Banda::estirar({1.3}), std::vector<double>(32, 1.3));
}

TEST(Banda, EstirarDiezValoresDaElEjemploResuelto) {
    // Bands 0 to 3 lie below 32 Hz and take the first value. Band 4, at 39.8 Hz, falls 0.316 of
    // the way from 7 to 6, which is 6.68 and rounds to 6.5.
    std::vector<double> esperado{7, 7, 7, 7, 6.5, 6.5, 6, 5.5, 4.5, 4, 3.5, 2.5, 2, 1.5, 0.5};
    esperado.resize(32, 0.0);
    EXPECT_EQ(Banda::estirar({7, 6, 4, 2, 0, 0, 0, 0, 0, 0}), esperado);
}

// Independent form: linear interpolation between points at 32·500^(k/(n-1)) Hz on a log axis.
static double interpolarEnLog(const std::vector<double>& g, double f) {
    const double n = static_cast<double>(g.size());
    const double lo = std::log(32.0), hi = std::log(16000.0);
    double x = (std::log(f) - lo) / (hi - lo) * (n - 1);
    // Frequencies outside 32 to 16000 Hz are held at the end points instead of being extrapolated.
    if (x < 0) x = 0;
    if (x > n - 1) x = n - 1;
    const int k = static_cast<int>(std::floor(x));
    // At the last point there is no g[k + 1] to interpolate towards.
    if (k >= static_cast<int>(g.size()) - 1) return g.back();
    return g[k] + (g[k + 1] - g[k]) * (x - k);
}

TEST(Banda, EstirarRemuestreaOtrasLongitudesEnLaRejillaDeMedioDecibelio) {
    for (int n : {2, 3, 10, 17, 31, 33, 64}) {
        std::vector<double> g(n);
        for (int i = 0; i < n; ++i) g[i] = 5 * std::sin(0.7 * i) + 0.3 * i;
        const auto r = Banda::estirar(g);
        ASSERT_EQ(r.size(), 32u) << n;
        for (int b = 0; b < 32; ++b) {
            EXPECT_EQ(r[b] * 2, std::round(r[b] * 2)) << "n " << n << " band " << b;
            // Rounding to steps of 0.5 moves a value by 0.25 at most; the rest is room for
            // floating-point error.
            EXPECT_LE(std::abs(r[b] - interpolarEnLog(g, Banda::frecuencias()[b])), 0.25 + 1e-9)
                << "n " << n << " band " << b;
        }
        for (int b = 0; b < 4; ++b) EXPECT_EQ(r[b], std::round(2 * g[0]) / 2) << n;
        // Only band 31 lies above 16000 Hz; band 30, at 15849 Hz, is still interpolated.
        EXPECT_EQ(r[31], std::round(2 * g[n - 1]) / 2) << n;
    }
}

TEST(Banda, EstirarRedondeaLasMitadesLejosDeCero) {
    // The end bands take the end points exactly; 0.25 and -0.75 sit between two grid steps.
    const auto r = Banda::estirar({0.25, -0.75});
    // 0.25 doubles to 0.5, rounds to 1 and halves to 0.5. Rounding halves to even would give 0.
    for (int b = 0; b < 4; ++b) EXPECT_EQ(r[b], 0.5) << b;
    EXPECT_EQ(r[31], -1.0);
}

TEST(Banda, LeerLosCentrosNoReservaUnaVezConstruidos) {
    (void)Banda::frecuencias();
    (void)Banda::fronteraMediosHz();
    double suma = 0;
    // Made after the calls above, so building the tables on first use is not counted.
    pruebas::VigiaDeTiempoReal vigia;
    for (double f : Banda::frecuencias()) suma += f * Banda::q;
    suma += static_cast<double>(Banda::zona(suma));
    EXPECT_EQ(vigia.reservas(), 0u);
    EXPECT_EQ(vigia.candados(), 0u);
    EXPECT_GT(suma, 0);
}
