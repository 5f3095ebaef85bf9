// The built program on a private X server: "--popover" maps the status item's card.
#include "apoyo/ServidorX.h"

#include <gtest/gtest.h>

#include <QStandardPaths>

namespace {

using zunar::pruebas::esperarEventos;
using zunar::pruebas::ServidorX;

TEST(BarraDeMenuXvfb, ConPopoverSeVeLaTarjetaArribaAlCentro) {
    if (QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty()) GTEST_SKIP() << "sin xwininfo";
    ServidorX x(QStringLiteral("1920x1080x24"));
    if (x.nombre.isEmpty()) GTEST_SKIP() << "sin Xvfb";
    QProcess zunar;
    zunar.setProcessEnvironment(x.entorno());
    zunar.setProcessChannelMode(QProcess::MergedChannels);
    zunar.start(QStringLiteral(ZUNAR_EJECUTABLE), {QStringLiteral("--popover")});
    ASSERT_TRUE(zunar.waitForStarted());
    QList<QRect> ventanas;
    EXPECT_TRUE(esperarEventos(
        [&] {
            ventanas = x.ventanas(QStringLiteral("Zunar"));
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
