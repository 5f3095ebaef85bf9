// A recording whose close never comes: a child process (this test program, re-run with a filter
// that selects the GrabadoraHijo test) records tones and is killed, or records onto a disk that
// fills. Whatever is left must decode to about the length that was written.
#include "Nucleo/DSP/Grabadora.h"

#include "Plataforma/RelojManual.h"
#include "apoyo/HijoQueTermina.h"
#include "apoyo/LectorDeAudio.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace zunar::pruebas::cortes {
namespace {

namespace fs = std::filesystem;

constexpr const char* kVariable = "ZUNAR_HIJO_DE_LA_GRABADORA";
constexpr int kMuestreo = 48000;
constexpr std::int64_t kCuadrosAntesDeMatar = 3 * kMuestreo;
constexpr std::int64_t kTopeDelDisco = 256 * 1024;  // bytes

// --- the child -------------------------------------------------------------------------------------

// Records 1 kHz left and 440 Hz right at −20 dBFS, drained every 0.1 s of its manual clock, until
// `basta` or until the recorder stops itself. Then one line on `salida`, "listo", the frames the
// drains wrote, the file, the disk ("tmpfs" or "limite"), the test folder and the failure text,
// tab-separated (the file's name has spaces), and it waits to be killed.
void grabarHastaQueLaCorten(Grabadora::Formato formato, const fs::path& carpeta, bool hastaLlenar, int salida) {
    RelojManual reloj{std::chrono::system_clock::time_point(std::chrono::seconds(1735689600))};
    Reloj::usar(&reloj);
    Grabadora grabadora;
    ASSERT_TRUE(grabadora.arrancar(formato, kMuestreo, carpeta)) << grabadora.falla().value_or("");
    constexpr int kSalto = 4096;
    std::vector<float> planos(2 * kSalto);
    std::int64_t hecho = 0;
    std::int64_t guardado = 0;  // frames of the drains that wrote
    const std::int64_t basta = hastaLlenar ? 600 * std::int64_t{kMuestreo} : kCuadrosAntesDeMatar;
    while (grabadora.grabando() && hecho < basta) {
        for (int vuelta = 0; vuelta < 10 && hecho < basta; ++vuelta, hecho += 480) {
            for (int i = 0; i < 480; ++i) {
                const double t = static_cast<double>(hecho + i) / kMuestreo;
                planos[static_cast<std::size_t>(i)] =
                    static_cast<float>(0.1 * std::sin(2 * std::numbers::pi * 1000 * t));
                planos[kSalto + static_cast<std::size_t>(i)] =
                    static_cast<float>(0.1 * std::sin(2 * std::numbers::pi * 440 * t));
            }
            grabadora.tragar(planos.data(), 2, kSalto, 480);
        }
        reloj.avanzar(0.1);  // the drain
        if (grabadora.grabando()) guardado = hecho;
    }
    struct statfs disco {};
    const bool tmpfs = ::statfs(carpeta.c_str(), &disco) == 0 &&
                       static_cast<std::int64_t>(disco.f_blocks) * disco.f_bsize <= 2 * kTopeDelDisco;
    const std::string linea = "listo\t" + std::to_string(guardado) + "\t" + grabadora.archivo()->string() + "\t" +
                              (tmpfs ? "tmpfs" : "limite") + "\t" + std::getenv("ZUNAR_RAIZ_DE_PRUEBA") + "\t" +
                              grabadora.falla().value_or("-") + "\n";
    const ssize_t escrito = ::write(salida, linea.data(), linea.size());
    (void)escrito;
    for (;;) ::pause();
}

TEST(GrabadoraHijo, GrabaHastaQueLaCorten) {
    const char* pedido = std::getenv(kVariable);
    if (pedido == nullptr) GTEST_SKIP() << "only in the child process of GrabadoraCortes";
    // "<matar|llenar>:<format>:<fd>:<folder>"
    std::istringstream partes(pedido);
    std::string modo, crudo, fd, carpeta;
    std::getline(partes, modo, ':');
    std::getline(partes, crudo, ':');
    std::getline(partes, fd, ':');
    std::getline(partes, carpeta);
    const auto formato = Grabadora::formatoDesdeCrudo(crudo);
    ASSERT_TRUE(formato) << crudo;
    grabarHastaQueLaCorten(*formato, carpeta, modo == "llenar", std::atoi(fd.c_str()));
}

// --- the parent ------------------------------------------------------------------------------------

struct Listo {
    std::int64_t cuadros = -1;
    fs::path archivo;
    std::string disco;
    fs::path raiz;
    std::string falla;
};

struct Hijo {
    pid_t pid = -1;
    Listo listo;
};

// The child's line, read within a minute; empty when none came.
std::string leerLinea(int fd) {
    std::string linea;
    const auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (linea.find('\n') == std::string::npos && std::chrono::steady_clock::now() < hasta) {
        pollfd mirar{fd, POLLIN, 0};
        if (::poll(&mirar, 1, 100) <= 0) continue;
        char trozo[512];
        const ssize_t n = ::read(fd, trozo, sizeof trozo);
        if (n <= 0) break;
        linea.append(trozo, static_cast<std::size_t>(n));
    }
    return linea.substr(0, linea.find('\n'));
}

// Starts the child recording `formato` into `carpeta`; when `llenar`, on a disk of kTopeDelDisco
// bytes: a tmpfs of that size in a mount namespace of its own where one can be made (root), else
// a file-size limit with SIGXFSZ ignored, which fails writes as a full disk does.
Hijo lanzar(Grabadora::Formato formato, const fs::path& carpeta, bool llenar) {
    int tubo[2];
    if (::pipe(tubo) != 0) return {};
    // Everything the child needs is made before the fork: between fork and exec only system calls.
    std::vector<std::string> entorno;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::strncmp(*e, kVariable, std::strlen(kVariable)) != 0) entorno.emplace_back(*e);
    entorno.push_back(std::string(kVariable) + "=" + (llenar ? "llenar" : "matar") + ":" +
                      std::string(Grabadora::crudo(formato)) + ":" + std::to_string(tubo[1]) + ":" + carpeta.string());
    std::vector<char*> envp;
    for (auto& e : entorno) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string programa = "/proc/self/exe";
    std::string filtro = "--gtest_filter=GrabadoraHijo.*";
    char* argv[] = {programa.data(), filtro.data(), nullptr};
    const std::string opciones = "size=" + std::to_string(kTopeDelDisco) + ",mode=0755";
    const rlimit tope{static_cast<rlim_t>(kTopeDelDisco), static_cast<rlim_t>(kTopeDelDisco)};
    const int nada = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t padre = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        seguirAlPadre(padre);
        ::close(tubo[0]);
        if (nada >= 0) ::dup2(nada, STDOUT_FILENO);
        if (llenar) {
            const bool montado = ::unshare(CLONE_NEWNS) == 0 &&
                                 ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                                 ::mount("tmpfs", carpeta.c_str(), "tmpfs", 0, opciones.c_str()) == 0;
            if (!montado) {
                ::signal(SIGXFSZ, SIG_IGN);
                ::setrlimit(RLIMIT_FSIZE, &tope);
            }
        }
        ::execve(programa.c_str(), argv, envp.data());
        ::_exit(127);
    }
    ::close(tubo[1]);
    if (nada >= 0) ::close(nada);
    Hijo hijo{pid, {}};
    std::istringstream linea(leerLinea(tubo[0]));
    ::close(tubo[0]);
    std::vector<std::string> campos;
    for (std::string campo; std::getline(linea, campo, '\t');) campos.push_back(campo);
    if (campos.size() != 6 || campos[0] != "listo") return hijo;
    hijo.listo = {std::atoll(campos[1].c_str()), campos[2], campos[3], campos[4], campos[5]};
    return hijo;
}

void matarYEsperar(pid_t pid) {
    ::kill(pid, SIGKILL);
    int estado = 0;
    while (::waitpid(pid, &estado, 0) < 0 && errno == EINTR) {}
}

// The file left behind decodes with no error to its end, and both its stated length (as ffprobe
// would show it) and the samples it holds are within a second of what was written.
void decodificaSuLargo(const fs::path& archivo, double segundos) {
    const AudioLeido l = leerConFFmpeg(archivo);
    ASSERT_TRUE(l.abierto) << archivo;
    std::string errores;
    for (const auto& e : l.errores) errores += e + (e.ends_with('\n') ? "" : "\n");
    EXPECT_TRUE(l.errores.empty()) << errores;
    ASSERT_EQ(l.muestras.size(), 2u);
    EXPECT_NEAR(static_cast<double>(l.muestras[0].size()) / kMuestreo, segundos, 1.0);
    EXPECT_NEAR(l.duracion, segundos, 1.0);
}

class GrabadoraCortes : public ::testing::TestWithParam<Grabadora::Formato> {
protected:
    fs::path carpeta(const char* que) const {
        auto c =
            fs::path(std::getenv("ZUNAR_RAIZ_DE_PRUEBA")) / "cortes" / que / std::string(Grabadora::crudo(GetParam()));
        fs::create_directories(c);
        return c;
    }
};

TEST_P(GrabadoraCortes, MatadaAMitadSeOyeHastaCasiElFinal) {
    const Hijo hijo = lanzar(GetParam(), carpeta("matar"), false);
    ASSERT_GT(hijo.pid, 0);
    matarYEsperar(hijo.pid);
    borrarCarpetaDelHijo(hijo.listo.raiz);
    ASSERT_EQ(hijo.listo.cuadros, kCuadrosAntesDeMatar) << "the child did not record";
    decodificaSuLargo(hijo.listo.archivo, static_cast<double>(kCuadrosAntesDeMatar) / kMuestreo);
}

TEST_P(GrabadoraCortes, ConElDiscoLlenoSeOyeLoQueCupo) {
    const auto dentro = carpeta("llenar");
    const Hijo hijo = lanzar(GetParam(), dentro, true);
    ASSERT_GT(hijo.pid, 0);
    // The file as the child's disk holds it, read through the child's own view of the folders.
    const auto copia = carpeta("copia") / hijo.listo.archivo.filename();
    std::error_code ec;
    fs::copy_file(fs::path("/proc") / std::to_string(hijo.pid) / "root" / hijo.listo.archivo.relative_path(), copia,
                  ec);
    matarYEsperar(hijo.pid);
    borrarCarpetaDelHijo(hijo.listo.raiz);
    ASSERT_FALSE(ec) << ec.message();
    EXPECT_EQ(hijo.listo.falla, "Se interrumpió la escritura en disco.");
    RecordProperty("disco", hijo.listo.disco);  // tmpfs, or the file-size limit without root
    ASSERT_GT(hijo.listo.cuadros, 0) << "nothing was written before the disk filled";
    decodificaSuLargo(copia, static_cast<double>(hijo.listo.cuadros) / kMuestreo);
}

INSTANTIATE_TEST_SUITE_P(CadaFormato, GrabadoraCortes, ::testing::ValuesIn(Grabadora::kFormatos),
                         [](const auto& info) { return std::string(Grabadora::crudo(info.param)); });

}  // namespace
}  // namespace zunar::pruebas::cortes
