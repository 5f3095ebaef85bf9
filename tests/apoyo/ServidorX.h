#pragma once
#include "apoyo/Esperas.h"

#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <chrono>

namespace zunar::pruebas {

// A private Xvfb for one test. The server picks a free display itself and writes its number once
// it accepts clients (-displayfd), so tests running side by side never end up on one server. It
// does not reset when its last client leaves: a reset refuses the next client for a moment.
// `nombre` is empty when Xvfb is missing or did not start.
class ServidorX {
public:
    explicit ServidorX(const QString& pantalla = QStringLiteral("1280x800x24"), const QStringList& mas = {}) {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) return;
        proceso.start(
            QStringLiteral("Xvfb"),
            QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                        pantalla, QStringLiteral("-noreset"), QStringLiteral("-nolisten"), QStringLiteral("tcp")} +
                mas);
        if (!proceso.waitForStarted(5000)) return;
        QByteArray salida;
        esperarEventos(
            [&] {
                proceso.waitForReadyRead(50);
                salida += proceso.readAllStandardOutput();
                return salida.contains('\n') || proceso.state() == QProcess::NotRunning;
            },
            std::chrono::seconds(30));
        bool bien = false;
        const int numero = salida.trimmed().toInt(&bien);
        if (bien && proceso.state() == QProcess::Running) nombre = QStringLiteral(":%1").arg(numero);
    }
    ~ServidorX() {
        if (proceso.state() == QProcess::NotRunning) return;
        proceso.terminate();
        if (!proceso.waitForFinished(5000)) proceso.kill(), proceso.waitForFinished(2000);
    }
    ServidorX(const ServidorX&) = delete;
    ServidorX& operator=(const ServidorX&) = delete;

    // Runs an X client program on this server to its end; false when it fails or hangs.
    bool correr(const QString& programa, const QStringList& argumentos) const {
        QProcess p;
        p.setProcessEnvironment(entorno());
        p.start(programa, argumentos);
        return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    // The environment of a client of this server.
    QProcessEnvironment entorno() const {
        auto e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("DISPLAY"), nombre);
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return e;
    }
    // The viewable windows with this title anywhere in the tree, in root coordinates.
    QList<QRect> ventanas(const QString& titulo) const {
        QProcess x;
        x.setProcessEnvironment(entorno());
        x.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
        x.waitForFinished(5000);
        const QString arbol = QString::fromUtf8(x.readAllStandardOutput());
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
    bool visible(const QString& id) const {
        QProcess x;
        x.setProcessEnvironment(entorno());
        x.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
        x.waitForFinished(5000);
        return QString::fromUtf8(x.readAllStandardOutput()).contains(QStringLiteral("IsViewable"));
    }
};

// Why the pointer tests cannot run here (xwininfo, xdotool or Xvfb missing); empty when they can.
inline QString faltaParaElPuntero(const ServidorX& x) {
    for (const char* programa : {"xwininfo", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(programa)).isEmpty())
            return QStringLiteral("sin ") + QString::fromLatin1(programa);
    if (x.nombre.isEmpty()) return QStringLiteral("sin Xvfb");
    return {};
}

}  // namespace zunar::pruebas
