/*
 * Exercises the floating menu from its placement arithmetic up to its behaviour with live windows.
 * The first tests call the static functions with fixed rectangles: aire picks the side of the
 * anchor and the room there, origen turns that into a corner, and dentroDeLaPantalla pulls the
 * corner back on screen. The others share a fixture that opens the one shared menu over a window
 * and then clicks, types, moves windows or replaces the content. As that menu outlives each test,
 * the fixture closes it at the end of every one.
 */
#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "Pantallas/Comun/Menus/VistaDeMenu.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"

#include "apoyo/AccionesDePrueba.h"
#include "apoyo/Esperas.h"

#include "apoyo/Retrato.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace zunar {
namespace {

// The usable screen of the placement tests: it starts at y 32 and ends at 1080, so room above an
// anchor is counted from 32, not from 0.
const QRectF kV(0, 32, 1920, 1048);
using Lado = MenuFlotante::Lado;

TEST(MenuFlotante, AireYOrigen) {
    struct Caso {
        const char* nombre;
        QRectF ancla;
        MenuFlotante::Aire aire;
    };
    // Room is the distance to the screen edge less 16, and the larger side wins. For the anchor at
    // 541, below gives 1080 − 573 − 16 = 491 and above 541 − 32 − 16 = 493, so it opens above. The
    // last anchor fills the screen: both sides give −16, the tie opens below and the height is
    // raised to 120.
    const Caso casos[] = {
        {"arriba de la pantalla", QRectF(100, 40, 80, 24), {1080 - 64 - 16, true}},
        {"abajo de la pantalla", QRectF(100, 1000, 80, 24), {1000 - 32 - 16, false}},
        // Below 1080 − 572 − 16 = 492, above 540 − 32 − 16 = 492: a tie opens below.
        {"empate", QRectF(100, 540, 80, 32), {492, true}},
        {"un punto más abajo", QRectF(100, 541, 80, 32), {493, false}},
        {"sin sitio", QRectF(0, 32, 1920, 1048), {120, true}},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(MenuFlotante::aire(c.ancla, kV), c.aire) << c.nombre;
    }
    // Below: 4 under the anchor; above: 4 over it, by the menu's height.
    EXPECT_EQ(MenuFlotante::origen(QRectF(100, 40, 80, 24), QSizeF(320, 200), true, Lado::izquierda), QPointF(100, 68));
    // Opening above subtracts the gap and the menu's own height from the anchor's top: 1000 − 4 −
    // 200 = 796.
    EXPECT_EQ(MenuFlotante::origen(QRectF(100, 1000, 80, 24), QSizeF(320, 200), false, Lado::izquierda),
              QPointF(100, 796));
    // derecha lines up the right edges.
    EXPECT_EQ(MenuFlotante::origen(QRectF(500, 40, 80, 24), QSizeF(320, 200), true, Lado::derecha), QPointF(260, 68));
}

TEST(MenuFlotante, DentroDeLaPantalla) {
    const QSizeF t(320, 200);
    // Past an edge: pushed 12 inside.
    EXPECT_EQ(MenuFlotante::dentroDeLaPantalla(QPointF(-50, 10), t, kV), QPointF(12, 44));
    // Both axes are clamped separately: 1800 comes back to 1588 and 1000 to 868.
    EXPECT_EQ(MenuFlotante::dentroDeLaPantalla(QPointF(1800, 1000), t, kV), QPointF(1920 - 320 - 12, 1080 - 200 - 12));
    EXPECT_EQ(MenuFlotante::dentroDeLaPantalla(QPointF(400, 300), t, kV), QPointF(400, 300));
    // Wider than V less 24: 12 inside the right edge; taller: 12 under the top edge.
    EXPECT_EQ(MenuFlotante::dentroDeLaPantalla(QPointF(0, 300), QSizeF(1910, 200), kV).x(), 1920 - 1910 - 12);
    // 1040 is more than the 1048 − 24 that fit, so both margins can't hold; the top one is kept
    // and the bottom overflows.
    EXPECT_EQ(MenuFlotante::dentroDeLaPantalla(QPointF(0, 300), QSizeF(300, 1040), kV).y(), 32 + 12);
    // No screen: unchanged.
    EXPECT_EQ(MenuFlotante::dentroDeLaPantalla(QPointF(-50, -50), t, QRectF()), QPointF(-50, -50));
}

// A plain block of a given height that paints itself.
QWidget* bloque(int alto) {
    auto* w = new QLabel(QStringLiteral("contenido"));
    w->setMinimumHeight(alto);
    w->setStyleSheet(QStringLiteral("background: #2a2e35; color: white; border: 1px solid #5ce49a;"));
    return w;
}

// Two windows that don't overlap: duena contains the anchor, otra holds the controls used as
// "outside". The menu is already open when a test body starts.
class MenuAbierto : public ::testing::Test {
protected:
    void SetUp() override {
        duena.setGeometry(100, 100, 400, 300);
        duena.show();
        otra.setGeometry(700, 100, 300, 200);
        // Both controls are children of otra and go away with it, so the fixture keeps plain
        // pointers.
        boton = new QPushButton(QStringLiteral("botón"), &otra);
        boton->setGeometry(10, 10, 100, 30);
        campo = new QLineEdit(&otra);
        campo->setGeometry(10, 60, 200, 30);
        otra.show();
        campo->setFocus();
        abrir();
    }
    // Runs before the fixture's windows are destroyed, so the shared menu isn't left open for the
    // next test.
    void TearDown() override { MenuFlotante::compartido().cerrar(); }
    // Calling this while a menu is open replaces it, which runs the earlier alCerrar. The anchor
    // lies inside duena's initial geometry, and the block's 80 is the height the panel takes when
    // there is room.
    void abrir(std::function<void()> alCerrar = [] {}) {
        const QRectF ancla(120, 120, 80, 24);
        const auto a = MenuFlotante::aire(ancla);
        MenuFlotante::compartido().mostrar(ancla, 200, a.alto, a.debajo, Lado::izquierda, std::move(alCerrar),
                                           bloque(80));
    }
    bool abierto() const { return MenuFlotante::compartido().panel() != nullptr; }

    QWidget duena;
    QWidget otra;
    QPushButton* boton = nullptr;
    QLineEdit* campo = nullptr;
};

TEST_F(MenuAbierto, LaDuenaEsLaVentanaDelAncla) { EXPECT_EQ(MenuFlotante::compartido().duena(), &duena); }

TEST_F(MenuAbierto, UnClicFueraCierraYElBotonIgualResponde) {
    int clics = 0;
    // The count shows that the click which closes the menu is also delivered to the button, not
    // swallowed.
    QObject::connect(boton, &QPushButton::clicked, [&] { ++clics; });
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_FALSE(abierto());
    EXPECT_EQ(clics, 1);
}

TEST_F(MenuAbierto, UnClicDentroLoDejaAbierto) {
    QWidget* panel = MenuFlotante::compartido().panel();
    QTest::mouseClick(panel->findChild<QLabel*>(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(abierto());
}

TEST_F(MenuAbierto, EscapeCierraYNoLlegaAlCampo) {
    int teclas = 0;
    struct Contador : QObject {
        int* n;
        explicit Contador(int* n) : n(n) {}
        bool eventFilter(QObject*, QEvent* e) override {
            // Counts presses only and returns false, so the field still handles every key the
            // filter sees. A count of 0 after Escape therefore means that the press was taken
            // before it reached the field.
            if (e->type() == QEvent::KeyPress) ++*n;
            return false;
        }
    } contador(&teclas);
    campo->installEventFilter(&contador);
    QTest::keyClick(campo, Qt::Key_Escape);
    EXPECT_FALSE(abierto());
    EXPECT_EQ(teclas, 0);
    // The Escape above closed the menu; it must be open again to show that an ordinary key goes to
    // the field and leaves it open.
    abrir();
    QTest::keyClick(campo, Qt::Key_A);
    EXPECT_TRUE(abierto());
    EXPECT_EQ(campo->text(), QStringLiteral("a"));
}

TEST_F(MenuAbierto, MoverOCambiarDeTamanoLaDuenaLoCierra) {
    // Moving a window that doesn't own the anchor must not matter, so this check comes before the
    // ones that close the menu.
    otra.move(720, 120);
    EXPECT_TRUE(abierto());
    duena.move(130, 100);
    EXPECT_FALSE(abierto());
    // Each closing cause needs a fresh menu. After the move the anchor's left edge, 120, is
    // outside the window's, 130, yet duena must still be followed.
    abrir();
    duena.resize(420, 300);
    EXPECT_FALSE(abierto());
    abrir();
    duena.hide();
    EXPECT_FALSE(abierto());
}

TEST_F(MenuAbierto, AlQuedarInactivoSeCierra) {
    // Emits the signal directly, so the result doesn't depend on the window system taking the
    // focus away.
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(abierto());
}

TEST_F(MenuAbierto, UnSegundoMenuCorreElCierreDelPrimeroUnaVez) {
    int primero = 0, segundo = 0;
    // This replaces the menu opened by SetUp; the next call replaces this one, and that is what
    // raises primero. The second cerrar() below finds nothing open and must not run segundo's
    // callback again.
    abrir([&] { ++primero; });
    abrir([&] { ++segundo; });
    EXPECT_EQ(primero, 1);
    EXPECT_EQ(segundo, 0);
    MenuFlotante::compartido().cerrar();
    MenuFlotante::compartido().cerrar();
    EXPECT_EQ(primero, 1);
    EXPECT_EQ(segundo, 1);
}

TEST_F(MenuAbierto, ElContenidoMasAltoQueElSitioSeEnmarcaAlSitio) {
    const QRectF ancla(120, 120, 80, 24);
    pruebas::AccionesDePrueba acciones;
    VistaDeMenu::Entrada entrada{Menu::Cual::perfil, true, {VistaDeMenu::Cabecera{QStringLiteral("Perfiles"), {}}}};
    for (int i = 0; i < 12; ++i) {
        VistaDeMenu::Fila f;
        f.titulo = QStringLiteral("Perfil %1").arg(i + 1);
        f.detalle = QStringLiteral("guardado");
        f.activa = i == 0;
        f.ganancias = std::vector<double>(32, i % 5 - 2.0);
        entrada.bloques.push_back(f);
    }
    auto* tarjeta = new VistaDeMenu(entrada, acciones, {});
    // The card has to be taller than the 300 offered, or the height check below would pass without
    // any clipping.
    ASSERT_GT(tarjeta->sizeHint().height(), 300);
    MenuFlotante::compartido().mostrar(
        ancla, 320, 300, true, Lado::izquierda, [] {}, tarjeta);
    QWidget* panel = MenuFlotante::compartido().panel();
    EXPECT_EQ(panel->height(), 300);
    EXPECT_EQ(panel->width(), 320);
    AspectoDeVentana::fijar(panel, Aspecto::oscuro);
    pruebas::retratar(*panel, QStringLiteral("menu-flotante-recortado"));
    MenuFlotante::compartido().mostrar(
        ancla, 200, 150, true, Lado::izquierda, [] {}, bloque(60));
    // The room is a ceiling, not a fixed size: with 150 offered, content of 60 gives a panel of
    // 60. The panel is asked for again instead of reusing the pointer from before the replacement.
    EXPECT_EQ(MenuFlotante::compartido().panel()->height(), 60);
}

// Content whose height changes the way a menu's does: a new natural height, then updateGeometry().
class Cambiante : public QWidget {
public:
    void fijar(int alto) {
        alto_ = alto;
        // Changing alto_ alone notifies nobody; updateGeometry() is what tells the parent that
        // sizeHint() has a new answer.
        updateGeometry();
    }
    QSize sizeHint() const override { return {200, alto_}; }

private:
    int alto_ = 80;
};

TEST_F(MenuAbierto, ElPanelSigueElAltoDeSuContenidoPegadoASuAncla) {
    // The windows of the tests before leave the application inactive a moment later, which closes
    // any menu: that happens first.
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(200));
    duena.activateWindow();
    pruebas::esperarEventos([] { return QApplication::activeWindow() != nullptr; });
    const QRectF ancla(120, 120, 80, 24);
    const auto a = MenuFlotante::aire(ancla);
    auto* contenido = new Cambiante;
    MenuFlotante::compartido().mostrar(ancla, 200, a.alto, a.debajo, Lado::izquierda, [] {}, contenido);
    QWidget* panel = MenuFlotante::compartido().panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->height(), 80);
    const QPoint lugar = panel->pos();
    struct Caso {
        int alto;
        int esperado;  // within the room below the anchor
    };
    const int aire = static_cast<int>(a.alto);
    // The heights shrink, grow, pass the room and come back. The third asks for aire + 200 and
    // gets aire; the last shows that a capped panel can shrink again.
    const Caso casos[] = {{30, 30}, {140, 140}, {aire + 200, aire}, {80, 80}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.alto);
        contenido->fijar(c.alto);
        // The new height arrives through the event loop, not inside fijar(), hence the wait.
        EXPECT_TRUE(pruebas::esperarEventos([&] { return panel->height() == c.esperado; }))
            << "alto " << panel->height();
        // The same pointer means that the menu was resized in place, neither closed nor rebuilt;
        // going on with a closed panel would make the next line meaningless.
        ASSERT_EQ(MenuFlotante::compartido().panel(), panel);
        EXPECT_EQ(panel->pos(), lugar) << "the panel stays below its anchor";
    }
}

}  // namespace
}  // namespace zunar
