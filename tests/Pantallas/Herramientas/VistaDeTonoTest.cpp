/*
 * Checks the tone panel where nothing can sound: first the conversions between frequency, slider
 * position and text, then the panel opened on a development controller. The fixture builds
 * preferences, store and controller in that order and reaches the view through the shared panel
 * object, which outlives a test and so is closed again in TearDown. Clicks go in through the
 * widgets, and their effect is read both from the view and from the generator's settings, so the
 * two must agree even while silent. Where a button's text is read after a click, the event loop is
 * run first.
 */
#include "Pantallas/Herramientas/VistaDeTono.h"

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/DSP/GeneradorDeTono.h"
#include "Pantallas/Herramientas/PanelDeTono.h"
#include "Plataforma/Preferencias.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqBarraDePanel.h"
#include "SistemaDeDiseno/EqSegmento.h"
#include "SistemaDeDiseno/EqSlider.h"

#include "apoyo/Esperas.h"
#include "apoyo/Puntero.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <filesystem>

namespace zunar {
namespace {

// U+202F, the narrow no-break space expected between thousands. It is joined in by code because it
// can't be told from a plain space inside a literal.
const QChar kFinoDeTono(0x202F);

TEST(VistaDeTonoTexto, FrecuenciasYPosiciones) {
    struct Caso {
        double hz;
        QString texto;
    };
    // The number of decimals goes by the frequency before rounding: 99.96 is under 100, keeps one
    // decimal and gives "100.0". The thousands gap goes by the rounded number: 999.6 becomes 1000
    // and gets it.
    const Caso casos[] = {
        {31.5, QStringLiteral("31.5")},
        {99.96, QStringLiteral("100.0")},
        {440, QStringLiteral("440")},
        {999.6, QStringLiteral("1") + kFinoDeTono + QStringLiteral("000")},
        {16000, QStringLiteral("16") + kFinoDeTono + QStringLiteral("000")},
        {20000, QStringLiteral("20") + kFinoDeTono + QStringLiteral("000")},
        {1234.4, QStringLiteral("1") + kFinoDeTono + QStringLiteral("234")},
    };
    for (const auto& c : casos) EXPECT_EQ(VistaDeTono::texto(c.hz), c.texto) << c.hz;
    EXPECT_NEAR(VistaDeTono::posicionDe(1000), VistaDeTono::kPosicionDe1kHz, 1e-15);
    EXPECT_NEAR(VistaDeTono::hzDe(VistaDeTono::kPosicionDe1kHz), 1000, 1e-9);
    // Positions outside 0 to 1 are held to the ends of the range, 20 Hz and 20 kHz.
    EXPECT_DOUBLE_EQ(VistaDeTono::hzDe(-1), 20);
    EXPECT_DOUBLE_EQ(VistaDeTono::hzDe(2), 20000);
}

// The panel on a controller without a coordinator: nothing can sound.
class PanelDeTonoPrueba : public pruebas::ConRelojManual {
protected:
    void SetUp() override {
        ConRelojManual::SetUp();
        baul = std::make_unique<Preferencias>(std::filesystem::path(std::getenv("HOME")) / "tono.json");
        almacen = std::make_unique<Almacen>(*baul, apariencia);
        facade = ZunarFacade::deDesarrollo(*almacen);
    }
    void TearDown() override {
        // The panel object is shared between tests, so it is closed while this test's controller
        // still exists. The events then run for whatever the closing left queued.
        PanelDeTono::compartido().cerrar(*facade);
        pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(5));
        ConRelojManual::TearDown();
    }
    // Null when no panel opened or when its child "tono" is not the view, so each test asserts the
    // result before using it.
    VistaDeTono* abrir() {
        PanelDeTono::compartido().abrir(*facade);
        QWidget* ventana = PanelDeTono::compartido().panel();
        if (ventana == nullptr) return nullptr;
        AspectoDeVentana::fijar(ventana, Apariencia::Aspecto::oscuro);
        return dynamic_cast<VistaDeTono*>(ventana->findChild<QWidget*>(QStringLiteral("tono")));
    }
    template <class T = QWidget>
    static T* hijoDeTono(QWidget* vista, const char* nombre) {
        return dynamic_cast<T*>(vista->findChild<QWidget*>(QString::fromLatin1(nombre)));
    }
    static QString tituloDeTono(QWidget* vista, const char* nombre) {
        auto* b = hijoDeTono<QAbstractButton>(vista, nombre);
        return b ? b->text() : QString();
    }
    // The condition never holds, so this simply runs the event loop for the 5 ms.
    static void asentarTono() { pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(5)); }

    Apariencia apariencia;
    std::unique_ptr<Preferencias> baul;
    std::unique_ptr<Almacen> almacen;
    std::unique_ptr<ZunarFacade> facade;
};

TEST_F(PanelDeTonoPrueba, AbiertoListoYSinCoordinadorNoSuena) {
    auto* vista = abrir();
    ASSERT_NE(vista, nullptr);
    QWidget* ventana = PanelDeTono::compartido().panel();
    EXPECT_EQ(ventana->width(), 300 + 2 * 16);
    // The place is checked only where there is a screen: 10 px in from the right edge of the
    // usable area and 6 px below its top.
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect d = s->availableGeometry();
        EXPECT_EQ(ventana->x() + ventana->width(), d.x() + d.width() - 10);
        EXPECT_EQ(ventana->y(), d.y() + 6);
    }
    EXPECT_DOUBLE_EQ(vista->posicion(), VistaDeTono::kPosicionDe1kHz);
    auto m = vista->modelo();
    EXPECT_EQ(m.cifra, QStringLiteral("1") + kFinoDeTono + QStringLiteral("000"));
    EXPECT_EQ(m.nivel, QStringLiteral("-20.0 dBFS"));
    EXPECT_EQ(m.canal, 1);
    EXPECT_EQ(tituloDeTono(vista, "sonar"), QStringLiteral("Sonar"));
    EXPECT_FALSE(vista->latiendo());  // silent: nothing to follow
    asentarTono();
    pruebas::retratar(*vista, QStringLiteral("tono-listo"));
    AspectoDeVentana::fijar(ventana, Apariencia::Aspecto::claro);
    pruebas::retratar(*vista, QStringLiteral("tono-listo-claro"));
    AspectoDeVentana::fijar(ventana, Apariencia::Aspecto::oscuro);

    // No coordinator: the start fails, the button stays.
    QTest::mouseClick(hijoDeTono<QAbstractButton>(vista, "sonar"), Qt::LeftButton);
    asentarTono();
    EXPECT_FALSE(facade->generador().sonando());
    EXPECT_EQ(tituloDeTono(vista, "sonar"), QStringLiteral("Sonar"));
    EXPECT_FALSE(vista->latiendo());
}

TEST_F(PanelDeTonoPrueba, LosMandosLleganAlGeneradorYVuelvenAlReabrir) {
    auto* vista = abrir();
    ASSERT_NE(vista, nullptr);
    // The slider: a click at a quarter of its width.
    auto* slider = hijoDeTono<EqSlider>(vista, "frecuencia");
    ASSERT_NE(slider, nullptr);
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() / 4, slider->height() / 2));
    const double p = vista->posicion();
    // The click lands on a whole pixel while this divides by 4.0, so the two agree this closely
    // when the slider's width is a multiple of four.
    EXPECT_NEAR(p, EqSlider::valorEn(slider->width() / 4.0, slider->width()), 1e-9);
    EXPECT_NEAR(facade->generador().mandos().hz, VistaDeTono::hzDe(p), 1e-9);
    EXPECT_EQ(vista->modelo().cifra, VistaDeTono::texto(VistaDeTono::hzDe(p)));

    // The channels.
    struct Caso {
        const char* boton;
        int canal;
        bool izquierdo, derecho;
    };
    // Channel 0 is left, 1 both, 2 right. The panel starts on 1, so every click here is a real
    // change, and the list ends on the left because the picture and the reopening below expect it.
    const Caso casos[] = {{"lado0", 0, true, false}, {"lado2", 2, false, true}, {"lado1", 1, true, true}, {"lado0", 0, true, false}};
    for (const auto& c : casos) {
        QTest::mouseClick(hijoDeTono<QAbstractButton>(vista, c.boton), Qt::LeftButton);
        asentarTono();
        EXPECT_EQ(vista->canal(), c.canal) << c.boton;
        EXPECT_EQ(facade->generador().mandos().izquierdo, c.izquierdo) << c.boton;
        EXPECT_EQ(facade->generador().mandos().derecho, c.derecho) << c.boton;
    }
    asentarTono();
    pruebas::retratar(*vista, QStringLiteral("tono-izquierdo"));

    // The sweep: the slider goes off and faint; silent, the number keeps the slider's frequency.
    auto* senales = hijoDeTono<EqSegmento>(vista, "senales");
    ASSERT_NE(senales, nullptr);
    QTest::mouseClick(senales->segmento(3), Qt::LeftButton);
    asentarTono();
    EXPECT_EQ(facade->generador().mandos().senal, GeneradorDeTono::Senal::barrido);
    auto* apagado = hijoDeTono<EqSlider>(vista, "frecuencia");
    ASSERT_NE(apagado, nullptr);
    EXPECT_FALSE(apagado->isEnabled());
    EXPECT_EQ(vista->modelo().cifra, VistaDeTono::texto(VistaDeTono::hzDe(p)));
    pruebas::retratar(*vista, QStringLiteral("tono-barrido"));

    // Closed by its title bar, then reopened: the last signal, frequency and channel.
    QWidget* cerrar = nullptr;
    for (auto* b : PanelDeTono::compartido().panel()->findChildren<QAbstractButton*>())
        if (b->accessibleName() == QStringLiteral("Cerrar")) cerrar = b;
    ASSERT_NE(cerrar, nullptr);
    // The panel is gone as soon as the click returns, with no events run. The old view pointer
    // must not be used after this; it is replaced by the next opening.
    QTest::mouseClick(cerrar, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(PanelDeTono::compartido().panel(), nullptr);
    vista = abrir();
    ASSERT_NE(vista, nullptr);
    EXPECT_EQ(vista->senal(), 3);
    EXPECT_EQ(vista->canal(), 0);
    EXPECT_NEAR(vista->posicion(), p, 1e-9);
}

}  // namespace
}  // namespace zunar
