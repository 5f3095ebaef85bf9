// The built program on a private X server: "--popover" maps the status item's card.
#include "apoyo/ServidorX.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>

#include <string>

namespace {

using zunar::pruebas::esperarEventos;
using zunar::pruebas::ServidorX;

// The top-level windows named "Zunar" as (width, height, x, y).
QList<QRect> ventanasDeZunar(const QString& pantalla) {
    QProcess x;
    auto entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("DISPLAY"), pantalla);
    x.setProcessEnvironment(entorno);
    x.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
    x.waitForFinished(5000);
    QList<QRect> ventanas;
    static const QRegularExpression linea(
        QStringLiteral("\"Zunar\": \\(\"Zunar\" \"Zunar\"\\)\\s+(\\d+)x(\\d+)\\+(-?\\d+)\\+(-?\\d+)"));
    auto it = linea.globalMatch(QString::fromUtf8(x.readAllStandardOutput()));
    while (it.hasNext()) {
        const auto m = it.next();
        ventanas << QRect(m.captured(3).toInt(), m.captured(4).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    }
    return ventanas;
}

TEST(BarraDeMenuXvfb, ConPopoverSeVeLaTarjetaArribaAlCentro) {
    if (QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty()) GTEST_SKIP() << "sin xwininfo";
    ServidorX x(QStringLiteral("1920x1080x24"));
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
