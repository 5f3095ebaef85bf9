// The built program on a private X server: a right click on a stored preset's chip opens its
// menu, and "Duplicar" there stores the copy.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Comun/Menus/MenuChico.h"
#include "Pantallas/Comun/Menus/VistaDeMenu.h"
#include "Pantallas/VentanaPrincipal/Ventanas.h"
#include "Plataforma/Preferencias.h"
#include "apoyo/DisposicionQuieta.h"
#include "apoyo/EsperasDelPrograma.h"
#include "apoyo/ProgramaEnX.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

namespace zunar {
namespace {

using pruebas::esperarEventos;
using pruebas::ProgramaEnX;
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
    pruebas::esperarDisposicionQuieta();
    auto* chip =
        ventana->findChild<QAbstractButton*>(QStringLiteral("ficha-") + QString::fromStdString(sala.id.texto()));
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
    ServidorX x(QStringLiteral("1600x1000x24"));
    if (const QString falta = pruebas::faltaParaElPuntero(x); !falta.isEmpty()) GTEST_SKIP() << falta.toStdString();
    Almacen::Preset sala;
    sala.nombre = "Mi sala";
    sala.ganancias = std::vector<double>(32, 1.5);
    const auto lugar = lugares(sala);
    ASSERT_TRUE(lugar.has_value());

    ProgramaEnX zunar(x);
    zunar.preparar([&](Almacen& a) { a.fijarPresets({sala}); });
    const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    ASSERT_EQ(ventana->size(), QSize(980, 660));
    const QRect principal = *ventana;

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
    pruebas::esperarAjustes(
        zunar, [](Almacen& a) { return a.presets().size() == 2; }, std::chrono::seconds(10));
    ASSERT_TRUE(zunar.terminar()) << "no terminó";
    const auto nombres = zunar.leerAjustes([](Almacen& a) {
        std::vector<std::string> v;
        for (const auto& p : a.presets()) v.push_back(p.nombre);
        return v;
    });
    EXPECT_EQ(nombres, (std::vector<std::string>{"Mi sala", "Mi sala copia"})) << zunar.leer().toStdString();
}

}  // namespace
}  // namespace zunar
