/*
 * Plays the tone generator into a simulated audio system whose clock moves only when a test
 * renders cycles, then measures what the simulated device received. The fixture puts the simulator
 * in place of the installed system and notes how long the log is. A test picks signal and sides,
 * starts the generator on a device id, renders 512-frame cycles and checks peak, RMS, zero
 * crossings, spectrum or the logged line. One test skips the device and hands the generator a
 * buffer directly. Teardown must destroy the generator before the former system returns.
 */
#include "Nucleo/DSP/GeneradorDeTono.h"

#include "Plataforma/Audio/SistemaDeAudioSimulado.h"
#include "Plataforma/Sonda.h"
#include "apoyo/Esperas.h"
#include "apoyo/VigiaDeTiempoReal.h"

#include <gtest/gtest.h>
#include <fftw3.h>

#include <cmath>
#include <complex>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace zunar {
namespace {

using Sim = SistemaDeAudioSimulado;
using Senal = GeneradorDeTono::Senal;

// Mean square of one channel of interleaved samples, in dB against 1.0, so a full-scale sine reads
// −3.01. The 1e-30 keeps the logarithm finite: pure silence reads −300. An empty vector gives 0/0,
// a NaN that fails EXPECT_NEAR.
double rmsDb(const std::vector<float>& x, int canales, int canal) {
    double e = 0;
    const std::size_t n = x.size() / static_cast<std::size_t>(canales);
    for (std::size_t i = 0; i < n; ++i) e += static_cast<double>(x[i * canales + canal]) * x[i * canales + canal];
    return 10 * std::log10(e / static_cast<double>(n) + 1e-30);
}

// Starts at the channel's own index and steps over the others. Empty input gives 0, the same as
// silence.
float pico(const std::vector<float>& x, int canales, int canal) {
    float p = 0;
    for (std::size_t i = static_cast<std::size_t>(canal); i < x.size(); i += static_cast<std::size_t>(canales))
        p = std::max(p, std::fabs(x[i]));
    return p;
}

// A world of stereo, mono and four-channel outputs; the generator plays on one of them.
class GeneradorPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        Sim::Mundo m;
        for (const auto& [uid, canales] : {std::pair<std::string, int>{"estereo", 2}, {"mono", 1}, {"cuatro", 4}}) {
            Sim::Aparato a;
            a.uid = uid;
            a.nombre = uid;
            a.salidas = canales;
            m.aparatos.push_back(a);
        }
        m.salidaPredeterminada = "estereo";
        m.memoriaDelSumidero = 11;
        // With the manual clock, cycles happen only inside renderizar, which makes the block
        // counts in the log exact.
        sistema = std::make_shared<Sim>(std::move(m), Sim::Reloj::manual);
        anterior = SistemaDeAudio::instalar(sistema);
        bitacoraAntes = pruebas::leerArchivo(Sonda::bitacora()).size();
    }
    void TearDown() override {
        // Destroyed while the simulator is still installed. Several tests never call parar, so the
        // next check also shows that destruction alone releases the device procedures.
        generador.reset();
        EXPECT_EQ(sistema->procedimientosVivos(), 0);
        SistemaDeAudio::instalar(anterior);
    }
    std::string anotado() const { return pruebas::leerArchivo(Sonda::bitacora()).substr(bitacoraAntes); }
    SistemaDeAudio::IdDeObjeto id(const char* uid) const { return sistema->aparatoDeUID(uid); }
    // Renders whole 512-frame cycles and answers what reached the device meanwhile.
    std::vector<float> sonar(const char* uid, int ciclos, int canales = 2) {
        sistema->renderizar(ciclos);
        // The size must match exactly: 94 stereo cycles are 94 · 512 · 2 = 96,256 floats. Anything
        // else comes back empty, so canales has to be the device's real channel count.
        return sistema->sumidero(id(uid), static_cast<std::size_t>(ciclos) * 512).size() ==
                       static_cast<std::size_t>(ciclos) * 512 * static_cast<std::size_t>(canales)
                   ? sistema->sumidero(id(uid), static_cast<std::size_t>(ciclos) * 512)
                   : std::vector<float>{};
    }

    std::shared_ptr<Sim> sistema;
    std::shared_ptr<SistemaDeAudio> anterior;
    // Built with the fixture, so before SetUp installs the simulator.
    std::unique_ptr<GeneradorDeTono> generador = std::make_unique<GeneradorDeTono>();
    std::size_t bitacoraAntes = 0;
};

TEST_F(GeneradorPrueba, SenoA1kHzYMenos20dBFS) {
    ASSERT_TRUE(generador->arrancar(id("estereo")));
    EXPECT_TRUE(generador->sonando());
    const auto x = sonar("estereo", 94);  // about 1 s
    ASSERT_FALSE(x.empty());
    for (int c = 0; c < 2; ++c) {
        // −20 dBFS is an amplitude of 0.1, and a sine's RMS lies 3.01 dB below its peak, hence
        // −23.0.
        EXPECT_NEAR(pico(x, 2, c), 0.1f, 1e-4) << c;
        EXPECT_NEAR(rmsDb(x, 2, c), -23.0, 0.05) << c;
    }
    // The frequency from the upward zero crossings, independently of the generator.
    std::vector<double> cruces;
    for (std::size_t i = 1; i < x.size() / 2; ++i) {
        const double a = x[2 * (i - 1)], b = x[2 * i];
        // Places the crossing between two samples by linear interpolation: a = −0.01 and b = 0.03
        // give 0.25, a quarter of the way. Whole-sample positions would be coarse against a period
        // of 48 samples.
        if (a < 0 && b >= 0) cruces.push_back(static_cast<double>(i - 1) + a / (a - b));
    }
    ASSERT_GT(cruces.size(), 100u);
    // n crossings enclose n − 1 whole periods, so the partial ones at both ends do not count.
    const double hz = 48000.0 * static_cast<double>(cruces.size() - 1) / (cruces.back() - cruces.front());
    EXPECT_NEAR(hz, 1000.0, 1.0);

    // A louder request plays at the −12 dBFS ceiling.
    generador->fijarDBFS(-6);
    const auto y = sonar("estereo", 10);
    // 10^(−12/20) = 0.2512; an uncapped −6 dBFS would peak at 0.501.
    EXPECT_NEAR(pico(y, 2, 0), 0.2512f, 1e-3);
    generador->parar();
    EXPECT_FALSE(generador->sonando());
    // 94 + 10 cycles make the 104 blocks: changing the level does not restart the count.
    EXPECT_NE(anotado().find("tono: seno 1000 Hz · pedido ID · aparato " + std::to_string(id("estereo")) + " · 104 bloques · izq "),
              std::string::npos)
        << anotado();
}

TEST_F(GeneradorPrueba, LaLineaDeParadaConUnSoloLado) {
    generador->fijarIzquierdo(false);
    generador->parar();  // idle: nothing written
    EXPECT_EQ(anotado(), "");
    generador->fijarIzquierdo(true);
    ASSERT_TRUE(generador->arrancar(id("estereo")));
    sonar("estereo", 20);
    generador->parar();
    EXPECT_NE(anotado().find("· izq -23.0 dBFS · der -23.0 dBFS"), std::string::npos) << anotado();
    generador->fijarDerecho(false);
    ASSERT_TRUE(generador->arrancar(id("estereo")));
    sonar("estereo", 20);
    generador->parar();
    // The side switched off shows as a dot in the request and as −∞ in its level. Twenty blocks,
    // not forty, because each start counts afresh.
    EXPECT_NE(anotado().find("pedido I· · aparato " + std::to_string(id("estereo")) + " · 20 bloques · izq -23.0 dBFS · der −∞"),
              std::string::npos)
        << anotado();
}

TEST_F(GeneradorPrueba, RuidoBlancoConLaSemillaDeSiempre) {
    generador->fijarSenal(Senal::blanco);
    ASSERT_TRUE(generador->arrancar(id("estereo")));
    const auto x = sonar("estereo", 1);
    ASSERT_FALSE(x.empty());
    const double primeros[] = {-0.229762, -0.897622, 0.214202, -0.806131, 0.731164};
    // The listed values are at unit scale and 0.1 brings them to −20 dBFS. Even indices are the
    // left channel.
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(x[2 * static_cast<std::size_t>(i)], 0.1 * primeros[i], 1e-6) << i;
    const auto y = sonar("estereo", 188);
    // Uniform noise within ±0.1 has an RMS of 0.1/√3, which is −24.77 dBFS.
    EXPECT_NEAR(rmsDb(y, 2, 0), -24.8, 0.1);
}

TEST_F(GeneradorPrueba, RuidoRosaCaeTresDecibeliosPorOctava) {
    generador->fijarSenal(Senal::rosa);
    ASSERT_TRUE(generador->arrancar(id("estereo")));
    const auto x = sonar("estereo", 938);  // 10 s
    ASSERT_FALSE(x.empty());
    EXPECT_NEAR(rmsDb(x, 2, 0), -34.2, 0.3);
    // Welch's average of Hann-windowed 8192-point spectra, then the mean density per octave.
    constexpr int kN = 8192;
    std::vector<float> entrada(kN);
    std::vector<fftwf_complex> salida(kN / 2 + 1);
    // The plan is tied to these two buffers, so neither may be resized until it is destroyed.
    fftwf_plan plan = fftwf_plan_dft_r2c_1d(kN, entrada.data(), salida.data(), FFTW_ESTIMATE);
    std::vector<double> densidad(kN / 2 + 1, 0);
    const std::size_t n = x.size() / 2;
    for (std::size_t desde = 0; desde + kN <= n; desde += kN / 2) {
        for (int i = 0; i < kN; ++i)
            entrada[static_cast<std::size_t>(i)] = static_cast<float>(
                x[2 * (desde + static_cast<std::size_t>(i))] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / kN)));
        fftwf_execute(plan);
        // The sums are never divided by the number of windows: only differences between octaves
        // are compared, and a common factor cancels there.
        for (int k = 0; k <= kN / 2; ++k)
            densidad[static_cast<std::size_t>(k)] +=
                std::norm(std::complex<double>(salida[static_cast<std::size_t>(k)][0], salida[static_cast<std::size_t>(k)][1]));
    }
    fftwf_destroy_plan(plan);
    // Averages per bin from centro/√2 to centro·√2, rounding inwards. For 125 Hz that is bins 16
    // to 30. A plain sum would come out equal for every octave of pink noise and hide the slope.
    auto octava = [&](double centro) {
        const int k0 = static_cast<int>(std::ceil(centro / std::sqrt(2.0) * kN / 48000));
        const int k1 = static_cast<int>(std::floor(centro * std::sqrt(2.0) * kN / 48000));
        double s = 0;
        for (int k = k0; k <= k1; ++k) s += densidad[static_cast<std::size_t>(k)];
        return 10 * std::log10(s / (k1 - k0 + 1));
    };
    // The last pair is 8 and 16 kHz, whose upper edge of 22.6 kHz still lies below Nyquist.
    for (double f = 125; f < 10000; f *= 2) EXPECT_NEAR(octava(2 * f) - octava(f), -3.0, 0.5) << f;
}

TEST_F(GeneradorPrueba, ElBarridoVaDe20HzA20kHzEnOchoSegundos) {
    generador->fijarSenal(Senal::barrido);
    ASSERT_TRUE(generador->arrancar(id("estereo")));
    EXPECT_DOUBLE_EQ(generador->hzAhora(), 20.0);
    for (int ciclo = 1; ciclo < 750; ++ciclo) {
        sistema->renderizar(1);
        // 1000 is 20 kHz over 20 Hz and 0.125 is one over the 8 seconds. After 375 cycles, 4 s,
        // the exponent is 0.5 and the tone is at 632 Hz.
        const double esperado = 20.0 * std::pow(1000.0, ciclo * 512 * 0.125 / 48000);
        ASSERT_NEAR(generador->hzAhora(), esperado, 1e-6 * esperado) << ciclo;
    }
    // 750 cycles are 8 s: 20 kHz, and the next block starts again from 20 Hz.
    sistema->renderizar(1);
    EXPECT_NEAR(generador->hzAhora(), 20000.0, 1.0);
    sistema->renderizar(1);
    EXPECT_NEAR(generador->hzAhora(), 20.0 * std::pow(1000.0, 512 * 0.125 / 48000), 0.1);
    generador->parar();
    // A stop and a new start begin the sweep again instead of resuming it.
    ASSERT_TRUE(generador->arrancar(id("estereo")));
    EXPECT_DOUBLE_EQ(generador->hzAhora(), 20.0);
}

TEST_F(GeneradorPrueba, LosCanalesQueSuenan) {
    struct Caso {
        const char* uid;
        int canales;
        bool izquierdo, derecho;
        std::vector<bool> suenan;
    };
    // A mono device sounds with either side enabled; on four channels only the first two carry the
    // tone.
    const Caso casos[] = {
        {"mono", 1, true, false, {true}},
        {"mono", 1, false, true, {true}},
        {"estereo", 2, true, false, {true, false}},
        {"estereo", 2, false, true, {false, true}},
        {"estereo", 2, true, true, {true, true}},
        {"cuatro", 4, true, true, {true, true, false, false}},
    };
    for (const auto& c : casos) {
        generador->fijarIzquierdo(c.izquierdo);
        generador->fijarDerecho(c.derecho);
        ASSERT_TRUE(generador->arrancar(id(c.uid)));
        const auto x = sonar(c.uid, 4, c.canales);
        ASSERT_FALSE(x.empty()) << c.uid;
        // 0.05 is half the sine's peak of 0.1, well clear of both silence and tone.
        for (int k = 0; k < c.canales; ++k)
            EXPECT_EQ(pico(x, c.canales, k) > 0.05f, c.suenan[static_cast<std::size_t>(k)]) << c.uid << " " << k;
        generador->parar();
    }
}

TEST_F(GeneradorPrueba, UnBloqueMasLargoQueElLienzoYNadaReservado) {
    // 5000 frames against 4096 of scratch: silent beyond it.
    std::vector<float> datos(2 * 5000, 1.0f);
    // The second field is in bytes: 10,000 floats of 4 bytes. The samples start at 1.0, so frames
    // left untouched would show.
    SistemaDeAudio::Buffer buf{2, static_cast<std::uint32_t>(datos.size() * 4), datos.data()};
    SistemaDeAudio::ListaDeBuffers lista{1, &buf};
    // Created after the vectors, and read before the copy below, so that the test's own
    // allocations are not counted.
    pruebas::VigiaDeTiempoReal vigia;
    generador->llenar(lista);
    EXPECT_EQ(vigia.reservas(), 0u);
    EXPECT_EQ(vigia.candados(), 0u);
    EXPECT_NEAR(pico(std::vector<float>(datos.begin(), datos.begin() + 2 * 4096), 2, 0), 0.1f, 1e-3);
    for (std::size_t i = 2 * 4096; i < datos.size(); ++i) ASSERT_EQ(datos[i], 0.0f) << i;
    EXPECT_EQ(generador->entregado().vueltas, 1);
}

TEST_F(GeneradorPrueba, UnArranqueRechazadoNoSuena) {
    Sim::Falla f;
    f.operacion = Sim::Operacion::arrancar;
    f.estado = SistemaDeAudio::nope;
    // Injected beforehand so that the start itself fails. TearDown then also requires that no
    // device procedure is left alive.
    sistema->inyectar(f);
    EXPECT_FALSE(generador->arrancar(id("estereo")));
    EXPECT_FALSE(generador->sonando());
    const auto x = sonar("estereo", 4);
    EXPECT_EQ(pico(x, 2, 0), 0.0f);
}

}  // namespace
}  // namespace zunar
