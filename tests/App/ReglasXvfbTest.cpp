// The built program on a private X server, driven by the pointer: the rules tab's call block
// stores the ducking level and the meeting output, makes the shortcuts folder, and its row's
// chevron folds it away.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Comun/Menus/MenuDeSalida.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "Pantallas/Reglas/SeccionReglas.h"
#include "Pantallas/VentanaPrincipal/Ventanas.h"
#include "Plataforma/Preferencias.h"
#include "SistemaDeDiseno/EqSegmento.h"
#include "SistemaDeDiseno/EqToggle.h"
#include "apoyo/CapturaX.h"
#include "apoyo/ProgramaEnX.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace zunar {
namespace {

using pruebas::esperarEventos;
using pruebas::ProgramaEnX;
using pruebas::ServidorX;

// Where the pointer goes, read from the main window laid out here the way the program lays it
// out (the base section folded in both, so the outputs each world knows do not move the rows).
struct LugaresDeLaLlamada {
    QPoint pestana, cuarenta, atajo, combo, pliegue;
    QPoint audifonos;  // in the output menu's window
};

void reglasXAsentar() { esperarEventos([] { return false; }, std::chrono::milliseconds(300)); }

std::optional<LugaresDeLaLlamada> reglasXLugares() {
    Preferencias::estandar().fijarBooleano(SeccionReglas::kBaseAbierta, false);
    Preferencias::estandar().quitar(SeccionReglas::kRegla1Abierta);
    auto facade = ZunarFacade::deDesarrollo(Almacen::compartido());
    facade->fijarSalida("Altavoces integrados");
    Ventanas ventanas(*facade);
    ventanas.abrirPrincipal();
    QWidget* ventana = ventanas.principal();
    if (ventana == nullptr) return std::nullopt;
    ventana->resize(980, 660);
    reglasXAsentar();
    const auto centro = [ventana](const QWidget* w) { return w->mapTo(ventana, w->rect().center()); };
    LugaresDeLaLlamada l;
    QWidget* pestana = ventana->findChild<QWidget*>(QStringLiteral("pestana-Reglas"));
    if (pestana == nullptr) return std::nullopt;
    l.pestana = centro(pestana);
    QTest::mouseClick(pestana, Qt::LeftButton);
    reglasXAsentar();
    auto* seccion = dynamic_cast<SeccionReglas*>(ventana->findChild<QWidget*>(QStringLiteral("reglas")));
    if (seccion == nullptr || seccion->bloque() == nullptr) return std::nullopt;
    EqSegmento* bajada = nullptr;
    for (QWidget* w : seccion->bloque()->findChildren<QWidget*>(QStringLiteral("bajada")))
        if (auto* s = dynamic_cast<EqSegmento*>(w)) bajada = s;
    QWidget* atajo = seccion->bloque()->findChild<QWidget*>(QStringLiteral("creaUnAtajo"));
    QWidget* combo = seccion->bloque()->findChild<QWidget*>(QStringLiteral("comboDeSalidaDeReunion"));
    QWidget* pliegue = seccion->findChild<QWidget*>(QStringLiteral("pliegueDeLlamada"));
    if (!bajada || !atajo || !combo || !pliegue || !bajada->segmento(2)) return std::nullopt;
    l.cuarenta = centro(bajada->segmento(2));
    l.atajo = centro(atajo);
    l.combo = centro(combo);
    l.pliegue = centro(pliegue);
    seccion->abrirMenuDeSalidaDeReunion();
    QWidget* panel = MenuFlotante::compartido().panel();
    auto* menu = panel ? dynamic_cast<MenuDeSalida*>(panel->findChild<QWidget*>(QStringLiteral("menuDeSalidaDeReunion")))
                       : nullptr;
    // The second output's row: the world's headphones (header, "none", divider, then outputs).
    if (menu == nullptr || menu->modelo().elementos.size() < 5) return std::nullopt;
    l.audifonos = menu->mapTo(panel, menu->modelo().elementos[4].marco.center().toPoint());
    MenuFlotante::compartido().cerrar();
    ventana->close();
    Preferencias::estandar().quitar(SeccionReglas::kBaseAbierta);
    return l;
}

class ReglasXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        servidor = std::make_unique<ServidorX>(QStringLiteral("1600x1000x24"));
        if (const QString falta = pruebas::faltaParaElPuntero(*servidor); !falta.isEmpty()) GTEST_SKIP() << falta.toStdString();
    }
    bool clic(QPoint p) const {
        return servidor->correr(QStringLiteral("xdotool"), QStringList{"mousemove", QString::number(p.x()),
                                                                     QString::number(p.y()), "sleep", "0.3", "click", "1"});
    }
    static void pausa(int ms) { esperarEventos([] { return false; }, std::chrono::milliseconds(ms)); }
    QImage captura(const QRect& r, const QString& nombre) const {
        const QImage imagen = pruebas::capturarX(servidor->nombre, r);
        QDir().mkpath(pruebas::carpetaDeRetratos());
        imagen.save(pruebas::carpetaDeRetratos() + QLatin1Char('/') + nombre + QStringLiteral(".png"));
        return imagen;
    }
    std::unique_ptr<ServidorX> servidor;
};

TEST_F(ReglasXvfb, ElBloqueDeLaLlamada) {
    const auto lugar = reglasXLugares();
    ASSERT_TRUE(lugar.has_value());

    ProgramaEnX zunar(*servidor);
    zunar.preparar([](Almacen&) {});
    Preferencias(zunar.archivoDeAjustes()).fijarBooleano(SeccionReglas::kBaseAbierta, false);
    const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    ASSERT_EQ(ventana->size(), QSize(980, 660));
    const QRect principal = *ventana;
    const QPoint o = principal.topLeft();

    ASSERT_TRUE(clic(o + lugar->pestana));
    pausa(800);
    ASSERT_TRUE(clic(o + lugar->cuarenta));
    pausa(600);
    ASSERT_TRUE(clic(o + lugar->atajo));
    pausa(600);
    captura(principal, QStringLiteral("xvfb-reglas-llamada"));

    // The output menu is a window of its own; its second output is the world's headphones.
    ASSERT_TRUE(clic(o + lugar->combo));
    QRect menu;
    ASSERT_TRUE(esperarEventos(
        [&] {
            pausa(200);
            for (const QRect& r : servidor->ventanas(QStringLiteral("Zunar")))
                if (r != principal) menu = r;
            return menu.isValid();
        },
        std::chrono::seconds(20)));
    EXPECT_EQ(menu.width(), 300);
    captura(menu, QStringLiteral("xvfb-reglas-menu-salida-de-reunion"));
    ASSERT_TRUE(clic(menu.topLeft() + lugar->audifonos));
    pausa(800);
    ASSERT_TRUE(clic(o + lugar->pliegue));
    pausa(800);
    captura(principal, QStringLiteral("xvfb-reglas-plegada"));

    ASSERT_TRUE(zunar.terminar()) << "no terminó";
    const auto [bajada, salida] =
        zunar.leerAjustes([](Almacen& a) { return std::pair(a.bajarEnLlamadaA(), a.salidaDeReunion()); });
    EXPECT_DOUBLE_EQ(bajada, 0.4) << zunar.leer().toStdString();
    EXPECT_EQ(salida, std::optional<std::string>("zunar.sim.audifonos-usb"));
    EXPECT_EQ(Preferencias(zunar.archivoDeAjustes()).booleano(SeccionReglas::kRegla1Abierta), std::optional<bool>(false));
    const auto atajos = zunar.archivoDeAjustes().parent_path() / "atajos";
    ASSERT_TRUE(std::filesystem::is_directory(atajos)) << atajos;
    EXPECT_EQ(std::filesystem::status(atajos).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
}

// The night switch of the what-if case, with the night schedule off.
std::optional<std::pair<QPoint, QPoint>> reglasXLugaresDelSimulador() {
    const auto noche = Almacen::compartido().horarioNoche();
    auto apagada = noche;
    apagada.activo = false;
    Almacen::compartido().fijarHorarioNoche(apagada);
    std::optional<std::pair<QPoint, QPoint>> r;
    {
        auto facade = ZunarFacade::deDesarrollo(Almacen::compartido());
        facade->fijarSalida("Altavoces integrados");
        Ventanas ventanas(*facade);
        ventanas.abrirPrincipal();
        QWidget* ventana = ventanas.principal();
        QWidget* pestana = ventana ? ventana->findChild<QWidget*>(QStringLiteral("pestana-Reglas")) : nullptr;
        if (pestana != nullptr) {
            ventana->resize(980, 660);
            reglasXAsentar();
            QTest::mouseClick(pestana, Qt::LeftButton);
            reglasXAsentar();
            auto* seccion = dynamic_cast<SeccionReglas*>(ventana->findChild<QWidget*>(QStringLiteral("reglas")));
            QWidget* fila = seccion && seccion->riel() ? seccion->riel()->findChild<QWidget*>(QStringLiteral("condicion:noche"))
                                                       : nullptr;
            QWidget* interruptor = nullptr;
            if (fila != nullptr)
                for (QWidget* w : fila->findChildren<QWidget*>())
                    if (dynamic_cast<EqToggle*>(w) != nullptr) interruptor = w;
            if (interruptor != nullptr)
                r = std::pair(pestana->mapTo(ventana, pestana->rect().center()),
                              interruptor->mapTo(ventana, interruptor->rect().center()));
            ventana->close();
        }
    }
    Almacen::compartido().fijarHorarioNoche(noche);
    return r;
}

TEST_F(ReglasXvfb, ElRielYElCasoDeNoche) {
    const auto lugar = reglasXLugaresDelSimulador();
    ASSERT_TRUE(lugar.has_value());

    ProgramaEnX zunar(*servidor);
    zunar.preparar([](Almacen& a) {
        auto h = a.horarioNoche();
        h.activo = false;
        a.fijarHorarioNoche(h);
    });
    const auto leido = [](Almacen& a) {
        std::vector<std::tuple<std::string, std::string, bool>> reglas;
        for (const auto& r : a.reglas()) reglas.emplace_back(r.paquete, r.perfilId, r.activa);
        const auto h = a.horarioNoche();
        return std::tuple(reglas, h.activo, h.desde, h.hasta, h.perfilId, a.cambioAutomatico());
    };
    const auto guardado = zunar.leerAjustes(leido);
    const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    const QRect principal = *ventana;
    ASSERT_TRUE(clic(principal.topLeft() + lugar->first));
    pausa(800);
    const QImage antes = captura(principal, QStringLiteral("xvfb-reglas-riel"));
    // The switch lights in the accent colour within a second of the click.
    const QPoint interruptor = principal.topLeft() + lugar->second;
    ASSERT_TRUE(clic(interruptor));
    pausa(1000);
    const QImage despues = captura(principal, QStringLiteral("xvfb-reglas-simulador-noche"));
    ASSERT_FALSE(antes.isNull());
    EXPECT_NE(antes.pixelColor(lugar->second + QPoint(6, 0)), despues.pixelColor(lugar->second + QPoint(6, 0)));

    ASSERT_TRUE(zunar.terminar()) << "no terminó";
    // The case changed no stored setting.
    EXPECT_EQ(zunar.leerAjustes(leido), guardado) << zunar.leer().toStdString();
}

}  // namespace
}  // namespace zunar
