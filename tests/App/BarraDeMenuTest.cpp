// The status item's clicks, its card's placement and closing, and its right-click menu.
#include "App/BarraDeMenu.h"
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/BarraDeMenu/Popover.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/Sonda.h"
#include "apoyo/Esperas.h"
#include "apoyo/ControladorDePrueba.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>

using namespace zunar;

namespace {

using R = QSystemTrayIcon::ActivationReason;

// Each row can be worked by hand. The icon at 900, 24 wide, has its middle at 912, so a 300-wide
// card starts at 912 - 150 = 762. Its top would be 4 + 24 + 6 = 34, but the area starts at 32 and
// the 8 px margin pushes it to 40. Only "bajo la barra" keeps the plain 6 px gap: 100 + 24 + 6 =
// 130.
TEST(BarraDeMenuLugar, ColocacionDeLaTarjeta) {
    const QSize t(300, 200);
    // Both areas leave out a 32 px strip of a 1080-high screen, at the top here and at the bottom
    // in the next; the icons placed in that strip lie outside the area.
    const QRect arriba(0, 32, 1920, 1048);
    const QRect abajo(0, 0, 1920, 1048);
    struct Caso {
        const char* nombre;
        QRect icono;
        QRect v;
        QPoint lugar;
    };
    const Caso casos[] = {
        // Centred under the icon, 6 under it, kept 8 inside V.
        {"arriba al centro", QRect(900, 4, 24, 24), arriba, QPoint(912 - 150, 40)},
        {"arriba a la derecha", QRect(1880, 4, 24, 24), arriba, QPoint(1920 - 300 - 8, 40)},
        {"arriba a la izquierda", QRect(4, 4, 24, 24), arriba, QPoint(8, 40)},
        {"bajo la barra", QRect(900, 100, 24, 24), arriba, QPoint(762, 130)},
        // An icon in the lower half: the card opens 6 above it.
        {"abajo", QRect(900, 1050, 24, 24), abajo, QPoint(762, 1048 - 200 - 8)},  // 844 would leave 4 to the bottom
        {"abajo a la derecha", QRect(1900, 1050, 24, 24), abajo, QPoint(1612, 840)},
    };
    for (const auto& c : casos) EXPECT_EQ(BarraDeMenu::lugar(c.icono, t, c.v), c.lugar) << c.nombre;
    // For the photo no icon counts: the card is centred across the area and starts 20 below its
    // top, 32 + 20 = 52.
    EXPECT_EQ(BarraDeMenu::lugarParaFoto(t, arriba), QPoint(960 - 150, 52));
}

// The two facade callbacks note whether the card was still held when they ran, so the order of
// closing and opening can be read from the text in registro.
class Barra : public pruebas::ConControlador<> {
protected:
    void SetUp() override {
        abrirControlador("barra.json");
        // The lambda reads barra when it is called, not here, so it can be set before the bar
        // exists.
        facade->abrirVentana = [this] { registro.push_back(barra->panel() ? "ventana con tarjeta" : "ventana"); };
        facade->abrirLaVentanaDeAjustes = [this] {
            registro.push_back(barra->panel() ? "ajustes con tarjeta" : "ajustes");
        };
        barra = std::make_unique<BarraDeMenu>(*facade);
        // Activation changes left by an earlier test's pop-ups are not this test's.
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        // The floating menu is shared by the whole process, so one left open would carry over into
        // the next test.
        MenuFlotante::compartido().cerrar();
        barra.reset();
        if (QWidget* m = QApplication::activePopupWidget()) m->close();
    }
    // A held card may be hidden, so a non-null panel alone does not count as open.
    bool abierta() const { return barra->panel() != nullptr && barra->panel()->isVisible(); }

    std::unique_ptr<BarraDeMenu> barra;
    std::vector<std::string> registro;
};

// A right click leaves the card as it was and adds the menu, a left click toggles the card, and a
// click without a reason opens it. The numbers in the traces are Qt's own values, Context = 1 and
// Trigger = 3.
TEST_F(Barra, LosClics) {
    struct Caso {
        const char* nombre;
        bool abiertaAntes;
        std::optional<R> razon;
        bool abiertaDespues;
        bool conMenu;
        const char* traza;
    };
    const Caso casos[] = {
        {"derecho, cerrada", false, R::Context, false, true, "barra: clic 1"},
        {"derecho, abierta", true, R::Context, true, true, "barra: clic 1"},
        {"izquierdo, abierta", true, R::Trigger, false, false, "barra: clic 3"},
        {"izquierdo, cerrada", false, R::Trigger, true, false, "barra: clic 3"},
        {"sin evento", false, std::nullopt, true, false, "barra: clic sin evento"},
    };
    // Tracing is a process-wide switch. The loop uses only EXPECT checks, so a failing row still
    // reaches the line that restores it.
    const bool antes = Sonda::rastreando();
    Sonda::fijarRastreoDeLaSonda(true);
    for (const auto& c : casos) {
        barra->cerrar();
        if (c.abiertaAntes) barra->abrir(false);
        QPointer<QWidget> tarjeta = barra->panel();
        // Capture starts after the card is prepared, so only what the click itself prints is
        // searched.
        testing::internal::CaptureStdout();
        barra->clic(c.razon);
        const std::string salida = testing::internal::GetCapturedStdout();
        EXPECT_NE(salida.find(c.traza), std::string::npos) << c.nombre << ": " << salida;
        EXPECT_EQ(abierta(), c.abiertaDespues) << c.nombre;
        if (c.conMenu && c.abiertaAntes) {
            EXPECT_EQ(barra->panel(), tarjeta.data()) << c.nombre;  // unchanged
        }
        const bool hayMenu = QApplication::activePopupWidget() != nullptr;
        EXPECT_EQ(hayMenu, c.conMenu) << c.nombre;
        // A menu left open here would be counted as the next row's.
        if (QWidget* m = QApplication::activePopupWidget()) m->close();
    }
    Sonda::fijarRastreoDeLaSonda(antes);
}

TEST_F(Barra, ElMenuDeLaDerechaSeRehaceCadaVez) {
    // Separators count as actions too, so the entries used below sit at 0, 1, 3 and 5.
    QMenu* menu = barra->menu();
    QStringList titulos;
    for (QAction* a : menu->actions()) titulos << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(titulos, (QStringList{"Abrir Zunar", "Ajustes…", "-", "Apagar Zunar", "-", "Salir"}));
    EXPECT_EQ(menu->actions()[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    EXPECT_EQ(menu->actions()[5]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    menu->actions()[3]->trigger();
    EXPECT_FALSE(facade->prendido());
    menu->close();
    // The text of entry 3 follows the engine's state when the menu is asked for, hence the second
    // call after switching off.
    menu = barra->menu();
    EXPECT_EQ(menu->actions()[3]->text(), QStringLiteral("Encender Zunar"));
    menu->actions()[3]->trigger();
    EXPECT_TRUE(facade->prendido());
    // The first two close the card first.
    barra->abrir(false);
    menu->actions()[0]->trigger();
    EXPECT_FALSE(abierta());
    barra->abrir(false);
    menu->actions()[1]->trigger();
    EXPECT_FALSE(abierta());
    // Had the card still been held during a callback, its entry would end in "con tarjeta".
    EXPECT_EQ(registro, (std::vector<std::string>{"ventana", "ajustes"}));
    menu->close();
}

TEST_F(Barra, UnClicEnOtraVentanaCierraLaTarjetaYElClicSigue) {
    QWidget otra;
    otra.setGeometry(50, 400, 200, 100);
    auto* boton = new QPushButton(QStringLiteral("otro"), &otra);
    boton->setGeometry(10, 10, 100, 30);
    otra.show();
    int clics = 0;
    QObject::connect(boton, &QPushButton::clicked, [&] { ++clics; });
    QCoreApplication::processEvents();
    barra->abrir(false);
    ASSERT_TRUE(abierta());
    EXPECT_TRUE(barra->vigilando());
    // A press inside the card keeps it.
    QTest::mouseClick(barra->panel()->findChild<Popover*>(), Qt::LeftButton, {}, QPoint(150, 90));
    QCoreApplication::processEvents();
    EXPECT_TRUE(abierta());
    QTest::mouseClick(boton, Qt::LeftButton);
    // The card may go only after further events run, so its closing is waited for, while the
    // button must have counted exactly one click.
    EXPECT_TRUE(pruebas::esperarEventos([&] { return barra->panel() == nullptr; }));
    EXPECT_EQ(clics, 1);
    EXPECT_FALSE(barra->vigilando());
}

TEST_F(Barra, AlQuedarInactivaSeCierra) {
    barra->abrir(false);
    // Emitting the signal directly needs no window manager, and the checks follow without running
    // events, so the card must close within the emit.
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_EQ(barra->panel(), nullptr);
    EXPECT_FALSE(barra->vigilando());
}

TEST_F(Barra, UnClicEnUnMenuDeLaTarjetaCierraLaTarjetaYElMenuSigue) {
    barra->abrir(false);
    auto* tarjeta = barra->panel()->findChild<Popover*>();
    // The tools menu opens only once the card has registered its anchors.
    ASSERT_TRUE(pruebas::esperarEventos([&] { return !tarjeta->anclas().empty(); }));
    tarjeta->abrirHerramientasSiHayAncla();
    QWidget* menu = MenuFlotante::compartido().panel();
    ASSERT_NE(menu, nullptr);
    // value(1) gives null when there are fewer than two buttons, which the next check catches.
    auto* fila = menu->findChildren<QAbstractButton*>().value(1);  // "Ver el sonido"
    ASSERT_NE(fila, nullptr);
    // Press and release are sent apart to see the state between them: the press closes the card,
    // and the release completes the click that closes the menu.
    QTest::mousePress(fila, Qt::LeftButton);
    EXPECT_TRUE(pruebas::esperarEventos([&] { return barra->panel() == nullptr; }));
    EXPECT_EQ(MenuFlotante::compartido().panel(), menu);  // the menu stays
    QTest::mouseRelease(fila, Qt::LeftButton);
    EXPECT_EQ(MenuFlotante::compartido().panel(), nullptr);  // and acted on the click
}

TEST_F(Barra, AbrirParaLaFotoYReabrirUnaTarjetaOculta) {
    barra->abrir(true);
    QWidget* panel = barra->panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->width(), 300);
    const QRect v = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(panel->pos(), BarraDeMenu::lugarParaFoto(panel->size(), v));
    // A card still held but hidden: opening closes it first (its watchers go with it).
    panel->hide();
    // A QPointer turns null if the old card is deleted, so a new card placed at the same address
    // cannot pass for it.
    QPointer<QWidget> vieja = panel;
    barra->clic(R::Trigger);
    EXPECT_TRUE(abierta());
    EXPECT_NE(barra->panel(), vieja.data());
}

}  // namespace
