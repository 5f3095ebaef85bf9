// The clean-up at exit and on a termination signal, checked in a child process that runs the main
// engine and a route engine on the simulated system's real-time clock. The child is this same test
// program, re-run with a filter that selects the MotorDeAudioHijo test and a variable that tells it
// where to report.
#include "apoyo/EscenarioDelMotor.h"
#include "apoyo/HijoQueTermina.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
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
// Set in a factory's child: its brothers write on the same pipe, so each line starts with its pid.
bool lineasConPid = false;

void escribirLinea(const std::string& linea) {
    // One write per line: lines of up to PIPE_BUF bytes from several writers never mix.
    const std::string texto = (lineasConPid ? std::to_string(::getpid()) + " " : std::string()) + linea + "\n";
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

void fabricar(int ordenes);

// Runs both engines until the process is ended; `modo` says how.
void correrLosMotores(const std::string& modo) {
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

TEST(MotorDeAudioHijo, CorreElMotorHastaQueLoTerminen) {
    const char* pedido = std::getenv(kVariable);
    if (pedido == nullptr) GTEST_SKIP() << "only in the child process of MotorDeAudioLimpieza";
    const std::string texto = pedido;
    const std::string modo = texto.substr(0, texto.find(':'));
    salidaDelHijo = std::atoi(texto.substr(texto.find(':') + 1).c_str());
    if (modo == "padre") GTEST_SKIP() << "the middle process has its own test";
    if (modo == "fabrica") return fabricar(std::atoi(texto.substr(texto.find(',') + 1).c_str()));
    correrLosMotores(modo);
}

// A factory: for each byte read from `ordenes`, a forked copy of this process that builds without
// pause ("montajes"), and for each copy that ends a line "fin <pid> <status>". The program is loaded
// once, not once per signal. It ends when `ordenes` closes, once its copies have ended.
void fabricar(int ordenes) {
    // Fork only from a process of one thread: a copy holds nothing another thread had locked.
    const auto hilos =
        std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator());
    ASSERT_EQ(hilos, 1);
    sigset_t hijos;
    sigemptyset(&hijos);
    sigaddset(&hijos, SIGCHLD);
    sigset_t antes;
    ASSERT_EQ(::sigprocmask(SIG_BLOCK, &hijos, &antes), 0);
    const int fin = ::signalfd(-1, &hijos, SFD_CLOEXEC);
    ASSERT_GE(fin, 0);
    const pid_t fabrica = ::getpid();
    int vivos = 0;
    bool abierta = true;
    while (abierta || vivos > 0) {
        pollfd mirar[2] = {{fin, POLLIN, 0}, {abierta ? ordenes : -1, POLLIN, 0}};
        if (::poll(mirar, 2, -1) < 0) {
            ASSERT_EQ(errno, EINTR);
            continue;
        }
        if (mirar[1].revents != 0) {
            char orden = 0;
            if (::read(ordenes, &orden, 1) != 1) {
                abierta = false;
                ::close(ordenes);
            } else if (const pid_t copia = ::fork(); copia == 0) {
                seguirAlPadre(fabrica);
                ::close(fin);
                ::close(ordenes);
                ::sigprocmask(SIG_SETMASK, &antes, nullptr);
                lineasConPid = true;
                correrLosMotores("montajes");
                ::_exit(1);  // a failed assertion: "fin" says it
            } else {
                ASSERT_GT(copia, 0);
                ++vivos;
            }
        }
        if (mirar[0].revents != 0) {
            signalfd_siginfo info{};
            (void)::read(fin, &info, sizeof info);
            int estado = 0;
            for (pid_t p = ::waitpid(-1, &estado, WNOHANG); p > 0; p = ::waitpid(-1, &estado, WNOHANG), --vivos)
                escribirLinea("fin " + std::to_string(p) + " " + std::to_string(estado));
        }
    }
}

// --- the parent ------------------------------------------------------------------------------------

struct Hijo {
    pid_t pid = -1;
    int lectura = -1;
};

// The child's standard error goes to `errores` when given. A child that reads orders (a factory)
// gets the read end of `ordenes`.
Hijo lanzarHijo(const std::string& modo, const std::string& errores = {}, const int* ordenes = nullptr) {
    int tubo[2];
    if (::pipe(tubo) != 0) return {};
    // Everything the child needs is made before the fork: between fork and exec only exec runs.
    std::vector<std::string> entorno;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::strncmp(*e, kVariable, std::strlen(kVariable)) != 0) entorno.emplace_back(*e);
    entorno.push_back(std::string(kVariable) + "=" + modo + ":" + std::to_string(tubo[1]) +
                      (ordenes != nullptr ? "," + std::to_string(ordenes[0]) : std::string()));
    std::vector<char*> envp;
    for (auto& e : entorno) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string programa = "/proc/self/exe";
    std::string filtro = "--gtest_filter=MotorDeAudioHijo.*";
    char* argv[] = {programa.data(), filtro.data(), nullptr};

    const int error = errores.empty() ? -1 : ::open(errores.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // The child's own test report stays out of this test's output: CTest would read its
    // "[  SKIPPED ]" lines as this test skipped, whatever its result.
    const int nada = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t padre = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        seguirAlPadre(padre);
        ::close(tubo[0]);
        if (ordenes != nullptr) ::close(ordenes[1]);
        if (error >= 0) ::dup2(error, STDERR_FILENO);
        if (nada >= 0) ::dup2(nada, STDOUT_FILENO);
        ::execve(programa.c_str(), argv, envp.data());
        ::_exit(127);
    }
    ::close(tubo[1]);
    if (ordenes != nullptr) ::close(ordenes[0]);
    if (error >= 0) ::close(error);
    if (nada >= 0) ::close(nada);
    return {pid, tubo[0]};
}

// The lines of a child's pipe, each read with a deadline.
class Renglones {
public:
    explicit Renglones(int fd) : fd_(fd) {}
    std::optional<std::string> siguiente(std::chrono::steady_clock::time_point hasta) {
        for (;;) {
            if (const auto fin = resto_.find('\n'); fin != std::string::npos) {
                std::string linea = resto_.substr(0, fin);
                resto_.erase(0, fin + 1);
                return linea;
            }
            const auto falta =
                std::chrono::duration_cast<std::chrono::milliseconds>(hasta - std::chrono::steady_clock::now());
            if (falta.count() <= 0) return std::nullopt;
            pollfd mirar{fd_, POLLIN, 0};
            if (::poll(&mirar, 1, static_cast<int>(falta.count()) + 1) <= 0) continue;
            char trozo[512];
            const ssize_t n = ::read(fd_, trozo, sizeof trozo);
            if (n <= 0) return std::nullopt;
            resto_.append(trozo, static_cast<std::size_t>(n));
        }
    }
    // The next line; empty at end of file or when none came within the guard.
    std::string linea(std::chrono::seconds guarda = std::chrono::seconds(60)) {
        return siguiente(std::chrono::steady_clock::now() + guarda).value_or(std::string());
    }

private:
    int fd_;
    std::string resto_;
};

// --- a middle process, for the orphan test --------------------------------------------------------

// Starts a child that builds without pause, names it, and waits to be killed.
TEST(MotorDeAudioHijo, LanzaUnNietoYEsperaAQueLoMaten) {
    const char* pedido = std::getenv(kVariable);
    if (pedido == nullptr || std::string(pedido).rfind("padre:", 0) != 0)
        GTEST_SKIP() << "only in the middle process of MotorDeAudioLimpieza";
    salidaDelHijo = std::atoi(std::string(pedido).substr(6).c_str());
    const Hijo nieto = lanzarHijo("montajes");
    ASSERT_GT(nieto.pid, 0);
    const std::string listo = Renglones(nieto.lectura).linea();
    ASSERT_EQ(listo.rfind("listo ", 0), 0u) << listo;
    escribirLinea("nieto " + std::to_string(nieto.pid));
    for (;;) ::pause();
}

struct Listo {
    int taps = -1, agregados = -1, procedimientos = -1;
    std::string raiz;
};

Listo leerListo(Renglones& renglones) {
    std::istringstream entrada(renglones.linea());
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
        Renglones renglones(hijo.lectura);
        const Listo listo = leerListo(renglones);
        // The global tap, A's tap, B's tap on the route; two aggregates with their IO procedures.
        EXPECT_EQ(listo.taps, 3);
        EXPECT_EQ(listo.agregados, 2);
        EXPECT_EQ(listo.procedimientos, 2);

        ::kill(hijo.pid, senal);
        EXPECT_EQ(renglones.linea(), "quedan 0 0 0");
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
// and records it for the clean-up; the clean-up must find it however the two interleave. The
// children are forked by one factory child, which loads the program once for all of them.
TEST(MotorDeAudioLimpieza, UnaSenalEnMedioDeUnMontajeNoDejaNada) {
    constexpr int kSenales = 80;
    constexpr int kALaVez = 4;
    constexpr auto kGuarda = std::chrono::seconds(60);
    std::mt19937 azar(std::random_device{}());
    std::uniform_int_distribution<int> microsegundos(0, 30000);
    int ordenes[2];
    ASSERT_EQ(::pipe(ordenes), 0);
    ::fcntl(ordenes[1], F_SETFD, FD_CLOEXEC);
    const Hijo fabrica = lanzarHijo("fabrica", {}, ordenes);
    ASSERT_GT(fabrica.pid, 0);
    Renglones renglones(fabrica.lectura);
    std::vector<pid_t> vivos;
    std::string raiz;
    bool terminada = false;
    // However it ends, no child outlives the test.
    struct AlSalir {
        std::function<void()> hacer;
        ~AlSalir() { hacer(); }
    } alSalir{[&] {
        if (!terminada) {
            for (pid_t p : vivos) ::kill(p, SIGKILL);
            ::close(ordenes[1]);
            (void)esperarFinCon(fabrica.pid, 10);
        }
        ::close(fabrica.lectura);
        if (!raiz.empty()) borrarCarpetaDelHijo(raiz);
    }};
    int dejaronAlgo = 0;
    for (int ronda = 0; ronda < kSenales / kALaVez; ++ronda) {
        const auto hasta = std::chrono::steady_clock::now() + kGuarda;
        ASSERT_EQ(::write(ordenes[1], "nnnn", kALaVez), kALaVez);
        std::map<pid_t, std::string> quedan;
        std::map<pid_t, int> estados;
        while (static_cast<int>(vivos.size()) < kALaVez) {
            const auto linea = renglones.siguiente(hasta);
            ASSERT_TRUE(linea.has_value()) << "sin «listo»: " << vivos.size() << " de " << kALaVez;
            std::istringstream entrada(*linea);
            pid_t pid = -1;
            std::string palabra;
            Listo listo;
            entrada >> pid >> palabra >> listo.taps >> listo.agregados >> listo.procedimientos >> listo.raiz;
            ASSERT_EQ(palabra, "listo") << *linea;
            EXPECT_EQ(listo.agregados, 2) << *linea;
            raiz = listo.raiz;
            vivos.push_back(pid);
        }
        for (pid_t p : vivos) {
            std::this_thread::sleep_for(std::chrono::microseconds(microsegundos(azar)));  // the random moment
            ::kill(p, SIGTERM);
        }
        while (estados.size() < vivos.size()) {
            const auto linea = renglones.siguiente(hasta);
            ASSERT_TRUE(linea.has_value()) << "sin «fin»: " << estados.size() << " de " << vivos.size();
            std::istringstream entrada(*linea);
            std::string primera;
            entrada >> primera;
            if (primera == "fin") {
                pid_t pid = -1;
                int estado = -1;
                entrada >> pid >> estado;
                estados[pid] = estado;
            } else {
                std::string palabra, resto;
                entrada >> palabra;
                std::getline(entrada, resto);
                ASSERT_EQ(palabra, "quedan") << *linea;
                quedan[std::stoi(primera)] = palabra + resto;
            }
        }
        for (pid_t p : vivos) {
            if (quedan[p] != "quedan 0 0 0") ++dejaronAlgo;
            EXPECT_EQ(quedan[p], "quedan 0 0 0") << p;
            ASSERT_TRUE(estados.count(p)) << p;
            ASSERT_TRUE(WIFEXITED(estados[p])) << estados[p];
            EXPECT_EQ(WEXITSTATUS(estados[p]), 0);
        }
        vivos.clear();
    }
    EXPECT_EQ(dejaronAlgo, 0) << "de " << kSenales << " señales";
    ::close(ordenes[1]);
    const auto estado = esperarFinCon(fabrica.pid, 10);
    terminada = true;
    ASSERT_TRUE(estado.has_value()) << "la fábrica no terminó";
    EXPECT_TRUE(WIFEXITED(*estado) && WEXITSTATUS(*estado) == 0) << *estado;
}

// A destroy that never returns: the clean-up still ends the process by its deadline (2 s), with
// status 1 and a line naming the call that did not return.
TEST(MotorDeAudioLimpieza, UnDestruirColgadoNoImpideSalirATiempo) {
    const std::string errores =
        (std::filesystem::path(std::getenv("ZUNAR_RAIZ_DE_PRUEBA")) / "errores-del-hijo.txt").string();
    const Hijo hijo = lanzarHijo("colgado", errores);
    ASSERT_GT(hijo.pid, 0);
    Renglones renglones(hijo.lectura);
    const Listo listo = leerListo(renglones);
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
    std::istringstream linea(Renglones(padre.lectura).linea());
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
    Renglones renglones(hijo.lectura);
    const Listo listo = leerListo(renglones);
    EXPECT_EQ(listo.agregados, 2);
    EXPECT_EQ(renglones.linea(), "quedan 0 0 0");
    const int estado = esperarFin(hijo.pid);
    ::close(hijo.lectura);
    borrarRaiz(listo);
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 0);
}

}  // namespace
}  // namespace zunar::pruebas
