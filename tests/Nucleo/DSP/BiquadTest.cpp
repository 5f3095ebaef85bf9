/*
 * Checks second-order filter sections against results obtained another way. The design tests run a
 * sine through a section, measure its settled gain in dB and compare it with the analog formula;
 * the drawing test evaluates the coefficients directly and compares them with the curve Filtro
 * computes. The remaining tests fix the rules on coefficients and state: redesigning keeps both
 * state values, an identity section leaves samples unchanged, and block, cascade and gliding runs
 * must match a sample-by-sample reference. Those references begin with the same coefficients and
 * state as the code under test, so the copies are taken before anything is processed.
 */
#include "Nucleo/DSP/Biquad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace zunar {
namespace {

constexpr double kPi = std::numbers::pi;

// Local to these tests and separate from Filtro::Tipo, which the drawing test uses. Both
// referenciaDb and disenar switch on it, so a new value needs a branch in each.
enum class Tipo { pico, shelfBajo, shelfAlto, pasoAltos, pasoBajos };

// The analog prototypes of the Audio EQ Cookbook, mapped by the bilinear transform warped at
// the design frequency: an evaluation that shares nothing with the digital coefficient formulas.
double referenciaDb(Tipo tipo, double f0, double dB, double q, double f, double fs) {
    // Square root of the linear gain: 6 dB gives A = 1.41 and A² = 2.0. At the centre s = j, so s²
    // + 1 vanishes in the peak's numerator and denominator, and what remains is (A / q) / (1 /
    // (A·q)) = A², the whole 6 dB.
    const double A = std::pow(10.0, dB / 40.0);
    const double centro = std::min(f0, 0.45 * fs);
    // The ratio of tangents carries the bilinear warp into the analog frequency, so f equal to
    // centro gives s = j. f has to stay below fs / 2, where the tangent runs off to infinity.
    const std::complex<double> s(0.0, std::tan(kPi * f / fs) / std::tan(kPi * centro / fs));
    const double r = std::sqrt(A) / q;
    std::complex<double> h;
    switch (tipo) {
        case Tipo::pico: h = (s * s + s * (A / q) + 1.0) / (s * s + s / (A * q) + 1.0); break;
        // Towards s = 0 this tends to A², the full gain, and towards high s to 1. At s = j both
        // polynomials have the same magnitude, which leaves A: half the gain in dB. The high shelf
        // mirrors it.
        case Tipo::shelfBajo: h = A * (s * s + r * s + A) / (A * s * s + r * s + 1.0); break;
        case Tipo::shelfAlto: h = A * (A * s * s + r * s + 1.0) / (s * s + r * s + A); break;
        // At s = j the terms s² and 1 cancel in the denominator and the magnitude becomes q, so
        // the corner of either pass filter sits at 20·log10(q).
        case Tipo::pasoAltos: h = s * s / (s * s + s / q + 1.0); break;
        case Tipo::pasoBajos: h = 1.0 / (s * s + s / q + 1.0); break;
    }
    return 20.0 * std::log10(std::abs(h));
}

// Amplitude of the f component of y, Hann-windowed so that a window of a few periods is enough.
double amplitud(const std::vector<float>& y, double f, double fs) {
    std::complex<double> suma;
    double pesos = 0.0;
    const std::size_t n = y.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The half-sample offset makes the window symmetric over the n samples. Fading both ends
        // keeps a cut that falls inside a period from leaking the component at -f into the sum.
        const double w = 0.5 - 0.5 * std::cos(2.0 * kPi * (i + 0.5) / n);
        suma += w * static_cast<double>(y[i]) * std::polar(1.0, -2.0 * kPi * f * i / fs);
        pesos += w;
    }
    // A real sine splits into equal halves at f and -f and the sum collects one of them, hence the
    // 2. Dividing by the summed weights instead of n undoes what the window took away.
    return 2.0 * std::abs(suma) / pesos;
}

// Gain in dB of a section for a steady sine: one second to settle, half a second measured.
double medirDb(Biquad b, double f, double fs) {
    const std::size_t asentar = static_cast<std::size_t>(fs);
    // The lowest frequency in the design table is 8 Hz, a tenth of the 80 Hz high-pass corner;
    // half a second of it holds four periods.
    const std::size_t medir = static_cast<std::size_t>(fs / 2);
    std::vector<float> x(asentar + medir);
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = static_cast<float>(0.25 * std::sin(2.0 * kPi * f * i / fs));
    // b is a copy, so the caller's section keeps its state and can be measured again at another
    // frequency from the same starting point.
    b.procesar(x.data(), static_cast<int>(x.size()));
    const std::vector<float> cola(x.begin() + static_cast<std::ptrdiff_t>(asentar), x.end());
    return 20.0 * std::log10(amplitud(cola, f, fs) / 0.25);
}

// Returns a freshly designed section that has not processed anything yet. dB is ignored for the
// two pass filters, which take no gain.
Biquad disenar(Tipo tipo, double f0, double dB, double q, double fs) {
    Biquad b;
    switch (tipo) {
        case Tipo::pico: b.pico(f0, dB, q, fs); break;
        case Tipo::shelfBajo: b.shelfBajo(f0, dB, q, fs); break;
        case Tipo::shelfAlto: b.shelfAlto(f0, dB, q, fs); break;
        case Tipo::pasoAltos: b.pasoAltos(f0, q, fs); break;
        case Tipo::pasoBajos: b.pasoBajos(f0, q, fs); break;
    }
    return b;
}

// One row of the design table. nombre becomes the suffix of the generated test's name, so
// GoogleTest requires it to be unique and made of letters, digits or underscores; f0 and fs are in
// Hz.
struct CasoDeDiseno {
    std::string nombre;
    Tipo tipo;
    double f0, dB, q, fs;
};

class BiquadPruebaDisenos : public ::testing::TestWithParam<CasoDeDiseno> {};

TEST_P(BiquadPruebaDisenos, SenoMedidoSigueAlPrototipo) {
    const CasoDeDiseno& c = GetParam();
    const Biquad b = disenar(c.tipo, c.f0, c.dB, c.q, c.fs);
    for (double factor : {0.1, 0.5, 0.8, 1.0, 1.25, 2.0, 8.0}) {
        // Keeps the probe under half the rate: the 7 kHz shelf times 8 would be 56 kHz and is
        // measured at 23040 Hz instead.
        const double f = std::min(c.f0 * factor, 0.48 * c.fs);
        const double esperado = referenciaDb(c.tipo, c.f0, c.dB, c.q, f, c.fs);
        // A second-order slope falls 40 dB per decade, so the high-pass at a tenth of its corner
        // is near -40 dB and is still measured.
        if (esperado < -60.0) continue;  // too deep to measure against float noise
        EXPECT_NEAR(medirDb(b, f, c.fs), esperado, 0.02) << c.nombre << " a " << f << " Hz";
    }
}

INSTANTIATE_TEST_SUITE_P(Recetario, BiquadPruebaDisenos,
                         ::testing::Values(CasoDeDiseno{"pico", Tipo::pico, 1000, 6, 4.318, 48000},
                                           CasoDeDiseno{"picoCorte", Tipo::pico, 250, -9, 1.4, 44100},
                                           CasoDeDiseno{"shelfBajo", Tipo::shelfBajo, 120, 6, 0.6, 48000},
                                           CasoDeDiseno{"shelfAlto", Tipo::shelfAlto, 7000, -4, 0.9, 48000},
                                           CasoDeDiseno{"pasoAltos", Tipo::pasoAltos, 80, 0, 0.707, 48000},
                                           CasoDeDiseno{"pasoBajos", Tipo::pasoBajos, 700, 0, 0.707, 96000}),
                         [](const auto& info) { return info.param.nombre; });

TEST(BiquadPrueba, PuntosConocidosDeLasFormas) {
    const double fs = 48000;
    // Peaking: the full gain at the centre. Shelves: half the gain (in dB) at the corner.
    // Butterworth pass filters: -3.01 dB at the corner.
    EXPECT_NEAR(medirDb(disenar(Tipo::pico, 2000, 6, 2, fs), 2000, fs), 6.0, 0.01);
    EXPECT_NEAR(medirDb(disenar(Tipo::shelfBajo, 300, 8, 0.707, fs), 300, fs), 4.0, 0.01);
    EXPECT_NEAR(medirDb(disenar(Tipo::shelfAlto, 5000, -6, 0.707, fs), 5000, fs), -3.0, 0.01);
    // With q = √0.5 the corner gain is 20·log10(0.7071) = -3.0103 dB; the rounded 0.707 is avoided
    // here because q itself sets the expected value.
    EXPECT_NEAR(medirDb(disenar(Tipo::pasoAltos, 100, 0, std::sqrt(0.5), fs), 100, fs), -3.0103, 0.01);
    EXPECT_NEAR(medirDb(disenar(Tipo::pasoBajos, 3000, 0, std::sqrt(0.5), fs), 3000, fs), -3.0103, 0.01);
}

TEST(BiquadPrueba, FrecuenciaPorEncimaDelLimiteSeDisenaAl045DelMuestreo) {
    // A peak asked at 30 kHz at 48 kHz sits at 21.6 kHz with its full gain.
    const Biquad b = disenar(Tipo::pico, 30000, 6, 4.318, 48000);
    EXPECT_NEAR(medirDb(b, 21600, 48000), 6.0, 0.02);
}

TEST(BiquadPrueba, FrecuenciaONoValidaNoDesestabiliza) {
    // NaN is listed apart from zero and the negative value because comparisons with it are false,
    // so a range check written as a plain less-than would let it through.
    for (double hz : {0.0, -50.0, std::nan("")}) {
        Biquad b;
        b.pasoAltos(hz, 0.707, 48000);
        Biquad c;
        c.pico(hz, 6, 0.0, 0.0);  // also a Q and a rate that are not positive
        std::vector<float> x(48000, 0.5f);
        b.procesar(x.data(), static_cast<int>(x.size()));
        // c receives what b produced, so the single check below covers both sections in series.
        c.procesar(x.data(), static_cast<int>(x.size()));
        for (float v : x) ASSERT_TRUE(std::isfinite(v)) << hz;
        // Finite is not enough, since a slowly growing output may stay finite for one second; the
        // last of the 48000 samples must also be of the order of the 0.5 input.
        EXPECT_LT(std::fabs(x.back()), 10.0f) << hz;
    }
}

// What is drawn is what is heard: every type's section, as the audio designs it, has the very
// magnitude Filtro::respuesta draws, also far below 10 Hz and up to 0.49 × the rate.
TEST(BiquadPrueba, LaSeccionTieneLaRespuestaQueSeDibuja) {
    for (double fs : {44100.0, 48000.0, 96000.0}) {
        for (Filtro::Tipo tipo : Filtro::tipos) {
            // 0.6 × the rate lies above half the rate, so this row compares how the design and the
            // drawing each limit the frequency.
            for (double hz : {1.0, 5.0, 40.0, 1000.0, 0.3 * fs, 0.6 * fs}) {
                for (double q : {0.05, 0.71, 4.3, 12.0}) {
                    Filtro f;
                    f.tipo = tipo;
                    f.hz = hz;
                    f.dB = Filtro::conGanancia(tipo) ? -7.5 : 0.0;
                    f.q = q;
                    Biquad b;
                    switch (tipo) {
                        case Filtro::Tipo::pasoAltos: b.pasoAltos(hz, q, fs); break;
                        case Filtro::Tipo::pico: b.pico(hz, f.dB, q, fs); break;
                        case Filtro::Tipo::shelfBajo: b.shelfBajo(hz, f.dB, q, fs); break;
                        case Filtro::Tipo::shelfAlto: b.shelfAlto(hz, f.dB, q, fs); break;
                        case Filtro::Tipo::pasoBajos: b.pasoBajos(hz, q, fs); break;
                    }
                    for (double en : {1.0, 5.0, 20.0, 100.0, 1000.0, 10000.0, 0.49 * fs}) {
                        const std::complex<double> z = std::polar(1.0, -2.0 * kPi * en / fs);  // z^-1
                        // The transfer function read straight from the coefficients, with the
                        // leading denominator term fixed at 1. No signal is run, which is why the
                        // tolerance can be 1e-5 dB instead of the 0.02 of the sine measurements.
                        const double seccion =
                            20.0 *
                            std::log10(std::abs((b.b0 + b.b1 * z + b.b2 * z * z) / (1.0 + b.a1 * z + b.a2 * z * z)));
                        const double dibujo = f.respuesta(en, fs);
                        if (dibujo < -200.0) continue;  // the drawing's floor
                        EXPECT_NEAR(seccion, dibujo, 1e-5)
                            << Filtro::crudo(tipo) << " " << hz << " Hz, Q " << q << ", a " << en << " Hz, fs " << fs;
                    }
                }
            }
        }
    }
}

TEST(BiquadPrueba, IdentidadDejaPasarExactamente) {
    Biquad b;
    EXPECT_TRUE(b.esIdentidad());
    // The values are chosen to expose any arithmetic on the way: two exceed ±1, so clipping would
    // show, and 1e-20 would vanish if it were added to anything of ordinary size.
    std::vector<float> x = {0.3f, -1.5f, 1e-20f, 7.0f};
    const std::vector<float> original = x;
    b.procesar(x.data(), static_cast<int>(x.size()));
    EXPECT_EQ(x, original);
}

TEST(BiquadPrueba, RedisenarConservaElEstadoYReiniciarLoBorra) {
    Biquad b;
    b.pico(1000, 6, 1, 48000);
    std::vector<float> x(100, 0.5f);
    b.procesar(x.data(), 100);
    const double z1 = b.z1, z2 = b.z2;
    // Without a nonzero state here, the checks that redesigning keeps it would prove nothing.
    ASSERT_NE(z1, 0.0);
    b.pico(2000, -3, 2, 48000);
    EXPECT_EQ(b.z1, z1);
    EXPECT_EQ(b.z2, z2);
    // Turning a section into an identity replaces its coefficients and leaves its state, so
    // clearing the state takes the separate reiniciar call, which in turn leaves the coefficients
    // alone.
    b.hacerIdentidad();
    EXPECT_EQ(b.z1, z1);
    b.reiniciar();
    EXPECT_EQ(b.z1, 0.0f);
    EXPECT_EQ(b.z2, 0.0f);
    EXPECT_TRUE(b.esIdentidad());
}

TEST(BiquadPrueba, BufferIgualQueMuestraAMuestra) {
    Biquad a, b;
    a.shelfAlto(3000, 5, 0.8, 44100);
    b = a;
    std::vector<float> x(300);
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = std::sin(0.37f * static_cast<float>(i));
    std::vector<float> y = x;
    a.procesar(x.data(), static_cast<int>(x.size()));
    for (float& v : y) v = b.procesar(v);
    EXPECT_EQ(x, y);
}

// The staggered cascade must give what passing each sample through every section in double
// gives, for any number of sections (partly filled vectors, several groups) and any block length
// (shorter than the pipeline, exactly as long, longer), over successive blocks.
TEST(BiquadPrueba, CadenaIgualQueSeccionPorSeccion) {
    std::mt19937 azar(3);
    std::uniform_real_distribution<float> u(-0.5f, 0.5f);
    for (int cuantas : {1, 3, 4, 5, 8, 9, 16, 17, 23, 24, 25, 40, 43}) {
        for (int n : {1, 2, 7, 23, 24, 47, 100, 512, 2049}) {
            std::vector<Biquad> solas(static_cast<std::size_t>(cuantas));
            for (int k = 0; k < cuantas; ++k) {
                // Each section sits a factor 1.25 above the previous one. At k = 32 that is about
                // 25.2 kHz, past the 21.6 kHz design limit, so the two longest chains also contain
                // limited sections.
                const double hz = 20.0 * std::pow(1.25, k);
                switch (k % 4) {
                    case 0: solas[k].pico(hz, 6 - k % 7, 4.3, 48000); break;
                    case 1: solas[k].shelfBajo(hz, -3, 0.7, 48000); break;
                    case 2: solas[k].pasoAltos(hz / 4, 0.7, 48000); break;
                    default: solas[k].shelfAlto(hz, 2, 0.9, 48000); break;
                }
                // States differ from section to section, so a cascade that loads them in the wrong
                // order or starts from zero fails in the first samples.
                solas[k].z1 = u(azar) * 0.01;
                solas[k].z2 = u(azar) * 0.01;
            }
            // Copied after the states are set and before either run, so both sides start equal.
            // The pointers below refer into this vector, which must not be resized while they are
            // in use.
            std::vector<Biquad> juntas = solas;
            std::vector<Biquad*> punteros;
            for (auto& b : juntas) punteros.push_back(&b);

            // Neither side is reset between blocks, so samples still in flight when a block ends
            // have to be reflected in the states that the next one starts from.
            for (int bloque = 0; bloque < 3; ++bloque) {
                std::vector<float> x(static_cast<std::size_t>(n));
                for (float& v : x) v = u(azar);
                std::vector<float> y = x;
                for (float& v : x) {
                    // Stays in double through the whole chain and is rounded to float once at the
                    // end; rounding between sections would give a different reference.
                    double muestra = v;
                    for (auto& b : solas) muestra = b.procesar(muestra);
                    v = static_cast<float>(muestra);
                }
                Biquad::procesarEnCadena(punteros.data(), cuantas, y.data(), n);
                for (int i = 0; i < n; ++i)
                    ASSERT_FLOAT_EQ(y[i], x[i]) << cuantas << " secciones, n " << n << ", muestra " << i;
            }
            for (int k = 0; k < cuantas; ++k) {
                EXPECT_NEAR(juntas[k].z1, solas[k].z1, 1e-9) << cuantas << "/" << n << " seccion " << k;
                EXPECT_NEAR(juntas[k].z2, solas[k].z2, 1e-9) << cuantas << "/" << n << " seccion " << k;
            }
        }
    }
}

// Coefficients that glide: the pipeline must give what a section-by-section run gives with each
// sample's coefficients on the straight line from the old design to the new, end on the new design
// exactly, and keep the states. Pieces of the chain's sizes and a buffer longer than its scratch.
TEST(BiquadPrueba, CadenaQueDeslizaIgualQueSeccionPorSeccion) {
    for (const int cuantas : {1, 5, 17, 35}) {
        for (const int n : {1, 7, 512, 4096}) {
            std::vector<Biquad> secciones(static_cast<std::size_t>(cuantas)), metas(secciones.size()),
                referencia(secciones.size());
            for (std::size_t k = 0; k < secciones.size(); ++k) {
                const double hz = 60.0 * static_cast<double>(k + 1);
                secciones[k].pico(hz, 3.0, 1.4, 48000);
                secciones[k].z1 = 0.001 * static_cast<double>(k);
                metas[k].pico(hz, -4.0 + static_cast<double>(k % 5), 1.4, 48000);
                referencia[k] = secciones[k];
            }
            // The glide overwrites the coefficients in secciones, and the reference still needs
            // the starting ones to rebuild each sample's line.
            const std::vector<Biquad> antes = secciones;
            std::vector<float> datos(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) datos[static_cast<std::size_t>(i)] = static_cast<float>(0.3 * std::sin(0.13 * i));
            const std::vector<float> entrada = datos;
            std::vector<Biquad*> punteros;
            std::vector<const Biquad*> hacia;
            for (std::size_t k = 0; k < secciones.size(); ++k) {
                punteros.push_back(&secciones[k]);
                hacia.push_back(&metas[k]);
            }
            Biquad::deslizarEnCadena(punteros.data(), hacia.data(), cuantas, datos.data(), n);
            for (int i = 0; i < n; ++i) {
                double x = entrada[static_cast<std::size_t>(i)];
                // The first sample already takes one step and the last one lands on 1: with n = 7
                // the fractions run 1/7 to 7/7, and with n = 1 the single sample uses the new
                // design outright.
                const double f = static_cast<double>(i + 1) / n;
                for (std::size_t k = 0; k < secciones.size(); ++k) {
                    Biquad& r = referencia[k];
                    const Biquad& a = antes[k];
                    const Biquad& b = metas[k];
                    r.b0 = a.b0 + (b.b0 - a.b0) * f;
                    r.b1 = a.b1 + (b.b1 - a.b1) * f;
                    r.b2 = a.b2 + (b.b2 - a.b2) * f;
                    r.a1 = a.a1 + (b.a1 - a.a1) * f;
                    r.a2 = a.a2 + (b.a2 - a.a2) * f;
                    x = r.procesar(x);
                }
                ASSERT_NEAR(datos[static_cast<std::size_t>(i)], x, 1e-5 * std::max(1.0, std::fabs(x)))
                    << cuantas << " secciones, " << n << " muestras, muestra " << i;
            }
            for (std::size_t k = 0; k < secciones.size(); ++k) {
                // Compared exactly, because coefficients left a rounding error away from the
                // target would drift over repeated glides. The state is checked against the
                // reference and not against metas, whose sections never ran.
                EXPECT_EQ(secciones[k].b0, metas[k].b0);
                EXPECT_EQ(secciones[k].a2, metas[k].a2);
                EXPECT_NEAR(secciones[k].z1, referencia[k].z1, 1e-6);
            }
        }
    }
}

TEST(BiquadPrueba, CadenaVaciaOSinMuestrasNoToca) {
    Biquad b;
    b.pico(1000, 6, 1, 48000);
    b.z1 = 0.25f;
    Biquad* p = &b;
    std::vector<float> x = {1.0f, 2.0f};
    Biquad::procesarEnCadena(&p, 1, x.data(), 0);
    // A chain of no sections is a plain pass-through, so the buffer must come back as it went in;
    // the call before it has a section but no samples and must leave z1 alone.
    Biquad::procesarEnCadena(&p, 0, x.data(), 2);
    EXPECT_EQ(b.z1, 0.25f);
    EXPECT_EQ(x, (std::vector<float>{1.0f, 2.0f}));
}

}  // namespace
}  // namespace zunar
