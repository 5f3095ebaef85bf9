#pragma once
#include "apoyo/Esperas.h"

#include <QProcess>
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
    explicit ServidorX(const QString& pantalla = QStringLiteral("1280x800x24")) {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) return;
        proceso.start(
            QStringLiteral("Xvfb"),
            {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
             pantalla, QStringLiteral("-noreset"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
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

    QProcess proceso;
    QString nombre;
};

}  // namespace zunar::pruebas
