// The built program's tool panels on a private desktop with a window manager: what the panel's
// window asks of the manager, read back from the X server.
#include "App/TarjetaEnX.h"
#include "Pantallas/Herramientas/PanelDeHerramienta.h"
#include "apoyo/EscritorioEnX.h"
#include "apoyo/EsperasDelPrograma.h"
#include "apoyo/ProgramaEnX.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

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

// A desktop with a tray, and where the card's record button sits in the card.
class PanelDeHerramientaXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (e.sinPrograma()) GTEST_SKIP() << "sin " << e.falta().toStdString();
        ASSERT_TRUE(e.falta().isEmpty()) << "no arrancó " << e.falta().toStdString();
        grabar = pruebas::enLaTarjeta("grabar");
        ASSERT_TRUE(grabar);
    }
    // The program started on its card: the card's frame; none when it does not open.
    std::optional<QRect> conLaTarjeta(ProgramaEnX& zunar) {
        if (!zunar.arrancar({QStringLiteral("--popover")})) {
            ADD_FAILURE() << zunar.leer().toStdString();
            return std::nullopt;
        }
        return pruebas::tarjetaAbierta(e);
    }
    EscritorioEnX e{QStringLiteral("1920x1080"), /*conBandeja=*/true};
    std::optional<QRect> grabar;
};

// The recording panel opened from the card stays on every workspace: the manager was asked for it
// and says so in the window's desktop property (0xFFFFFFFF: all of them).
TEST_F(PanelDeHerramientaXvfb, ElPanelDeGrabacionQuedaEnTodosLosEscritorios) {
    ProgramaEnX zunar(e.x);
    const auto tarjeta = conLaTarjeta(zunar);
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

// The recording panel opened from the card lands clear of it, so the card's own button is still
// there to close it again.
TEST_F(PanelDeHerramientaXvfb, ElPanelDeGrabacionNoTapaLaTarjeta) {
    ProgramaEnX zunar(e.x);
    ASSERT_TRUE(zunar.arrancar({})) << zunar.leer().toStdString();
    ASSERT_TRUE(pruebas::esperarTraza(zunar, QStringLiteral("barra: hay bandeja"))) << zunar.leer().toStdString();
    // The card opened from the tray's icon, under it at the top right, where the panels go too.
    const auto icono = pruebas::iconoEnLaBandeja(e);
    ASSERT_TRUE(icono);
    std::optional<QRect> tarjeta;
    for (int intento = 0; intento < 3 && !tarjeta; ++intento) {
        ASSERT_TRUE(e.clic(icono->center(), 40ms));
        if (pruebas::esperarTraza(zunar, QStringLiteral("barra: tarjeta abierta"), 10s)) tarjeta = pruebas::tarjetaAbierta(e);
    }
    ASSERT_TRUE(tarjeta) << zunar.leer().toStdString();
    const QString titulo = QStringLiteral("Grabar lo que suena");
    const QPoint boton = grabar->translated(tarjeta->topLeft()).center();
    const auto panel = pruebas::abrirPanel(e, boton, titulo);
    ASSERT_TRUE(panel) << "el panel no abrió";
    // The panel's card inside its shadow margin.
    const QRect visible = panel->adjusted(PanelDeHerramienta::kMargen, PanelDeHerramienta::kMargen,
                                          -PanelDeHerramienta::kMargen, -PanelDeHerramienta::kMargen);
    EXPECT_FALSE(visible.intersects(*tarjeta)) << "panel " << visible.x() << "," << visible.y() << " "
                                               << visible.width() << "x" << visible.height();
    EXPECT_TRUE(QRect(0, 0, 1920, 1080).contains(visible));
    // The card's button closes it.
    ASSERT_TRUE(e.clic(boton, 40ms));
    EXPECT_TRUE(esperarEventos([&] { return e.x.ventanas(titulo).isEmpty(); }, 10s)) << zunar.leer().toStdString();
    ASSERT_TRUE(zunar.terminar());
}

}  // namespace
}  // namespace zunar
