/*
 * Checks a per-sample voice chain that filters, adds make-up gain, compresses and limits, with a
 * level that switches it off. preparar hands over a design for a rate and level, and procesar
 * takes it up at its next sample, so the tests prepare first and then feed samples one by one.
 * State is kept for channel 0 and, shared, for the channels above it; reduccionDB reports channel
 * 0. The sound is compared with textbook filter responses, and further tests cover design changes,
 * memory and locks in procesar, and a preparar that runs beside the audio thread.
 */
#include "Nucleo/DSP/ArregloDeLaJunta.h"

#include "apoyo/VigiaDeTiempoReal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

namespace zunar {
namespace {

using Nivel = ArregloDeLaJunta::Nivel;
constexpr double kFsDelArreglo = 48000.0;

std::vector<float> seno(double hz, double amplitud, int n, double fs = kFsDelArreglo) {
    std::vector<float> s(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        s[static_cast<std::size_t>(i)] = static_cast<float>(amplitud * std::sin(2.0 * std::numbers::pi * hz * i / fs));
    return s;
}

// |H(f)| of a cookbook section given by its textbook formulas, in double.
double cookbook(double b0, double b1, double b2, double a0, double a1, double a2, double f, double fs) {
    const std::complex<double> z1 = std::polar(1.0, -2.0 * std::numbers::pi * f / fs);
    return std::abs((b0 + b1 * z1 + b2 * z1 * z1) / (a0 + a1 * z1 + a2 * z1 * z1));
}
// den divides the sine to give alpha, so it stands for 2Q: the 1.414 used below is Q 0.707.
double pasoAltos(double f0, double den, double f, double fs) {
    const double w = 2 * std::numbers::pi * f0 / fs, c = std::cos(w), al = std::sin(w) / den;
    return cookbook((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + al, -2 * c, 1 - al, f, fs);
}
// A is the square root of the linear gain at f0, since the response there is A². That is why
// callers divide dB by 40: 4.5 dB gives 10^(4.5/40) = 1.296 and a gain of 1.679.
double pico(double f0, double A, double den, double f, double fs) {
    const double w = 2 * std::numbers::pi * f0 / fs, c = std::cos(w), al = std::sin(w) / den;
    return cookbook(1 + al * A, -2 * c, 1 - al * A, 1 + al / A, -2 * c, 1 - al / A, f, fs);
}

TEST(ArregloDeLaJunta, NivelNoDejaPasarCadaMuestraIntacta) {
    ArregloDeLaJunta arreglo;
    arreglo.preparar(kFsDelArreglo, Nivel::no);
    for (float x : {0.0f, 0.3f, -0.7f, 5.0f, -12.0f}) {
        for (int canal : {0, 1, 5}) EXPECT_EQ(arreglo.procesar(x, canal), x);
    }
    EXPECT_EQ(arreglo.reduccionDB(), 0.0f);
    EXPECT_EQ(arreglo.nivel(), Nivel::no);
}

// Below the de-esser's and the compressor's thresholds the chain is linear: make-up gain
// times high-pass, mud cut and presence boost.
class GananciaLineal : public ::testing::TestWithParam<double> {};

TEST_P(GananciaLineal, UnSenoSuaveSigueLaRespuestaDelFiltro) {
    const double f = GetParam();
    ArregloDeLaJunta arreglo;
    arreglo.preparar(kFsDelArreglo, Nivel::normal);
    // At 0.005 the largest gain, about 1.8 × 1.679 = 3.02 near 3000 Hz, leaves a peak of only
    // 0.015, so the dynamics stay idle.
    const double a = 0.005;
    const auto x = seno(f, a, 48000);
    double pico2 = 0.0, cruzado = 0.0, cuadrado = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const float y = arreglo.procesar(x[i], 0);
        // Half a second is skipped so the filter transients die out. The other 24000 samples hold
        // whole cycles of each tested frequency (60 Hz gives 30), which keeps the sine and cosine
        // sums independent; a new frequency should be a multiple of 2 Hz.
        if (i >= 24000) {  // settled
            const double fase = 2.0 * std::numbers::pi * f * static_cast<double>(i) / kFsDelArreglo;
            // cruzado sums the output times a sine and cuadrado the output times a cosine; pico2
            // merely counts samples.
            cruzado += y * std::sin(fase);
            cuadrado += y * std::cos(fase);
            pico2 += 1.0;
        }
    }
    // A sine of amplitude g summed this way gives g·N/2 whatever its phase, so doubling, then
    // dividing by the count and by the input amplitude, leaves the gain.
    const double medida = 2.0 * std::hypot(cruzado, cuadrado) / pico2 / a;
    const double esperada = 1.8 * pasoAltos(90, 1.414, f, kFsDelArreglo) * pico(300, std::pow(10.0, -3.0 / 40.0), 2.0, f, kFsDelArreglo) *
                            pico(3000, std::pow(10.0, 4.5 / 40.0), 1.8, f, kFsDelArreglo);
    EXPECT_NEAR(20.0 * std::log10(medida), 20.0 * std::log10(esperada), 0.02) << f << " Hz";
    EXPECT_EQ(arreglo.reduccionDB(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(ArregloDeLaJunta, GananciaLineal, ::testing::Values(60.0, 300.0, 1000.0, 3000.0, 5000.0));

struct CasoFuerte {
    Nivel nivel;
    double amplitud;
};

class SenoFuerte : public ::testing::TestWithParam<CasoFuerte> {};

TEST_P(SenoFuerte, LaVozFuerteSeComprimeYNuncaPasaDelTecho) {
    const auto caso = GetParam();
    ArregloDeLaJunta arreglo;
    arreglo.preparar(kFsDelArreglo, caso.nivel);
    const auto x = seno(1000, caso.amplitud, 24000);
    float mayor = 0.0f;
    for (float v : x) mayor = std::max(mayor, std::fabs(arreglo.procesar(v, 0)));
    EXPECT_LE(mayor, 1.0f);
    EXPECT_GT(mayor, 0.5f);
    // The envelope of the 1 kHz sine sits well above 0.05: the compressor works.
    EXPECT_GT(arreglo.reduccionDB(), 3.0f);
}

INSTANTIATE_TEST_SUITE_P(ArregloDeLaJunta, SenoFuerte,
                         ::testing::Values(CasoFuerte{Nivel::normal, 0.5}, CasoFuerte{Nivel::aFondo, 0.5},
                                           CasoFuerte{Nivel::normal, 4.0}, CasoFuerte{Nivel::aFondo, 8.0}));

TEST(ArregloDeLaJunta, LosCanalesSobreCeroCompartenEstadoYSoloElCeroInforma) {
    std::mt19937 gen(5);
    std::uniform_real_distribution<float> d(-0.6f, 0.6f);
    std::vector<float> x(6000);
    for (float& v : x) v = d(gen);

    ArregloDeLaJunta uno, otro;
    uno.preparar(kFsDelArreglo, Nivel::aFondo);
    otro.preparar(kFsDelArreglo, Nivel::aFondo);
    const int canales[] = {1, 2, 7};
    for (std::size_t i = 0; i < x.size(); ++i) {
        // Channel-0 traffic in between must not disturb the shared second state.
        const float y = uno.procesar(x[i], canales[i % 3]);
        // otro hears the same samples on channel 1 alone, so exact equality means channels 1, 2
        // and 7 run through a single state.
        EXPECT_EQ(y, otro.procesar(x[i], 1)) << i;
    }
    EXPECT_EQ(uno.reduccionDB(), 0.0f);  // loud, but not on channel 0

    for (float v : x) uno.procesar(v, 0);
    EXPECT_GT(uno.reduccionDB(), 0.0f);
    // Channel 0's state is its own: the next channel-1 sample still matches the reference.
    EXPECT_EQ(uno.procesar(0.25f, 1), otro.procesar(0.25f, 1));
}

// 45 percent of 8000 is 3600 Hz, so sections designed for higher frequencies are held there, below
// the 4000 Hz Nyquist limit, while 3500 and 1500 Hz stay as they are.
TEST(ArregloDeLaJunta, AOchoKilohercioLasSeccionesAltasSeDisenanAlCuarentaYCincoPorCiento) {
    ArregloDeLaJunta arreglo;
    arreglo.preparar(8000, Nivel::aFondo);
    const auto d = arreglo.diseno();
    Biquad hp3600, lp3500, hp1500;
    hp3600.pasoAltos(3600, 0.707, 8000);
    lp3500.pasoBajos(3500, 0.707, 8000);
    hp1500.pasoAltos(1500, 0.707, 8000);
    for (const Biquad* s : {&d.sibilantes, &d.soloArriba}) {
        EXPECT_FLOAT_EQ(s->b0, hp3600.b0);
        EXPECT_FLOAT_EQ(s->a1, hp3600.a1);
        EXPECT_FLOAT_EQ(s->a2, hp3600.a2);
    }
    EXPECT_FLOAT_EQ(d.bandaAlta.b0, lp3500.b0);  // 3500 Hz is below 3600: left alone
    EXPECT_FLOAT_EQ(d.bandaAlta.a1, lp3500.a1);
    EXPECT_FLOAT_EQ(d.bandaBaja.a1, hp1500.a1);
    EXPECT_DOUBLE_EQ(d.muestreo, 8000.0);
    // The attack takes 4 ms, 8000 × 0.004 = 32 samples, and the release 180 ms, 1440 samples; the
    // factor per sample is exp(-1/samples).
    EXPECT_FLOAT_EQ(d.ataque, static_cast<float>(std::exp(-1.0 / 32.0)));
    EXPECT_FLOAT_EQ(d.suelta, static_cast<float>(std::exp(-1.0 / (8000 * 0.18))));
}

TEST(ArregloDeLaJunta, UnaPreparacionNuevaEntraEnLaMuestraSiguienteYReiniciaLosDetectores) {
    ArregloDeLaJunta arreglo;
    arreglo.preparar(kFsDelArreglo, Nivel::normal);
    for (float v : seno(1000, 0.5, 4800)) arreglo.procesar(v, 0);
    ASSERT_GT(arreglo.reduccionDB(), 0.0f);

    arreglo.preparar(kFsDelArreglo, Nivel::no);
    EXPECT_EQ(arreglo.reduccionDB(), 0.0f);
    EXPECT_EQ(arreglo.procesar(0.5f, 0), 0.5f);

    // Switched back on: detectors start from rest, so a quiet sample passes with only the
    // make-up gain and the filters (no leftover reduction from before).
    arreglo.preparar(kFsDelArreglo, Nivel::normal);
    for (float v : seno(1000, 0.004, 4800)) arreglo.procesar(v, 0);
    EXPECT_EQ(arreglo.reduccionDB(), 0.0f);
}

TEST(ArregloDeLaJunta, UnNivelNuevoConservaLosEstadosYOtroMuestreoEmpiezaEnReposo) {
    ArregloDeLaJunta arreglo;
    arreglo.preparar(kFsDelArreglo, Nivel::normal);
    for (float v : seno(200, 0.3, 1000)) arreglo.procesar(v, 0);
    arreglo.preparar(kFsDelArreglo, Nivel::aFondo);
    // With zero input, any output comes from state left in the filters; the same probe after the
    // change to 8000 Hz must therefore give exactly 0.
    EXPECT_NE(arreglo.procesar(0.0f, 0), 0.0f);  // the filters still ring: no click

    for (float v : seno(200, 0.3, 1000)) arreglo.procesar(v, 0);
    arreglo.preparar(8000, Nivel::aFondo);
    EXPECT_EQ(arreglo.procesar(0.0f, 0), 0.0f);

    // Switching rates sample by sample would otherwise let the states run away to infinity.
    const double tasas[] = {48000, 44100, 8000, 96000};
    for (int i = 0; i < 20000; ++i) {
        // The rate cycles by 4 and the channel by 2, so channel 0 alternates between 48000 and
        // 8000 Hz and channel 1 between 44100 and 96000: each sample a channel gets comes with a
        // changed rate.
        arreglo.preparar(tasas[i % 4], i % 3 == 0 ? Nivel::normal : Nivel::aFondo);
        ASSERT_TRUE(std::isfinite(arreglo.procesar(0.3f * std::sin(i * 0.0576f), i % 2))) << i;
    }
}

TEST(ArregloDeLaJunta, ProcesarNoReservaNiTomaCandados) {
    ArregloDeLaJunta arreglo;
    arreglo.preparar(kFsDelArreglo, Nivel::aFondo);  // picked up inside the watched section
    const auto x = seno(2000, 0.7, 2048);
    pruebas::VigiaDeTiempoReal vigia;
    float s = 0.0f;
    for (int c = 0; c < 3; ++c) {
        for (float v : x) s += arreglo.procesar(v, c);
    }
    EXPECT_EQ(vigia.reservas(), 0u);
    EXPECT_EQ(vigia.candados(), 0u);
    EXPECT_TRUE(std::isfinite(s));
}

TEST(ArregloDeLaJunta, PrepararMientrasCorreElHiloDeAudioNuncaMuestraMedioDiseno) {
    ArregloDeLaJunta arreglo;
    arreglo.preparar(kFsDelArreglo, Nivel::normal);
    std::atomic<bool> seguir{true};
    std::atomic<long> raros{0}, muestras{0};
    std::thread audio([&] {
        const auto x = seno(440, 0.3, 4800);
        std::size_t i = 0;
        while (seguir.load(std::memory_order_relaxed)) {
            const float y = arreglo.procesar(x[i % x.size()], static_cast<int>(i % 2));
            // The input peaks at 0.3 and the active levels stop at 1, so a larger or non-finite
            // output points to coefficients mixed from two designs.
            if (!std::isfinite(y) || std::fabs(y) > 1.0f) raros.fetch_add(1);
            ++i;
            muestras.fetch_add(1, std::memory_order_relaxed);
        }
    });
    const Nivel niveles[] = {Nivel::normal, Nivel::aFondo, Nivel::no};
    const double tasas[] = {48000, 44100, 8000, 96000};
    for (int i = 0; i < 2000; ++i) arreglo.preparar(tasas[i % 4], niveles[i % 3]);
    arreglo.preparar(kFsDelArreglo, Nivel::no);
    // Waiting for 1000 more samples ensures the audio thread has run with the last design before
    // it stops. The join then leaves this thread as the only one calling procesar.
    const long antes = muestras.load();
    while (muestras.load() < antes + 1000) std::this_thread::yield();
    seguir = false;
    audio.join();
    EXPECT_EQ(raros.load(), 0);
    EXPECT_EQ(arreglo.procesar(0.123f, 0), 0.123f);  // the last design is the one in use
}

}  // namespace
}  // namespace zunar
