/*
 * Checks the pink noise generator and the microphone listener against a simulated audio system
 * whose cycles run only when a test asks for them. Noise is compared sample by sample with a
 * recurrence recomputed here, and band levels with values worked out by hand from a known sine.
 * Some tests start the objects on simulated devices and call renderizar(); others hand buffers
 * straight to llenar() or escuchar(), with no device. Listening has two steps: escuchar() takes
 * samples in, and acumular() then turns them into the band sums that bandas() reads.
 */
#include "Nucleo/RuidoYEscucha/EscuchaDelMicrofono.h"
#include "Nucleo/RuidoYEscucha/RuidoRosa.h"

#include "Plataforma/Audio/SistemaDeAudioSimulado.h"
#include "apoyo/VigiaDeTiempoReal.h"

#include <gtest/gtest.h>
#include <fftw3.h>

#include <cmath>
#include <complex>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace zunar {
namespace {

using Sim = SistemaDeAudioSimulado;

// The pink noise as the recurrence gives it, computed here on its own.
std::vector<float> rosaEsperado(std::size_t n) {
    // The state starts afresh on each call, so a shorter result is a prefix of a longer one and
    // can be compared with any generator that has just been created.
    std::vector<float> x(n);
    std::uint32_t s = 0x9E3779B9u;
    float b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
    for (auto& v : x) {
        // Unsigned arithmetic wraps modulo 2^32, which the sequence relies on; the signed reading
        // of s divided by 2^31 then gives w between -1 and 1.
        s = s * 1664525u + 1013904223u;
        const float w = static_cast<float>(static_cast<std::int32_t>(s)) / 2147483648.0f;
        b0 = 0.99886f * b0 + 0.0555179f * w;
        b1 = 0.99332f * b1 + 0.0750759f * w;
        b2 = 0.96900f * b2 + 0.1538520f * w;
        b3 = 0.86650f * b3 + 0.3104856f * w;
        b4 = 0.55000f * b4 + 0.5329522f * w;
        b5 = -0.7616f * b5 - 0.0168980f * w;
        // b6 still holds the previous sample's value here and is renewed only afterwards. Swapping
        // these two steps would change the output from the second sample on.
        const float p = b0 + b1 + b2 + b3 + b4 + b5 + b6 + 0.5362f * w;
        b6 = 0.115926f * w;
        v = p * 0.011f;
    }
    return x;
}

// Interleaved frames of a sine of peak 0.1 on channel 0, silence on the others.
std::vector<float> senoEnCanal0(double hz, double fs, int canales, std::size_t cuadros, std::size_t desde = 0) {
    std::vector<float> x(cuadros * static_cast<std::size_t>(canales), 0.0f);
    for (std::size_t k = 0; k < cuadros; ++k)
        x[k * static_cast<std::size_t>(canales)] =
            static_cast<float>(0.1 * std::sin(2 * std::numbers::pi * hz * static_cast<double>(desde + k) / fs));
    return x;
}

// Hands the listener `datos` in IO buffers of 512 frames.
void darDeComer(EscuchaDelMicrofono& escucha, std::vector<float>& datos, int canales) {
    // Counted in samples, not frames: 8192 stereo frames are 16384 samples, handed over as 16
    // buffers of 1024. The buffer's size field is in bytes, hence the factor 4, and the last
    // buffer is shorter when the data is no multiple of 512 frames.
    const std::size_t porBuffer = 512 * static_cast<std::size_t>(canales);
    for (std::size_t i = 0; i < datos.size(); i += porBuffer) {
        SistemaDeAudio::Buffer b{static_cast<std::uint32_t>(canales),
                                 static_cast<std::uint32_t>(std::min(porBuffer, datos.size() - i) * 4), datos.data() + i};
        const SistemaDeAudio::ListaDeBuffers lista{1, &b};
        escucha.escuchar(lista);
    }
}

// Gives each test its own simulated system with a mono output, a stereo output and two
// microphones, one of them at 96 kHz, and a noise generator and listener not yet started.
class RuidoYEscucha : public ::testing::Test {
protected:
    void SetUp() override {
        Sim::Mundo m;
        Sim::Aparato mono;
        mono.uid = "mono";
        mono.salidas = 1;
        Sim::Aparato estereo;
        estereo.uid = "estereo";
        Sim::Aparato mic;
        mic.uid = "mic";
        mic.salidas = 0;
        mic.entradas = 1;
        mic.elementosDeVolumen.clear();
        // Copied once mic is complete, so it differs only in its uid and sample rate.
        Sim::Aparato mic96 = mic;
        mic96.uid = "mic96";
        mic96.muestreo = 96000;
        m.aparatos = {mono, estereo, mic, mic96};
        m.salidaPredeterminada = "estereo";
        sistema = std::make_shared<Sim>(std::move(m), Sim::Reloj::manual);
        // The system installed before is kept so that TearDown() can put it back.
        anterior = SistemaDeAudio::instalar(sistema);
    }
    void TearDown() override {
        // Both objects go first, because destroying them must remove their procedures from the
        // simulated system: the count of zero checks that nothing leaks, even when a test ends
        // while they run. Only then is the earlier system restored.
        ruido.reset();
        escucha.reset();
        EXPECT_EQ(sistema->procedimientosVivos(), 0);
        SistemaDeAudio::instalar(anterior);
    }
    SistemaDeAudio::IdDeObjeto id(const char* uid) const { return sistema->aparatoDeUID(uid); }

    std::shared_ptr<Sim> sistema;
    std::shared_ptr<SistemaDeAudio> anterior;
    std::unique_ptr<RuidoRosa> ruido = std::make_unique<RuidoRosa>();
    std::unique_ptr<EscuchaDelMicrofono> escucha = std::make_unique<EscuchaDelMicrofono>();
};

TEST_F(RuidoYEscucha, ElRuidoQueLlegaEsLaRecurrenciaEnOrden) {
    ASSERT_TRUE(ruido->arrancar(id("mono")));
    // Six cycles of 512 frames give 3072 mono samples. Comparing them by position also catches a
    // block lost, repeated or out of order between cycles.
    sistema->renderizar(6);
    const auto llegado = sistema->sumidero(id("mono"), 6 * 512);
    const auto esperado = rosaEsperado(6 * 512);
    ASSERT_EQ(llegado.size(), esperado.size());
    for (std::size_t i = 0; i < esperado.size(); ++i) ASSERT_FLOAT_EQ(llegado[i], esperado[i]) << i;
    EXPECT_EQ(ruido->vueltas(), 6);

    // An interleaved stereo buffer takes successive samples on alternate channels.
    auto otro = std::make_unique<RuidoRosa>();
    // A new generator starts at the first sample, however far the other has run. Its 512 stereo
    // frames use up 1024 samples: sample 0 goes left, 1 right, 2 left.
    ASSERT_TRUE(otro->arrancar(id("estereo")));
    sistema->renderizar(1);
    const auto estereo = sistema->sumidero(id("estereo"), 512);
    const auto primeros = rosaEsperado(1024);
    for (std::size_t i = 0; i < 1024; ++i) ASSERT_FLOAT_EQ(estereo[i], primeros[i]) << i;
}

TEST_F(RuidoYEscucha, LosDemasBuffersCopianElPrimero) {
    // The 7.0 marks samples that were not written. The copy is by plain position and stops at the
    // shorter buffer: b gets 256 of its 512 samples though it is stereo, c gets 100, and the empty
    // buffer with a null pointer is passed over.
    std::vector<float> a(256), b(512, 7.0f), c(100, 7.0f);
    SistemaDeAudio::Buffer buffers[] = {{1, 256 * 4, a.data()}, {2, 512 * 4, b.data()}, {1, 0, nullptr}, {1, 100 * 4, c.data()}};
    SistemaDeAudio::ListaDeBuffers lista{4, buffers};
    ruido->llenar(lista);
    const auto esperado = rosaEsperado(256);
    for (std::size_t i = 0; i < 256; ++i) ASSERT_FLOAT_EQ(a[i], esperado[i]) << i;
    for (std::size_t i = 0; i < 256; ++i) ASSERT_EQ(b[i], a[i]);
    EXPECT_EQ(b[256], 7.0f) << "only the first buffer's size is copied";
    for (std::size_t i = 0; i < 100; ++i) ASSERT_EQ(c[i], a[i]);
}

TEST_F(RuidoYEscucha, DiezSegundosDeRuidoTienenLaMismaPotenciaPorOctava) {
    const int n = 480000;
    std::vector<float> x(n);
    SistemaDeAudio::Buffer b{1, n * 4, x.data()};
    SistemaDeAudio::ListaDeBuffers lista{1, &b};
    ruido->llenar(lista);
    std::vector<fftwf_complex> espectro(n / 2 + 1);
    // FFTW_ESTIMATE plans without overwriting the arrays, which matters because x already holds
    // the noise.
    fftwf_plan plan = fftwf_plan_dft_r2c_1d(n, x.data(), espectro.data(), FFTW_ESTIMATE);
    fftwf_execute(plan);
    fftwf_destroy_plan(plan);
    std::vector<double> octavas;
    // Eight centres, 62.5 Hz to 8 kHz. Each octave runs from centre / √2 up to but not including
    // centre · √2, so neighbours share no bin; the one at 1 kHz covers about 707 to 1414 Hz. Pink
    // noise has equal total power in each, and since levels are only compared with their mean, the
    // transform needs no scaling.
    for (double centro = 62.5; centro <= 8000; centro *= 2) {
        double p = 0;
        for (int k = 1; k <= n / 2; ++k) {
            const double hz = k * 48000.0 / n;
            if (hz >= centro / std::sqrt(2.0) && hz < centro * std::sqrt(2.0))
                p += std::norm(std::complex<double>(espectro[static_cast<std::size_t>(k)][0],
                                                    espectro[static_cast<std::size_t>(k)][1]));
        }
        octavas.push_back(10 * std::log10(p));
    }
    ASSERT_EQ(octavas.size(), 8u);
    double media = 0;
    for (double o : octavas) media += o / static_cast<double>(octavas.size());
    for (std::size_t i = 0; i < octavas.size(); ++i) EXPECT_NEAR(octavas[i], media, 1.0) << "octava " << i;
}

TEST_F(RuidoYEscucha, UnSenoDe1kHzCaeEnLaBanda18) {
    // 0.01 is the square of the sine's peak of 0.1, and 4096 the transform length: the product is
    // 62914.56, whose level is 47.99 dB.
    const double esperado = 10 * std::log10(3.0 * 4096 * 4096 * 0.01 / 8);  // 47.99 dB
    double lecturas[2] = {};
    for (int canales : {1, 2}) {
        EscuchaDelMicrofono e;
        auto datos = senoEnCanal0(1000, 48000, canales, 8192);
        darDeComer(e, datos, canales);
        e.acumular();
        ASSERT_EQ(e.cuantas(), 1);
        const auto bandas = e.bandas();
        ASSERT_EQ(bandas.size(), 32u);
        EXPECT_NEAR(bandas[18], esperado, 0.05) << canales << " canales";
        // Bands are a tenth of a decade apart but an octave wide, so they overlap and the nearest
        // neighbours also contain 1 kHz. Bands 13 and 23, centred near 316 and 3162 Hz, reach only
        // up to 447 Hz and down to 2236 Hz, so what they hold is leakage.
        EXPECT_LE(bandas[13], bandas[18] - 60);
        EXPECT_LE(bandas[23], bandas[18] - 60);
        lecturas[canales - 1] = bandas[18];
        const auto normal = e.bandasNormalizadas();
        double medias = 0;  // bands 11–21: 199.5 Hz to 1995 Hz
        // The reference is the mean of the eleven levels in dB, not the level of their mean power.
        for (std::size_t i = 11; i <= 21; ++i) medias += bandas[i] / 11;
        EXPECT_NEAR(normal[18], bandas[18] - medias, 1e-9);
    }
    EXPECT_NEAR(lecturas[0], lecturas[1], 1e-6) << "channel 0 alone, whatever the channel count";
}

TEST_F(RuidoYEscucha, ElSilencioNoCuentaYLaBanda0A96kHzQuedaEnElPiso) {
    std::vector<float> silencio(8192, 0.0f);
    // A silent block adds nothing to the count, and with a count of zero both band lists are empty
    // rather than filled with floor values.
    darDeComer(*escucha, silencio, 1);
    escucha->acumular();
    EXPECT_EQ(escucha->cuantas(), 0);
    EXPECT_TRUE(escucha->bandas().empty());
    EXPECT_TRUE(escucha->bandasNormalizadas().empty());

    ASSERT_TRUE(escucha->arrancar(id("mic96")));
    EXPECT_EQ(escucha->muestreo(), 96000);
    auto datos = senoEnCanal0(1000, 96000, 1, 8192);
    darDeComer(*escucha, datos, 1);
    escucha->acumular();
    ASSERT_EQ(escucha->cuantas(), 1);
    // At 96 kHz a bin is 23.44 Hz wide, and band 0 ends at 15.85 · 1.414 = 22.4 Hz, below bin 1.
    // With no bin to sum, it reads the floor of -120.
    EXPECT_DOUBLE_EQ(escucha->bandas()[0], -120);
}

TEST_F(RuidoYEscucha, LosBordesDeLasBandas) {
    struct Caso {
        int banda;
        double muestreo;
        long primero, ultimo;
    };
    // 48 kHz: 11.72 Hz a bin; 15.85 / 1.414 and 15.85 · 1.414 both fall in bin 1.
    for (const Caso& c : {Caso{0, 48000, 1, 1}, Caso{1, 48000, 1, 2}, Caso{31, 48000, 1204, 1706},
                          Caso{18, 48000, 60, 120}}) {
        // For band 18, 707 and 1414 Hz lie at bins 60.3 and 120.7, giving 60 to 120. Band 31 would
        // reach 28 kHz by its width but ends at bin 1706, just under 20 kHz.
        const auto b = EscuchaDelMicrofono::binesDeBanda(c.banda, c.muestreo);
        EXPECT_EQ(b.primero, c.primero) << c.banda;
        EXPECT_EQ(b.ultimo, c.ultimo) << c.banda;
    }
    EXPECT_LT(EscuchaDelMicrofono::binesDeBanda(0, 96000).ultimo, 1) << "no bin at 96 kHz";
    // Here a bin is 46.875 Hz wide: band 3 ends near 44.7 Hz and stays empty, while band 4 ends
    // near 56.3 Hz and gets bin 1.
    for (int j = 0; j < 4; ++j) EXPECT_LT(EscuchaDelMicrofono::binesDeBanda(j, 192000).ultimo, 1) << j;
    EXPECT_GE(EscuchaDelMicrofono::binesDeBanda(4, 192000).ultimo, 1);
}

TEST_F(RuidoYEscucha, ElPicoDecaePorCicloYArrancarSoloBorraLasSumas) {
    // Each pass is one buffer, hence one decay step: the peak goes 0.5, 0.4, 0.32, 0.9. The sample
    // is negative because the peak is of magnitudes.
    for (float altura : {0.5f, 0.1f, 0.05f, 0.9f}) {
        std::vector<float> b(512, 0.0f);
        b[100] = -altura;
        const float antes = escucha->pico();
        darDeComer(*escucha, b, 1);
        EXPECT_FLOAT_EQ(escucha->pico(), std::max(altura, 0.8f * antes));
    }
    auto datos = senoEnCanal0(1000, 48000, 1, 8192);
    darDeComer(*escucha, datos, 1);
    escucha->acumular();
    const auto antes = escucha->bandas();
    const float pico = escucha->pico();
    // Starting clears the count and the band sums but leaves the peak and the stored samples
    // alone.
    ASSERT_TRUE(escucha->arrancar(id("mic")));
    EXPECT_EQ(escucha->cuantas(), 0);
    EXPECT_TRUE(escucha->bandas().empty());
    EXPECT_EQ(escucha->pico(), pico);
    escucha->acumular();  // the ring kept its samples
    EXPECT_EQ(escucha->bandas(), antes);
}

TEST_F(RuidoYEscucha, LaEscuchaOyeLaSalaDelSistema) {
    Sim::Sala sala;
    sala.escucha = "mono";
    sala.ganancia = 0;
    sala.corte = 20000;
    // The room's own noise is set so low that the peak expected below has to come from the pink
    // noise played on mono.
    sala.ruido = -300;
    ASSERT_TRUE(sistema->fijarSala("mic", sala));
    ASSERT_TRUE(ruido->arrancar(id("mono")));
    ASSERT_TRUE(escucha->arrancar(id("mic")));
    // Ten cycles bring 5120 frames, more than the 4096 one transform takes, so acumular() has
    // enough to count once.
    sistema->renderizar(10);
    EXPECT_EQ(escucha->vueltas(), 10);
    EXPECT_GT(escucha->pico(), 0.001f);
    escucha->acumular();
    EXPECT_EQ(escucha->cuantas(), 1);
}

TEST_F(RuidoYEscucha, UnSegundoArranqueQuitaElProcedimientoAnterior) {
    ASSERT_TRUE(ruido->arrancar(id("mono")));
    ASSERT_TRUE(ruido->arrancar(id("estereo")));
    ASSERT_TRUE(escucha->arrancar(id("mic")));
    ASSERT_TRUE(escucha->arrancar(id("mic96")));
    // Four starts leave two procedures, one per object, since a new start replaces the old
    // procedure even on another device.
    EXPECT_EQ(sistema->procedimientosVivos(), 2);
    ruido->parar();
    EXPECT_EQ(sistema->procedimientosVivos(), 1);
    escucha.reset();
    EXPECT_EQ(sistema->procedimientosVivos(), 0);

    sistema->inyectar({Sim::Operacion::arrancar, SistemaDeAudio::sinEspecificar, id("mono"), 0, 1, ""});
    EXPECT_FALSE(ruido->arrancar(id("mono")));
    EXPECT_EQ(sistema->procedimientosVivos(), 1) << "a refused start stays installed until parar";
    ruido->parar();
    EXPECT_EQ(sistema->procedimientosVivos(), 0);
    // When creation itself is refused there is nothing to keep, so the count stays at 0 without
    // parar(), unlike the refused start above.
    sistema->inyectar({Sim::Operacion::crearProcedimiento, SistemaDeAudio::sinEspecificar, id("mono"), 0, 1, ""});
    EXPECT_FALSE(ruido->arrancar(id("mono")));
    EXPECT_EQ(sistema->procedimientosVivos(), 0);
}

TEST_F(RuidoYEscucha, LosProcedimientosNoReservanNiBloquean) {
    std::vector<float> salida(1024), entrada(1024, 0.25f);
    SistemaDeAudio::Buffer bs[] = {{2, 1024 * 4, salida.data()}};
    SistemaDeAudio::Buffer be{2, 1024 * 4, entrada.data()};
    SistemaDeAudio::ListaDeBuffers listaSalida{1, bs};
    const SistemaDeAudio::ListaDeBuffers listaEntrada{1, &be};
    // Created after the vectors, so that their allocations are not counted and only the calls in
    // the loop are watched.
    pruebas::VigiaDeTiempoReal vigia;
    for (int i = 0; i < 1000; ++i) {
        ruido->llenar(listaSalida);
        escucha->escuchar(listaEntrada);
    }
    EXPECT_EQ(vigia.reservas(), 0u);
    EXPECT_EQ(vigia.candados(), 0u);
    EXPECT_EQ(ruido->vueltas(), 1000);
    EXPECT_EQ(escucha->vueltas(), 1000);
}

}  // namespace
}  // namespace zunar
