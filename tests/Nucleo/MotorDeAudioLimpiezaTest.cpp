// The clean-up at exit and on a termination signal, checked in a child process that runs the main
// engine and a route engine on the simulated system's real-time clock. The child is this same test
// program, re-run with a filter that selects the MotorDeAudioHijo test and a variable that tells it
// where to report.
#include "apoyo/EscenarioDelMotor.h"
#include "apoyo/HijoQueTermina.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Nucleo/MotorDeAudio.h"

extern char** environ;

namespace zunar::pruebas {
namespace {

using Sim = SistemaDeAudioSimulado;

constexpr const char* kVariable = "ZUNAR_HIJO_DEL_MOTOR";

// --- the child -------------------------------------------------------------------------------------

int salidaDelHijo = -1;
Sim* sistemaDelHijo = nullptr;

void escribirLinea(const std::string& linea) {
    const std::string texto = linea + "\n";
    const ssize_t escrito = ::write(salidaDelHijo, texto.data(), texto.size());
    (void)escrito;
}

std::string lasCuentas() {
    return std::to_string(sistemaDelHijo->tapsVivos()) + " " + std::to_string(sistemaDelHijo->agregadosVivos()) + " " +
           std::to_string(sistemaDelHijo->procedimientosVivos());
}

// Runs after the engine's clean-up: at exit because it was registered before it, after a signal
// as the last word before the process ends.
void informarAlFinal() { escribirLinea("quedan " + lasCuentas()); }

TEST(MotorDeAudioHijo, CorreElMotorHastaQueLoTerminen) {
    const char* pedido = std::getenv(kVariable);
    if (pedido == nullptr) GTEST_SKIP() << "only in the child process of MotorDeAudioLimpieza";
    const std::string texto = pedido;
    const std::string modo = texto.substr(0, texto.find(':'));
    salidaDelHijo = std::atoi(texto.substr(texto.find(':') + 1).c_str());
    if (modo == "padre") GTEST_SKIP() << "the middle process has its own test";

    auto sistema = std::make_shared<Sim>(EscenarioDelMotor::mundoBasico(), Sim::Reloj::tiempoReal);
    SistemaDeAudio::instalar(sistema);
    sistemaDelHijo = sistema.get();
    if (modo == "salida") std::atexit(informarAlFinal);
    MotorDeAudio::fijarUltimaPalabra(informarAlFinal);
    MotorDeAudio::recogerAlMorir();

    auto principal = MotorDeAudio::crear(true);
    principal->aplicar({{sistema->procesoDePid(EscenarioDelMotor::kPidA), 1.0f}}, {});
    ASSERT_EQ(principal->encender(sistema->aparatoDeUID(EscenarioDelMotor::kAltavoces)), std::nullopt);
    auto ruta = MotorDeAudio::crear(false);
    ruta->aplicar({{sistema->procesoDePid(EscenarioDelMotor::kPidB), 1.0f}}, {});
    ASSERT_EQ(ruta->encender(sistema->aparatoDeUID(EscenarioDelMotor::kAudifonos)), std::nullopt);
    // Both cycles are running on their IO threads.
    while (principal->vueltas() < 3 || ruta->vueltas() < 3) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    // Every destroy of an aggregate hangs from now on.
    if (modo == "colgado") sistema->colgar(Sim::Operacion::destruirAgregado);

    escribirLinea("listo " + lasCuentas() + " " + std::getenv("ZUNAR_RAIZ_DE_PRUEBA"));
    if (modo == "salida") std::exit(0);
    // Builds without pause, so that a signal lands inside one.
    if (modo == "montajes") {
        for (;;) {
            (void)principal->encender(sistema->aparatoDeUID(EscenarioDelMotor::kAltavoces));
            (void)ruta->encender(sistema->aparatoDeUID(EscenarioDelMotor::kAudifonos));
        }
    }
    for (;;) ::pause();
}

// --- the parent ------------------------------------------------------------------------------------

struct Hijo {
    pid_t pid = -1;
    int lectura = -1;
};

// The child's standard error goes to `errores` when given.
Hijo lanzarHijo(const std::string& modo, const std::string& errores = {}) {
    int tubo[2];
    if (::pipe(tubo) != 0) return {};
    // Everything the child needs is made before the fork: between fork and exec only exec runs.
    std::vector<std::string> entorno;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::strncmp(*e, kVariable, std::strlen(kVariable)) != 0) entorno.emplace_back(*e);
    entorno.push_back(std::string(kVariable) + "=" + modo + ":" + std::to_string(tubo[1]));
    std::vector<char*> envp;
    for (auto& e : entorno) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string programa = "/proc/self/exe";
    std::string filtro = "--gtest_filter=MotorDeAudioHijo.*";
    char* argv[] = {programa.data(), filtro.data(), nullptr};

    const int error = errores.empty() ? -1 : ::open(errores.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const pid_t padre = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        seguirAlPadre(padre);
        ::close(tubo[0]);
        if (error >= 0) ::dup2(error, STDERR_FILENO);
        ::execve(programa.c_str(), argv, envp.data());
        ::_exit(127);
    }
    ::close(tubo[1]);
    if (error >= 0) ::close(error);
    return {pid, tubo[0]};
}

// One line from the child; empty at end of file.
std::string leerLinea(int fd) {
    std::string linea;
    char c = 0;
    while (::read(fd, &c, 1) == 1) {
        if (c == '\n') return linea;
        linea += c;
    }
    return linea;
}

// --- a middle process, for the orphan test --------------------------------------------------------

// Starts a child that builds without pause, names it, and waits to be killed.
TEST(MotorDeAudioHijo, LanzaUnNietoYEsperaAQueLoMaten) {
    const char* pedido = std::getenv(kVariable);
    if (pedido == nullptr || std::string(pedido).rfind("padre:", 0) != 0)
        GTEST_SKIP() << "only in the middle process of MotorDeAudioLimpieza";
    salidaDelHijo = std::atoi(std::string(pedido).substr(6).c_str());
    const Hijo nieto = lanzarHijo("montajes");
    ASSERT_GT(nieto.pid, 0);
    const std::string listo = leerLinea(nieto.lectura);
    ASSERT_EQ(listo.rfind("listo ", 0), 0u) << listo;
    escribirLinea("nieto " + std::to_string(nieto.pid));
    for (;;) ::pause();
}

struct Listo {
    int taps = -1, agregados = -1, procedimientos = -1;
    std::string raiz;
};

Listo leerListo(int fd) {
    std::istringstream entrada(leerLinea(fd));
    std::string palabra;
    Listo listo;
    entrada >> palabra >> listo.taps >> listo.agregados >> listo.procedimientos >> listo.raiz;
    EXPECT_EQ(palabra, "listo");
    return listo;
}

int esperarFin(pid_t pid) {
    int estado = 0;
    while (::waitpid(pid, &estado, 0) < 0 && errno == EINTR) {}
    return estado;
}

void borrarRaiz(const Listo& listo) { borrarCarpetaDelHijo(listo.raiz); }

TEST(MotorDeAudioLimpieza, UnaSenalDeTerminarDestruyeTodoYSaleConCero) {
    for (int senal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(senal));
        const Hijo hijo = lanzarHijo("senal");
        ASSERT_GT(hijo.pid, 0);
        const Listo listo = leerListo(hijo.lectura);
        // The global tap, A's tap, B's tap on the route; two aggregates with their IO procedures.
        EXPECT_EQ(listo.taps, 3);
        EXPECT_EQ(listo.agregados, 2);
        EXPECT_EQ(listo.procedimientos, 2);

        ::kill(hijo.pid, senal);
        EXPECT_EQ(leerLinea(hijo.lectura), "quedan 0 0 0");
        const int estado = esperarFin(hijo.pid);
        ::close(hijo.lectura);
        borrarRaiz(listo);
        ASSERT_TRUE(WIFEXITED(estado)) << estado;
        EXPECT_EQ(WEXITSTATUS(estado), 0);
    }
}

// The status of the child once it ends, or nothing when it is still alive after `segundos`
// (then it is killed).
std::optional<int> esperarFinCon(pid_t pid, double segundos) {
    const auto fin = std::chrono::steady_clock::now() + std::chrono::duration<double>(segundos);
    for (;;) {
        int estado = 0;
        const pid_t r = ::waitpid(pid, &estado, WNOHANG);
        if (r == pid) return estado;
        if (r < 0 && errno != EINTR) return std::nullopt;
        if (std::chrono::steady_clock::now() >= fin) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(pid, SIGKILL);
    esperarFin(pid);
    return std::nullopt;
}

// SIGTERM at random moments while both engines rebuild without pause: a build creates an object
// and records it for the clean-up; the clean-up must find it however the two interleave.
TEST(MotorDeAudioLimpieza, UnaSenalEnMedioDeUnMontajeNoDejaNada) {
    constexpr int kSenales = 80;
    constexpr int kALaVez = 4;
    std::mt19937 azar(std::random_device{}());
    std::uniform_int_distribution<int> microsegundos(0, 30000);
    int dejaronAlgo = 0;
    for (int ronda = 0; ronda < kSenales / kALaVez; ++ronda) {
        Hijo hijos[kALaVez];
        Listo listos[kALaVez];
        for (int i = 0; i < kALaVez; ++i) {
            hijos[i] = lanzarHijo("montajes");
            ASSERT_GT(hijos[i].pid, 0);
        }
        for (int i = 0; i < kALaVez; ++i) listos[i] = leerListo(hijos[i].lectura);
        for (int i = 0; i < kALaVez; ++i) {
            std::this_thread::sleep_for(std::chrono::microseconds(microsegundos(azar)));
            ::kill(hijos[i].pid, SIGTERM);
        }
        for (int i = 0; i < kALaVez; ++i) {
            const std::string quedan = leerLinea(hijos[i].lectura);
            if (quedan != "quedan 0 0 0") ++dejaronAlgo;
            EXPECT_EQ(quedan, "quedan 0 0 0");
            const auto estado = esperarFinCon(hijos[i].pid, 10);
            ::close(hijos[i].lectura);
            borrarRaiz(listos[i]);
            ASSERT_TRUE(estado.has_value());
            ASSERT_TRUE(WIFEXITED(*estado)) << *estado;
            EXPECT_EQ(WEXITSTATUS(*estado), 0);
        }
    }
    EXPECT_EQ(dejaronAlgo, 0) << "de " << kSenales << " señales";
}

// A destroy that never returns: the clean-up still ends the process by its deadline (2 s), with
// status 1 and a line naming the call that did not return.
TEST(MotorDeAudioLimpieza, UnDestruirColgadoNoImpideSalirATiempo) {
    const std::string errores =
        (std::filesystem::path(std::getenv("ZUNAR_RAIZ_DE_PRUEBA")) / "errores-del-hijo.txt").string();
    const Hijo hijo = lanzarHijo("colgado", errores);
    ASSERT_GT(hijo.pid, 0);
    const Listo listo = leerListo(hijo.lectura);
    const auto antes = std::chrono::steady_clock::now();
    ::kill(hijo.pid, SIGTERM);
    const auto estado = esperarFinCon(hijo.pid, 6);
    const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - antes).count();
    ::close(hijo.lectura);
    borrarRaiz(listo);
    ASSERT_TRUE(estado.has_value()) << "el proceso no salió";
    EXPECT_LT(segundos, 3.5);  // the 2 s deadline, plus the signal and the exit
    ASSERT_TRUE(WIFEXITED(*estado)) << *estado;
    EXPECT_EQ(WEXITSTATUS(*estado), 1);
    std::stringstream texto;
    texto << std::ifstream(errores).rdbuf();
    EXPECT_NE(texto.str().find("sin volver: destruirAgregado "), std::string::npos) << texto.str();
}

// A process that is gone or only waits to be reaped.
bool vivo(pid_t pid) {
    const std::string estado = leerArchivo("/proc/" + std::to_string(pid) + "/stat");
    const auto cierre = estado.rfind(')');
    return cierre != std::string::npos && cierre + 2 < estado.size() && estado[cierre + 2] != 'Z';
}

// A child whose test process is killed ends too, instead of building in a loop with nobody left to
// stop it.
TEST(MotorDeAudioLimpieza, UnHijoSinPadreTermina) {
    const Hijo padre = lanzarHijo("padre");
    ASSERT_GT(padre.pid, 0);
    std::istringstream linea(leerLinea(padre.lectura));
    std::string palabra;
    pid_t nieto = -1;
    linea >> palabra >> nieto;
    ASSERT_EQ(palabra, "nieto");
    ASSERT_GT(nieto, 0);
    ASSERT_TRUE(vivo(nieto));

    ::kill(padre.pid, SIGKILL);
    esperarFin(padre.pid);
    ::close(padre.lectura);
    const bool ido = esperarEventos([&] { return !vivo(nieto); }, std::chrono::seconds(10));
    if (!ido) ::kill(nieto, SIGKILL);
    EXPECT_TRUE(ido) << "el nieto " << nieto << " sigue vivo";
}

TEST(MotorDeAudioLimpieza, AlSalirNoQuedaNada) {
    const Hijo hijo = lanzarHijo("salida");
    ASSERT_GT(hijo.pid, 0);
    const Listo listo = leerListo(hijo.lectura);
    EXPECT_EQ(listo.agregados, 2);
    EXPECT_EQ(leerLinea(hijo.lectura), "quedan 0 0 0");
    const int estado = esperarFin(hijo.pid);
    ::close(hijo.lectura);
    borrarRaiz(listo);
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 0);
}

}  // namespace
}  // namespace zunar::pruebas
