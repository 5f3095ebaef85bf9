// The built program as a new user first meets it on a private X server: no tray host and no
// compositing manager, as on many plain desktops. The pictures are read off the server's screen.
#include "Pantallas/VentanaPrincipal/Ventanas.h"
#include "apoyo/EscritorioEnX.h"
#include "apoyo/EsperasDelPrograma.h"
#include "apoyo/ProgramaEnX.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

#include "apoyo/CapturaX.h"  // last: Xlib's macros

namespace zunar {
namespace {

using pruebas::esperarEventos;
using pruebas::ProgramaEnX;
using pruebas::ServidorX;

void guardar(const QImage& imagen, const QString& nombre) {
    QDir().mkpath(pruebas::carpetaDeRetratos());
    imagen.save(pruebas::carpetaDeRetratos() + QLatin1Char('/') + nombre + QStringLiteral(".png"));
}

// The window's picture once it is painted (its middle no longer the server's black), saved; null
// when it never is.
QImage retratarPintada(const ServidorX& x, const QRect& ventana, const QString& nombre) {
    QImage foto;
    const bool pintada = esperarEventos(
        [&] {
            foto = pruebas::capturarX(x.nombre, ventana);
            return !foto.isNull() && QColor(foto.pixel(foto.width() / 2, foto.height() / 2)) != QColor(Qt::black);
        },
        std::chrono::seconds(10));
    guardar(foto, nombre);
    return pintada ? foto : QImage();
}

// Without a tray host the plain start opens the main window, which says how to come back.
TEST(PrimerArranqueXvfb, SinBandejaSeAbreLaVentana) {
    if (QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty()) GTEST_SKIP() << "sin xwininfo";
    ServidorX x(QStringLiteral("1280x800x24"));
    if (x.nombre.isEmpty()) GTEST_SKIP() << "sin Xvfb";
    ProgramaEnX zunar(x);
    const auto ventana = zunar.abrir({});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    EXPECT_EQ(ventana->size(), Ventanas::kPrincipal);
    EXPECT_TRUE(zunar.leer().contains(QStringLiteral("barra: no hay bandeja"))) << zunar.leer().toStdString();
    EXPECT_FALSE(retratarPintada(x, *ventana, QStringLiteral("x-ventana-sin-bandeja")).isNull());
    // The notice saying so stands under the window, clear of it.
    const auto aviso = pruebas::esperarElAviso(zunar, QStringLiteral("debajo de la ventana"));
    ASSERT_TRUE(aviso.has_value()) << zunar.leer().toStdString();
    EXPECT_FALSE(aviso->intersects(*ventana));
    EXPECT_FALSE(retratarPintada(x, ventana->united(*aviso), QStringLiteral("x-ventana-sin-bandeja-aviso")).isNull());
}

// The notice beside the window belongs to it: another program's window put over both covers the
// notice too, and bringing the main window back brings its notice back with it.
TEST(PrimerArranqueXvfb, OtraVentanaTapaElAvisoComoTapaLaVentana) {
    pruebas::EscritorioEnX e(QStringLiteral("1280x900"));
    if (e.sinPrograma()) GTEST_SKIP() << "sin " << e.falta().toStdString();
    ASSERT_TRUE(e.falta().isEmpty()) << "no arrancó " << e.falta().toStdString();
    if (QStandardPaths::findExecutable(QStringLiteral("xmessage")).isEmpty()) GTEST_SKIP() << "sin xmessage";
    ProgramaEnX zunar(e.x);
    const auto ventana = zunar.abrir({});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    const auto aviso = pruebas::esperarElAviso(zunar, QStringLiteral("debajo de la ventana"));
    ASSERT_TRUE(aviso.has_value()) << zunar.leer().toStdString();
    // Inside its rounded corners, which show whatever lies behind the notice.
    const QRect dentro = aviso->adjusted(8, 8, -8, -8);
    const QImage solo = e.quieta(dentro);
    ASSERT_FALSE(solo.isNull());

    // Another program's window, opened over the notice and the window's foot.
    QProcess otra;
    e.x.preparar(otra);
    const QRect tapa = aviso->adjusted(-40, -60, 40, 40);
    otra.start(QStringLiteral("xmessage"),
               {QStringLiteral("-name"), QStringLiteral("tapa"), QStringLiteral("-bg"), QStringLiteral("#c03030"),
                QStringLiteral("-geometry"),
                QStringLiteral("%1x%2+%3+%4").arg(tapa.width()).arg(tapa.height()).arg(tapa.x()).arg(tapa.y()),
                QStringLiteral("tapa")});
    ASSERT_TRUE(otra.waitForStarted());
    ASSERT_TRUE(esperarEventos([&] { return !e.x.ventanas(QStringLiteral("tapa")).isEmpty(); }));
    EXPECT_TRUE(esperarEventos([&] { return e.captura(dentro) != solo; }))
        << "the notice stays above another program's window";

    // A click on the main window (above the other one) raises it, and its notice with it.
    e.clic(QPoint(ventana->center().x(), ventana->top() + 120), std::chrono::milliseconds(60));
    EXPECT_TRUE(esperarEventos([&] { return e.captura(dentro) == solo; })) << zunar.leer().toStdString();
    ServidorX::terminar(otra);
}

// At twice the scale the window is drawn at twice the pixels (the LEDs' glows, the outlines).
TEST(PrimerArranqueXvfb, AEscalaDobleLaVentanaSeDibujaEntera) {
    if (QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty()) GTEST_SKIP() << "sin xwininfo";
    ServidorX x(QStringLiteral("2200x1500x24"));
    if (x.nombre.isEmpty()) GTEST_SKIP() << "sin Xvfb";
    qputenv("QT_SCALE_FACTOR", "2");
    ProgramaEnX zunar(x);
    const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    qunsetenv("QT_SCALE_FACTOR");
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    EXPECT_EQ(ventana->size(), Ventanas::kPrincipal * 2);
    EXPECT_FALSE(retratarPintada(x, *ventana, QStringLiteral("x-ventana@2x")).isNull());
}

// Without a compositing manager, a rounded card's corners show what lies behind it, not black.
TEST(PrimerArranqueXvfb, SinCompositorLasEsquinasDeLaTarjetaNoSonNegras) {
    if (QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty()) GTEST_SKIP() << "sin xwininfo";
    // Tall enough that the main window, opened for want of a tray, stays clear of the card.
    ServidorX x(QStringLiteral("1920x2400x24"));
    if (x.nombre.isEmpty()) GTEST_SKIP() << "sin Xvfb";
    const QRgb gris = qRgb(0x80, 0x80, 0x80);
    ASSERT_TRUE(pruebas::pintarLaRaizX(x.nombre, gris));
    QProcess zunar;
    zunar.setProcessEnvironment(x.entorno());
    zunar.setProcessChannelMode(QProcess::MergedChannels);
    zunar.start(QString::fromUtf8(ZUNAR_EJECUTABLE), {QStringLiteral("--popover")});
    ASSERT_TRUE(zunar.waitForStarted());
    QRect tarjeta;
    QImage foto;
    EXPECT_TRUE(esperarEventos(
        [&] {
            const auto ventanas = x.ventanas(QStringLiteral("Zunar"));
            const auto t = std::find_if(ventanas.begin(), ventanas.end(), [](const QRect& r) { return r.width() == 300; });
            if (t == ventanas.end()) return false;
            tarjeta = *t;
            foto = pruebas::capturarX(x.nombre, tarjeta);
            return !foto.isNull() && foto.pixel(foto.width() / 2, foto.height() / 2) != gris;
        },
        std::chrono::seconds(20)))
        << zunar.readAll().toStdString();
    ASSERT_FALSE(foto.isNull());
    guardar(foto, QStringLiteral("x-tarjeta-sin-compositor"));
    for (const QPoint esquina : {QPoint(0, 0), QPoint(foto.width() - 1, 0), QPoint(0, foto.height() - 1),
                                 QPoint(foto.width() - 1, foto.height() - 1)})
        EXPECT_EQ(QColor(foto.pixel(esquina)), QColor(gris)) << esquina.x() << "," << esquina.y();
    zunar.terminate();
    if (!zunar.waitForFinished(5000)) zunar.kill();
    zunar.waitForFinished(2000);
}

}  // namespace
}  // namespace zunar
