/*
 * Checks what Sonda leaves behind: a stamped log that grows by appending and is cut past a limit,
 * a status file holding one line, an optional trace on standard output, and the local-time stamp.
 * The file tests use a fixture that points XDG_STATE_HOME at a folder of their own, call Sonda,
 * then read the files back byte by byte. The tracing switch and the environment belong to the
 * whole process, so the order in which a test reads, changes and restores them matters.
 */
#include "Plataforma/Sonda.h"

#include "Plataforma/Rutas.h"

#include "apoyo/Esperas.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string_view>
#include <thread>

using namespace zunar;
namespace fs = std::filesystem;

namespace {


// Each test gets a fresh state folder, so each starts as a fresh account.
class SondaPrueba : public testing::Test {
protected:
    // The folder is removed but not created, so a test can also prove that Sonda makes it.
    // XDG_STATE_HOME has to change before the test's first Sonda call, and ZUNAR_RAIZ_DE_PRUEBA
    // must already be set for the run.
    void SetUp() override {
        const char* antes = std::getenv("XDG_STATE_HOME");
        anterior_ = antes ? antes : "";
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        estado_ = fs::path(std::getenv("ZUNAR_RAIZ_DE_PRUEBA")) / "sonda" / info->name();
        fs::remove_all(estado_);
        setenv("XDG_STATE_HOME", estado_.c_str(), 1);
    }
    void TearDown() override { setenv("XDG_STATE_HOME", anterior_.c_str(), 1); }

    fs::path log() const { return estado_ / "Zunar" / "reuniones.log"; }

    fs::path estado_;
    std::string anterior_;
};

// "MM-dd HH:mm:ss"
bool esSello(std::string_view t) {
    // A '0' accepts any digit; other characters must match themselves. Only the shape is judged:
    // "99-99 99:99:99" passes too, while "3-05 07:08:09" fails on its length.
    constexpr std::string_view forma = "00-00 00:00:00";
    if (t.size() != forma.size()) return false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (forma[i] == '0' ? (t[i] < '0' || t[i] > '9') : t[i] != forma[i]) return false;
    }
    return true;
}

}  // namespace

TEST_F(SondaPrueba, LaPrimeraEntradaCreaLaCarpetaYElRegistro) {
    ASSERT_FALSE(fs::exists(estado_));
    Sonda::anotar("motor encendido en Altavoces");
    EXPECT_EQ(Sonda::bitacora(), log());
    const std::string contenido = pruebas::leerArchivo(log());
    // Stamp 14, two spaces, 28 bytes of text and the newline: 45.
    ASSERT_EQ(contenido.size(), 14u + 2u + 28u + 1u);
    EXPECT_TRUE(esSello(contenido.substr(0, 14))) << contenido;
    EXPECT_EQ(contenido.substr(14), "  motor encendido en Altavoces\n");
}

TEST_F(SondaPrueba, LasEntradasSeAnadenYConservanSuFormaDeLinea) {
    Sonda::anotar("");
    Sonda::anotar("uno\ndos");
    const std::string contenido = pruebas::leerArchivo(log());
    // The empty entry takes 14 + 2 + 0 + 1 = 17 bytes and the second 14 + 2 + 7 + 1 = 24, inner
    // newline included. The second stamp therefore starts at 17 and its text at 31.
    ASSERT_EQ(contenido.size(), 17u + 24u) << contenido;
    EXPECT_TRUE(esSello(contenido.substr(0, 14)));
    EXPECT_EQ(contenido.substr(14, 3), "  \n");
    EXPECT_TRUE(esSello(contenido.substr(17, 14)));
    EXPECT_EQ(contenido.substr(31), "  uno\ndos\n");
}

TEST_F(SondaPrueba, ElRegistroSeCortaASusUltimosBytesSoloPasadoElLimite) {
    const std::string texto = "una entrada";
    // 28 bytes. The filler below is that much shorter than the target size, so appending the entry
    // brings the file to exactly `despues` bytes before any cut.
    const std::size_t entrada = 14 + 2 + texto.size() + 1;
    for (const std::size_t despues : {Sonda::topeDeLaBitacora, Sonda::topeDeLaBitacora + 1, std::size_t{300000}}) {
        // Bytes that differ along the file, so the tail shows where the cut fell.
        std::string previo;
        // Values run from '!' to 'z', so no newline gets in. Without i / 93 the pattern would
        // repeat every 90 bytes, and a cut misplaced by 90 could go unnoticed.
        for (std::size_t i = 0; i < despues - entrada; ++i) previo += static_cast<char>('!' + (i * 7 + i / 93) % 90);
        fs::create_directories(log().parent_path());
        std::ofstream(log(), std::ios::binary | std::ios::trunc) << previo;

        Sonda::anotar(texto);
        const std::string contenido = pruebas::leerArchivo(log());
        // The stamp can't be known beforehand, so the entry is taken from the end of the real file
        // to rebuild what the uncut log would hold.
        const std::string completo = previo + contenido.substr(contenido.size() - entrada);
        ASSERT_EQ(completo.substr(completo.size() - entrada + 14), "  una entrada\n");
        if (despues <= Sonda::topeDeLaBitacora) {
            EXPECT_EQ(contenido, completo) << "at exactly the limit nothing is cut";
        } else {
            EXPECT_EQ(contenido.size(), Sonda::restoTrasElCorte);
            EXPECT_EQ(contenido, completo.substr(completo.size() - Sonda::restoTrasElCorte));
        }
    }
}

TEST_F(SondaPrueba, LasEntradasDeMuchosHilosQuedanEnteras) {
    std::vector<std::thread> hilos;
    for (int h = 0; h < 8; ++h)
        hilos.emplace_back([h] {
            for (int i = 0; i < 100; ++i) Sonda::anotar("hilo " + std::to_string(h) + " entrada " + std::to_string(i));
        });
    for (auto& h : hilos) h.join();
    std::istringstream lineas(pruebas::leerArchivo(log()));
    std::map<int, int> siguiente;
    std::size_t cuantas = 0;
    for (std::string linea; std::getline(lineas, linea); ++cuantas) {
        ASSERT_TRUE(esSello(linea.substr(0, 14))) << linea;
        int hilo = -1;
        int entrada = -1;
        char resto = 0;
        // The %c is there to catch leftovers: text glued on after the number would make sscanf
        // return 3 instead of 2.
        ASSERT_EQ(std::sscanf(linea.c_str() + 14, "  hilo %d entrada %d%c", &hilo, &entrada, &resto), 2) << linea;
        // A thread's count starts at 0 on first use, so a lost, repeated or swapped entry breaks
        // the sequence.
        EXPECT_EQ(entrada, siguiente[hilo]++) << "each thread's entries keep their order";
    }
    EXPECT_EQ(cuantas, 800u);
}

TEST_F(SondaPrueba, LosCaracteresDeControlSeQuitanPeroSaltosYLetrasQuedan) {
    Sonda::anotar(
        "app \x1b[31mroja\x07\r \xc2\x9b"
        "fin · ñandú\tok");
    const std::string contenido = pruebas::leerArchivo(log());
    // ESC, BEL, CR and U+009B go, while "[31m" stays as plain text. U+009B and "·" both begin with
    // byte C2, so bytes can't be judged one at a time.
    EXPECT_EQ(contenido.substr(14), "  app [31mroja fin · ñandú\tok\n");
}

TEST_F(SondaPrueba, ElArchivoDeEstadoGuardaSoloLaUltimaLinea) {
    Sonda::latir("mic: zoom 12:00:01");
    Sonda::latir("mic: nadie");
    EXPECT_EQ(Sonda::latido(), estado_ / "Zunar" / "latido.txt");
    EXPECT_EQ(pruebas::leerArchivo(Sonda::latido()), "mic: nadie\n");
    EXPECT_FALSE(fs::exists(log())) << "the status line is not a log entry";
}

// The status line is rewritten every second for the life of the program: after the first writes it
// trades two files' places instead of making and removing a file each time, and leaves no other.
TEST_F(SondaPrueba, ElArchivoDeEstadoNoCreaUnArchivoPorLinea) {
    std::set<ino_t> nodos;
    // The dashes number 0, 40, 2, 3, 40, 5, 6, 40: a short line after a long one would show any
    // leftover tail.
    for (int i = 0; i < 8; ++i) {
        // Longer and shorter lines: the spare holds only the new one.
        const std::string linea = "vigía " + std::string(static_cast<std::size_t>(i % 3 == 1 ? 40 : i), '-');
        Sonda::latir(linea);
        EXPECT_EQ(pruebas::leerArchivo(Sonda::latido()), linea + "\n");
        struct stat datos {};
        ASSERT_EQ(::stat(Sonda::latido().c_str(), &datos), 0);
        nodos.insert(datos.st_ino);
    }
    // Two files trading places show at most two inode numbers over the eight writes.
    EXPECT_LE(nodos.size(), 2u);
    std::size_t archivos = 0;
    for (const auto& e : fs::directory_iterator(Sonda::latido().parent_path())) {
        ++archivos;
        EXPECT_TRUE(e.path().filename() == "latido.txt" || e.path().filename() == ".latido.txt.repuesto") << e.path();
    }
    EXPECT_EQ(archivos, 2u);
}

TEST(Sonda, LaLineaDeRastroLlevaSuPrefijoSoloAlRastrear) {
    const bool antes = Sonda::rastreando();
    Sonda::fijarRastreoDeLaSonda(true);
    testing::internal::CaptureStdout();
    Sonda::rastrear("motor: 2 taps");
    // Unlike the log, the trace drops newlines too, which keeps each call on one output line.
    Sonda::rastrear("con\nsalto\x1b");
    const std::string conRastro = testing::internal::GetCapturedStdout();

    Sonda::fijarRastreoDeLaSonda(false);
    testing::internal::CaptureStdout();
    Sonda::rastrear("no se ve");
    const std::string sinRastro = testing::internal::GetCapturedStdout();
    Sonda::fijarRastreoDeLaSonda(antes);

    EXPECT_EQ(conRastro, "      · motor: 2 taps\n      · consalto\n");
    EXPECT_EQ(sinRastro, "");
}

TEST(Sonda, ElInterruptorSigueLaPresenciaDeLaVariable) {
    struct Caso {
        const char* valor;  // null = unset
        bool rastrea;
    };
    for (const Caso caso : {Caso{nullptr, false}, Caso{"", true}, Caso{"0", true}, Caso{"1", true}}) {
        if (caso.valor)
            setenv("ZUNAR_RASTRO", caso.valor, 1);
        else
            unsetenv("ZUNAR_RASTRO");
        // Presence alone counts, so "" and "0" both turn tracing on. The answer changes within one
        // process because this call reads the environment anew, unlike rastreando().
        EXPECT_EQ(Sonda::rastreoSegunElEntorno(), caso.rastrea) << (caso.valor ? caso.valor : "(sin fijar)");
    }
    unsetenv("ZUNAR_RASTRO");
}

TEST(Sonda, ElInterruptorQuedaFijoUnaVezLeido) {
    const bool visto = Sonda::rastreando();
    // The environment is set to say the opposite of what was seen, so a second reading of it would
    // change the answer.
    if (visto)
        unsetenv("ZUNAR_RASTRO");
    else
        setenv("ZUNAR_RASTRO", "", 1);
    EXPECT_EQ(Sonda::rastreando(), visto);
    unsetenv("ZUNAR_RASTRO");
}

TEST(Sonda, ElRelojEscribeLaHoraLocal) {
    const char* antes = std::getenv("TZ");
    // Copied because the setenv below may invalidate the pointer from getenv; afterwards `antes`
    // only tells whether TZ was set.
    const std::string tzAnterior = antes ? antes : "";
    setenv("TZ", "UTC", 1);
    tzset();
    // 2024-03-05 07:08:09 UTC = 1709622489 s since 1970.
    const auto cuando = std::chrono::system_clock::time_point{} + std::chrono::seconds(1709622489);
    EXPECT_EQ(Sonda::reloj(cuando), "03-05 07:08:09");
    setenv("TZ", "UTC-2", 1);  // two hours east
    tzset();
    EXPECT_EQ(Sonda::reloj(cuando), "03-05 09:08:09");
    if (antes)
        setenv("TZ", tzAnterior.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
