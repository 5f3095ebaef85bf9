// The floating notice's panel on the manual clock: it stays its seconds, a new notice replaces it
// at once, the button runs the poster's action once and closes it; nothing shows without audio.
#include "Negocio/AvisoFlotante.h"
#include "Negocio/Sistema/Sistema.h"
#include "Pantallas/Dialogos/PanelDeAviso.h"
#include "Pantallas/Dialogos/TarjetaDeAviso.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "apoyo/Puntero.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace zunar {
namespace {

// The fixture installs its own panel in the shared AvisoFlotante, so a notice goes from publicar
// through that shared object to a real window read back with panel.ventana(). Time moves only when
// a test calls reloj.avanzar, so fades and expiry can be checked to the hundredth of a second.
// TearDown undoes the set-up, because both the shared notice object and the fixed arguments
// outlive a single test.
class PanelDeAvisoPrueba : public pruebas::ConRelojManual {
protected:
    void SetUp() override {
        ConRelojManual::SetUp();
        Sistema::fijarArgumentos(std::vector<std::string>{"Zunar"});
        // Forgotten before the panel goes in, so that a notice left by an earlier test cannot
        // reach the new panel.
        AvisoFlotante::compartido().olvidar();
        AvisoFlotante::compartido().instalar(&panel);
    }
    void TearDown() override {
        // The panel is a member and dies with the fixture, so the shared object has to let go of
        // it first.
        AvisoFlotante::compartido().instalar(nullptr);
        AvisoFlotante::compartido().olvidar();
        Sistema::fijarArgumentos(std::nullopt);
        ConRelojManual::TearDown();
    }
    // The kind and the detail are fixed; tests vary only the title, the seconds and the action.
    static void publicar(const std::string& titulo, double segundos, std::function<void()> deshacer = nullptr) {
        AvisoFlotante::compartido().mostrar(
            {Aviso::Cual::de(Aviso::Cual::Tipo::problema), titulo, "detalle", std::move(deshacer), std::nullopt},
            segundos);
    }
    // Reads the title through its accessible name; no window or no title gives an empty string,
    // which fails the comparison instead of crashing.
    static QString tituloDe(QWidget* ventana) {
        const auto* t = ventana ? ventana->findChild<QWidget*>(QStringLiteral("titulo")) : nullptr;
        return t ? t->accessibleName() : QString();
    }
    PanelDeAviso panel;
};

TEST_F(PanelDeAvisoPrueba, SeVaASuTiempoYOtroLoReemplaza) {
    publicar("A", 4.5);
    QWidget* a = panel.ventana();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(tituloDe(a), "A");
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(a->testAttribute(Qt::WA_ShowWithoutActivating));
    const auto banderas = a->windowFlags();
    for (auto b : {Qt::Tool, Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint, Qt::WindowDoesNotAcceptFocus})
        EXPECT_TRUE(banderas.testFlag(b)) << b;
    // The 36 is the panel's margin of 18 on both sides of the card.
    EXPECT_EQ(a->size(), QSize(TarjetaDeAviso::ancho + 36, a->findChild<QWidget*>(QStringLiteral("aviso"))->height() + 36));
    // Its fade in takes 0.18 s.
    EXPECT_DOUBLE_EQ(a->windowOpacity(), 0);
    // Halfway through the fade; the wide bounds leave the easing free.
    reloj.avanzar(0.09);
    EXPECT_GT(a->windowOpacity(), 0.2);
    EXPECT_LT(a->windowOpacity(), 0.8);
    reloj.avanzar(0.1);
    EXPECT_DOUBLE_EQ(a->windowOpacity(), 1);
    // 0.19 s have already gone by, so this lands on 4.49 s and the next step on 4.5 s exactly.
    reloj.avanzar(4.49 - 0.19);
    EXPECT_EQ(panel.ventana(), a);
    reloj.avanzar(0.01);
    EXPECT_EQ(panel.ventana(), nullptr);

    // B at 2 s replaces A at once and goes at 8 s; A's timer never fires on it.
    publicar("A", 4.5);
    // A QPointer turns null when its window is destroyed, so it can still be asked after the
    // deletion.
    QPointer<QWidget> otraA = panel.ventana();
    reloj.avanzar(2.0);
    publicar("B", 6);
    QWidget* b = panel.ventana();
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, otraA.data());
    EXPECT_EQ(tituloDe(b), "B");
    reloj.avanzar(0.2);
    // No event loop runs here, so deferred deletions must be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(otraA.isNull());  // faded out in 0.15 s and gone
    reloj.avanzar(2.6);           // 4.8 s: past A's time
    EXPECT_EQ(panel.ventana(), b);
    // B has lived 0.2 + 2.6 + 3.19 = 5.99 s here; the next step takes it past its 6 s.
    reloj.avanzar(3.19);
    EXPECT_EQ(panel.ventana(), b);
    reloj.avanzar(0.02);
    EXPECT_EQ(panel.ventana(), nullptr);
}

TEST_F(PanelDeAvisoPrueba, ElBotonDeshaceUnaVezYCierra) {
    int veces = 0;
    publicar("A", 6, [&] { ++veces; });
    auto* boton = dynamic_cast<EqBoton*>(panel.ventana()->findChild<QWidget*>(QStringLiteral("boton")));
    ASSERT_NE(boton, nullptr);
    EXPECT_EQ(boton->focusPolicy(), Qt::NoFocus);
    boton->click();
    EXPECT_EQ(veces, 1);
    EXPECT_EQ(panel.ventana(), nullptr);
    // Well past the 6 s, to show that the expiry does not run the action again.
    reloj.avanzar(10);
    EXPECT_EQ(veces, 1);
    // Without an action the button only closes the notice.
    publicar("B", 6);
    dynamic_cast<EqBoton*>(panel.ventana()->findChild<QWidget*>(QStringLiteral("boton")))->click();
    EXPECT_EQ(panel.ventana(), nullptr);
}

TEST_F(PanelDeAvisoPrueba, ArribaALaDerecha) {
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    if (pantalla == nullptr) GTEST_SKIP() << "sin pantalla";
    const QRect zona = pantalla->availableGeometry();
    // 416 is the card's 380 plus the two margins. The margin of 18 is wider than the gap of 14, so
    // the window itself overhangs the edge by 4.
    const QPoint p = PanelDeAviso::colocar(QSize(416, 100));
    EXPECT_EQ(p, QPoint(zona.x() + zona.width() - 416 + 4, zona.y() - 4));
    // So the card sits 14 inside the right edge and 14 below the top.
    EXPECT_EQ(zona.x() + zona.width() - (p.x() + 416 - PanelDeAviso::margen), 14);
    EXPECT_EQ(p.y() + PanelDeAviso::margen - zona.y(), 14);
}

TEST_F(PanelDeAvisoPrueba, SinAudioNadaSeMuestra) {
    for (const char* modo : {"--sonda", "--foto", "--retratos"}) {
        Sistema::fijarArgumentos(std::vector<std::string>{"Zunar", modo});
        publicar("A", 4.5);
        EXPECT_EQ(panel.ventana(), nullptr) << modo;
        Sistema::fijarArgumentos(std::vector<std::string>{"Zunar", modo, "--conaudio"});
        publicar("A", 4.5);
        EXPECT_NE(panel.ventana(), nullptr) << modo;
        // Closed so that the next mode's first check starts with no window.
        panel.cerrar();
    }
}

}  // namespace
}  // namespace zunar
