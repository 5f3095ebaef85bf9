#include "Nucleo/DSP/Analizador.h"

#include "Nucleo/DSP/Convolucion.h"  // candadoDeFFTW

#include "apoyo/VigiaDeTiempoReal.h"

#include <fftw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <random>
#include <vector>

namespace zunar {
namespace {

constexpr double kFs = 48000.0;
constexpr double kPaso = 0.1 / 6.0;  // the heartbeat's every-6th-tick step

// Feeds `n` samples of a sine, continuing the phase from sample `desde`.
void seno(Analizador& a, double hz, double amplitud, int n, long desde = 0) {
    std::vector<float> s(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        s[static_cast<std::size_t>(i)] =
            static_cast<float>(amplitud * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(desde + i) / kFs));
    }
    a.tragar(s.data(), n);
}

void silencio(Analizador& a, int n) {
    std::vector<float> s(static_cast<std::size_t>(n), 0.0f);
    a.tragar(s.data(), n);
}

int bandaMayor(const Analizador::Fila& f) { return static_cast<int>(std::max_element(f.begin(), f.end()) - f.begin()); }

TEST(Analizador, CasillasDeBandaA48kHz) {
    Analizador a;
    a.preparar(kFs);
    const auto lineas = a.lineasPorBanda();
    ASSERT_EQ(lineas.size(), 32u);
    const double ancho = kFs / 2048;  // 23.4375 Hz
    EXPECT_DOUBLE_EQ(ancho, 23.4375);
    // The two lowest bands (15.8 and 20 Hz) are narrower than one bin and have none.
    EXPECT_LT(lineas[0].hasta, lineas[0].desde);
    EXPECT_LT(lineas[1].hasta, lineas[1].desde);
    for (int b = 2; b < 32; ++b) {
        const auto l = lineas[static_cast<std::size_t>(b)];
        ASSERT_LE(l.desde, l.hasta) << b;
        const double f = Banda::frecuencias()[static_cast<std::size_t>(b)];
        // Each band's bins cover its third of an octave around the centre.
        EXPECT_LE(l.desde * ancho, f);
        EXPECT_GE((l.hasta + 1) * ancho, std::min(f, 20000.0)) << b;
        EXPECT_LE(l.hasta, 1023);
    }
    // The top band's upper edge is capped at 20 kHz: bin 853 is the last below it.
    EXPECT_EQ(lineas[31].hasta, 853);
    EXPECT_LE(lineas[31].hasta * ancho, 20000.0);
    EXPECT_GT((lineas[31].hasta + 1) * ancho, 20000.0);
}

TEST(Analizador, UnMuestreoQueNoEsPositivoCaeA48kHz) {
    Analizador referencia;
    referencia.preparar(kFs);
    for (const double malo : {0.0, -44100.0, std::nan(""), HUGE_VAL}) {
        Analizador a;
        a.preparar(malo);
        EXPECT_EQ(a.muestreo(), 48000.0) << malo;
        const auto lineas = a.lineasPorBanda();
        const auto esperadas = referencia.lineasPorBanda();
        ASSERT_EQ(lineas.size(), esperadas.size());
        for (std::size_t b = 0; b < lineas.size(); ++b) {
            EXPECT_EQ(lineas[b].desde, esperadas[b].desde);
            EXPECT_EQ(lineas[b].hasta, esperadas[b].hasta);
        }
    }
}

class SenoEnSuBanda : public ::testing::TestWithParam<std::pair<double, int>> {};

TEST_P(SenoEnSuBanda, UnSenoCaeEnSuBanda) {
    const auto [hz, banda] = GetParam();
    Analizador a;
    a.preparar(kFs);
    seno(a, hz, 0.05, 4096);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(a.medir(kPaso));
    const auto f = a.bandas();
    EXPECT_EQ(bandaMayor(f), banda) << hz << " Hz";
    // Two bands away the level is far lower (Hann side lobes fall fast).
    for (int b = 0; b < 32; ++b) {
        if (std::abs(b - banda) >= 3) {
            EXPECT_LT(f[static_cast<std::size_t>(b)], f[static_cast<std::size_t>(banda)] * 0.6) << b;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Analizador, SenoEnSuBanda,
                         ::testing::Values(std::pair{251.19, 12}, std::pair{1000.0, 18}, std::pair{1258.9, 19},
                                           std::pair{5011.87, 25}, std::pair{10000.0, 28}, std::pair{15848.9, 30}));

TEST(Analizador, ElNivelEstableCoincideConElEspectroHannDeUnSeno) {
    // A sine exactly on bin 43 (1007.8125 Hz) of amplitude a: through the Hann window the DFT
    // has a·N/4 at bin 43 and a·N/8 at bins 42 and 44. With the doubled transform the band
    // energy is 4·a²·(512² + 2·256²)·2^-20 = 1.5·a².
    const double a = 0.01;
    const double hz = 43 * kFs / 2048;
    const double L = 10.0 * std::log10(1.5 * a * a);
    Analizador an;
    an.preparar(kFs);
    seno(an, hz, a, 4096);
    // A second of steps, each with the samples that came meanwhile (the sine goes on).
    for (int i = 0; i < 60; ++i) {
        seno(an, hz, a, 800, 4096 + 800L * i);
        an.medir(kPaso);
    }
    EXPECT_NEAR(an.bandas()[18], (L + 84.0) / 60.0, 1e-4);
    EXPECT_NEAR(an.bandasAnchas()[18], (L + 96.0) / 96.0, 1e-4);
}

TEST(Analizador, UnSenoAFondoDeEscalaSubeRapidoYCaeConSetentaMilisegundos) {
    Analizador a;
    a.preparar(kFs);
    seno(a, 1000.0, 1.0, 4096);
    // Rise: each step closes 1 − exp(−dt/0.01) of the gap to 1.
    double esperado = 0.0;
    for (int i = 0; i < 5; ++i) {
        a.medir(kPaso);
        esperado += (1.0 - std::exp(-kPaso / 0.01)) * (1.0 - esperado);
        EXPECT_NEAR(a.bandas()[18], esperado, 1e-9);
    }
    EXPECT_GT(a.bandas()[18], 0.999);

    // Silence: every band decays by exp(−dt/0.07) per step; the wide scale keeps its values.
    silencio(a, 4096);
    const auto antes = a.bandas();
    const auto anchas = a.bandasAnchas();
    EXPECT_FALSE(a.medir(0.02));
    const auto despues = a.bandas();
    for (int b = 0; b < 32; ++b) {
        EXPECT_DOUBLE_EQ(despues[static_cast<std::size_t>(b)],
                         antes[static_cast<std::size_t>(b)] * std::exp(-0.02 / 0.07));
    }
    EXPECT_EQ(a.bandasAnchas(), anchas);
    // The two lowest bands have no bins: they never rose.
    EXPECT_EQ(antes[0], 0.0);
    EXPECT_EQ(antes[1], 0.0);
}

// An audio system that stops the cycles when nothing plays leaves the last sound in the ring: once
// no sample came for a quarter of a second the steps find silence and the bands fall, and the
// next samples count again at once.
TEST(Analizador, UnAnilloQueNadieAlimentaCallaTrasUnCuartoDeSegundo) {
    Analizador a;
    a.preparar(kFs);
    seno(a, 1000.0, 0.5, 4096);
    int conSenal = 0;
    double quieto = 0.0;
    while (a.medir(kPaso)) {
        ++conSenal;
        quieto += kPaso;
        ASSERT_LT(quieto, 1.0);
    }
    // The steps that found the same samples again still heard them, up to the quarter second.
    EXPECT_NEAR(conSenal * kPaso, Analizador::sinMuestrasHastaCallar, kPaso * 1.01);
    const auto alCallar = a.bandas()[18];
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(a.medir(kPaso));
    EXPECT_LT(a.bandas()[18], alCallar * 1e-3);
    seno(a, 1000.0, 0.5, 256, 4096);
    EXPECT_TRUE(a.medir(kPaso));
}

TEST(Analizador, ElAnilloDaLaVueltaEnSuFinal) {
    Analizador uno, otro;
    uno.preparar(kFs);
    otro.preparar(kFs);
    seno(uno, 3000.0, 0.3, 4096);
    silencio(otro, 7000);  // the frame the second one reads straddles the end of the ring
    seno(otro, 3000.0, 0.3, 4096);
    uno.medir(kPaso);
    otro.medir(kPaso);
    const auto a = uno.bandas(), b = otro.bandas();
    for (int i = 0; i < 32; ++i) EXPECT_NEAR(a[static_cast<std::size_t>(i)], b[static_cast<std::size_t>(i)], 1e-4);
}

TEST(Analizador, LaCordilleraGuardaLaFilaVivaYUnaFotoCadaSextoPaso) {
    Analizador a;
    a.preparar(kFs);
    seno(a, 500.0, 0.5, 4096);
    a.medir(kPaso);
    EXPECT_EQ(a.cordillera().size(), 1u);
    for (int i = 2; i <= 5; ++i) a.medir(kPaso);
    EXPECT_EQ(a.cordillera().size(), 1u);
    a.medir(kPaso);  // 6th
    EXPECT_EQ(a.cordillera().size(), 2u);
    silencio(a, 4096);
    for (int i = 0; i < 100; ++i) a.medir(kPaso);  // silence still pushes rows
    const auto filas = a.cordillera();
    ASSERT_EQ(filas.size(), 9u);
    EXPECT_EQ(filas[0], a.bandas());

    a.preparar(kFs);
    EXPECT_TRUE(a.cordillera().empty());
    EXPECT_EQ(a.bandas(), Analizador::Fila{});
}

TEST(Analizador, PasosAMenosDeCuatroMilisegundosNoHacenNada) {
    Analizador a;
    a.preparar(kFs);
    seno(a, 1000.0, 0.5, 4096);
    a.medirAhora(10.0);
    EXPECT_DOUBLE_EQ(a.ultimaMedida(), 10.0);
    EXPECT_DOUBLE_EQ(a.dtActual(), 0.1);  // the first step's dt is clamped to 0.1 s
    const auto bandas = a.bandas();
    a.medirAhora(10.002);
    EXPECT_DOUBLE_EQ(a.ultimaMedida(), 10.0);
    EXPECT_EQ(a.bandas(), bandas);
    EXPECT_EQ(a.historial().size(), 1u);
    a.medirAhora(10.0045);
    EXPECT_DOUBLE_EQ(a.ultimaMedida(), 10.0045);
    EXPECT_NEAR(a.dtActual(), 0.0045, 1e-12);
    EXPECT_EQ(a.historial().size(), 1u);  // history entries are at least 50 ms apart
}

TEST(Analizador, LaHistoriaGuardaCuarentaEntradasACincuentaMilisegundos) {
    Analizador a;
    a.preparar(kFs);
    for (int i = 0; i < 100; ++i) a.anotar(i * 0.03);
    const auto h = a.historial();
    ASSERT_EQ(h.size(), 40u);
    for (std::size_t i = 1; i < h.size(); ++i) EXPECT_GE(h[i - 1].t - h[i].t, 0.05);
    EXPECT_DOUBLE_EQ(h.front().t, 98 * 0.03);  // every other call is within 50 ms
}

TEST(Analizador, LasFilasParaDibujarInterpolanLaHistoria) {
    Analizador a;
    a.preparar(kFs);
    EXPECT_EQ(a.crestas(1.0, 5, 0.1).size(), 1u);  // empty history: only the live row

    seno(a, 1000.0, 0.5, 4096);
    a.medirAhora(1.0);
    EXPECT_EQ(a.crestas(1.0, 5, 0.1).size(), 1u);  // history of one entry: one row
    silencio(a, 4096);
    a.medirAhora(1.1);
    a.medirAhora(1.2);
    const auto h = a.historial();  // t = 1.2, 1.1, 1.0
    ASSERT_EQ(h.size(), 3u);

    const auto filas = a.crestas(1.25, 5, 0.075);  // targets 1.175, 1.1, 1.025, 0.95
    ASSERT_EQ(filas.size(), 5u);
    EXPECT_EQ(filas[0], a.bandas());
    for (int b : {18, 19, 20}) {
        const auto i = static_cast<std::size_t>(b);
        EXPECT_NEAR(filas[1][i], h[1].v[i] + 0.75 * (h[0].v[i] - h[1].v[i]), 1e-12);
        EXPECT_NEAR(filas[2][i], h[1].v[i], 1e-12);
        EXPECT_NEAR(filas[3][i], h[2].v[i] + 0.25 * (h[1].v[i] - h[2].v[i]), 1e-12);
        EXPECT_EQ(filas[4][i], h[2].v[i]);  // older than everything: the oldest row
    }
    // A target after the newest entry takes the newest row.
    EXPECT_EQ(a.crestas(1.5, 2, 0.1)[1], h[0].v);
}

TEST(Analizador, AlimentarNoReservaNiTomaCandados) {
    Analizador a;
    a.preparar(kFs);
    std::vector<float> datos(4096, 0.25f);
    pruebas::VigiaDeTiempoReal vigia;
    for (int n : {512, 4096, 1, 0, -3}) a.tragar(datos.data(), n);
    EXPECT_EQ(vigia.reservas(), 0u);
    EXPECT_EQ(vigia.candados(), 0u);
}

// One step's levels from the frame's samples worked out the plain way, one value at a time: the
// Hann window in float, the same transform, each bin's size as 2·√(re² + im²) in double rounded to
// float, the band's energy and its place on the two scales.
struct NivelesSencillos {
    Analizador::Fila bandas{}, anchas{};
};
NivelesSencillos nivelesSencillos(const std::vector<float>& cuadro, const std::vector<Analizador::Lineas>& lineas) {
    constexpr int n = Analizador::puntos;
    auto* entrada = static_cast<float*>(fftwf_malloc(sizeof(float) * n));
    auto* salida = static_cast<fftwf_complex*>(fftwf_malloc(sizeof(fftwf_complex) * (n / 2 + 1)));
    fftwf_plan plan = nullptr;
    {
        std::lock_guard<std::mutex> cerrojo(candadoDeFFTW());
        plan = fftwf_plan_dft_r2c_1d(n, entrada, salida, FFTW_ESTIMATE);
    }
    for (int i = 0; i < n; ++i)
        entrada[i] = cuadro[static_cast<std::size_t>(i)] *
                     static_cast<float>(0.5 * (1.0 - std::cos(2.0 * std::numbers::pi * i / n)));
    fftwf_execute(plan);
    std::vector<float> m(n / 2);
    const auto modulo = [](double re, double im) { return 2.0f * static_cast<float>(std::sqrt(re * re + im * im)); };
    m[0] = modulo(salida[0][0], salida[n / 2][0]);
    for (int k = 1; k < n / 2; ++k) m[static_cast<std::size_t>(k)] = modulo(salida[k][0], salida[k][1]);
    NivelesSencillos r;
    for (std::size_t b = 0; b < lineas.size(); ++b) {
        if (lineas[b].hasta < lineas[b].desde) continue;
        double s = 0;
        for (int k = lineas[b].desde; k <= lineas[b].hasta; ++k)
            s += static_cast<double>(m[static_cast<std::size_t>(k)]) * m[static_cast<std::size_t>(k)];
        const double L = 10.0 * std::log10(std::max(s * std::ldexp(1.0, -20), 1e-14));
        r.bandas[b] = std::clamp((L + 84.0) / 60.0, 0.0, 1.0);
        r.anchas[b] = std::clamp((L + 96.0) / 96.0, 0.0, 1.0);
    }
    {
        std::lock_guard<std::mutex> cerrojo(candadoDeFFTW());
        fftwf_destroy_plan(plan);
    }
    fftwf_free(entrada);
    fftwf_free(salida);
    return r;
}

// A first step from silence rises by the same share on both scales: each band is exactly that share
// of the level worked out the plain way, to the last bit, whether the frame lies in one run of the
// ring or straddles its end, loud, soft or a sine (odd bins and even bins of every band).
TEST(Analizador, UnPasoDaLosMismosBitsQueLaCuentaSencilla) {
    struct Caso {
        const char* nombre;
        int antes;  // samples fed before the frame
        double ruido, seno;
    };
    const std::vector<Caso> casos = {
        {"ruido fuerte", 0, 0.3, 0},
        {"ruido suave, el cuadro a caballo del final del anillo", 7000, 1e-3, 0},
        {"un seno con algo de ruido", 3000, 1e-4, 0.5},
        {"ruido casi en el umbral", 8192 - 1000, 4e-5, 0},
    };
    std::mt19937 azar(3);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::normal_distribution<double> d(0.0, c.ruido);
        std::vector<float> todo(static_cast<std::size_t>(c.antes + Analizador::puntos));
        for (std::size_t i = 0; i < todo.size(); ++i)
            todo[i] = static_cast<float>(d(azar) + c.seno * std::sin(2.0 * std::numbers::pi * 1234.5 * i / kFs));
        Analizador a;
        a.preparar(kFs);
        a.tragar(todo.data(), static_cast<int>(todo.size()));
        ASSERT_TRUE(a.medir(kPaso));
        const auto sencillos =
            nivelesSencillos(std::vector<float>(todo.end() - Analizador::puntos, todo.end()), a.lineasPorBanda());
        const double subida = 1.0 - std::exp(-kPaso / 0.01);
        const auto bandas = a.bandas(), anchas = a.bandasAnchas();
        int conNivel = 0;
        for (std::size_t b = 0; b < bandas.size(); ++b) {
            EXPECT_EQ(bandas[b], subida * sencillos.bandas[b]) << "banda " << b;
            EXPECT_EQ(anchas[b], subida * sencillos.anchas[b]) << "banda " << b;
            conNivel += sencillos.anchas[b] > 0 ? 1 : 0;
        }
        EXPECT_GT(conNivel, 5);
    }
}

// Whether a frame has signal is decided by its mean square summed in the samples' order: frames
// whose mean square steps across the threshold a 2⁻⁵³ at a time (the last sample moved by one
// float step) are each decided as that sum decides them, sound or silence.
TEST(Analizador, EnElUmbralDecideLaSumaEnOrden) {
    constexpr int n = Analizador::puntos;
    const double limite = Analizador::umbralDeSenal * n;
    const auto enOrden = [](const std::vector<float>& v) {
        double s = 0;
        for (const float x : v) s += static_cast<double>(x) * x;
        return s;
    };
    std::mt19937 azar(8);
    int conSenal = 0, sinSenal = 0;
    Analizador a;
    a.preparar(kFs);
    for (int caso = 0; caso < 12; ++caso) {
        // Noise just under the threshold, then a sample that leaves it some 10⁻¹⁵ short, then a
        // tiny one whose square moves the sum by about one step of the last bit.
        std::uniform_real_distribution<float> d(-1.0F, 1.0F);
        std::vector<float> v(n);
        for (int i = 0; i < n - 2; ++i) v[static_cast<std::size_t>(i)] = d(azar);
        v[n - 2] = v[n - 1] = 0;
        const float escala = static_cast<float>(std::sqrt(limite * (1 - 1e-3) / enOrden(v)));
        for (float& x : v) x *= escala;
        v[n - 2] = static_cast<float>(std::sqrt(std::max(limite - enOrden(v) - 2e-15, 0.0)));
        const float fino = static_cast<float>(std::sqrt(std::max(limite - enOrden(v), 0.0)));
        v[n - 1] = fino;
        for (int paso = 0; paso < 150; ++paso) v[n - 1] = std::nextafter(v[n - 1], 0.0F);
        for (int paso = 0; paso < 300; ++paso) {
            v[n - 1] = std::nextafter(v[n - 1], 1.0F);
            a.tragar(v.data(), n);
            const bool esperado = enOrden(v) / n > Analizador::umbralDeSenal;
            ASSERT_EQ(a.medir(kPaso), esperado) << "caso " << caso << ", paso " << paso;
            ++(esperado ? conSenal : sinSenal);
        }
    }
    EXPECT_GT(conSenal, 100);
    EXPECT_GT(sinSenal, 100);
}

}  // namespace
}  // namespace zunar
