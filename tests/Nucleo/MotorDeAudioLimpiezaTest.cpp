// The clean-up at exit and on a termination signal, checked in a child process that runs the main
// engine and a route engine on the simulated system's real-time clock. The child is this same test
// program, re-run with a filter that selects the MotorDeAudioHijo test and a variable that tells it
// where to report.
#include "apoyo/EscenarioDelMotor.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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

    escribirLinea("listo " + lasCuentas() + " " + std::getenv("ZUNAR_RAIZ_DE_PRUEBA"));
    if (modo == "salida") std::exit(0);
    for (;;) ::pause();
}

// --- the parent ------------------------------------------------------------------------------------

struct Hijo {
    pid_t pid = -1;
    int lectura = -1;
};

Hijo lanzarHijo(const std::string& modo) {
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

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tubo[0]);
        ::execve(programa.c_str(), argv, envp.data());
        ::_exit(127);
    }
    ::close(tubo[1]);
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

void borrarRaiz(const Listo& listo) {
    if (listo.raiz.rfind("/tmp/zunar-prueba-", 0) != 0) return;
    std::error_code ignorado;
    std::filesystem::remove_all(listo.raiz, ignorado);
}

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
