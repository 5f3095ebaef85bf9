// The built program: one copy per user, the launch switches.
#include "apoyo/Esperas.h"
#include "apoyo/RutasDePrueba.h"
#include "apoyo/TraduccionDePrueba.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

using zunar::pruebas::esperarEventos;

std::unique_ptr<QProcess> lanzar(const QStringList& argumentos, const QString& programa = ZUNAR_EJECUTABLE,
                                 const QProcessEnvironment& entorno = QProcessEnvironment::systemEnvironment()) {
    auto p = std::make_unique<QProcess>();
    auto conRastro = entorno;
    conRastro.insert("ZUNAR_RASTRO", "1");
    p->setProcessEnvironment(conRastro);
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(programa, argumentos);
    p->waitForStarted();
    return p;
}

void terminar(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(5000)) p.kill();
    p.waitForFinished(2000);
}

QString socket() { return qEnvironmentVariable("XDG_RUNTIME_DIR") + "/zunar.sock"; }

// Whether the process has its own SIGTERM handler yet (the caught-signals mask in /proc).
bool atrapaSigterm(qint64 pid) {
    QFile f(QString("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return false;
    for (const auto& linea : f.readAll().split('\n'))
        if (linea.startsWith("SigCgt:")) return (linea.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1U;
    return false;
}

// Output gathered so far, read without blocking.
struct Salida {
    QProcess& p;
    QString texto;
    const QString& leer() {
        texto += QString::fromUtf8(p.readAll());
        return texto;
    }
};

TEST(Zunar, UnaSegundaCopiaSaleConCeroYLaPrimeraAbreSuVentana) {
    auto primera = lanzar({});
    Salida s{*primera, {}};
    // What both copies printed, for a failure's message.
    std::unique_ptr<QProcess> segunda;
    std::optional<Salida> s2;
    const auto salidas = [&] {
        std::string t = "--- primera copia ---\n" + s.leer().toStdString();
        if (s2) t += "--- segunda copia ---\n" + s2->leer().toStdString();
        return t;
    };
    ASSERT_TRUE(esperarEventos([] { return QFileInfo::exists(socket()); }, std::chrono::seconds(20))) << salidas();
    // Without a tray host the first copy opens its window on its own: that one is not the answer.
    ASSERT_TRUE(esperarEventos([&] { return s.leer().contains("barra: "); }, std::chrono::seconds(20))) << salidas();
    ASSERT_TRUE(
        esperarEventos([&] { return !s.leer().contains("no hay bandeja") || s.leer().contains("ventana: Zunar"); },
                       std::chrono::seconds(20)))
        << salidas();
    const auto abiertas = s.leer().count("ventana: Zunar");
    segunda = lanzar({"--ventana"});
    s2.emplace(Salida{*segunda, {}});
    ASSERT_TRUE(segunda->waitForFinished(20000)) << salidas();
    EXPECT_EQ(segunda->exitStatus(), QProcess::NormalExit) << salidas();
    EXPECT_EQ(segunda->exitCode(), 0) << salidas();
    EXPECT_FALSE(s2->leer().contains("ventana: ")) << salidas();
    EXPECT_TRUE(esperarEventos([&] { return s.leer().count("ventana: Zunar") > abiertas; }, std::chrono::seconds(20)))
        << salidas();
    EXPECT_EQ(primera->state(), QProcess::Running) << salidas();
    terminar(*primera);
}

// Ended by a signal, the copy takes its socket file with it: the next copy must not find a socket
// that nobody answers on.
TEST(Zunar, TrasSigtermNoQuedaElSocket) {
    auto primera = lanzar({});
    ASSERT_TRUE(esperarEventos([] { return QFileInfo::exists(socket()); }, std::chrono::seconds(20)));
    // The socket appears a moment before the handler that removes it is in place.
    ASSERT_TRUE(esperarEventos([&] { return atrapaSigterm(primera->processId()); }, std::chrono::seconds(20)));
    primera->terminate();
    ASSERT_TRUE(primera->waitForFinished(20000));
    EXPECT_EQ(primera->exitStatus(), QProcess::NormalExit);
    EXPECT_FALSE(QFileInfo::exists(socket()));
}

TEST(Zunar, DosCopiasLanzadasALaVezDejanUna) {
    auto a = lanzar({});
    auto b = lanzar({});
    ASSERT_TRUE(esperarEventos([&] { return a->state() == QProcess::NotRunning || b->state() == QProcess::NotRunning; },
                               std::chrono::seconds(20)));
    QProcess& salio = a->state() == QProcess::NotRunning ? *a : *b;
    QProcess& sigue = a->state() == QProcess::NotRunning ? *b : *a;
    EXPECT_EQ(salio.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(salio.exitCode(), 0);
    EXPECT_FALSE(sigue.waitForFinished(1500));
    terminar(sigue);
}

TEST(Zunar, ConFotoAmbasSiguen) {
    auto primera = lanzar({});
    ASSERT_TRUE(esperarEventos([] { return QFileInfo::exists(socket()); }, std::chrono::seconds(20)));
    // The snapshot waits longer than the check, so it does not end the copy first.
    auto foto = lanzar({"--foto", QDir::tempPath() + "/zunar-foto.png", "--espera", "30"});
    EXPECT_FALSE(foto->waitForFinished(3000));
    EXPECT_EQ(foto->state(), QProcess::Running);
    EXPECT_EQ(primera->state(), QProcess::Running);
    terminar(*foto);
    terminar(*primera);
}

TEST(Zunar, VentanaYAjustesAbrenAmbasConLosAjustesDespues) {
    auto p = lanzar({"--ventana", "--ajustes"});
    Salida s{*p, {}};
    ASSERT_TRUE(
        esperarEventos([&] { return s.leer().contains("ventana: Ajustes de Zunar"); }, std::chrono::seconds(20)));
    const auto principal = s.texto.indexOf("ventana: Zunar");
    ASSERT_GE(principal, 0);
    EXPECT_LT(principal, s.texto.indexOf("ventana: Ajustes de Zunar"));
    terminar(*p);
}

}  // namespace

// Both programs' command lines, before anything starts: "--help" prints the usage, an unknown switch
// the usage line with status 2, a start without a display one line with status 1 (not Qt's abort).
TEST(LineaDeOrdenesDeLosProgramas, AyudaDesconocidoYSinPantalla) {
    const struct {
        const char* programa;
        QStringList argumentos;
        bool sinPantalla;
        int codigo;
        QString salida;   // what standard output starts with
        QString errores;  // what standard error starts with
        int lineasDeError;
    } casos[] = {
        {ZUNAR_EJECUTABLE, {"--help"}, false, 0, "uso: Zunar [--ventana]", "", 0},
        {ZUNAR_EJECUTABLE, {"--nada"}, false, 2, "", "Zunar: no conozco \"--nada\"\nuso: Zunar [--ventana]", 2},
        {ZUNAR_EJECUTABLE, {"--ventana", "--ajustes", "--Ventana"}, false, 2, "", "Zunar: no conozco \"--Ventana\"\n", 2},
        {ZUNAR_EJECUTABLE, {}, true, 1, "", "Zunar: no hay pantalla", 1},
        {ZUNAR_EJECUTABLE, {"--ventana"}, true, 1, "", "Zunar: no hay pantalla", 1},
        {ZUNAR_EJECUTABLE, {"--version"}, true, 0, "Zunar ", "", 0},
        {ZUNAR_EJECUTABLE_DE_WIDGETS, {"--help"}, false, 0, "uso: ZunarWidgets ", "", 0},
        {ZUNAR_EJECUTABLE_DE_WIDGETS, {"--nada"}, false, 2, "", "ZunarWidgets: no conozco \"--nada\"\nuso: ZunarWidgets ", 2},
        {ZUNAR_EJECUTABLE_DE_WIDGETS, {}, true, 1, "", "ZunarWidgets: no hay pantalla", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.programa) + ' ' + c.argumentos.join(' ').toStdString() +
                     (c.sinPantalla ? " (DISPLAY=)" : ""));
        QProcess p;
        auto entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert("ZUNAR_AUDIO", "simulado");
        if (c.sinPantalla) {
            entorno.insert("DISPLAY", "");
            entorno.remove("WAYLAND_DISPLAY");
            entorno.remove("QT_QPA_PLATFORM");
        }
        p.setProcessEnvironment(entorno);
        p.start(QString::fromUtf8(c.programa), c.argumentos);
        const bool termino = p.waitForFinished(20000);
        if (!termino) {
            p.kill();
            p.waitForFinished(2000);
        }
        ASSERT_TRUE(termino);
        const QString salida = QString::fromUtf8(p.readAllStandardOutput());
        const QString errores = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << errores.toStdString();
        EXPECT_EQ(p.exitCode(), c.codigo) << errores.toStdString();
        EXPECT_EQ(salida.left(c.salida.isEmpty() ? -1 : c.salida.size()).toStdString(), c.salida.toStdString());
        EXPECT_EQ(errores.left(c.errores.isEmpty() ? -1 : c.errores.size()).toStdString(), c.errores.toStdString());
        EXPECT_EQ(errores.count('\n'), c.lineasDeError) << errores.toStdString();
    }
}

namespace {

QString archivoDeAjustes() { return qEnvironmentVariable("XDG_CONFIG_HOME") + "/Zunar/com.zunar.mac.json"; }

// The settings file read as JSON; null when it is missing or not whole.
nlohmann::json ajustes() {
    QFile f(archivoDeAjustes());
    if (!f.open(QIODevice::ReadOnly)) return nullptr;
    auto j = nlohmann::json::parse(f.readAll().toStdString(), nullptr, false);
    return j.is_discarded() ? nullptr : j;
}

// SIGTERM in the first instants of a start, from 50 ms on: the program ends cleanly each time, with
// status 0, and the settings a previous run left stay whole. Its handling comes before anything that
// can be lost, so before the single-instance socket; on a machine so loaded that the program has not
// run its first line by then, the signal is sent as soon as the handler is there.
TEST(Zunar, UnSigtermAlArrancarTerminaLimpioYLosAjustesQuedanEnteros) {
    {
        auto primera = lanzar({});
        ASSERT_TRUE(esperarEventos([&] { return atrapaSigterm(primera->processId()) && QFileInfo::exists(socket()); },
                                   std::chrono::seconds(20)));
        ASSERT_TRUE(esperarEventos([] { return ajustes().is_object(); }, std::chrono::seconds(20)));
        terminar(*primera);
    }
    const auto antes = ajustes();
    for (const int ms : {50, 150, 300, 500, 800}) {
        SCOPED_TRACE(std::to_string(ms) + " ms");
        ASSERT_FALSE(QFileInfo::exists(socket())) << "a copy ended by the signal left its socket";
        const auto inicio = std::chrono::steady_clock::now();
        auto p = lanzar({});
        // What there was when the handler first showed.
        bool conSocket = false;
        const bool atrapa = esperarEventos(
            [&] {
                if (!atrapaSigterm(p->processId())) return false;
                conSocket = QFileInfo::exists(socket());
                return true;
            },
            std::chrono::seconds(20));
        std::this_thread::sleep_until(inicio + std::chrono::milliseconds(ms));
        ::kill(static_cast<pid_t>(p->processId()), SIGTERM);
        ASSERT_TRUE(p->waitForFinished(20000));
        const std::string salida = p->readAll().toStdString();
        EXPECT_TRUE(atrapa);
        EXPECT_FALSE(conSocket) << "the handler came after the single-instance socket";
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit) << salida;
        EXPECT_EQ(p->exitCode(), 0) << salida;
        EXPECT_EQ(ajustes(), antes);
    }
}

// The widget program, ended by SIGTERM: through its loop, status 0, its lock given back.
TEST(Zunar, LosWidgetsTerminanLimpiosConSigterm) {
    const QString cerrojo = qEnvironmentVariable("XDG_RUNTIME_DIR") + "/zunarwidgets.lock";
    auto p = lanzar({}, ZUNAR_EJECUTABLE_DE_WIDGETS);
    ASSERT_TRUE(esperarEventos([&] { return QFileInfo::exists(cerrojo); }, std::chrono::seconds(20)));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(p->state(), QProcess::Running);
    p->terminate();
    ASSERT_TRUE(p->waitForFinished(20000));
    const std::string salida = p->readAll().toStdString();
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit) << salida;
    EXPECT_EQ(p->exitCode(), 0) << salida;
    EXPECT_FALSE(QFileInfo::exists(cerrojo));
}

// The program beside a damaged German catalogue, started in German: it starts, in Spanish, and says
// why in one line. A copy of the program (a hard link, on the build's disk) in a folder of its own
// finds its catalogues there.
TEST(Zunar, ConElCatalogoDanadoArrancaEnEspanolYLoDice) {
    namespace fs = std::filesystem;
    const fs::path original(ZUNAR_EJECUTABLE);
    const fs::path carpeta = original.parent_path() / ("catalogo-danado-" + std::to_string(::getpid()));
    struct Borrar {
        fs::path p;
        ~Borrar() {
            std::error_code e;
            fs::remove_all(p, e);
        }
    } borrar{carpeta};
    fs::create_directories(carpeta / "traducciones");
    std::error_code e;
    fs::create_hard_link(original, carpeta / "Zunar", e);
    if (e) fs::copy_file(original, carpeta / "Zunar");
    for (const auto& qm : fs::directory_iterator(original.parent_path() / "traducciones"))
        fs::copy_file(qm.path(), carpeta / "traducciones" / qm.path().filename());
    const fs::path aleman = carpeta / "traducciones" / "zunar_de.qm";
    const std::string danado = zunar::pruebas::danarCatalogo(zunar::pruebas::leerArchivo(aleman),
                                                             zunar::pruebas::Dano::cincoMilBytes);
    fs::remove(aleman);
    std::ofstream(aleman, std::ios::binary) << danado;

    auto entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert("LANGUAGE", "de");
    entorno.insert("LANG", "de_DE.UTF-8");
    auto p = lanzar({"--ventana", "--ajustes"}, QString::fromStdString((carpeta / "Zunar").string()), entorno);
    Salida s{*p, {}};
    const bool abrio =
        esperarEventos([&] { return s.leer().contains("ventana: Ajustes de Zunar"); }, std::chrono::seconds(30));
    terminar(*p);
    s.leer();
    EXPECT_TRUE(abrio) << s.texto.toStdString();
    EXPECT_EQ(s.texto.count("está dañado"), 1) << s.texto.toStdString();
    EXPECT_TRUE(s.texto.contains("zunar_de.qm está dañado")) << s.texto.toStdString();
}

}  // namespace
