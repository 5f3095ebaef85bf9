// The built program on a private X server: a right click on a stored preset's chip opens its
// menu, and "Duplicar" there stores the copy.
#include "Negocio/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Negocio/ZunarFacade.h"
#include "Pantallas/MenuChico.h"
#include "Pantallas/Ventanas.h"
#include "Pantallas/VistaDeMenu.h"
#include "Plataforma/Preferencias.h"
#include "apoyo/ServidorX.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

namespace zunar {
namespace {

using pruebas::esperarEventos;
using pruebas::ServidorX;

// The output the default simulated world plays on: the footer's caption names it, so the chips
// stand where they stand in the program only with that name.
constexpr const char* kSalidaDelMundo = "Altavoces integrados";

// Where the preset's chip sits in the main window, and the "Duplicar" row in the menu's panel,
// laid out here the way the program lays them out (same size, same fonts, same strip).
struct Lugares {
    QPoint ficha;
    QPoint duplicar;
};
std::optional<Lugares> lugares(const Almacen::Preset& sala) {
    Almacen::compartido().fijarPresets({sala});
    auto facade = ZunarFacade::deDesarrollo(Almacen::compartido());
    facade->fijarSalida(kSalidaDelMundo);
    Ventanas ventanas(*facade);
    ventanas.abrirPrincipal();
    QWidget* ventana = ventanas.principal();
    if (!ventana) return std::nullopt;
    ventana->resize(980, 660);  // the offscreen screen is smaller than the window
    esperarEventos([] { return false; }, std::chrono::milliseconds(300));
    auto* chip = ventana->findChild<QAbstractButton*>(QStringLiteral("ficha-") + QString::fromStdString(sala.id.texto()));
    if (!chip || !chip->isVisible()) return std::nullopt;
    Lugares l{chip->mapTo(ventana, chip->rect().center()), {}};
    facade->fijarPresetEnMenu(sala.id);
    MenuChico::abrir(Menu::Cual::presetPropio, QRectF(100, 100, 60, 26), *facade, MenuFlotante::Lado::izquierda, false);
    QWidget* panel = MenuFlotante::compartido().panel();
    auto* vista = panel ? panel->findChild<VistaDeMenu*>() : nullptr;
    if (!vista) return std::nullopt;
    vista->resize(vista->sizeHint());
    const auto& elementos = vista->modelo().elementos;
    const auto fila = std::find_if(elementos.begin(), elementos.end(), [](const auto& e) {
        return std::any_of(e.textos.begin(), e.textos.end(), [](const auto& t) { return t.texto == "Duplicar"; });
    });
    if (fila == elementos.end()) return std::nullopt;
    l.duplicar = vista->mapTo(panel, fila->marco.center().toPoint());
    MenuFlotante::compartido().cerrar();
    ventana->close();
    Almacen::compartido().fijarPresets({});
    return l;
}

TEST(SeccionEcualizadorFichasXvfb, ClicDerechoEnUnaFichaYDuplicar) {
    for (const char* programa : {"xwininfo", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(programa)).isEmpty()) GTEST_SKIP() << "sin " << programa;
    ServidorX x(QStringLiteral("1600x1000x24"));
    if (x.nombre.isEmpty()) GTEST_SKIP() << "sin Xvfb";
    Almacen::Preset sala;
    sala.nombre = "Mi sala";
    sala.ganancias = std::vector<double>(32, 1.5);
    const auto lugar = lugares(sala);
    ASSERT_TRUE(lugar.has_value());

    QTemporaryDir ajustes;
    ASSERT_TRUE(ajustes.isValid());
    const auto archivo = std::filesystem::path(ajustes.path().toStdString()) /
                         std::filesystem::relative(Preferencias::estandar().archivo(),
                                                   qEnvironmentVariable("XDG_CONFIG_HOME").toStdString());
    Apariencia apariencia;
    {
        Preferencias baul(archivo);
        Almacen inicial(baul, apariencia);
        inicial.fijarCambioAutomatico(false);
        inicial.fijarPresets({sala});
    }

    QProcess zunar;
    auto entorno = x.entorno();
    entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), ajustes.path());
    entorno.insert(QStringLiteral("ZUNAR_RASTRO"), QStringLiteral("1"));
    zunar.setProcessEnvironment(entorno);
    zunar.setProcessChannelMode(QProcess::MergedChannels);
    zunar.start(QStringLiteral(ZUNAR_EJECUTABLE), {QStringLiteral("--ventana")});
    ASSERT_TRUE(zunar.waitForStarted());
    QString salida;
    ASSERT_TRUE(esperarEventos(
        [&] {
            salida += QString::fromUtf8(zunar.readAll());
            return salida.contains(QStringLiteral("motor encendido"));
        },
        std::chrono::seconds(30)))
        << salida.toStdString();
    QList<QRect> ventanas, antes;
    ASSERT_TRUE(esperarEventos(
        [&] {
            antes = ventanas;
            esperarEventos([] { return false; }, std::chrono::milliseconds(300));
            ventanas = x.ventanas(QStringLiteral("Zunar"));
            return !ventanas.isEmpty() && ventanas == antes;
        },
        std::chrono::seconds(30)));
    ASSERT_EQ(ventanas.size(), 1);
    ASSERT_EQ(ventanas[0].size(), QSize(980, 660));
    const QRect principal = ventanas[0];

    auto punto = [](QPoint p) { return QStringList{QString::number(p.x()), QString::number(p.y())}; };
    const QPoint ficha = principal.topLeft() + lugar->ficha;
    ASSERT_TRUE(x.correr(QStringLiteral("xdotool"),
                         QStringList{"mousemove"} + punto(ficha) + QStringList{"sleep", "0.3", "click", "3"}));
    // The menu is a window of its own, 300 wide, beside the chip.
    QRect menu;
    ASSERT_TRUE(esperarEventos(
        [&] {
            esperarEventos([] { return false; }, std::chrono::milliseconds(200));
            for (const QRect& r : x.ventanas(QStringLiteral("Zunar")))
                if (r != principal) menu = r;
            return menu.isValid();
        },
        std::chrono::seconds(20)));
    EXPECT_EQ(menu.width(), 300);
    EXPECT_LE(menu.left(), ficha.x());
    EXPECT_GT(menu.right(), ficha.x());

    ASSERT_TRUE(x.correr(QStringLiteral("xdotool"), QStringList{"mousemove"} + punto(menu.topLeft() + lugar->duplicar) +
                                                         QStringList{"sleep", "0.3", "click", "1"}));
    esperarEventos([] { return false; }, std::chrono::milliseconds(500));
    zunar.terminate();
    ASSERT_TRUE(zunar.waitForFinished(15000)) << "no terminó";

    Preferencias baul(archivo);
    Almacen leido(baul, apariencia);
    std::vector<std::string> nombres;
    for (const auto& p : leido.presets()) nombres.push_back(p.nombre);
    EXPECT_EQ(nombres, (std::vector<std::string>{"Mi sala", "Mi sala copia"})) << zunar.readAll().toStdString();
}

}  // namespace
}  // namespace zunar
