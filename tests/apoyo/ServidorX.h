#pragma once
#include "apoyo/Esperas.h"
#include "apoyo/VigiaDeHuerfanos.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>

namespace zunar::pruebas {

// A private Xvfb for one test. The server picks a free display itself and writes its number once
// it accepts clients (-displayfd), so tests running side by side never end up on one server. It
// does not reset when its last client leaves: a reset refuses the next client for a moment. It has
// no GLX: nothing here draws with OpenGL, and with GLX the server loads the software GL driver
// before it accepts clients, which moves it onto every core in turn (1-5 s on a loaded machine).
// `nombre` is empty when Xvfb is missing or did not start. Missing, a test may skip; installed but
// not accepting clients within a minute (a loaded machine), the test it serves fails here: a skip
// would pass it unrun.
// Nothing outlives the test process: the server and every program started through preparar() run
// in a process group of their own, die with the thread that started them, carry a mark in their
// environment, and a watcher outside the test's process tree kills whatever carries it when the
// test process dies without its destructors.
class ServidorX {
public:
    explicit ServidorX(const QString& pantalla = QStringLiteral("1280x800x24"), const QStringList& mas = {}) {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) return;
        static std::atomic<int> servidores{0};
        marca_ = QStringLiteral("%1-%2").arg(::getpid()).arg(++servidores);
        vigia_ = arrancarVigiaDeHuerfanos(QStringLiteral("ZUNAR_SERVIDOR_X=%1").arg(marca_).toStdString());
        auto e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("ZUNAR_SERVIDOR_X"), marca_);
        preparar(proceso, e);
        proceso.start(
            QStringLiteral("Xvfb"),
            QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), pantalla, QStringLiteral("-noreset"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp"), QStringLiteral("-extension"), QStringLiteral("GLX")} +
                mas);
        QByteArray salida;
        if (proceso.waitForStarted(30000))
            esperarEventos(
                [&] {
                    proceso.waitForReadyRead(50);
                    salida += proceso.readAllStandardOutput();
                    return salida.contains('\n') || proceso.state() == QProcess::NotRunning;
                },
                std::chrono::seconds(60));
        bool bien = false;
        const int numero = salida.trimmed().toInt(&bien);
        if (bien && proceso.state() == QProcess::Running) {
            nombre = QStringLiteral(":%1").arg(numero);
            return;
        }
        noArranco(proceso.errorString().toStdString() + "\n" + proceso.readAllStandardError().toStdString());
    }
    ~ServidorX() {
        terminar(proceso);
        despedirAlVigia(vigia_);
    }
    ServidorX(const ServidorX&) = delete;
    ServidorX& operator=(const ServidorX&) = delete;

    // Runs an X client program on this server to its end; false when it fails or hangs.
    bool correr(const QString& programa, const QStringList& argumentos) const {
        QProcess p;
        preparar(p);
        p.start(programa, argumentos);
        const bool bien = p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        terminar(p);
        return bien;
    }
    // What an X client prints to its end. Xlib ends a client that walks the window tree (xdotool
    // search, xwininfo -tree) with "X Error" when a window it reads is destroyed meanwhile, some
    // other program's (a notice closing, a frame going): its empty answer would read as "no such
    // window", so it is asked again, a few times at most (an error that stays is answered empty).
    QString leer(const QString& programa, const QStringList& argumentos) const {
        QString salida;
        for (int vez = 0; vez < 10; ++vez) {
            QProcess p;
            preparar(p);
            p.start(programa, argumentos);
            p.waitForFinished(10000 * factorDeEspera());
            terminar(p);
            salida = QString::fromUtf8(p.readAllStandardOutput());
            if (!p.readAllStandardError().contains("X Error")) break;
        }
        return salida;
    }
    // Readies a program to start against this server: its environment (entorno() when none is
    // given; the server's mark is added), a process group of its own, and SIGKILL when the thread
    // that starts it goes (so start it from the test's own thread).
    void preparar(QProcess& p, QProcessEnvironment e = {}) const {
        if (e.isEmpty()) e = entorno();
        e.insert(QStringLiteral("ZUNAR_SERVIDOR_X"), marca_);
        p.setProcessEnvironment(e);
        const pid_t padre = ::getpid();
        p.setChildProcessModifier([padre] {
            ::setpgid(0, 0);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != padre) ::_exit(127);
        });
    }
    // Ends a program started after preparar() with its whole group: SIGTERM, SIGKILL after
    // `gracia`, and whatever it left in its group.
    static void terminar(QProcess& p, int gracia = 5000) {
        const auto pid = static_cast<pid_t>(p.processId());
        if (p.state() == QProcess::NotRunning || pid <= 0) return;
        ::kill(-pid, SIGTERM);
        if (!p.waitForFinished(gracia)) {
            ::kill(-pid, SIGKILL);
            p.waitForFinished(2000);
        }
        ::kill(-pid, SIGKILL);
    }
    // The mark in the environment of everything started against this server.
    const QString& marca() const { return marca_; }
    // The environment of a client of this server.
    QProcessEnvironment entorno() const {
        auto e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("DISPLAY"), nombre);
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        e.insert(QStringLiteral("ZUNAR_SERVIDOR_X"), marca_);
        return e;
    }
    // The viewable windows with this title anywhere in the tree, in root coordinates.
    QList<QRect> ventanas(const QString& titulo) const {
        const QString arbol = leer(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
        QList<QRect> halladas;
        const QRegularExpression linea(
            QStringLiteral("(0x[0-9a-f]+) \"") + QRegularExpression::escape(titulo) +
            QStringLiteral("\":.*\\s+(\\d+)x(\\d+)\\+(-?\\d+)\\+(-?\\d+)\\s+\\+(-?\\d+)\\+(-?\\d+)"));
        auto it = linea.globalMatch(arbol);
        while (it.hasNext()) {
            const auto m = it.next();
            if (!visible(m.captured(1))) continue;
            halladas << QRect(m.captured(6).toInt(), m.captured(7).toInt(), m.captured(2).toInt(),
                              m.captured(3).toInt());
        }
        return halladas;
    }

    QProcess proceso;
    QString nombre;

private:
    // A fatal failure: the test's body does not run after its set-up has seen it.
    static void noArranco(const std::string& porque) { FAIL() << "Xvfb no acepta clientes: " << porque; }

    bool visible(const QString& id) const {
        QProcess x;
        preparar(x);
        x.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
        x.waitForFinished(5000);
        return QString::fromUtf8(x.readAllStandardOutput()).contains(QStringLiteral("IsViewable"));
    }

    QString marca_;
    int vigia_ = -1;
};

// Why the pointer tests cannot run here (xwininfo, xdotool or Xvfb missing, or Xvfb not started:
// the server has failed the test then); empty when they can.
inline QString faltaParaElPuntero(const ServidorX& x) {
    for (const char* programa : {"Xvfb", "xwininfo", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(programa)).isEmpty())
            return QStringLiteral("sin ") + QString::fromLatin1(programa);
    if (x.nombre.isEmpty()) return QStringLiteral("Xvfb no arrancó");
    return {};
}

}  // namespace zunar::pruebas
