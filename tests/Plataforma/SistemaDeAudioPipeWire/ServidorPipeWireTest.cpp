// The private server's teardown: nothing it started, and not its folder, outlives the test that
// started it, also when that test process dies half-way without running its destructors.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "apoyo/Esperas.h"
#include "apoyo/HijoQueTermina.h"
#include "apoyo/ServidorPipeWire.h"

namespace zunar {
namespace {

using pruebas::ServidorPipeWire;

// Processes (not this one) whose command line or environment names `carpeta`: the server, the
// session manager, the test's programs and the watcher all do.
std::vector<pid_t> procesosCon(const std::filesystem::path& carpeta) {
    return pruebas::procesosQueNombran(carpeta.string());
}

// The child's side: a server and one of the test's programs playing, then the end it is told
// ("sigkill" as a timeout kills a test, "abort" as a sanitizer report or a failed check ends
// one, "fallo" a fatal assertion that leaves through the normal teardown). Run only by the test
// below, in a process of its own.
TEST(DISABLED_ServidorPipeWireHijo, ArrancaYTermina) {
    const char* como = std::getenv("ZUNAR_HIJO_FIN");
    const char* aviso = std::getenv("ZUNAR_HIJO_CARPETA");
    ASSERT_TRUE(como && aviso);
    ServidorPipeWire servidor;
    ASSERT_TRUE(servidor.listo()) << servidor.error();
    const auto tono = servidor.carpeta() / "tono.wav";
    ASSERT_TRUE(ServidorPipeWire::escribirTono(tono, 440, 60, 0.1));
    ASSERT_GT(servidor.lanzar({"pw-play", tono.string()}), 0);
    // Where it is, and the test process's own folder (a killed test leaves it), written once all of
    // it runs (renamed into place: the parent reads it whole).
    const std::string provisional = std::string(aviso) + ".tmp";
    {
        const char* raiz = std::getenv("ZUNAR_RAIZ_DE_PRUEBA");
        std::ofstream(provisional) << servidor.carpeta().string() << '\n' << (raiz ? raiz : "") << '\n';
    }
    std::filesystem::rename(provisional, aviso);
    const std::string fin = como;
    if (fin == "sigkill") ::kill(::getpid(), SIGKILL);
    if (fin == "abort") std::abort();
    FAIL() << "a mitad";
}

class ServidorPipeWireAlTerminar : public ::testing::TestWithParam<const char*> {};

TEST_P(ServidorPipeWireAlTerminar, NoQuedaNingunProcesoNiLaCarpeta) {
    std::string porque;
    if (!ServidorPipeWire::disponible(&porque)) GTEST_SKIP() << porque;
    // In the test's folder: it goes with it whatever this test ends in.
    std::string plantilla = std::string(std::getenv("ZUNAR_RAIZ_DE_PRUEBA")) + "/hijo-XXXXXX";
    ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
    const std::filesystem::path propia = plantilla;
    const auto aviso = propia / "carpeta";

    // Its failure is the expected one, not this test's.
    const auto estado = pruebas::correrHijoQueTermina(
        "DISABLED_ServidorPipeWireHijo.*",
        {std::string("ZUNAR_HIJO_FIN=") + GetParam(), "ZUNAR_HIJO_CARPETA=" + aviso.string()}, propia / "hijo.log");
    ASSERT_TRUE(estado.has_value());
    EXPECT_FALSE(WIFEXITED(*estado) && WEXITSTATUS(*estado) == 0) << "the child was to end half-way";

    std::istringstream lineas(pruebas::leerArchivo(aviso));
    std::string carpeta, raizDelHijo;
    std::getline(lineas, carpeta);
    std::getline(lineas, raizDelHijo);
    const std::string registroDelHijo = pruebas::leerArchivo(propia / "hijo.log");
    std::error_code ignorado;
    std::filesystem::remove_all(propia, ignorado);
    pruebas::borrarCarpetaDelHijo(raizDelHijo);
    ASSERT_FALSE(carpeta.empty()) << "the child did not get its server running:\n" << registroDelHijo;
    // The watcher ends what is left as soon as the child is gone; the guard is for a loaded machine.
    const bool limpio = pruebas::esperarEventos(
        [&] { return !std::filesystem::exists(carpeta) && procesosCon(carpeta).empty(); }, std::chrono::seconds(20));
    const auto quedan = procesosCon(carpeta);
    EXPECT_TRUE(limpio) << quedan.size() << " procesos, carpeta " << std::filesystem::exists(carpeta);
    // Nothing of it is left for the next test, whatever the result.
    for (pid_t p : quedan) ::kill(p, SIGKILL);
    std::filesystem::remove_all(carpeta, ignorado);
}

// The test process also runs the program's real-time thread: a program started from it must leave
// its memory as it was. After a fork, the first write to each page faults (copy-on-write).
TEST(ServidorPipeWireAlLanzar, NoDejaLasPaginasDelProcesoPorCopiar) {
    std::string porque;
    if (!ServidorPipeWire::disponible(&porque)) GTEST_SKIP() << porque;
    ServidorPipeWire servidor;
    ASSERT_TRUE(servidor.listo()) << servidor.error();
    constexpr std::size_t kPaginas = 256;
    const auto pagina = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::vector<char> memoria(kPaginas * pagina, 1);  // every page already there
    const auto fallos = [] {
        rusage uso{};
        ::getrusage(RUSAGE_THREAD, &uso);
        return uso.ru_minflt;
    };
    const pid_t programa = servidor.lanzar({"true"});
    ASSERT_GT(programa, 0);
    const long antes = fallos();
    volatile char* escritura = memoria.data();
    for (std::size_t i = 0; i < memoria.size(); i += pagina) escritura[i] = 2;
    const long despues = fallos();
    ServidorPipeWire::terminar(programa);
    EXPECT_LT(despues - antes, static_cast<long>(kPaginas / 4)) << "de " << kPaginas << " páginas escritas";
}

INSTANTIATE_TEST_SUITE_P(Finales, ServidorPipeWireAlTerminar, ::testing::Values("sigkill", "abort", "fallo"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace zunar
