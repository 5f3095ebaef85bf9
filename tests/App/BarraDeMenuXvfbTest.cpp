// The built program on a private X server: "--popover" maps the status item's card.
#include "apoyo/Esperas.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>

#include <unistd.h>
#include <filesystem>
#include <string>

namespace {

using zunar::pruebas::esperarEventos;

// A private 1920 × 1080 Xvfb on the first free display from one that depends on the process.
class ServidorX {
public:
    ServidorX() {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) return;
        const int desde = 500 + static_cast<int>(getpid() % 400);
        for (int n = desde; n < desde + 30 && nombre.isEmpty(); ++n) {
            const std::string enchufe = "/tmp/.X11-unix/X" + std::to_string(n);
            if (std::filesystem::exists(enchufe) || std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                continue;
            proceso.start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"),
                                                   QStringLiteral("0"), QStringLiteral("1920x1080x24"),
                                                   QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            proceso.waitForStarted(2000);
            // Ours only while our server still runs: one that found the display taken exits.
            if (esperarEventos([&] { return std::filesystem::exists(enchufe); }, std::chrono::seconds(5)) &&
                !proceso.waitForFinished(200))
                nombre = QStringLiteral(":%1").arg(n);
            else
                proceso.kill(), proceso.waitForFinished();
        }
    }
    ~ServidorX() {
        if (proceso.state() != QProcess::NotRunning) {
            proceso.terminate();
            proceso.waitForFinished(3000);
        }
    }
    QProcess proceso;
    QString nombre;
};

// The top-level windows named "Zunar" as (width, height, x, y).
QList<QRect> ventanasDeZunar(const QString& pantalla) {
    QProcess x;
    auto entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("DISPLAY"), pantalla);
    x.setProcessEnvironment(entorno);
    x.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
    x.waitForFinished(5000);
    QList<QRect> ventanas;
    static const QRegularExpression linea(QStringLiteral("\"Zunar\": \\(\"Zunar\" \"Zunar\"\\)\\s+(\\d+)x(\\d+)\\+(-?\\d+)\\+(-?\\d+)"));
    auto it = linea.globalMatch(QString::fromUtf8(x.readAllStandardOutput()));
    while (it.hasNext()) {
        const auto m = it.next();
        ventanas << QRect(m.captured(3).toInt(), m.captured(4).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    }
    return ventanas;
}

TEST(BarraDeMenuXvfb, ConPopoverSeVeLaTarjetaArribaAlCentro) {
    if (QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty()) GTEST_SKIP() << "sin xwininfo";
    ServidorX x;
    if (x.nombre.isEmpty()) GTEST_SKIP() << "sin Xvfb";
    QProcess zunar;
    auto entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("DISPLAY"), x.nombre);
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    zunar.setProcessEnvironment(entorno);
    zunar.setProcessChannelMode(QProcess::MergedChannels);
    zunar.start(QStringLiteral(ZUNAR_EJECUTABLE), {QStringLiteral("--popover")});
    ASSERT_TRUE(zunar.waitForStarted());
    QList<QRect> ventanas;
    EXPECT_TRUE(esperarEventos(
        [&] {
            ventanas = ventanasDeZunar(x.nombre);
            return !ventanas.isEmpty();
        },
        std::chrono::seconds(15)));
    ASSERT_EQ(ventanas.size(), 1) << zunar.readAll().toStdString();
    EXPECT_EQ(ventanas[0].width(), 300);
    EXPECT_EQ(ventanas[0].x(), 960 - 150);
    EXPECT_EQ(ventanas[0].y(), 20);  // no panel on this screen: the available area is the whole screen
    zunar.terminate();
    if (!zunar.waitForFinished(5000)) zunar.kill();
    zunar.waitForFinished(2000);
}

}  // namespace
