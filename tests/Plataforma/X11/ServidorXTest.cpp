// The private X server's teardown: nothing started against it outlives the test that started it,
// also when that test process dies half-way without running its destructors.
#include <fcntl.h>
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
#include "apoyo/ServidorX.h"

extern char** environ;

namespace zunar {
namespace {

using pruebas::ServidorX;

// Processes (not this one) whose environment holds the server's mark.
std::vector<pid_t> procesosConLaMarca(const std::string& marca) {
    std::vector<pid_t> r;
    const std::string buscada = std::string("ZUNAR_SERVIDOR_X=") + marca + '\0';
    std::error_code e;
    for (const auto& d : std::filesystem::directory_iterator("/proc", e)) {
        const std::string nombre = d.path().filename().string();
        if (nombre.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = std::atoi(nombre.c_str());
        if (pid == ::getpid()) continue;
        const std::string entorno = '\0' + pruebas::leerArchivo(d.path() / "environ");
        if (entorno.find('\0' + buscada) != std::string::npos) r.push_back(pid);
    }
    return r;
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
    char plantilla[] = "/tmp/zunar-prueba-hijo-XXXXXX";
    ASSERT_NE(::mkdtemp(plantilla), nullptr);
    const std::filesystem::path propia = plantilla;
    const auto aviso = propia / "marca";

    std::vector<std::string> variables{std::string("ZUNAR_HIJO_FIN=") + GetParam(),
                                       "ZUNAR_HIJO_AVISO=" + aviso.string()};
    for (char** e = environ; *e != nullptr; ++e) variables.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string programa = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filtro = "--gtest_filter=DISABLED_ServidorXHijo.*";
    std::string deshabilitadas = "--gtest_also_run_disabled_tests";
    std::vector<char*> argv{programa.data(), filtro.data(), deshabilitadas.data(), nullptr};
    // Its report goes to a file: its failure is the expected one, not this test's.
    const int registro = ::open((propia / "hijo.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        ::dup2(registro, 1);
        ::dup2(registro, 2);
        ::execve(programa.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(registro);
    ASSERT_GT(hijo, 0);
    int estado = 0;
    const bool termino = pruebas::esperarEventos([&] { return ::waitpid(hijo, &estado, WNOHANG) == hijo; },
                                                 std::chrono::seconds(120));
    if (!termino) {
        ::kill(hijo, SIGKILL);
        ::waitpid(hijo, &estado, 0);
    }
    ASSERT_TRUE(termino);
    EXPECT_FALSE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "the child was to end half-way";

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

INSTANTIATE_TEST_SUITE_P(Finales, ServidorXAlTerminar, ::testing::Values("sigkill", "abort", "fallo"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace zunar
