/*
 * Tests the life of a crash report, from the dying process that writes it to the request that
 * carries it. Crash tests fork a child that arms the handlers and dies, and the parent then reads
 * the file left at the shared path. Sending tests write the pending files by hand, run the
 * background task and inspect what the test transport recorded. The fixture clears the reports,
 * the installation id and the permission around each test, since these outlive a single test on
 * disk and in the preferences.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "Plataforma/Informes.h"
#include "Plataforma/Preferencias.h"
#include "apoyo/Esperas.h"
#include "apoyo/TransporteDePrueba.h"

namespace zunar {
namespace {

namespace fs = std::filesystem;

// Without a newline, find gives npos and the whole text comes back.
std::string primeraLinea(const std::string& texto) { return texto.substr(0, texto.find('\n')); }

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// caller goes on.
void escribir(const fs::path& ruta, const std::string& texto) { std::ofstream(ruta, std::ios::binary) << texto; }

class InformesEnvio : public ::testing::Test {
protected:
    void SetUp() override {
        // Forgetting comes first, so that neither a report nor an id left by an earlier test
        // counts as pending here; the permission is then granted, because sending without it is
        // refused.
        Informes::olvidarTodo();
        Preferencias::estandar().fijarBooleano(Informes::claveActivo, true);
    }
    void TearDown() override {
        Informes::olvidarTodo();
        Preferencias::estandar().quitar(Informes::claveActivo);
    }
    // Sends and waits for the background task.
    void enviarYEsperar() {
        // An empty optional means that nothing was started. The future is waited on with a limit,
        // so a stuck task fails the test instead of hanging it.
        const auto tarea = Informes::enviarPendientes();
        ASSERT_TRUE(tarea.has_value());
        ASSERT_EQ(tarea->wait_for(std::chrono::seconds(10)), std::future_status::ready);
    }
    // As a member it is built before SetUp and destroyed after TearDown, so it is in place for the
    // whole test.
    pruebas::ConTransporteDePrueba red;
};

// The child arms the handlers and ends the way `morir` makes it end.
template <typename Muerte>
int hijoQueMuere(Muerte morir) {
    // The handlers are armed in the child only, which leaves the test process with its own. Parent
    // and child share nothing in memory after this, so the report file and the exit status are the
    // only results.
    const pid_t hijo = fork();
    if (hijo == 0) {
        Informes::armar();
        morir();
        // Reached only if `morir` returns. The normal exit makes WIFSIGNALED false in the parent,
        // and _exit skips the test framework's exit work in the copied process.
        _exit(0);
    }
    int estado = 0;
    waitpid(hijo, &estado, 0);
    return estado;
}

TEST_F(InformesEnvio, UnaSenalFatalDejaSuInforme) {
    const int estado = hijoQueMuere([] { std::raise(SIGSEGV); });
    ASSERT_TRUE(WIFSIGNALED(estado));
    EXPECT_EQ(WTERMSIG(estado), SIGSEGV);
    struct stat datos {};
    ASSERT_EQ(stat(Informes::rutaDelUltimoFallo().c_str(), &datos), 0);
    // The report may be read and written by its owner and by nobody else.
    EXPECT_EQ(datos.st_mode & 0777, 0600u);
    const std::string texto = pruebas::leerArchivo(Informes::rutaDelUltimoFallo());
    // The first line names the program, the system and the cause; 11 is SIGSEGV on Linux, and
    // macOS() supplies the system version that follows "linux".
    EXPECT_EQ(primeraLinea(texto), "zunar " + Informes::version() + " · linux " + Informes::macOS() + " · senal 11");
    // Frame lines follow, one per line.
    EXPECT_GE(std::count(texto.begin(), texto.end(), '\n'), 3);
}

TEST_F(InformesEnvio, UnaExcepcionSinAtraparYLuegoSuAbort) {
    // Escaping a thread's function is uncaught: the test framework's own catch cannot see it.
    const int estado = hijoQueMuere([] { std::thread([] { throw std::runtime_error("boom"); }).join(); });
    ASSERT_TRUE(WIFSIGNALED(estado));
    EXPECT_EQ(WTERMSIG(estado), SIGABRT);
    const std::string texto = pruebas::leerArchivo(Informes::rutaDelUltimoFallo());
    const std::string cabeza = "zunar " + Informes::version() + " · linux " + Informes::macOS();
    EXPECT_EQ(primeraLinea(texto), cabeza + " · excepcion std::runtime_error: boom");
    // The abort that follows adds its part after the exception's, instead of replacing it.
    const auto senal = texto.find("\n" + cabeza + " · senal 6\n");
    // The search text starts and ends with a newline, so the second header has to fill a line of
    // its own.
    EXPECT_NE(senal, std::string::npos);
    // The size of the first line is also the position of its newline. Finding the second header
    // later than that proves that at least one line of the exception's part lies between the two.
    EXPECT_GT(senal, primeraLinea(texto).size());
}

TEST_F(InformesEnvio, UnaSegundaSenalReemplazaElInforme) {
    // A report from an earlier run. Unlike the abort that follows an exception within one process,
    // a new crash has to start the file afresh.
    escribir(Informes::rutaDelUltimoFallo(), "zunar viejo · excepcion x: y\nmarco\n");
    hijoQueMuere([] { std::raise(SIGBUS); });
    const std::string texto = pruebas::leerArchivo(Informes::rutaDelUltimoFallo());
    EXPECT_EQ(primeraLinea(texto), "zunar " + Informes::version() + " · linux " + Informes::macOS() + " · senal 7");
}

// What sits where the report goes is not the program's: a link to a file of the user's, a FIFO with
// no reader. A fatal signal or an uncaught exception leaves the target alone and the process ends
// at once, without a report.
TEST_F(InformesEnvio, UnEnlaceOUnFifoEnLugarDelInformeNiSeSiguenNiDetienenLaMuerte) {
    const fs::path ruta = Informes::rutaDelUltimoFallo();
    const fs::path ajeno = ruta.parent_path() / "del-usuario.txt";
    // A known text of 1800 bytes, so that truncating, overwriting or appending through the link
    // would show in the comparison after the child's death.
    const std::string suyo(1800, 'u');
    struct Caso {
        const char* que;
        bool enlace;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*morir)();
    };
    const Caso casos[] = {
        {"enlace, SIGSEGV", true, [] { std::raise(SIGSEGV); }},
        {"FIFO, SIGSEGV", false, [] { std::raise(SIGSEGV); }},
        {"enlace, excepción", true, [] { std::thread([] { throw std::runtime_error("boom"); }).join(); }},
        {"FIFO, excepción", false, [] { std::thread([] { throw std::runtime_error("boom"); }).join(); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // On a link this removes the link and not its target. The path has to be free, as creating
        // a link or a FIFO fails where something already exists.
        fs::remove(ruta);
        escribir(ajeno, suyo);
        if (c.enlace)
            fs::create_symlink(ajeno, ruta);
        else
            ASSERT_EQ(::mkfifo(ruta.c_str(), 0600), 0);
        // hijoQueMuere is not used here because its waitpid has no time limit, and a child blocked
        // on the FIFO would block the test too.
        const pid_t hijo = fork();
        if (hijo == 0) {
            Informes::armar();
            c.morir();
            _exit(0);
        }
        int estado = 0;
        const auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        bool termino = false;
        // With WNOHANG, waitpid returns 0 while the child lives and its pid once it has ended, so
        // this polls every 5 ms for at most about two seconds.
        while (!(termino = waitpid(hijo, &estado, WNOHANG) == hijo) && std::chrono::steady_clock::now() < hasta)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!termino) {
            ::kill(hijo, SIGKILL);
            // Collects the killed child. Its status then also says "signaled", so `termino` is
            // what tells a prompt death from a forced one.
            waitpid(hijo, &estado, 0);
        }
        EXPECT_TRUE(termino) << "the dying process waited on what sits there";
        EXPECT_TRUE(WIFSIGNALED(estado));
        EXPECT_EQ(pruebas::leerArchivo(ajeno), suyo);
        EXPECT_EQ(fs::is_symlink(ruta), c.enlace);
        fs::remove(ruta);
    }
    fs::remove(ajeno);
}

TEST_F(InformesEnvio, LaVistaPrevia) {
    const std::string cabeza =
        "instalación: " + Informes::instalacion() + "\nZunar " + Informes::version() + " · Linux " + Informes::macOS();
    EXPECT_EQ(Informes::loQueSeEnviaria(), cabeza + "\n\n(no hay nada que mandar)");
    // An empty events file counts as nothing to send, just like a missing one.
    escribir(Informes::sucesos(), "");
    EXPECT_EQ(Informes::loQueSeEnviaria(), cabeza + "\n\n(no hay nada que mandar)");
    const std::string casa = std::getenv("HOME");
    escribir(Informes::rutaDelUltimoFallo(), "zunar 1 · senal 11\n" + casa + "/x ana@b.es");
    EXPECT_EQ(Informes::loQueSeEnviaria(), cabeza + "\n\n— cierre inesperado —\nzunar 1 · senal 11\n~/x «correo»");
    escribir(Informes::sucesos(), "cuando=1 · que=x\n");
    EXPECT_EQ(Informes::loQueSeEnviaria(), cabeza +
                                               "\n\n— cierre inesperado —\nzunar 1 · senal 11\n~/x «correo»"
                                               "\n\n— avisos del motor de audio —\ncuando=1 · que=x\n");
    // Each section stands on its own: without the crash file only the events remain under the
    // heading.
    fs::remove(Informes::rutaDelUltimoFallo());
    EXPECT_EQ(Informes::loQueSeEnviaria(), cabeza + "\n\n— avisos del motor de audio —\ncuando=1 · que=x\n");
}

TEST_F(InformesEnvio, ElIdEsUnUuidEnMayusculasQueOlvidarRenueva) {
    const std::string id = Informes::instalacion();
    // 32 hexadecimal digits and 4 hyphens make 36 characters.
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(Informes::instalacion(), id);
    EXPECT_EQ(Preferencias::estandar().texto(Informes::claveInstalacion), id);
    escribir(Informes::sucesos(), "x\n");
    Informes::olvidarTodo();
    EXPECT_TRUE(fs::is_empty(Informes::carpeta()));
    EXPECT_FALSE(Preferencias::estandar().contiene(Informes::claveInstalacion));
    // The preview is asked for before instalacion(), so it has to make the new id itself; the
    // later call must then return that same one.
    const std::string nuevo = Informes::loQueSeEnviaria();
    EXPECT_EQ(nuevo.find(id), std::string::npos);
    EXPECT_NE(nuevo.find("instalación: " + Informes::instalacion()), std::string::npos);
    // A stored text that is not a UUID is replaced.
    Preferencias::estandar().fijarTexto(Informes::claveInstalacion, "no-es-un-uuid");
    EXPECT_NE(Informes::instalacion(), "no-es-un-uuid");
}

TEST_F(InformesEnvio, CierrePrimeroLuegoAvisos) {
    escribir(Informes::rutaDelUltimoFallo(), "zunar · senal 11\nmarco");
    escribir(Informes::sucesos(), "cuando=1 · que=x\n");
    enviarYEsperar();
    const auto peticiones = red.transporte->peticiones();
    ASSERT_EQ(peticiones.size(), 2u);
    // The crash goes first although both files were pending, and each file travels in a request of
    // its own.
    const std::string clases[] = {"cierre", "aviso"};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(peticiones[i].metodo, "POST");
        EXPECT_EQ(peticiones[i].direccion, "https://zunar.ejemplo/functions/v1/informe");
        EXPECT_EQ(peticiones[i].tope, std::chrono::seconds(20));
        ASSERT_TRUE(peticiones[i].cuerpo);
        const auto carga = nlohmann::json::parse(*peticiones[i].cuerpo);
        // The five fields checked here and "detalle" make six; the exact count catches any further
        // data slipping into the request.
        EXPECT_EQ(carga.size(), 6u);
        EXPECT_EQ(carga["clase"], clases[i]);
        EXPECT_EQ(carga["producto_slug"], "zunar");
        EXPECT_EQ(carga["version_app"], Informes::version());
        EXPECT_EQ(carga["version_so"], Informes::macOS());
        std::string id = Informes::instalacion();
        // The id is kept in capitals but sent in lower case, so it is lowered before comparing.
        std::transform(id.begin(), id.end(), id.begin(), ::tolower);
        EXPECT_EQ(carga["instalacion"], id);
    }
    EXPECT_EQ(nlohmann::json::parse(*peticiones[1].cuerpo)["detalle"], "cuando=1 · que=x\n");
    EXPECT_FALSE(fs::exists(Informes::rutaDelUltimoFallo()));
    EXPECT_FALSE(fs::exists(Informes::sucesos()));
}

TEST_F(InformesEnvio, Un413BorraYUn429Guarda) {
    struct Caso {
        std::optional<int> primero, segundo;
        bool quedaElFallo, quedanLosSucesos;
    };
    // Each row gives the answers to the crash and to the events, then which files stay. A 2xx or a
    // 413 deletes the file; 429, 500, 300 or no answer at all keeps it for later. The files are
    // judged apart: with 429 and 200 the crash stays and the events go.
    const Caso casos[] = {
        {413, 200, false, false},         {429, 200, true, false}, {500, 429, true, true},
        {std::nullopt, 204, true, false}, {299, 300, false, true},
    };
    for (const Caso& caso : casos) {
        // Both files are written again for each row, since the row before may have deleted them;
        // both being pending also uses up the two queued answers.
        escribir(Informes::rutaDelUltimoFallo(), "fallo");
        escribir(Informes::sucesos(), "suceso\n");
        red.transporte->responder(caso.primero);
        red.transporte->responder(caso.segundo);
        enviarYEsperar();
        EXPECT_EQ(fs::exists(Informes::rutaDelUltimoFallo()), caso.quedaElFallo) << caso.primero.value_or(-1);
        EXPECT_EQ(fs::exists(Informes::sucesos()), caso.quedanLosSucesos) << caso.segundo.value_or(-1);
    }
}

TEST_F(InformesEnvio, ElDetalleSeCortaEnOchoMilCaracteresVisibles) {
    // "é" written as e and a combining accent: two code points, one character.
    std::string largo;
    // Each turn adds 3 bytes: one for the e and two for the accent.
    for (int i = 0; i < 8100; ++i) largo += "e\xCC\x81";
    escribir(Informes::rutaDelUltimoFallo(), largo);
    enviarYEsperar();
    const auto peticiones = red.transporte->peticiones();
    ASSERT_EQ(peticiones.size(), 1u);
    const std::string detalle = nlohmann::json::parse(*peticiones[0].cuerpo)["detalle"];
    // The cut counts visible characters: 8000 of the 8100 remain, which is 24000 bytes. Counting
    // code points would leave only 4000 pairs.
    EXPECT_EQ(detalle.size(), 8000u * 3);
    // The last accent stays with its letter, so the cut never fell inside a character.
    EXPECT_EQ(detalle.substr(detalle.size() - 3), "e\xCC\x81");
    EXPECT_EQ(Informes::cortar("abc", 8000), "abc");
    EXPECT_EQ(Informes::cortar("", 8000), "");
}

TEST_F(InformesEnvio, SinPermisoSinNadaOSinServidorNoSeManda) {
    EXPECT_FALSE(Informes::enviarPendientes().has_value());  // nothing pending
    escribir(Informes::sucesos(), "");
    EXPECT_FALSE(Informes::enviarPendientes().has_value());  // empty events
    escribir(Informes::sucesos(), "suceso\n");
    Preferencias::estandar().fijarBooleano(Informes::claveActivo, false);
    EXPECT_FALSE(Informes::enviarPendientes().has_value());
    Preferencias::estandar().fijarBooleano(Informes::claveActivo, true);
    Transporte::fijarServidor("");
    EXPECT_EQ(Informes::destino(), "");
    EXPECT_FALSE(Informes::enviarPendientes().has_value());
    EXPECT_TRUE(red.transporte->peticiones().empty());
    // A refused send must not lose the events, which stay on disk for a later try.
    EXPECT_TRUE(fs::exists(Informes::sucesos()));
}

TEST(Informes, VersionDelSistemaEnTresNumeros) {
    const std::string so = Informes::macOS();
    // Two dots separate three numbers, and the next check rules out any suffix such as a kernel's
    // "-generic".
    EXPECT_EQ(std::count(so.begin(), so.end(), '.'), 2) << so;
    EXPECT_EQ(so.find_first_not_of("0123456789."), std::string::npos) << so;
    EXPECT_EQ(Informes::version(), "0.1.0");
}

}  // namespace
}  // namespace zunar
