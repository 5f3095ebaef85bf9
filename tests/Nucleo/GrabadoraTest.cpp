/*
 * Feeds computed tones to the recorder, then reads the files back with libsndfile or FFmpeg and
 * compares them with the same formulas. A manual clock sets the pace: tragar puts each cycle in a
 * ring, and advancing the clock runs the drain that passes it to the writer. The same clock
 * supplies file names and durations, so tests advance it to change the name or hold it still to
 * fill the ring. Stopping returns the finished file. Subclasses of the recorder force a missing
 * encoder and a failing writer, and log checks look only at text added since the fixture began.
 */
#include "Nucleo/DSP/Grabadora.h"

#include "Plataforma/RelojManual.h"
#include "apoyo/Esperas.h"
#include "apoyo/LectorDeAudio.h"
#include "apoyo/VigiaDeTiempoReal.h"

#include <QDateTime>

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace zunar {
namespace {

namespace fs = std::filesystem;
// Floats from the start of one channel to the next in the planar buffers, whatever the cycle
// length. With 512 stereo frames, left fills 0 to 511 and right 4096 to 4607.
constexpr int kSaltoDeLaGrabadora = 4096;

// XDG_STATE_HOME must be set, because a path cannot be built from the null pointer getenv would
// return.
fs::path bitacora() { return fs::path(std::getenv("XDG_STATE_HOME")) / "Zunar" / "reuniones.log"; }

// What the diagnostic log gained since the fixture began.
class GrabadoraPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        Reloj::usar(&reloj);
        carpeta = fs::path(std::getenv("ZUNAR_RAIZ_DE_PRUEBA")) / "grabaciones" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Files left by an earlier run would take the expected names and push new recordings to a
        // numbered one.
        fs::remove_all(carpeta);
        bitacoraAntes = pruebas::leerArchivo(bitacora()).size();
    }
    void TearDown() override {
        // Stops while the manual clock is still in use; on a recorder already idle it does
        // nothing.
        grabadora.detener();
        Reloj::usar(nullptr);
    }
    std::string anotado() const { return pruebas::leerArchivo(bitacora()).substr(bitacoraAntes); }

    // 1 kHz at −20 dBFS left, 440 Hz at −20 dBFS right, in 512-frame cycles, drained as the timer would.
    void grabarTonos(Grabadora& g, int cuadros, int canales = 2) {
        std::vector<float> planos(static_cast<std::size_t>(canales) * kSaltoDeLaGrabadora);
        for (int hecho = 0; hecho < cuadros; hecho += 512) {
            // The last cycle may be shorter: 96,000 frames are 187 cycles of 512 and one of 256.
            const int n = std::min(512, cuadros - hecho);
            for (int i = 0; i < n; ++i) {
                const double t = (hecho + i) / 48000.0;
                // Channels beyond the second get their own tones, 540 and 640 Hz for the third and
                // fourth, so that any leak into the file would alter the samples.
                for (int c = 0; c < canales; ++c)
                    planos[static_cast<std::size_t>(c) * kSaltoDeLaGrabadora + static_cast<std::size_t>(i)] =
                        static_cast<float>(0.1 * std::sin(2 * std::numbers::pi * (c == 0 ? 1000.0 : 440.0 + 100 * (c - 1)) * t));
            }
            g.tragar(planos.data(), canales, kSaltoDeLaGrabadora, n);
            // Each cycle moves the clock 0.1 s, one drain, although it holds only 10.7 ms of
            // audio. The 2 s fixture therefore takes 18.8 s of clock time, and the ring never
            // comes near full.
            reloj.avanzar(0.1);
        }
    }

    // The 2 s fixture recorded in an ".m4a" format; none when it did not start or is named otherwise.
    std::optional<fs::path> grabarM4a(Grabadora::Formato formato) {
        if (!grabadora.arrancar(formato, 48000, carpeta)) return std::nullopt;
        grabarTonos(grabadora, 96000);
        auto archivo = grabadora.detener();
        if (!archivo || archivo->extension() != ".m4a") return std::nullopt;
        return archivo;
    }

    // Local time, which the file names show as 18.05.09. Declared before the recorder, so it is
    // destroyed after it.
    RelojManual reloj{std::chrono::system_clock::time_point(std::chrono::milliseconds(
        QDateTime(QDate(2025, 1, 31), QTime(18, 5, 9)).toMSecsSinceEpoch()))};
    Grabadora grabadora;
    fs::path carpeta;
    std::size_t bitacoraAntes = 0;
};

struct Leido {
    SF_INFO info{};
    std::vector<float> muestras;  // interleaved
};

// A file that does not open gives zero frames and no samples, which the callers' frame checks
// catch. libsndfile wants the format field at zero before reading, and the initialiser of info
// provides that.
Leido leer(const fs::path& ruta) {
    Leido l;
    SNDFILE* f = sf_open(ruta.c_str(), SFM_READ, &l.info);
    if (f == nullptr) return l;
    l.muestras.resize(static_cast<std::size_t>(l.info.frames * l.info.channels));
    // Counts frames, not samples, and scales the integer samples to ±1.
    sf_readf_float(f, l.muestras.data(), l.info.frames);
    sf_close(f);
    return l;
}

TEST_F(GrabadoraPrueba, CadaFormatoDeLibsndfileGuardaLoQueSuena) {
    struct Caso {
        Grabadora::Formato formato;
        int tipo;
        std::string extension;
    };
    for (const Caso& c :
         {Caso{Grabadora::Formato::wav, SF_FORMAT_WAV, ".wav"}, Caso{Grabadora::Formato::aiff, SF_FORMAT_AIFF, ".aiff"},
          Caso{Grabadora::Formato::flac, SF_FORMAT_FLAC, ".flac"}}) {
        ASSERT_TRUE(grabadora.arrancar(c.formato, 48000, carpeta));
        grabarTonos(grabadora, 96000);
        const auto archivo = grabadora.detener();
        ASSERT_TRUE(archivo);
        EXPECT_EQ(archivo->extension(), c.extension);
        const Leido l = leer(*archivo);
        EXPECT_EQ(l.info.format & SF_FORMAT_TYPEMASK, c.tipo) << c.extension;
        EXPECT_EQ(l.info.format & SF_FORMAT_SUBMASK, SF_FORMAT_PCM_24) << c.extension;
        EXPECT_EQ(l.info.channels, 2);
        EXPECT_EQ(l.info.samplerate, 48000);
        ASSERT_EQ(l.info.frames, 96000) << c.extension;
        double peor = 0;
        for (int i = 0; i < 96000; ++i) {
            const double t = i / 48000.0;
            peor = std::max<double>(peor, std::fabs(l.muestras[2 * static_cast<std::size_t>(i)] - static_cast<float>(0.1 * std::sin(2 * std::numbers::pi * 1000.0 * t))));
            peor = std::max<double>(peor, std::fabs(l.muestras[2 * static_cast<std::size_t>(i) + 1] - static_cast<float>(0.1 * std::sin(2 * std::numbers::pi * 440.0 * t))));
        }
        // One step of 24-bit audio, about 1.2e-7, is the largest error allowed on either channel.
        EXPECT_LE(peor, 1.0 / (1 << 23)) << c.extension;
        // After the stop, the byte count has to cover the whole file, header included.
        EXPECT_EQ(grabadora.bytes(), static_cast<std::int64_t>(fs::file_size(*archivo)));
        reloj.avanzar(1.0);  // the next file gets its own second
    }
}

TEST_F(GrabadoraPrueba, NuncaPisaUnaGrabacionDelMismoSegundo) {
    struct Caso {
        Grabadora::Formato formato;
        std::string nombre;
    };
    for (const auto& [formato, nombre] : {Caso{Grabadora::Formato::alac, "Zunar 2025-01-31 a las 18.05.09"},
                                          Caso{Grabadora::Formato::wav, "Zunar 2025-01-31 a las 18.05.10"}}) {
        const std::string ext = "." + std::string(Grabadora::extension(formato));
        ASSERT_TRUE(grabadora.arrancar(formato, 48000, carpeta));
        grabarTonos(grabadora, 512);
        const auto primero = grabadora.detener();
        ASSERT_TRUE(primero);
        EXPECT_EQ(primero->filename(), nombre + ext);
        const std::string antes = pruebas::leerArchivo(*primero);

        // The one cycle above took 0.1 s, so the second start falls at 18:05:09.4. With the 0.7 s
        // below, the next format begins at 18:05:10.1.
        reloj.avanzar(0.3);  // same second
        ASSERT_TRUE(grabadora.arrancar(formato, 48000, carpeta));
        // Stopped without having received any audio, the recorder still returns a file.
        const auto segundo = grabadora.detener();
        ASSERT_TRUE(segundo);
        EXPECT_EQ(segundo->filename(), nombre + " 2" + ext);
        // The earlier file has to stay the same byte for byte, not merely keep its name.
        EXPECT_EQ(pruebas::leerArchivo(*primero), antes);
        EXPECT_NE(anotado().find("● grabando en " + nombre + ext + " · " + std::string(Grabadora::nombreVisible(formato))),
                  std::string::npos)
            << anotado();
        reloj.avanzar(0.7);  // the next format in the next second
    }
}

TEST_F(GrabadoraPrueba, AlacGuardaCadaMuestraA24Bits) {
    const auto archivo = grabarM4a(Grabadora::Formato::alac);
    ASSERT_TRUE(archivo);
    const auto l = pruebas::leerConFFmpeg(*archivo);
    ASSERT_TRUE(l.abierto);
    EXPECT_EQ(l.codec, AV_CODEC_ID_ALAC);
    EXPECT_EQ(l.bits, 24);
    EXPECT_EQ(l.canales, 2);
    EXPECT_EQ(l.muestreo, 48000);
    ASSERT_EQ(l.muestras.size(), 2u);
    ASSERT_EQ(l.muestras[0].size(), 96000u);
    ASSERT_EQ(l.muestras[1].size(), 96000u);
    // Lossless: each decoded sample is the input rounded to 24 bits.
    int distintas = 0;
    for (int i = 0; i < 96000; ++i) {
        const double t = i / 48000.0;
        for (int c = 0; c < 2; ++c) {
            const auto x = static_cast<float>(0.1 * std::sin(2 * std::numbers::pi * (c == 0 ? 1000.0 : 440.0) * t));
            // For example 0.1 · 8388608 = 838860.8 rounds to 838861. Such a value fits a float
            // exactly, so the comparison below needs no tolerance.
            const double esperado = std::round(static_cast<double>(x) * 8388608.0) / 8388608.0;
            // Counted rather than asserted, so a broken encoder gives one failure instead of up to
            // 192,000.
            if (l.muestras[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] != esperado) ++distintas;
        }
    }
    EXPECT_EQ(distintas, 0);
    EXPECT_EQ(grabadora.bytes(), static_cast<std::int64_t>(fs::file_size(*archivo)));
}

TEST_F(GrabadoraPrueba, AacComprimeA256kbitsYConservaLosTonos) {
    const auto archivo = grabarM4a(Grabadora::Formato::aac);
    ASSERT_TRUE(archivo);
    const auto l = pruebas::leerConFFmpeg(*archivo);
    ASSERT_TRUE(l.abierto);
    EXPECT_EQ(l.codec, AV_CODEC_ID_AAC);
    EXPECT_EQ(l.canales, 2);
    EXPECT_EQ(l.muestreo, 48000);
    EXPECT_NEAR(l.duracion, 2.0, 0.1);
    const double kbits = static_cast<double>(fs::file_size(*archivo)) * 8 / 2.0 / 1000;
    // 256 kbit/s over 2 s is 64,000 bytes; the margin accepts about 218 to 294 kbit/s, container
    // included.
    EXPECT_NEAR(kbits, 256, 256 * 0.15);
    ASSERT_EQ(l.muestras.size(), 2u);
    // Only a lower bound, since a lossy codec need not return the exact number of samples, unlike
    // ALAC above.
    ASSERT_GT(l.muestras[0].size(), 90000u);
    const double nivel = 20 * std::log10(0.1 / std::sqrt(2.0));  // −23.0 dBFS
    for (int c = 0; c < 2; ++c) {
        const auto& x = l.muestras[static_cast<std::size_t>(c)];
        // Each side must keep its own tone, so swapped or mixed channels fail here.
        EXPECT_NEAR(pruebas::frecuenciaMasFuerte(x, 48000), c == 0 ? 1000.0 : 440.0, 1.0) << c;
        EXPECT_NEAR(pruebas::rmsEnDb(x, 9600, x.size() - 9600), nivel, 0.5) << c;
    }
}

TEST_F(GrabadoraPrueba, SinCodificadorNoSePreparaLaGrabacion) {
    // A recorder that cannot encode the format: no file is created.
    class SinCodificador final : public Grabadora {
    protected:
        // Refuses every format, whichever encoders the machine has.
        bool sePuedeEscribir(Formato) const override { return false; }
    } g;
    EXPECT_FALSE(g.arrancar(Grabadora::Formato::aac, 48000, carpeta));
    EXPECT_EQ(g.falla(), "No se pudo preparar la grabación.");
    EXPECT_FALSE(g.grabando());
    // The folder itself may have been created; what must not exist is a file inside it.
    EXPECT_TRUE(!fs::exists(carpeta) || fs::is_empty(carpeta));
}

TEST_F(GrabadoraPrueba, MonoVaALosDosLadosYSoloSeGrabanLosDosPrimeros) {
    for (const int canales : {1, 4}) {
        ASSERT_TRUE(grabadora.arrancar(Grabadora::Formato::wav, 48000, carpeta));
        grabarTonos(grabadora, 2048, canales);
        const Leido l = leer(*grabadora.detener());
        ASSERT_EQ(l.info.frames, 2048);
        for (int i = 0; i < 2048; ++i) {
            const double t = i / 48000.0;
            const float izq = l.muestras[2 * static_cast<std::size_t>(i)];
            const float der = l.muestras[2 * static_cast<std::size_t>(i) + 1];
            ASSERT_NEAR(izq, 0.1 * std::sin(2 * std::numbers::pi * 1000.0 * t), 1e-6) << canales << " channels";
            // In mono the right side is compared with the left sample just read. With four
            // channels it must be the second input alone, without the 540 and 640 Hz of the
            // others.
            ASSERT_NEAR(der, canales == 1 ? izq : 0.1 * std::sin(2 * std::numbers::pi * 440.0 * t), 1e-6)
                << canales << " channels";
        }
        reloj.avanzar(1.0);
    }
}

TEST_F(GrabadoraPrueba, ElAnilloLlenoCuentaLoPerdidoYGuardaLoDemas) {
    ASSERT_TRUE(grabadora.arrancar(Grabadora::Formato::wav, 48000, carpeta));
    std::vector<float> planos(2 * kSaltoDeLaGrabadora, 0.5f);
    // No drain: 383,999 frames fit, one slot always stays free.
    for (int i = 0; i < 749; ++i) grabadora.tragar(planos.data(), 2, kSaltoDeLaGrabadora, 512);
    // 749 · 512 + 511 = 383,999 frames, the last that fit. The clock stands still throughout, so
    // no drain frees room.
    grabadora.tragar(planos.data(), 2, kSaltoDeLaGrabadora, 511);
    EXPECT_EQ(grabadora.perdidas(), 0);
    const float pico = grabadora.picoParaLaVista();
    EXPECT_FLOAT_EQ(pico, 0.5f);

    std::fill(planos.begin(), planos.end(), 0.9f);
    grabadora.tragar(planos.data(), 2, kSaltoDeLaGrabadora, 480);  // no free slot: all lost, the view peak left alone
    // The full cycle is counted as lost, and its 0.9 must not reach the view's peak.
    EXPECT_EQ(grabadora.perdidas(), 480);
    EXPECT_FLOAT_EQ(grabadora.picoParaLaVista(), pico);

    grabadora.pausar();
    grabadora.tragar(planos.data(), 2, kSaltoDeLaGrabadora, 512);  // paused: neither written nor counted
    EXPECT_EQ(grabadora.perdidas(), 480);
    grabadora.seguir();
    // Drained by hand because the clock is not moving; without this the next cycle would find the
    // ring still full.
    grabadora.vaciar();
    grabadora.tragar(planos.data(), 2, kSaltoDeLaGrabadora, 0);  // with room, a 0-frame cycle only lets the peak fall
    // 0.5 · 0.82 = 0.41. The 0.9 offered while full and while paused left no trace, or the peak
    // would be higher.
    EXPECT_FLOAT_EQ(grabadora.picoParaLaVista(), pico * 0.82f);

    const auto archivo = grabadora.detener();
    EXPECT_EQ(grabadora.muestrasPerdidas(), 480);
    // Just the frames that entered the ring: neither the 480 lost nor the 512 offered during the
    // pause.
    EXPECT_EQ(leer(*archivo).info.frames, 383999);
    EXPECT_NE(anotado().find("⚠︎ grabación con 480 muestras perdidas (disco lento)"), std::string::npos) << anotado();
}

TEST_F(GrabadoraPrueba, LaDuracionNoCuentaLasPausas) {
    ASSERT_TRUE(grabadora.arrancar(Grabadora::Formato::wav, 48000, carpeta));
    reloj.avanzar(2.0);
    grabadora.pausar();
    reloj.avanzar(3.0);
    grabadora.seguir();
    reloj.avanzar(1.0);
    // 2 s before the pause and 1 s after it; the 3 s between do not count.
    EXPECT_NEAR(grabadora.duracion(), 3.0, 1e-9);
    grabadora.pausar();
    reloj.avanzar(5.0);  // still open at the stop
    // Stopping during a pause leaves out its 5 s too, so the result is still 3 s.
    grabadora.detener();
    EXPECT_NEAR(grabadora.duracion(), 3.0, 1e-9);
    EXPECT_FALSE(grabadora.grabando());
    EXPECT_NE(anotado().find("■ grabación terminada · 3s"), std::string::npos) << anotado();
}

TEST_F(GrabadoraPrueba, TragarNoReservaNiBloquea) {
    ASSERT_TRUE(grabadora.arrancar(Grabadora::Formato::wav, 48000, carpeta));
    std::vector<float> planos(2 * kSaltoDeLaGrabadora, 0.25f);
    // Starts watching only after the recorder and the buffer are set up, since those may allocate.
    // The 51,200 frames fit in the ring, so this covers the normal path with no drain running.
    pruebas::VigiaDeTiempoReal vigia;
    for (int i = 0; i < 100; ++i) grabadora.tragar(planos.data(), 2, kSaltoDeLaGrabadora, 512);
    EXPECT_EQ(vigia.reservas(), 0u);
    EXPECT_EQ(vigia.candados(), 0u);
}

TEST_F(GrabadoraPrueba, UnaCarpetaImposibleDaSuFalla) {
    fs::create_directories(carpeta);
    // A regular file stands where a folder is needed, so no folder can be created beneath it,
    // whatever the user's permissions.
    std::ofstream(carpeta / "archivo") << "x";
    EXPECT_FALSE(grabadora.arrancar(Grabadora::Formato::wav, 48000, carpeta / "archivo" / "sub"));
    EXPECT_FALSE(grabadora.grabando());
    EXPECT_EQ(grabadora.falla(), "No se pudo crear el archivo. Revisa la carpeta.");
    EXPECT_NE(anotado().find("grabadora: no abrió Zunar 2025-01-31 a las 18.05.09.wav · "), std::string::npos)
        << anotado();

    // A stop while idle returns nothing and writes nothing.
    const std::string antes = anotado();
    EXPECT_FALSE(grabadora.detener());
    EXPECT_EQ(anotado(), antes);
}

// A writer that fails on its third block.
class GrabadoraQueFalla final : public Grabadora {
protected:
    // Opens the real writer and wraps it, so the blocks before the failure reach a genuine file. A
    // null result passes through with the error the base class left.
    std::unique_ptr<EscritorDeAudio> abrirEscritor(Formato f, double muestreo, int fd, std::string& error) override {
        class Escritor final : public EscritorDeAudio {
        public:
            explicit Escritor(std::unique_ptr<EscritorDeAudio> real) : real_(std::move(real)) {}
            std::optional<std::string> escribir(const float* datos, int n) override {
                // The third block never reaches the real writer. Only that call fails; a later one
                // would write again, so the recorder has to stop by itself.
                if (++veces_ == 3) return std::string("disco lleno");
                return real_->escribir(datos, n);
            }

        private:
            std::unique_ptr<EscritorDeAudio> real_;
            int veces_ = 0;
        };
        // The qualified name calls the base version; without it this override would call itself
        // endlessly.
        auto real = Grabadora::abrirEscritor(f, muestreo, fd, error);
        if (!real) return nullptr;
        return std::make_unique<Escritor>(std::move(real));
    }
};

TEST_F(GrabadoraPrueba, UnFalloAlEscribirDetieneLaGrabacionYGuardaLoEscrito) {
    GrabadoraQueFalla g;
    ASSERT_TRUE(g.arrancar(Grabadora::Formato::wav, 48000, carpeta));
    // The first two drains write 512 frames each and the third fails. The remaining two cycles
    // arrive at a recorder that has already stopped and must be ignored.
    grabarTonos(g, 5 * 512);  // one drain per cycle: the third fails
    EXPECT_FALSE(g.grabando());
    EXPECT_FALSE(g.activo());
    EXPECT_EQ(g.falla(), "Se interrumpió la escritura en disco.");
    EXPECT_NE(anotado().find("grabadora: falló al escribir · disco lleno"), std::string::npos) << anotado();
    // Nobody called detener, yet the file opens and holds the 1,024 frames written before the
    // failure.
    EXPECT_EQ(leer(*g.archivo()).info.frames, 2 * 512);
}

TEST(Grabadora, Textos) {
    // Seconds are cut, not rounded, and the hour appears only from 3600 s on.
    EXPECT_EQ(Grabadora::texto(59.9), "00:59");
    EXPECT_EQ(Grabadora::texto(3599), "59:59");
    EXPECT_EQ(Grabadora::texto(3600), "1:00:00");
    // One byte under 10 · 1024 · 1024 still prints a decimal, which rounds up to 10.0; from that
    // size on the decimal goes.
    EXPECT_EQ(Grabadora::textoDeBytes(10485759), "10.0 MB");
    EXPECT_EQ(Grabadora::textoDeBytes(10485760), "10 MB");
}

}  // namespace
}  // namespace zunar
