// The built program's tool panels on a private desktop with a window manager: what the panel's
// window asks of the manager, read back from the X server.
#include "App/TarjetaEnX.h"
#include "apoyo/EscritorioEnX.h"
#include "apoyo/ProgramaEnX.h"

#include <gtest/gtest.h>

#include <chrono>

namespace zunar {
namespace {

using namespace std::chrono_literals;
using pruebas::EscritorioEnX;
using pruebas::esperarEventos;
using pruebas::ProgramaEnX;

// The first X window with exactly this title, once one is there.
QString idDeLaVentana(const EscritorioEnX& e, const QString& titulo) {
    QString id;
    esperarEventos(
        [&] {
            id = e.leerX(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"),
                                                     QLatin1Char('^') + titulo + QLatin1Char('$')})
                     .section(QLatin1Char('\n'), 0, 0)
                     .trimmed();
            return !id.isEmpty();
        },
        20s);
    return id;
}

// The recording panel opened from the card stays on every workspace: the manager was asked for it
// and says so in the window's desktop property (0xFFFFFFFF: all of them).
TEST(PanelDeHerramientaXvfb, ElPanelDeGrabacionQuedaEnTodosLosEscritorios) {
    EscritorioEnX e(QStringLiteral("1920x1080"), /*conBandeja=*/true);
    if (e.sinPrograma()) GTEST_SKIP() << "sin " << e.falta().toStdString();
    ASSERT_TRUE(e.falta().isEmpty()) << "no arrancó " << e.falta().toStdString();
    const auto grabar = pruebas::enLaTarjeta("grabar");
    ASSERT_TRUE(grabar);
    ProgramaEnX zunar(e.x);
    ASSERT_TRUE(zunar.arrancar({QStringLiteral("--popover")})) << zunar.leer().toStdString();
    const auto tarjeta = pruebas::tarjetaAbierta(e);
    ASSERT_TRUE(tarjeta);
    // The card itself is an ordinary window of the workspace it opened on.
    const QString idDeLaTarjeta = idDeLaVentana(e, QStringLiteral("Zunar"));
    ASSERT_TRUE(
        pruebas::abrirPanel(e, grabar->translated(tarjeta->topLeft()).center(), QStringLiteral("Grabar lo que suena")))
        << "el panel no abrió";
    const QString id = idDeLaVentana(e, QStringLiteral("Grabar lo que suena"));
    ASSERT_FALSE(id.isEmpty()) << "el panel no abrió";
    const auto escritorio = [&](const QString& ventana) {
        return e.leerX(QStringLiteral("xprop"), {QStringLiteral("-id"), ventana, QStringLiteral("_NET_WM_DESKTOP")})
            .trimmed();
    };
    EXPECT_TRUE(esperarEventos([&] { return escritorio(id).endsWith(QStringLiteral("= 4294967295")); }, 10s))
        << escritorio(id).toStdString();
    if (!idDeLaTarjeta.isEmpty()) {
        EXPECT_FALSE(escritorio(idDeLaTarjeta).endsWith(QStringLiteral("= 4294967295")))
            << escritorio(idDeLaTarjeta).toStdString();
    }
    ASSERT_TRUE(zunar.terminar());
}

}  // namespace
}  // namespace zunar
