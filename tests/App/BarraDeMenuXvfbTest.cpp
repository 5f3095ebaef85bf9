// The built program on a private X server: "--popover" maps the status item's card, a click in
// another window closes it, and in a tray the icon opens and closes it.
#include "apoyo/ServidorX.h"
#include "apoyo/RutasDePrueba.h"

#include <gtest/gtest.h>

#include <QStandardPaths>

#include <algorithm>
#include <memory>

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
    zunar.start(QString::fromUtf8(ZUNAR_EJECUTABLE), {QStringLiteral("--popover")});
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

// Starts a program on the server, kept running until the test ends.
std::unique_ptr<QProcess> lanzar(const ServidorX& x, const QString& programa, const QStringList& argumentos,
                                 QProcessEnvironment entorno = {}) {
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(entorno.isEmpty() ? x.entorno() : entorno);
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(programa, argumentos);
    p->waitForStarted();
    return p;
}
void terminarProcesoDeBarra(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(5000)) p.kill();
    p.waitForFinished(2000);
}

// The card among the program's windows: the one 300 px wide.
bool hayTarjeta(const ServidorX& x) {
    const auto ventanas = x.ventanas(QStringLiteral("Zunar"));
    return std::any_of(ventanas.begin(), ventanas.end(), [](const QRect& r) { return r.width() == 300; });
}

// Without a tray here, the main window opens too: the card is told by its width.
TEST(BarraDeMenuXvfb, UnClicEnOtraVentanaCierraLaTarjeta) {
    for (const char* programa : {"xwininfo", "xdotool", "openbox", "xmessage", "xprop"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(programa)).isEmpty()) GTEST_SKIP() << "sin " << programa;
    ServidorX x(QStringLiteral("1920x1080x24"));
    if (x.nombre.isEmpty()) GTEST_SKIP() << "sin Xvfb";
    // A window manager, then another client to click in. The manager reads its settings from the
    // system's folders, which the tests otherwise hide.
    auto deGestor = x.entorno();
    deGestor.insert(QStringLiteral("XDG_CONFIG_DIRS"), QStringLiteral("/etc/xdg"));
    deGestor.insert(QStringLiteral("XDG_DATA_DIRS"), QStringLiteral("/usr/local/share:/usr/share"));
    auto gestor = lanzar(x, QStringLiteral("openbox"), {QStringLiteral("--sm-disable")}, deGestor);
    ASSERT_TRUE(esperarEventos(
        [&] {
            QProcess p;
            p.setProcessEnvironment(x.entorno());
            p.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
            p.waitForFinished(5000);
            return p.readAllStandardOutput().contains("window id");
        },
        std::chrono::seconds(30)));
    // A client mapped while the manager is still starting can stay unmapped: start it again then.
    std::unique_ptr<QProcess> otro;
    QList<QRect> otras;
    for (int intento = 0; intento < 4 && otras.isEmpty(); ++intento) {
        if (otro) terminarProcesoDeBarra(*otro);
        otro = lanzar(x, QStringLiteral("xmessage"),
                      {QStringLiteral("-geometry"), QStringLiteral("400x200+100+600"), QStringLiteral("otra ventana")});
        esperarEventos(
            [&] {
                otras = x.ventanas(QStringLiteral("xmessage"));
                return !otras.isEmpty();
            },
            std::chrono::seconds(15));
    }
    ASSERT_FALSE(otras.isEmpty()) << otro->readAll().toStdString() << gestor->readAll().toStdString();

    auto zunar = lanzar(x, QString::fromUtf8(ZUNAR_EJECUTABLE), {QStringLiteral("--popover")});
    ASSERT_TRUE(esperarEventos([&] { return hayTarjeta(x); }, std::chrono::seconds(20)))
        << zunar->readAll().toStdString();
    // The window manager hands the card the focus; only then can a click elsewhere take it away.
    EXPECT_TRUE(esperarEventos(
        [&] {
            QProcess p;
            p.setProcessEnvironment(x.entorno());
            p.start(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")});
            p.waitForFinished(5000);
            return p.readAllStandardOutput().trimmed() == "Zunar";
        },
        std::chrono::seconds(20)));
    const QPoint centro = otras[0].center();
    EXPECT_TRUE(x.correr(QStringLiteral("xdotool"),
                         {QStringLiteral("mousemove"), QString::number(centro.x()), QString::number(centro.y()),
                          QStringLiteral("click"), QStringLiteral("1")}));
    EXPECT_TRUE(esperarEventos([&] { return !hayTarjeta(x); }, std::chrono::seconds(20)))
        << zunar->readAll().toStdString();
    EXPECT_EQ(zunar->state(), QProcess::Running);  // closed, not gone
    terminarProcesoDeBarra(*zunar);
    terminarProcesoDeBarra(*otro);
    terminarProcesoDeBarra(*gestor);
}

TEST(BarraDeMenuXvfb, ConUnaBandejaElIconoAbreYCierraLaTarjeta) {
    for (const char* programa : {"xwininfo", "xdotool", "trayer"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(programa)).isEmpty()) GTEST_SKIP() << "sin " << programa;
    ServidorX x(QStringLiteral("1920x1080x24"));
    if (x.nombre.isEmpty()) GTEST_SKIP() << "sin Xvfb";
    auto bandeja =
        lanzar(x, QStringLiteral("trayer"),
               {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"), QStringLiteral("right"),
                QStringLiteral("--widthtype"), QStringLiteral("pixel"), QStringLiteral("--width"),
                QStringLiteral("200"), QStringLiteral("--height"), QStringLiteral("32")});
    ASSERT_TRUE(
        esperarEventos([&] { return !x.ventanas(QStringLiteral("panel")).isEmpty(); }, std::chrono::seconds(20)));
    auto zunar = lanzar(x, QString::fromUtf8(ZUNAR_EJECUTABLE), {});
    // The icon is the program's window the tray holds: smaller than any other it maps. The tray
    // may still move it after docking, so it is looked up for every click.
    auto icono = [&] {
        QRect r;
        for (const auto& v : x.ventanas(QStringLiteral("Zunar")))
            if (v.width() < 64 && v.height() < 64) r = v;
        return r;
    };
    ASSERT_TRUE(esperarEventos([&] { return icono().isValid(); }, std::chrono::seconds(20)))
        << zunar->readAll().toStdString();
    EXPECT_FALSE(hayTarjeta(x));
    // Each click toggles the card. On a loaded machine the first may come before the program
    // listens: a click is repeated only while the card is still in the state it was before it.
    auto clicHasta = [&](bool mostrada) {
        for (int intento = 0; intento < 5 && hayTarjeta(x) != mostrada; ++intento) {
            const QPoint centro = icono().center();
            EXPECT_TRUE(x.correr(QStringLiteral("xdotool"),
                                 {QStringLiteral("mousemove"), QString::number(centro.x()), QString::number(centro.y()),
                                  QStringLiteral("click"), QStringLiteral("1")}));
            esperarEventos([&] { return hayTarjeta(x) == mostrada; }, std::chrono::seconds(4));
        }
        return hayTarjeta(x) == mostrada;
    };
    EXPECT_TRUE(clicHasta(true));
    EXPECT_TRUE(clicHasta(false));
    EXPECT_EQ(zunar->state(), QProcess::Running);
    terminarProcesoDeBarra(*zunar);
    terminarProcesoDeBarra(*bandeja);
}

}  // namespace
