/*
 * Checks that escribirAtomicamente replaces a file whole or not at all. Each test takes its own
 * emptied folder from carpetaNueva, writes into it, then reads the result back and uses entradas
 * to see that no temporary file stays beside the target. The cases cover new folders, kept
 * permissions, a write that breaks off, paths blocked by a file or a folder, and a reader running
 * during the writes.
 */
#include "Plataforma/EscrituraAtomica.h"

#include "apoyo/Esperas.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

using namespace zunar;
namespace fs = std::filesystem;

namespace {

// Removes what an earlier run left and does not create the folder again, so the first write has to
// make it. Names must differ between tests, and ZUNAR_RAIZ_DE_PRUEBA must be set.
fs::path carpetaNueva(const std::string& nombre) {
    const fs::path carpeta = fs::path(std::getenv("ZUNAR_RAIZ_DE_PRUEBA")) / "atomica" / nombre;
    fs::remove_all(carpeta);
    return carpeta;
}


// Counts direct entries only, hidden ones and folders included; the folder must exist, or the
// iterator throws.
std::size_t entradas(const fs::path& carpeta) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(carpeta)) ++n;
    return n;
}

}  // namespace

TEST(EscrituraAtomica, CreaLasCarpetasQueFaltanYEscribeLosBytesExactos) {
    const fs::path destino = carpetaNueva("crea") / "a" / "b" / "archivo.bin";
    std::string bytes;
    // Every byte value appears once, zero and newline included, so a write that stops at a zero or
    // translates line ends would fail.
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    std::string error;
    ASSERT_TRUE(escribirAtomicamente(destino, bytes, &error)) << error;
    EXPECT_EQ(pruebas::leerArchivo(destino), bytes);
    EXPECT_EQ(entradas(destino.parent_path()), 1u) << "no temporary file may be left behind";
}

TEST(EscrituraAtomica, ReemplazaElArchivoYConservaSusPermisos) {
    const fs::path destino = carpetaNueva("permisos") / "secreto.txt";
    ASSERT_TRUE(escribirAtomicamente(destino, "primero"));
    ASSERT_EQ(::chmod(destino.c_str(), 0600), 0);
    struct stat antes {};
    ASSERT_EQ(::stat(destino.c_str(), &antes), 0);

    ASSERT_TRUE(escribirAtomicamente(destino, "segundo, más largo que el primero"));
    struct stat despues {};
    ASSERT_EQ(::stat(destino.c_str(), &despues), 0);
    EXPECT_EQ(pruebas::leerArchivo(destino), "segundo, más largo que el primero");
    EXPECT_EQ(despues.st_mode & 07777, 0600u);
    EXPECT_NE(antes.st_ino, despues.st_ino) << "the old file is replaced, not rewritten in place";
    EXPECT_EQ(entradas(destino.parent_path()), 1u);
}

TEST(EscrituraAtomica, UnaEscrituraFallidaDejaElArchivoViejoYNingunTemporal) {
    const fs::path carpeta = carpetaNueva("falla");
    const fs::path destino = carpeta / "queda.txt";
    ASSERT_TRUE(escribirAtomicamente(destino, "original"));
    // A file-size limit makes the write fail, for root as well.
    rlimit antes{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &antes), 0);
    // By default SIGXFSZ ends the process; ignored, it lets the write past the limit return an
    // error instead.
    auto* senal = ::signal(SIGXFSZ, SIG_IGN);
    rlimit corto = antes;
    // Only the soft limit drops, so it can be raised again without privileges. The 10000 bytes
    // below exceed 4096, so the content cannot be written whole.
    corto.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &corto), 0);
    std::string error;
    const bool escrito = escribirAtomicamente(destino, std::string(10000, 'n'), &error);
    ::setrlimit(RLIMIT_FSIZE, &antes);
    ::signal(SIGXFSZ, senal);
    // Checked only once the limit and the signal handler are back, so the test's own output is not
    // subject to them.
    EXPECT_FALSE(escrito);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(pruebas::leerArchivo(destino), "original");
    EXPECT_EQ(entradas(carpeta), 1u);
}

TEST(EscrituraAtomica, UnArchivoDondeDebeIrUnaCarpetaSeInforma) {
    const fs::path carpeta = carpetaNueva("estorbo");
    ASSERT_TRUE(escribirAtomicamente(carpeta / "archivo", "x"));
    std::string error;
    EXPECT_FALSE(escribirAtomicamente(carpeta / "archivo" / "dentro.txt", "y", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(pruebas::leerArchivo(carpeta / "archivo"), "x");
}

TEST(EscrituraAtomica, UnaCarpetaEnMedioSeInformaYNoSeReemplaza) {
    const fs::path destino = carpetaNueva("carpeta") / "ocupado";
    // The inner folder keeps the target from being empty, and it must survive the refused write.
    fs::create_directories(destino / "dentro");
    std::string error;
    EXPECT_FALSE(escribirAtomicamente(destino, "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(destino / "dentro"));
    EXPECT_EQ(entradas(destino.parent_path()), 1u);
}

TEST(EscrituraAtomica, UnLectorSoloVeVersionesEnteras) {
    const fs::path destino = carpetaNueva("lector") / "estado.json";
    const std::string a(200000, 'a');
    const std::string b(150000, 'b');
    // Written before the reader starts, so the file exists from its first read and a missing one
    // cannot count as a mix.
    ASSERT_TRUE(escribirAtomicamente(destino, a));
    std::atomic<bool> terminado{false};
    std::atomic<int> mezclas{0};
    std::atomic<int> lecturas{0};
    std::thread lector([&] {
        while (!terminado) {
            const std::string visto = pruebas::leerArchivo(destino);
            ++lecturas;
            // The versions differ in letter and length, so a cut, empty or mixed read equals
            // neither.
            if (visto != a && visto != b) ++mezclas;
        }
    });
    // Half the writes skip the flushes: a reader still never sees a mix.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(escribirAtomicamente(destino, i % 2 ? a : b, nullptr, i < 10 ? Volcado::alDisco : Volcado::soloVisible));
    while (lecturas < 10) std::this_thread::yield();
    terminado = true;
    lector.join();
    EXPECT_EQ(mezclas, 0);
    // The last round is i = 19, which is odd, so the file ends with a.
    EXPECT_EQ(pruebas::leerArchivo(destino), a);
    EXPECT_EQ(entradas(destino.parent_path()), 1u);
}
