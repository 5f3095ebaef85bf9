// The private X server's teardown: nothing started against it outlives the test that started it,
// also when that test process dies half-way without running its destructors.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>
#include <QStandardPaths>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apoyo/Esperas.h"
#include "apoyo/HijoQueTermina.h"
#include "apoyo/ServidorX.h"

namespace zunar {
namespace {

using pruebas::ServidorX;

// Processes (not this one) whose environment holds the server's mark.
std::vector<pid_t> procesosConLaMarca(const std::string& marca) {
    return pruebas::procesosQueNombran(std::string("ZUNAR_SERVIDOR_X=") + marca + '\0');
}

// The child's side: the server, a window manager and a client that would outlive it, then the end
// it is told (run by the test below only).
TEST(DISABLED_ServidorXHijo, ArrancaYTermina) {
    const char* como = std::getenv("ZUNAR_HIJO_FIN");
    const char* aviso = std::getenv("ZUNAR_HIJO_AVISO");
    ASSERT_TRUE(como && aviso);
    ServidorX x;
    ASSERT_FALSE(x.nombre.isEmpty());
    QProcess gestor, cliente;
    x.preparar(gestor);
    gestor.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    ASSERT_TRUE(gestor.waitForStarted());
    // A shell that starts a client of its own in the background: a grandchild of the test.
    x.preparar(cliente);
    cliente.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("xev -root >/dev/null & wait")});
    ASSERT_TRUE(cliente.waitForStarted());
    ASSERT_TRUE(pruebas::esperarEventos([&] { return procesosConLaMarca(x.marca().toStdString()).size() >= 4; },
                                        std::chrono::seconds(30)));
    const std::string provisional = std::string(aviso) + ".tmp";
    std::ofstream(provisional) << x.marca().toStdString() << '\n';
    std::filesystem::rename(provisional, aviso);
    const std::string fin = como;
    if (fin == "sigkill") ::kill(::getpid(), SIGKILL);
    if (fin == "abort") std::abort();
    FAIL() << "a mitad";
}

class ServidorXAlTerminar : public ::testing::TestWithParam<const char*> {};

TEST_P(ServidorXAlTerminar, NoQuedaNingunProceso) {
    for (const char* programa : {"Xvfb", "openbox", "xev"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(programa)).isEmpty()) GTEST_SKIP() << "sin " << programa;
    // In the test's folder: it goes with it whatever this test ends in.
    std::string plantilla = std::string(std::getenv("ZUNAR_RAIZ_DE_PRUEBA")) + "/hijo-XXXXXX";
    ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
    const std::filesystem::path propia = plantilla;
    const auto aviso = propia / "marca";

    // Its failure is the expected one, not this test's.
    const auto estado = pruebas::correrHijoQueTermina(
        "DISABLED_ServidorXHijo.*", {std::string("ZUNAR_HIJO_FIN=") + GetParam(), "ZUNAR_HIJO_AVISO=" + aviso.string()},
        propia / "hijo.log");
    ASSERT_TRUE(estado.has_value());
    EXPECT_FALSE(WIFEXITED(*estado) && WEXITSTATUS(*estado) == 0) << "the child was to end half-way";

    std::string marca;
    std::istringstream lineas(pruebas::leerArchivo(aviso));
    std::getline(lineas, marca);
    const std::string registroDelHijo = pruebas::leerArchivo(propia / "hijo.log");
    std::error_code ignorado;
    std::filesystem::remove_all(propia, ignorado);
    ASSERT_FALSE(marca.empty()) << "the child did not get its server running:\n" << registroDelHijo;
    // The watcher ends what is left as soon as the child is gone; the guard is for a loaded machine.
    const bool limpio = pruebas::esperarEventos([&] { return procesosConLaMarca(marca).empty(); },
                                                std::chrono::seconds(20));
    const auto quedan = procesosConLaMarca(marca);
    EXPECT_TRUE(limpio) << quedan.size() << " procesos";
    // Nothing of it is left for the next test, whatever the result.
    for (pid_t p : quedan) ::kill(p, SIGKILL);
}

// An Xvfb that is installed but never takes clients (here one that leaves at once) fails the test
// that wanted it: its skip would count as a pass.
TEST(ServidorX, UnXvfbQueNoArrancaFallaLaPrueba) {
    const std::filesystem::path carpeta = std::filesystem::path(std::getenv("ZUNAR_RAIZ_DE_PRUEBA")) / "programas";
    std::filesystem::create_directories(carpeta);
    std::ofstream(carpeta / "Xvfb") << "#!/bin/sh\necho 'sin pantallas' >&2\nexit 1\n";
    std::filesystem::permissions(carpeta / "Xvfb", std::filesystem::perms::owner_all);
    struct Camino {
        QByteArray antes = qgetenv("PATH");
        ~Camino() { qputenv("PATH", antes); }
    } camino;
    qputenv("PATH", QByteArray::fromStdString(carpeta.string()) + ':' + camino.antes);
    EXPECT_FATAL_FAILURE({ const ServidorX x; }, "Xvfb no acepta clientes");
    EXPECT_FATAL_FAILURE({ const ServidorX x; }, "sin pantallas");
}

INSTANTIATE_TEST_SUITE_P(Finales, ServidorXAlTerminar, ::testing::Values("sigkill", "abort", "fallo"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace zunar
