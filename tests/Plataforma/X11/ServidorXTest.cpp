// The private X server's teardown: nothing started against it outlives the test that started it,
// also when that test process dies half-way without running its destructors.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QList>
#include <QProcess>
#include <QRect>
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

// A stand-in program, found on the PATH before the real one until this goes.
class ProgramaSuplente {
public:
    ProgramaSuplente(const char* nombre, const std::string& guion) {
        std::filesystem::create_directories(carpeta);
        std::ofstream(carpeta / nombre) << guion;
        std::filesystem::permissions(carpeta / nombre, std::filesystem::perms::owner_all);
        qputenv("PATH", QByteArray::fromStdString(carpeta.string()) + ':' + antes_);
    }
    ~ProgramaSuplente() { qputenv("PATH", antes_); }
    ProgramaSuplente(const ProgramaSuplente&) = delete;
    ProgramaSuplente& operator=(const ProgramaSuplente&) = delete;

    const std::filesystem::path carpeta = std::filesystem::path(std::getenv("ZUNAR_RAIZ_DE_PRUEBA")) / "programas";

private:
    QByteArray antes_ = qgetenv("PATH");
};

// An Xvfb that is installed but never takes clients (here one that leaves at once) fails the test
// that wanted it: its skip would count as a pass.
TEST(ServidorX, UnXvfbQueNoArrancaFallaLaPrueba) {
    const ProgramaSuplente xvfb("Xvfb", "#!/bin/sh\necho 'sin pantallas' >&2\nexit 1\n");
    EXPECT_FATAL_FAILURE({ const ServidorX x; }, "Xvfb no acepta clientes");
    EXPECT_FATAL_FAILURE({ const ServidorX x; }, "sin pantallas");
}

// A window listing that Xlib ended because some other window went away while it was read ("X
// Error" on its error output) is read again; a listing without the window is taken at once; an
// error that stays ends in an empty answer after a few tries. The listing program here is a stand-in
// that fails its first `fallos` runs.
struct ListaConFallos {
    int fallos;
    bool hallada;
    int corridas;
};
class ServidorXLeeDeNuevo : public ::testing::TestWithParam<ListaConFallos> {};

TEST_P(ServidorXLeeDeNuevo, CuandoOtraVentanaSeVaAMitad) {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) GTEST_SKIP() << "sin Xvfb";
    const ServidorX x;
    ASSERT_FALSE(x.nombre.isEmpty());
    // The stand-in counts its listings of the tree in a file beside it.
    const ProgramaSuplente xwininfo("xwininfo", R"(#!/bin/sh
if [ "$1" = -id ]; then echo '  Map State: IsViewable'; exit 0; fi
aqui=$(dirname "$0")
n=$(($(cat "$aqui/corridas" 2>/dev/null || echo 0) + 1))
echo $n > "$aqui/corridas"
if [ $n -le $(cat "$aqui/fallos") ]; then
  echo 'X Error: 3: Bad Window: 0x200262' >&2; echo "xwininfo: error: Can't query window tree." >&2; exit 1
fi
echo '     0x400001 "fija": ("fija" "Fija")  200x100+10+20  +10+20'
)");
    std::ofstream(xwininfo.carpeta / "fallos") << GetParam().fallos << '\n';

    const QList<QRect> halladas = x.ventanas(QStringLiteral("fija"));
    EXPECT_EQ(halladas, GetParam().hallada ? QList<QRect>{QRect(10, 20, 200, 100)} : QList<QRect>{});
    EXPECT_EQ(pruebas::leerArchivo(xwininfo.carpeta / "corridas"), std::to_string(GetParam().corridas) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Listas, ServidorXLeeDeNuevo,
                         ::testing::Values(ListaConFallos{0, true, 1}, ListaConFallos{2, true, 3},
                                           ListaConFallos{1000, false, 10}));

INSTANTIATE_TEST_SUITE_P(Finales, ServidorXAlTerminar, ::testing::Values("sigkill", "abort", "fallo"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace zunar
