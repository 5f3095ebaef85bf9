/*
 * Tests convolution of audio with impulse responses read from WAV files, both through Convolucion
 * and through the partitioned engine ConvolucionParticionada. Most tests write a response to disk,
 * load it, push noise through in cycles of chosen lengths and compare the output with a delayed
 * copy or a direct sum. Others cover rejected files, swapping responses while an audio thread
 * runs, and the absence of allocations and locks on that thread. The last group follows the
 * background worker, which takes over the long partitions and has to start and stop with the
 * engine. A Convolucion keeps its signal history between calls, so tests that need a clean past
 * build a new one.
 */
#include "Nucleo/DSP/Convolucion.h"

#include "Nucleo/DSP/ConvolucionParticionada.h"
#include "apoyo/EscenarioDelMotor.h"
#include "apoyo/VigiaDeTiempoReal.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace zunar {
namespace {

namespace fs = std::filesystem;
using Senal = std::vector<float>;

// Distance in samples between planes in the buffers given to procesar. It also bounds the cycle
// length, since a longer cycle would run into the next plane.
constexpr int kSalto = 4096;

// Folder for the generated WAV files, under ZUNAR_RAIZ_DE_PRUEBA when that is set and the system's
// temporary directory otherwise. Tests reuse names such as a44.wav, so a later write replaces an
// earlier file.
fs::path carpeta() {
    const char* raiz = std::getenv("ZUNAR_RAIZ_DE_PRUEBA");
    fs::path p = fs::path(raiz != nullptr ? raiz : fs::temp_directory_path().string()) / "impulsos";
    fs::create_directories(p);
    return p;
}

// Writes a 32-bit float WAV (exact sample values) with one Senal per channel.
fs::path escribirWav(const std::string& nombre, const std::vector<Senal>& canales, int muestreo) {
    const fs::path ruta = carpeta() / nombre;
    SF_INFO info{};
    info.samplerate = muestreo;
    info.channels = static_cast<int>(canales.size());
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* f = sf_open(ruta.c_str(), SFM_WRITE, &info);
    // EXPECT instead of ASSERT, because the fatal form needs a function returning void; the early
    // return below does its job.
    EXPECT_NE(f, nullptr) << sf_strerror(nullptr);
    if (f == nullptr) return ruta;
    // The length comes from channel 0, so the channels must be equally long. One empty channel
    // gives zero frames and a file with a header alone, which the failure test relies on.
    const std::size_t cuadros = canales.empty() ? 0 : canales[0].size();
    std::vector<float> intercalado(cuadros * canales.size());
    for (std::size_t i = 0; i < cuadros; ++i) {
        // Frames lie one after another with their channels side by side: with two channels, frame
        // 3 of channel 1 goes to index 7.
        for (std::size_t c = 0; c < canales.size(); ++c) intercalado[i * canales.size() + c] = canales[c][i];
    }
    EXPECT_EQ(sf_writef_float(f, intercalado.data(), static_cast<sf_count_t>(cuadros)),
              static_cast<sf_count_t>(cuadros));
    // Closing completes the header and flushes the data, so it has to come before the path is
    // handed to a loader.
    sf_close(f);
    return ruta;
}

// Uniform noise between -amplitud and amplitud. The same seed gives the same signal, so failures
// repeat; different seeds per plane make crosstalk visible.
Senal ruido(std::size_t n, unsigned semilla, float amplitud = 1.0f) {
    std::mt19937 gen(semilla);
    std::uniform_real_distribution<float> d(-amplitud, amplitud);
    Senal s(n);
    for (float& v : s) v = d(gen);
    return s;
}

// As a response this delays the input by donde samples and scales it by valor. donde must be below
// largo, since the index is not checked.
Senal delta(std::size_t largo, std::size_t donde, float valor = 1.0f) {
    Senal s(largo, 0.0f);
    s[donde] = valor;
    return s;
}

// The textbook convolution, in double.
std::vector<double> directa(const Senal& x, const Senal& h) {
    std::vector<double> y(x.size(), 0.0);
    for (std::size_t t = 0; t < x.size(); ++t) {
        double s = 0.0;
        // Input before the first sample counts as silence, so sample t uses at most t + 1 taps:
        // y[0] is h[0]·x[0]. The output is as long as x and the ringing after it is dropped.
        const std::size_t hasta = std::min(h.size(), t + 1);
        for (std::size_t k = 0; k < hasta; ++k) s += static_cast<double>(h[k]) * x[t - k];
        y[t] = s;
    }
    return y;
}

// Runs the signals through procesar the way the IO cycle does: planes 4096 apart, one call per
// cycle, cycle lengths taken in turn from `trozos`.
std::vector<Senal> correr(Convolucion& conv, const std::vector<Senal>& entrada, const std::vector<int>& trozos,
                          int canales = -1) {
    // By default each input plane counts as a channel. Passing fewer leaves extra planes in the
    // buffer that procesar is not told about, which lets a test check that they stay untouched.
    if (canales < 0) canales = static_cast<int>(entrada.size());
    std::vector<float> planos(static_cast<std::size_t>(kSalto) * entrada.size(), 0.0f);
    std::vector<Senal> salida(entrada.size(), Senal(entrada[0].size()));
    std::size_t t = 0;
    std::size_t vuelta = 0;
    while (t < entrada[0].size()) {
        // The last cycle is cut to what is left: 6000 samples in cycles of 512 give eleven full
        // ones and one of 368. Entries of trozos must be at least 1, or the loop would not
        // advance, and at most kSalto.
        const int n = static_cast<int>(std::min<std::size_t>(trozos[vuelta++ % trozos.size()], entrada[0].size() - t));
        for (std::size_t c = 0; c < entrada.size(); ++c) {
            std::copy_n(entrada[c].begin() + static_cast<std::ptrdiff_t>(t), n,
                        planos.begin() + static_cast<std::ptrdiff_t>(c * kSalto));
        }
        conv.procesar(canales, planos.data(), kSalto, n);
        // procesar works in place, so the results are read from the same planes. Planes beyond
        // canales are copied back too.
        for (std::size_t c = 0; c < entrada.size(); ++c) {
            std::copy_n(planos.begin() + static_cast<std::ptrdiff_t>(c * kSalto), n,
                        salida[c].begin() + static_cast<std::ptrdiff_t>(t));
        }
        t += static_cast<std::size_t>(n);
    }
    return salida;
}

double errorMaximo(const Senal& y, const std::vector<double>& esperado) {
    double peor = 0.0;
    for (std::size_t i = 0; i < y.size(); ++i) peor = std::max(peor, std::fabs(y[i] - esperado[i]));
    return peor;
}

// --- delay by a unit impulse at tap 300, for the cycle lengths the engine sees ---

class RetrasoPorImpulso : public ::testing::TestWithParam<int> {};

// The impulse is the last of 301 taps. The first 256 taps are not counted as a partition, so the
// remaining 45 make one. The file has one channel and must feed both planes, each with its own
// noise.
TEST_P(RetrasoPorImpulso, UnImpulsoEnElCoeficiente300RetrasaExactamente300Muestras) {
    Convolucion conv;
    conv.cargar(escribirWav("delta300.wav", {delta(301, 300)}, 48000), 48000);
    ASSERT_TRUE(conv.puesto());
    EXPECT_EQ(conv.particiones(), 1);

    const Senal x0 = ruido(6000, 1), x1 = ruido(6000, 2);
    const auto y = correr(conv, {x0, x1}, {GetParam()});
    for (int c = 0; c < 2; ++c) {
        const Senal& x = c == 0 ? x0 : x1;
        for (std::size_t t = 0; t < x.size(); ++t) {
            const float esperado = t < 300 ? 0.0f : x[t - 300];
            ASSERT_NEAR(y[c][t], esperado, 2e-6) << "plane " << c << " sample " << t;
        }
    }
}

// Cycles shorter than, equal to and twice the 256-sample partition, plus 480, which does not
// divide evenly into it.
INSTANTIATE_TEST_SUITE_P(Convolucion, RetrasoPorImpulso, ::testing::Values(128, 256, 480, 512));

// --- noise through random responses equals direct convolution ---

struct CasoDeLargo {
    std::size_t largo;
    // Expected partition count: taps beyond the first 256, divided by 256 and rounded up.
    int particiones;
    std::vector<int> trozos;
};

// GoogleTest finds this by argument lookup and uses it to print the parameter; without it a
// failure would show raw bytes.
void PrintTo(const CasoDeLargo& caso, std::ostream* os) { *os << caso.largo << " taps"; }

class ConvolucionContraDirecta : public ::testing::TestWithParam<CasoDeLargo> {};

TEST_P(ConvolucionContraDirecta, IgualALaConvolucionDirectaConCualquierTroceo) {
    const CasoDeLargo caso = GetParam();
    // Shrinking the taps with the square root of their number keeps the output level about the
    // same at 1 tap and at 5000, so a single error limit fits every row.
    const float escala = 1.0f / std::sqrt(static_cast<float>(caso.largo));
    const Senal h0 = ruido(caso.largo, 10, escala), h1 = ruido(caso.largo, 11, escala);
    Convolucion conv;
    conv.cargar(escribirWav("azar.wav", {h0, h1}, 48000), 48000);
    EXPECT_EQ(conv.particiones(), caso.particiones);
    EXPECT_EQ(conv.coeficientes(), static_cast<long long>(caso.largo));
    EXPECT_EQ(conv.nombre(), "azar.wav");
    EXPECT_FALSE(conv.estereoDeVerdad());

    // More than twice the response length, so that for most of the run the whole response is in
    // play; 5000 taps get 13000 samples.
    const std::size_t T = caso.largo * 2 + 3000;
    const Senal x0 = ruido(T, 20), x1 = ruido(T, 21);
    const auto y = correr(conv, {x0, x1}, caso.trozos);
    const auto e0 = directa(x0, h0), e1 = directa(x1, h1);
    // Float precision: the output is about unit size, the sums run over up to thousands of taps.
    EXPECT_LT(errorMaximo(y[0], e0), 2e-5);
    EXPECT_LT(errorMaximo(y[1], e1), 2e-5);
}

// The lengths sit on both sides of the partition edges: 256 taps need 0 partitions, 257 need 1,
// 513 need 2, and 3000 need 2744 / 256 rounded up, 11. The mixed cycle lists go from one sample to
// a full plane.
INSTANTIATE_TEST_SUITE_P(Convolucion, ConvolucionContraDirecta,
                         ::testing::Values(CasoDeLargo{1, 0, {64}}, CasoDeLargo{256, 0, {37, 1, 480}},
                                           CasoDeLargo{257, 1, {128}}, CasoDeLargo{512, 1, {512}},
                                           CasoDeLargo{513, 2, {480}},
                                           CasoDeLargo{3000, 11, {1, 255, 256, 300, 4096, 7}},
                                           CasoDeLargo{5000, 19, {512}}));

TEST(Convolucion, UnCoeficienteDeUnoDejaPasarLaEntrada) {
    Convolucion conv;
    conv.cargar(escribirWav("uno.wav", {Senal{1.0f}}, 48000), 48000);
    EXPECT_EQ(conv.particiones(), 0);
    const Senal x = ruido(1000, 3);
    const auto y = correr(conv, {x, x}, {480});
    // Exact equality holds because multiplying by a single tap of 1 does not round.
    EXPECT_EQ(y[0], x);
    EXPECT_EQ(y[1], x);
}

// --- which file channels feed which plane ---

struct CasoDeCanales {
    int canales;
    // Delay and gain expected on plane 1; together they tell which file channel fed it, since each
    // channel carries its own pair. Plane 0 is expected to use channel 0 in each row.
    std::size_t retrasoDerecho;
    float gananciaDerecha;
};

void PrintTo(const CasoDeCanales& caso, std::ostream* os) { *os << caso.canales << " channels"; }

class CanalesDelArchivo : public ::testing::TestWithParam<CasoDeCanales> {};

TEST_P(CanalesDelArchivo, UsaElCanalCeroYLaRespuestaCorrecta) {
    const CasoDeCanales caso = GetParam();
    // File channel k: an impulse of height k+1 at tap 10·(k+1) (taps past 256 reach the tail).
    std::vector<Senal> archivo;
    // Channel 1 has height 2 at tap 20, and channel 3 has height 4 at tap 40 + 300 = 340, beyond
    // the 256 direct taps.
    for (int k = 0; k < caso.canales; ++k) {
        archivo.push_back(
            delta(400, static_cast<std::size_t>(10 * (k + 1)) + (k == 3 ? 300U : 0U), static_cast<float>(k + 1)));
    }
    Convolucion conv;
    conv.cargar(escribirWav("canales.wav", archivo, 48000), 48000);
    EXPECT_EQ(conv.estereoDeVerdad(), caso.canales >= 4);

    const Senal x = ruido(3000, 4);
    // Both planes get the same noise, so if another file channel were mixed in, an extra delayed
    // copy would appear and break the comparison.
    const auto y = correr(conv, {x, x}, {256});
    for (std::size_t t = 0; t < x.size(); ++t) {
        ASSERT_NEAR(y[0][t], t < 10 ? 0.0f : x[t - 10], 2e-6);
        const std::size_t d = caso.retrasoDerecho;
        ASSERT_NEAR(y[1][t], t < d ? 0.0f : caso.gananciaDerecha * x[t - d], 1e-5);
    }
}

// With one channel plane 1 shares channel 0, with two or three it takes channel 1, and from four
// on it takes channel 3.
INSTANTIATE_TEST_SUITE_P(Convolucion, CanalesDelArchivo,
                         ::testing::Values(CasoDeCanales{1, 10, 1.0f}, CasoDeCanales{2, 20, 2.0f},
                                           CasoDeCanales{3, 20, 2.0f}, CasoDeCanales{4, 340, 4.0f},
                                           CasoDeCanales{6, 340, 4.0f}));

TEST(Convolucion, SoloConvolucionaLosDosPrimerosPlanosPresentes) {
    Convolucion conv;
    // The impulse is at tap 5 but the file has 600 taps, so the partitioned part runs as well,
    // over zeros.
    conv.cargar(escribirWav("d5.wav", {delta(600, 5)}, 48000), 48000);
    const Senal x0 = ruido(2000, 5), x1 = ruido(2000, 6), x2 = ruido(2000, 7);

    // One channel: plane 1 is left alone.
    auto y = correr(conv, {x0, x1}, {480}, 1);
    EXPECT_NEAR(y[0][100], x0[95], 1e-6);
    EXPECT_EQ(y[1], x1);

    // Three channels: planes 0 and 1 convolved, plane 2 never.
    Convolucion otra;
    // A new object, because the first one still holds the history of the previous run.
    otra.cargar(escribirWav("d5.wav", {delta(600, 5)}, 48000), 48000);
    y = correr(otra, {x0, x1, x2}, {480}, 3);
    EXPECT_NEAR(y[0][100], x0[95], 1e-6);
    EXPECT_NEAR(y[1][100], x1[95], 1e-6);
    EXPECT_EQ(y[2], x2);
}

// --- failures ---

struct CasoDeFalla {
    std::string nombre;
    // Failures are told apart by this cause as well as by the message, which must match word for
    // word in both descripcion() and what().
    Convolucion::Falla::Cual cual;
    std::string texto;
};

TEST(Convolucion, RechazaLoQueNoPuedeAplicarConSuMensaje) {
    const std::string noSeAbre = "No se pudo leer el archivo. Debe ser WAV, AIFF o CAF.";
    { std::ofstream(carpeta() / "texto.wav") << "esto no es audio"; }
    Senal conNan(300, 0.0f);
    // Tap 280 lies past the first 256, so the check for finite values has to reach the part that
    // goes to the partitions.
    conNan[280] = std::numeric_limits<float>::quiet_NaN();

    // The limits are tried one step outside: 47999 Hz is 1 Hz off the output rate and 131073 taps
    // is one over the maximum. The next test loads the longest accepted length with half a hertz
    // of difference.
    const std::vector<std::pair<fs::path, CasoDeFalla>> casos = {
        {escribirWav("a44.wav", {delta(10, 0)}, 44100),
         {"44100", Convolucion::Falla::Cual::muestreoDistinto,
          "El impulso está a 44100 Hz y tu salida va a 48000 Hz. Aplicarlo correría la curva; consigue el archivo "
          "al muestreo correcto."}},
        {escribirWav("a47999.wav", {delta(10, 0)}, 47999),
         {"47999", Convolucion::Falla::Cual::muestreoDistinto,
          "El impulso está a 47999 Hz y tu salida va a 48000 Hz. Aplicarlo correría la curva; consigue el archivo "
          "al muestreo correcto."}},
        {escribirWav("largo.wav", {Senal(131073, 0.0f)}, 48000),
         {"131073", Convolucion::Falla::Cual::demasiadoLargo,
          "El impulso trae 131073 coeficientes; el tope son 131072."}},
        {escribirWav("vacio.wav", {Senal{}}, 48000),
         {"vacio", Convolucion::Falla::Cual::vacio, "El archivo no trae audio."}},
        {carpeta() / "texto.wav", {"texto", Convolucion::Falla::Cual::noSeAbre, noSeAbre}},
        {carpeta() / "no-existe.wav", {"falta", Convolucion::Falla::Cual::noSeAbre, noSeAbre}},
        {escribirWav("nan.wav", {conNan}, 48000), {"nan", Convolucion::Falla::Cual::noSeAbre, noSeAbre}},
    };
    for (const auto& [ruta, caso] : casos) {
        Convolucion conv;
        try {
            conv.cargar(ruta, 48000);
            // Reached only if cargar returns normally, which would otherwise let the case pass
            // without checking anything.
            ADD_FAILURE() << caso.nombre << " loaded";
        } catch (const Convolucion::Falla& falla) {
            EXPECT_EQ(falla.cual(), caso.cual) << caso.nombre;
            EXPECT_EQ(falla.descripcion(), caso.texto) << caso.nombre;
            EXPECT_STREQ(falla.what(), caso.texto.c_str()) << caso.nombre;
        }
        // A rejected file must leave a fresh object as empty as before, with no name from the
        // attempt.
        EXPECT_FALSE(conv.puesto()) << caso.nombre;
        EXPECT_EQ(conv.nombre(), "") << caso.nombre;
    }
}

TEST(Convolucion, LaRespuestaMasLargaCargaYUnMuestreoAUnHercioSeAcepta) {
    Convolucion conv;
    Senal h(131072, 0.0f);
    h[131071] = 0.5f;
    conv.cargar(escribirWav("tope.wav", {h}, 48000), 48000.5);
    EXPECT_TRUE(conv.puesto());
    EXPECT_TRUE(conv.preparada());
    EXPECT_EQ(conv.coeficientes(), 131072);
    // (131072 - 256) / 256 = 511, so the longest response fills its last partition completely.
    EXPECT_EQ(conv.particiones(), 511);
    EXPECT_DOUBLE_EQ(conv.muestreoDelArchivo(), 48000.0);
    EXPECT_DOUBLE_EQ(conv.muestreoDelMotor(), 48000.5);

    // The last tap really is applied: a click comes back 131071 samples later at half height.
    Senal x(131072 + 600, 0.0f);
    x[100] = 1.0f;
    const auto y = correr(conv, {x}, {512});
    for (std::size_t t = 0; t < y[0].size(); ++t) {
        ASSERT_NEAR(y[0][t], t == 100 + 131071 ? 0.5f : 0.0f, 1e-6) << t;
    }
}

TEST(Convolucion, UnaCargaFallidaDejaLaRespuestaAnterior) {
    Convolucion conv;
    conv.cargar(escribirWav("d3.wav", {delta(20, 3)}, 48000), 48000);
    // The failed load throws before anything is replaced: the old name stays, and the old response
    // still delays by 3 samples.
    EXPECT_THROW(conv.cargar(escribirWav("a44.wav", {delta(10, 0)}, 44100), 48000), Convolucion::Falla);
    EXPECT_TRUE(conv.puesto());
    EXPECT_EQ(conv.nombre(), "d3.wav");
    const Senal x = ruido(500, 8);
    const auto y = correr(conv, {x}, {128});
    EXPECT_NEAR(y[0][50], x[47], 1e-6);
}

TEST(Convolucion, ReemplazarYDescargar) {
    Convolucion conv;
    const Senal x = ruido(2000, 9);
    EXPECT_EQ(correr(conv, {x, x}, {256})[0], x);  // nothing loaded: unchanged
    EXPECT_DOUBLE_EQ(conv.muestreoDelMotor(), 48000.0);

    conv.cargar(escribirWav("primero.wav", {delta(300, 299)}, 48000), 48000);
    // Loaded over the first response without unloading it. Sample 1000 must be a quarter of sample
    // 1000 - 650 = 350, with nothing left of the earlier tap at 299.
    conv.cargar(escribirWav("segundo.wav", {delta(700, 650, 0.25f)}, 48000), 48000);
    EXPECT_EQ(conv.nombre(), "segundo.wav");
    EXPECT_EQ(conv.coeficientes(), 700);
    auto y = correr(conv, {x}, {480});
    EXPECT_NEAR(y[0][1000], 0.25f * x[350], 1e-6);

    conv.soltar();
    EXPECT_FALSE(conv.puesto());
    EXPECT_FALSE(conv.preparada());
    EXPECT_EQ(conv.nombre(), "");
    EXPECT_EQ(conv.coeficientes(), 0);
    // Exact equality after unloading also shows that no remainder of the old response is added to
    // the new signal.
    EXPECT_EQ(correr(conv, {x}, {480})[0], x);
}

TEST(Convolucion, LaRespuestaNoSeAplicaConOtroMuestreoDelMotor) {
    Convolucion conv;
    EXPECT_FALSE(conv.revisarMuestreo(44100).has_value());  // nothing loaded, nothing to report
    conv.cargar(escribirWav("d1.wav", {delta(10, 1)}, 48000), 48000);
    const Senal x = ruido(1000, 12);

    // A change of engine rate is reported as a value and not thrown. The response stays loaded but
    // is bypassed, and it applies again without reloading once the rate matches.
    const auto falla = conv.revisarMuestreo(44100);
    ASSERT_TRUE(falla.has_value());
    EXPECT_EQ(falla->cual(), Convolucion::Falla::Cual::muestreoDistinto);
    EXPECT_DOUBLE_EQ(falla->archivo(), 48000.0);
    EXPECT_DOUBLE_EQ(falla->motor(), 44100.0);
    EXPECT_TRUE(conv.puesto());
    EXPECT_EQ(correr(conv, {x}, {512})[0], x);

    EXPECT_FALSE(conv.revisarMuestreo(48000).has_value());
    EXPECT_NEAR(correr(conv, {x}, {512})[0][500], x[499], 1e-6);
}

// --- real time ---

TEST(Convolucion, ProcesarNoReservaNiTomaCandados) {
    Convolucion conv;
    conv.cargar(escribirWav("rt.wav", {ruido(3000, 13, 0.02f), ruido(3000, 14, 0.02f)}, 48000), 48000);
    std::vector<float> planos(2 * kSalto);
    const Senal x = ruido(2 * kSalto, 15);
    std::copy(x.begin(), x.end(), planos.begin());

    // Created after the load and the buffers, so that their allocations fall outside what it
    // watches.
    pruebas::VigiaDeTiempoReal vigia;
    for (int n : {128, 256, 480, 512, 1, 4096}) conv.procesar(2, planos.data(), kSalto, n);
    EXPECT_EQ(vigia.reservas(), 0u);
    EXPECT_EQ(vigia.candados(), 0u);
}

TEST(Convolucion, CargarYDescargarMientrasCorreElHiloDeAudio) {
    Convolucion conv;
    const fs::path a = escribirWav("hiloA.wav", {ruido(2000, 16, 0.02f)}, 48000);
    // Different taps per channel, 7 and 9, so the final check can tell both that this file is in
    // use and that its channels were not swapped.
    const fs::path b = escribirWav("hiloB.wav", {delta(40, 7), delta(40, 9)}, 48000);

    std::atomic<bool> seguir{true};
    std::atomic<long> vueltas{0};
    std::thread audio([&] {
        std::vector<float> planos(2 * kSalto);
        const Senal x = ruido(2 * kSalto, 17);
        while (seguir.load()) {
            // Refilled each cycle because procesar overwrites the planes; otherwise the output
            // would become the next input.
            std::copy(x.begin(), x.end(), planos.begin());
            conv.procesar(2, planos.data(), kSalto, 128);
            vueltas.fetch_add(1);
        }
    });
    // Let the audio thread get going so the swaps really race its cycles.
    while (vueltas.load() == 0) std::this_thread::yield();
    // Even turns load the noise and odd ones the two-tap file, every fifth turn unloads, and the
    // rate checks alternate: 48000 on turn 3, 44100 on turn 10. Bypassing, reloading and freeing
    // thus overlap with running cycles in several orders.
    for (int i = 0; i < 40; ++i) {
        conv.cargar(i % 2 == 0 ? a : b, 48000);
        if (i % 5 == 4) conv.soltar();
        if (i % 7 == 3) conv.revisarMuestreo(i % 2 == 0 ? 44100 : 48000);
    }
    // Turn 39 ends by unloading, so a response has to be loaded again here for the final checks to
    // have something to measure.
    conv.cargar(b, 48000);
    conv.revisarMuestreo(48000);
    const long antes = vueltas.load();
    while (vueltas.load() < antes + 10) std::this_thread::yield();
    // The thread must have ended before this one calls procesar below, so that two callers do not
    // share the convolution's history.
    seguir = false;
    audio.join();

    // The last load is the one in use (the earlier ones were freed; ASan would see a reuse).
    const Senal x = ruido(1000, 18);
    const auto y = correr(conv, {x, x}, {480});
    EXPECT_NEAR(y[0][100], x[93], 1e-6);
    EXPECT_NEAR(y[1][100], x[91], 1e-6);
    EXPECT_GT(antes, 0);
    EXPECT_EQ(conv.nombre(), "hiloB.wav");
}

// --- long responses: every level of the partition ---

// A response of 131072 taps with a few hundred scattered taps, some at both sides of each
// partition boundary, checked against the direct sum over just those taps.
class RespuestaLarga : public ::testing::TestWithParam<std::vector<int>> {};

TEST_P(RespuestaLarga, ASparseFullLengthResponseEqualsTheDirectSum) {
    constexpr std::size_t L = 131072;
    // The pairs 255/256, 2047/2048, 8191/8192 and 32767/32768 straddle the places where the
    // partition size changes, and 131071 is the last tap. A misplaced partition shows up as a
    // shifted tap.
    std::vector<std::size_t> donde = {0,    255,   256,   511,   2047,  2048,  3071,   8191,  8192,
                                      9000, 32767, 32768, 49151, 49152, 98304, 131070, 131071};
    std::mt19937 gen(30);
    std::uniform_int_distribution<std::size_t> posicion(0, L - 1);
    while (donde.size() < 300) donde.push_back(posicion(gen));
    std::vector<Senal> h(2, Senal(L, 0.0f));
    std::uniform_real_distribution<float> valor(-0.06f, 0.06f);
    for (Senal& canal : h)
        for (std::size_t k : donde) canal[k] = valor(gen);

    Convolucion conv;
    conv.cargar(escribirWav("dispersa.wav", h, 48000), 48000);
    EXPECT_EQ(conv.particiones(), 511);
    // The last tap begins to act at sample 131071, so the extra 20000 samples leave it time to
    // show an error.
    const std::size_t T = L + 20000;
    const std::vector<Senal> x = {ruido(T, 31), ruido(T, 32)};
    const auto y = correr(conv, x, GetParam());
    for (int c = 0; c < 2; ++c) {
        double peor = 0.0;
        for (std::size_t t = 0; t < T; ++t) {
            // About 300 products per output sample, against up to 131072 for directa, which is
            // what makes a direct reference affordable at this length.
            double e = 0.0;
            for (std::size_t k : donde)
                if (k <= t) e += static_cast<double>(h[c][k]) * x[c][t - k];
            peor = std::max(peor, std::fabs(y[c][t] - e));
        }
        EXPECT_LT(peor, 2e-5) << "plane " << c;
    }
}

// Steady cycles of two lengths, and one mix in which a single sample is followed by a cycle that
// spans several of the smallest partitions.
INSTANTIATE_TEST_SUITE_P(Convolucion, RespuestaLarga,
                         ::testing::Values(std::vector<int>{512}, std::vector<int>{128},
                                           std::vector<int>{1, 4096, 37, 480, 256}));

// --- the audio thread's share of the work ---

// Runs `vueltas` cycles of 512 frames; with `alDia`, each cycle is given to the worker to catch
// up with before the next, as a device's pace would. Returns the output of plane 0.
Senal correrParticionada(ConvolucionParticionada& conv, int vueltas, bool alDia) {
    std::vector<float> planos(2 * kSalto);
    const Senal x = ruido(static_cast<std::size_t>(vueltas) * 512, 40);
    Senal y;
    for (int v = 0; v < vueltas; ++v) {
        // Both planes carry the same block and plane 0 alone is kept; the second is there so that
        // the work measured is that of two channels.
        std::copy_n(x.begin() + static_cast<std::ptrdiff_t>(v) * 512, 512, planos.begin());
        std::copy_n(x.begin() + static_cast<std::ptrdiff_t>(v) * 512, 512, planos.begin() + kSalto);
        conv.procesar(2, planos.data(), kSalto, 512);
        y.insert(y.end(), planos.begin(), planos.begin() + 512);
        // A guard, not a measure: a worker that never catches up fails the test instead of hanging it.
        const auto guarda = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (alDia && !conv.alDia() && std::chrono::steady_clock::now() < guarda) std::this_thread::yield();
        if (alDia && !conv.alDia()) {
            ADD_FAILURE() << "the worker did not catch up after cycle " << v;
            break;
        }
    }
    return y;
}

TEST(ConvolucionParticionada, TheAudioThreadsWorstCycleDoesNotGrowWithTheResponse) {
    constexpr int kVueltas = 200;  // more than six blocks of the largest level
    // Zero means not measured yet: the 2048-tap pass sets it and the longer responses must then
    // match it exactly.
    std::uint64_t acotado = 0;
    for (std::size_t largo : {2048u, 8192u, 32768u, 131072u}) {
        const Senal h = ruido(largo, 41, 0.01f);
        ConvolucionParticionada conv(h, h);
        conv.arrancar();
        const Senal conTrabajador = correrParticionada(conv, kVueltas, true);
        // The run waits for the worker after each cycle, so no result may be reported late,
        // whatever the speed of the machine.
        EXPECT_EQ(conv.tardanzas(), 0u) << largo;
        if (acotado == 0) acotado = conv.peorVuelta();
        EXPECT_EQ(conv.peorVuelta(), acotado) << largo << " taps";

        // Without the worker the audio thread does every level itself: the same output, and
        // the measure sees the long partitions' work.
        ConvolucionParticionada sola(h, h);
        // arrancar was not called on this one, and the constructor alone starts no worker.
        EXPECT_FALSE(sola.trabajando());
        // Compared without tolerance, so moving work between the threads must not change the
        // arithmetic, not even its rounding.
        EXPECT_EQ(correrParticionada(sola, kVueltas, false), conTrabajador) << largo;
        // Asked of the longest response alone: at 2048 taps there is just the first level, so
        // there is no long partition whose work could stand out.
        if (largo == 131072u) {
            EXPECT_GT(sola.peorVuelta(), 10 * acotado);
        }
    }
    // Guards against a measure that stays at zero, which would satisfy the equality checks above.
    EXPECT_GT(acotado, 0u);
}

TEST(ConvolucionParticionada, PartitionsGrowAlongTheResponse) {
    struct Caso {
        std::size_t largo;
        // Expected partitions per level. The sizes that follow from the table are 256, 1024, 4096
        // and 16384: 8 × 256 reaches tap 2048, 6 × 1024 reaches 8192, 6 × 4096 reaches 32768 and 6
        // × 16384 reaches 131072. 40000 taps leave 7232 for the last level, one partition.
        std::array<int, 4> partes;
    };
    for (const Caso& caso :
         {Caso{1, {1, 0, 0, 0}}, Caso{256, {1, 0, 0, 0}}, Caso{257, {2, 0, 0, 0}}, Caso{2048, {8, 0, 0, 0}},
          Caso{2049, {8, 1, 0, 0}}, Caso{8192, {8, 6, 0, 0}}, Caso{40000, {8, 6, 6, 1}},
          Caso{131072, {8, 6, 6, 6}}}) {
        // Silence will do, as the layout is expected to follow from the length and not from the
        // tap values.
        const Senal h(caso.largo, 0.0f);
        ConvolucionParticionada conv(h, h);
        for (int l = 0; l < 4; ++l) EXPECT_EQ(conv.partes(l), caso.partes[static_cast<std::size_t>(l)]) << caso.largo;
    }
}

// The audio thread keeps running while responses are loaded, swapped, unloaded and their
// workers stopped and started: none of that allocates, frees or locks on it.
TEST(Convolucion, SwappingWhileRunningFreesNothingOnTheAudioThread) {
    Convolucion conv;
    const fs::path a = escribirWav("largaA.wav", {ruido(40000, 50, 0.005f), ruido(40000, 51, 0.005f)}, 48000);
    const fs::path b = escribirWav("cortaB.wav", {delta(300, 7)}, 48000);

    std::atomic<bool> seguir{true};
    std::atomic<long> vueltas{0};
    // Plain variables are enough: the audio thread writes them before it ends and they are read
    // after join, which orders the two.
    std::size_t reservas = 0, liberaciones = 0, candados = 0;
    std::thread audio([&] {
        std::vector<float> planos(2 * kSalto);
        const Senal x = ruido(2 * kSalto, 52);
        // Built on the audio thread, after its own buffers, and read before that thread ends.
        pruebas::VigiaDeTiempoReal vigia;
        while (seguir.load()) {
            std::copy(x.begin(), x.end(), planos.begin());
            conv.procesar(2, planos.data(), kSalto, 256);
            vueltas.fetch_add(1);
        }
        reservas = vigia.reservas();
        liberaciones = vigia.liberaciones();
        candados = vigia.candados();
    });
    while (vueltas.load() == 0) std::this_thread::yield();
    for (int i = 0; i < 12; ++i) {
        conv.cargar(i % 2 == 0 ? a : b, 48000);
        const long antes = vueltas.load();
        while (vueltas.load() < antes + 20) std::this_thread::yield();  // let jobs be posted
        // The three conditions run at different periods, so they meet in changing combinations.
        // Turn 1 stops the worker, turn 2 loads the long response while it is stopped and then
        // starts it, and turn 11 starts it and unloads straight after.
        if (i % 3 == 1) conv.parar();
        if (i % 3 == 2) conv.arrancar();
        if (i % 4 == 3) conv.soltar();
    }
    // Ten more cycles follow the last unload with the watch still on, so a response freed late by
    // the audio thread would be counted.
    conv.soltar();
    const long antes = vueltas.load();
    while (vueltas.load() < antes + 10) std::this_thread::yield();
    seguir = false;
    audio.join();

    EXPECT_EQ(reservas, 0u);
    EXPECT_EQ(liberaciones, 0u);
    EXPECT_EQ(candados, 0u);
    EXPECT_FALSE(conv.trabajando());
}

// --- the worker and the engine ---

class ConvolucionEnElMotor : public pruebas::EscenarioDelMotor {};

TEST_F(ConvolucionEnElMotor, TheWorkerRunsOnlyWhileTheEngineRuns) {
    // Shared, because the engine is given the same object that the test goes on loading, unloading
    // and questioning.
    auto conv = std::make_shared<Convolucion>();
    conv->cargar(escribirWav("motor.wav", {ruido(20000, 60, 0.01f)}, 48000), 48000);
    EXPECT_TRUE(conv->trabajando());  // loaded with no engine yet: ready for one

    auto motor = crearMotor();
    motor->convolucion.poner(conv);
    ASSERT_EQ(encender(*motor, aparato(kAltavoces)), std::nullopt);
    EXPECT_TRUE(conv->trabajando());
    sistema->renderizar(20);

    // Waits for the shutdown to finish, since the check that follows expects the worker to be gone
    // already.
    apagarYEsperar(*motor);
    EXPECT_FALSE(conv->trabajando());
    // A new response while the engine is stopped gets no worker either.
    conv->cargar(escribirWav("motor2.wav", {ruido(20000, 61, 0.01f)}, 48000), 48000);
    EXPECT_FALSE(conv->trabajando());

    // Turning the engine on again must also start a worker for the response that was loaded while
    // it was off.
    ASSERT_EQ(encender(*motor, aparato(kAltavoces)), std::nullopt);
    EXPECT_TRUE(conv->trabajando());
    sistema->renderizar(20);
    // The engine is still running here, so this shows that a worker needs both a running engine
    // and a loaded response.
    conv->soltar();  // unloading ends the worker with the response
    EXPECT_FALSE(conv->trabajando());
}

}  // namespace
}  // namespace zunar
