// Hover fills and borders, the highlight, the cursor stack and the right-click catcher.
#include "Plataforma/RelojManual.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/BordeAlPasar.h"
#include "SistemaDeDiseno/CapturaClicDerecho.h"
#include "SistemaDeDiseno/CursorAlPasar.h"
#include "SistemaDeDiseno/Encima.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/FondoAlPasar.h"
#include "SistemaDeDiseno/PilaDeCursores.h"
#include "SistemaDeDiseno/Resalte.h"
#include "SistemaDeDiseno/Retratos.h"

#include "apoyo/Puntero.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <memory>

namespace zunar::pruebas {
namespace {

using Aspecto = Apariencia::Aspecto;

using ConReloj = ConRelojManual;

// Drives the hover modifiers with pointer enters and leaves sent by hand, then reads back what
// each one shows or counts. In the tests built on the manual clock, fades move only when the test
// advances it, so their values can be checked at exact moments. The cursor tests share one
// application-wide stack, so each must leave it empty for the next. The last tests send real mouse
// and menu events to check which widget gets a click.
TEST(Retratos, ElIndicadorEmpiezaApagado) {
    EXPECT_FALSE(Retratos::enCurso());
    Retratos::fijarEnCurso(true);
    EXPECT_TRUE(Retratos::enCurso());
    // The flag is static and outlives this test, so it is put back to off for whatever runs later
    // in the same process.
    Retratos::fijarEnCurso(false);
}

TEST_F(ConReloj, ElFondoAlPasarSoloSiNoEstaActivo) {
    QWidget activo, inactivo;
    AspectoDeVentana::fijar(&activo, Aspecto::oscuro);
    AspectoDeVentana::fijar(&inactivo, Aspecto::oscuro);
    // Both widgets get the same appearance and the same enter, so the last argument, the active
    // flag, is the only thing that can make their fills differ.
    auto* a = fondoAlPasar(&activo, 8, true);
    auto* b = fondoAlPasar(&inactivo, 8, false);
    entrar(&activo);
    entrar(&inactivo);
    EXPECT_EQ(b->relleno().alpha(), 0) << "nothing at the first instant";
    // Half of the 0.22 s fade: the alpha must lie strictly between 0 and that of the full control
    // colour. The second 0.11 completes it.
    reloj.avanzar(0.11);
    EXPECT_GT(b->relleno().alpha(), 0);
    EXPECT_LT(b->relleno().alpha(), Fichas::control.en(Aspecto::oscuro).alpha());
    reloj.avanzar(0.11);
    EXPECT_EQ(b->relleno(), Fichas::control.en(Aspecto::oscuro)) << "control 0.22 s after entering";
    EXPECT_EQ(a->relleno().alpha(), 0) << "an active element shows no hover fill";
    // Only the inactive widget is left. The pointer stays over the active one, which the step with
    // fijarActivo below depends on.
    salir(&inactivo);
    reloj.avanzar(0.22);
    EXPECT_EQ(b->relleno().alpha(), 0);
    // Becoming inactive under the pointer brings the fill in.
    a->fijarActivo(false);
    reloj.avanzar(0.3);
    EXPECT_EQ(a->relleno(), Fichas::control.en(Aspecto::oscuro));
}

TEST_F(ConReloj, ElBordeYElResalte) {
    QWidget w;
    w.resize(40, 20);
    // Qt sends a resize event at once only to a visible widget; for a hidden one it waits until
    // the widget is shown. The geometry check after the second resize therefore needs w shown.
    w.show();
    auto* borde = bordeAlPasar(&w, 6);
    // Shares w with the border, so one enter reaches both. The lit highlight sits on a widget of
    // its own.
    auto* apagado = resalte(&w, 6, 0.08, false);
    QWidget otro;
    auto* encendido = resalte(&otro, 6, 0.08, true);
    EXPECT_EQ(borde->capa()->geometry(), QRect(0, 0, 40, 20));
    EXPECT_TRUE(borde->capa()->testAttribute(Qt::WA_TransparentForMouseEvents));
    w.resize(50, 30);
    EXPECT_EQ(borde->capa()->geometry(), QRect(0, 0, 50, 30));
    entrar(&w);
    entrar(&otro);
    // The two fades differ in length: at 0.12 s the highlight is complete while the border is
    // still partway. The next 0.1 s brings the border to its full 0.22 s.
    reloj.avanzar(0.12);
    EXPECT_EQ(apagado->relleno().alpha(), 0) << "an inactive highlight never lights";
    EXPECT_EQ(encendido->relleno().alpha(), Fichas::texto.conOpacidad(0.08).en(&otro).alpha()) << "0.12 s";
    EXPECT_GT(borde->opacidad(), 0);
    EXPECT_LT(borde->opacidad(), 1);
    reloj.avanzar(0.1);
    EXPECT_DOUBLE_EQ(borde->opacidad(), 1);
    apagado->fijarActivo(false);
    reloj.avanzar(1);
    EXPECT_EQ(apagado->relleno().alpha(), 0);
    salir(&w);
    reloj.avanzar(0.22);
    EXPECT_DOUBLE_EQ(borde->opacidad(), 0);
}

// The callback reports changes of state, not events: enter, enter, leave writes just true and
// false, and construction writes nothing.
TEST(Encima, EscribeEnLaAtadura) {
    QWidget w;
    std::vector<bool> escritos;
    new Encima(&w, [&](bool e) { escritos.push_back(e); });
    entrar(&w);
    entrar(&w);  // a second enter without a leave changes nothing
    salir(&w);
    EXPECT_EQ(escritos, (std::vector<bool>{true, false}));
}

// Set by the owner's destructor: a callback that runs after it reaches a half-destroyed owner.
bool duenoDeEncimaDestruyendose = false;

TEST(Encima, NoLlamaAlDuenoMientrasSeDestruye) {
    struct Dueno : QWidget {
        explicit Dueno(bool* tarde) {
            new Encima(this, [tarde](bool) {
                if (duenoDeEncimaDestruyendose) *tarde = true;
            });
        }
        // A derived destructor runs before that of QWidget, so the flag is already up when the
        // base class hides the widget and a late callback would show.
        ~Dueno() override { duenoDeEncimaDestruyendose = true; }
    };
    // Lives outside the widget, so the callback can write it, and the test read it, once the owner
    // is going or gone.
    bool tarde = false;
    auto* dueno = new Dueno(&tarde);
    dueno->show();
    entrar(dueno);
    // Destroyed under the pointer: its destructor hides it, which the hover sees as leaving.
    delete dueno;
    duenoDeEncimaDestruyendose = false;
    EXPECT_FALSE(tarde);
}

// Qt's override cursor belongs to the whole application. A failed ASSERT in SetUp skips the test
// body, so a cursor left behind by an earlier test is reported here and not as a wrong height
// further on.
class Cursores : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(PilaDeCursores::altura(), 0);
        ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    void TearDown() override { EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr); }
};

// Each round doubles the enter and the leave. A repeated enter must not push a second entry, nor a
// repeated leave pop one too many: the height is 1 inside and 0 at the end.
TEST_F(Cursores, DiezEntradasYSalidasDejanLaPilaIgual) {
    QWidget w;
    manita(&w);
    for (int i = 0; i < 10; ++i) {
        entrar(&w);
        entrar(&w);
        EXPECT_EQ(PilaDeCursores::altura(), 1);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
        salir(&w);
        salir(&w);
    }
    EXPECT_EQ(PilaDeCursores::altura(), 0);
}

TEST_F(Cursores, OcultarODestruirBajoElPunteroQuitaSuCursor) {
    QWidget w;
    w.show();
    new CursorAlPasar(&w, QCursor(Qt::SizeHorCursor));
    entrar(&w);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeHorCursor);
    w.hide();
    EXPECT_EQ(PilaDeCursores::altura(), 0);
    {
        // Nothing hides this widget or sends it a leave, so its destruction at the end of the
        // block has to take the entry off the stack.
        QWidget efimero;
        manita(&efimero);
        entrar(&efimero);
        EXPECT_EQ(PilaDeCursores::altura(), 1);
    }
    EXPECT_EQ(PilaDeCursores::altura(), 0);
}

TEST_F(Cursores, DosManitasAnidadas) {
    QWidget fuera;
    auto* dentro = new QWidget(&fuera);
    manita(&fuera);
    manita(dentro);
    entrar(&fuera);
    entrar(dentro);
    EXPECT_EQ(PilaDeCursores::altura(), 2);
    // Leaving the inner widget removes one entry, from 2 to 1, and the outer widget's hand stays
    // in force.
    salir(dentro);
    EXPECT_EQ(PilaDeCursores::altura(), 1);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    salir(&fuera);
}

// Counts the presses and context-menu requests that reach it.
class Contador : public QWidget {
public:
    int presiones = 0, menus = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presiones; }
    void contextMenuEvent(QContextMenuEvent*) override { ++menus; }
};

TEST(CapturaClicDerecho, ElDerechoCorreLaAccionYElIzquierdoPasa) {
    Contador w;
    w.resize(40, 40);
    w.show();
    int acciones = 0;
    new CapturaClicDerecho(&w, [&] { ++acciones; });
    QTest::mouseClick(&w, Qt::RightButton, {}, QPoint(10, 10));
    // The menu request is sent by hand after the click. The pair must run the action once, not
    // once per event.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(10, 10), QPoint(10, 10));
    QApplication::sendEvent(&w, &menu);
    EXPECT_EQ(acciones, 1);
    EXPECT_EQ(w.presiones, 0);
    EXPECT_EQ(w.menus, 0) << "no menu opens";
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(w.presiones, 1);
    EXPECT_EQ(acciones, 1);
    // Same position as the earlier request; only the reason differs, and that decides whether it
    // gets through.
    QContextMenuEvent teclado(QContextMenuEvent::Keyboard, QPoint(10, 10), QPoint(10, 10));
    QApplication::sendEvent(&w, &teclado);
    EXPECT_EQ(w.menus, 1) << "the menu key is not a right click";
}

// The click lands at (110, 25) in a 120 by 30 label whose short text sits at the left, so it hits
// an empty part.
TEST(Plano, LasPartesTransparentesDeLaEtiquetaTomanElClic) {
    QWidget ventana;
    int clics = 0;
    auto* etiqueta = new QLabel("ok");
    etiqueta->setFixedSize(120, 30);
    etiqueta->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A label that would keep presses to itself (selectable text) still passes them on.
    etiqueta->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* plano = new Plano(
        etiqueta, [&] { ++clics; }, &ventana);
    plano->resize(plano->sizeHint());
    ventana.resize(200, 60);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    // Through the window, so the press goes to whatever lies under the point.
    QTest::mouseClick(ventana.windowHandle(), Qt::LeftButton, {}, plano->mapTo(&ventana, QPoint(110, 25)));
    EXPECT_EQ(clics, 1);
}

}  // namespace
}  // namespace zunar::pruebas
