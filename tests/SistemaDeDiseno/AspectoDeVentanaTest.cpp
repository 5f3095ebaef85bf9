// Each window carries its own appearance; the theme reaches every window but those at the status
// level, and a token shows the value of the window it is painted in.
#include "Plataforma/Sonda.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/Fichas.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPainter>

#include <memory>

namespace zunar::pruebas {
namespace {

using Aspecto = Apariencia::Aspecto;
using Tema = Apariencia::Tema;

// Fills itself with one token.
class Muestrario : public QWidget {
public:
    // The size puts (10, 5), the point the colour test samples, in the middle of the fill.
    explicit Muestrario(Color color) : color_(color) { resize(20, 10); }
    // Counts the appearance notices delivered to this very widget. A child keeps its own count, so
    // a test can tell whether a notice got below the window.
    int avisos = 0;

protected:
    // The notice is counted and still handed on to QWidget, which needs every event for showing
    // and painting.
    bool event(QEvent* e) override {
        if (e->type() == AspectoDeVentana::evento()) ++avisos;
        return QWidget::event(e);
    }
    // The token is resolved at each paint against this widget, so one token gives different
    // colours in different windows and no colour is kept between paints.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), color_.en(this)); }

private:
    Color color_;
};

// The theme's applier and the chosen appearance are reached through static calls and outlive any
// one test, so each test has to start and end from a known state.
class AspectoDeVentanaPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        // One test expects an exact number of windows in the trace, which a leftover window would
        // change. A fatal failure here also keeps the test body from running.
        ASSERT_TRUE(QApplication::topLevelWidgets().isEmpty()) << "a test left a window behind";
        AspectoDeVentana::instalar();
    }
    void TearDown() override {
        // A test's applier may capture its locals by reference, and those are gone by now. It has
        // to be dropped before the fijarTema below, which would otherwise call it.
        Apariencia::fijarAplicadorDelTema({});
        Apariencia suelta;
        suelta.fijarTema(Tema::sistema);
    }
};

TEST_F(AspectoDeVentanaPrueba, UnTokenEnDosVentanasMuestraSusDosValores) {
    Muestrario clara(Fichas::texto), oscura(Fichas::texto);
    AspectoDeVentana::fijar(&clara, Aspecto::claro);
    AspectoDeVentana::fijar(&oscura, Aspecto::oscuro);
    const QImage a = retratar(clara, "ficha-texto-claro");
    const QImage b = retratar(oscura, "ficha-texto-oscuro");
    // pixelColor().rgb() carries alpha in its top byte; the mask leaves red, green and blue to
    // compare.
    EXPECT_EQ(a.pixelColor(10, 5).rgb() & 0xFFFFFF, 0x16181Du);
    EXPECT_EQ(b.pixelColor(10, 5).rgb() & 0xFFFFFF, 0xEDEEF1u);
}

// With no flag the answer comes from the application palette's window colour: 30 per channel reads
// as dark, 240 as light.
TEST_F(AspectoDeVentanaPrueba, SinBanderaSigueAlSistema) {
    Muestrario w(Fichas::texto);
    const QPalette antes = QApplication::palette();
    QPalette oscura = antes;
    oscura.setColor(QPalette::Window, QColor(30, 30, 30));
    QApplication::setPalette(oscura);
    EXPECT_EQ(AspectoDeVentana::de(&w), Aspecto::oscuro);
    QPalette clara = antes;
    clara.setColor(QPalette::Window, QColor(240, 240, 240));
    QApplication::setPalette(clara);
    EXPECT_EQ(AspectoDeVentana::de(&w), Aspecto::claro);
    // The palette is still the light one here, so a dark answer can only come from the flag.
    AspectoDeVentana::fijar(&w, Aspecto::oscuro);
    EXPECT_EQ(AspectoDeVentana::de(&w), Aspecto::oscuro);
    // The palette belongs to the whole application. The checks above are EXPECTs, which do not
    // return early, so this line is reached even when one fails.
    QApplication::setPalette(antes);
}

// A frame reads its window's flag many times: a flag set since, on that window or another, and a
// window made where a gone one was, read what they are now.
TEST_F(AspectoDeVentanaPrueba, CadaLecturaVeLaBanderaDeAhora) {
    QWidget ventana;
    auto* hijo = new QWidget(&ventana);
    AspectoDeVentana::fijar(&ventana, Aspecto::claro);
    EXPECT_EQ(AspectoDeVentana::bandera(hijo), Aspecto::claro);
    AspectoDeVentana::fijar(&ventana, Aspecto::oscuro);
    EXPECT_EQ(AspectoDeVentana::de(hijo), Aspecto::oscuro);
    // An empty value takes the flag off again, and the child sees that too.
    AspectoDeVentana::fijar(&ventana, std::nullopt);
    EXPECT_FALSE(AspectoDeVentana::bandera(hijo).has_value());
    for (int i = 0; i < 20; ++i) {
        auto* vieja = new QWidget;
        AspectoDeVentana::fijar(vieja, Aspecto::oscuro);
        ASSERT_EQ(AspectoDeVentana::bandera(vieja), Aspecto::oscuro);
        delete vieja;
        // Often made at the same address as the one just gone.
        QWidget nueva;
        // Setting this property by hand does not amount to a flag: bandera still answers empty.
        nueva.setProperty("zunarAspectoFijado", true);
        EXPECT_FALSE(AspectoDeVentana::bandera(&nueva).has_value()) << i;
    }
}

TEST_F(AspectoDeVentanaPrueba, ElTemaLlegaATodasLasVentanasMenosLasDeEstado) {
    auto uno = std::make_unique<Muestrario>(Fichas::texto);
    auto dos = std::make_unique<Muestrario>(Fichas::texto);
    auto estado = std::make_unique<Muestrario>(Fichas::texto);
    auto* hijo = new Muestrario(Fichas::texto);
    // From here on it is a child and no longer a window, so it is not counted as one and is
    // deleted with `uno`.
    hijo->setParent(uno.get());
    AspectoDeVentana::fijar(estado.get(), Aspecto::oscuro);
    AspectoDeVentana::marcarNivelDeEstado(estado.get());

    Apariencia apariencia;
    // Tracing is on only around this one change, so the captured output holds its line alone.
    Sonda::fijarRastreoDeLaSonda(true);
    testing::internal::CaptureStdout();
    apariencia.fijarTema(Tema::claro);
    const std::string salida = testing::internal::GetCapturedStdout();
    Sonda::fijarRastreoDeLaSonda(false);
    // The three are uno, dos and estado: the status window is counted although its flag stays
    // dark.
    EXPECT_EQ(salida, "      · tema: claro → claro en 3 ventanas\n");
    EXPECT_EQ(AspectoDeVentana::bandera(uno.get()), Aspecto::claro);
    EXPECT_EQ(AspectoDeVentana::bandera(hijo), Aspecto::claro) << "a child reads its window's flag";
    EXPECT_EQ(hijo->avisos, 1);
    EXPECT_EQ(AspectoDeVentana::bandera(estado.get()), Aspecto::oscuro);

    apariencia.fijarTema(Tema::sistema);
    // Going back to the system theme clears the flags instead of writing a light or dark one.
    EXPECT_EQ(AspectoDeVentana::bandera(dos.get()), std::nullopt);
    EXPECT_EQ(AspectoDeVentana::bandera(estado.get()), Aspecto::oscuro);
    Muestrario nueva(Fichas::texto);
    AspectoDeVentana::tomarLaElegida(&nueva);
    EXPECT_EQ(AspectoDeVentana::bandera(&nueva), std::nullopt);

    apariencia.fijarTema(Tema::oscuro);
    // Made after the theme was set and never shown, so only the explicit call below can give it
    // the flag.
    Muestrario otra(Fichas::texto);
    AspectoDeVentana::tomarLaElegida(&otra);
    EXPECT_EQ(AspectoDeVentana::bandera(&otra), Aspecto::oscuro);
}

TEST_F(AspectoDeVentanaPrueba, CadaVentanaNuevaTomaLaElegidaAntesDeMostrarse) {
    Apariencia apariencia;
    apariencia.fijarTema(Tema::oscuro);
    // Both are made after the theme was set, so that change could not reach them; `nueva` gets its
    // flag on the way to being shown.
    Muestrario nueva(Fichas::texto), propia(Fichas::texto);
    AspectoDeVentana::fijar(&propia, Aspecto::claro);
    nueva.show();
    propia.show();
    EXPECT_EQ(AspectoDeVentana::bandera(&nueva), Aspecto::oscuro);
    EXPECT_EQ(AspectoDeVentana::bandera(&propia), Aspecto::claro) << "a window's own flag stays";
}

TEST_F(AspectoDeVentanaPrueba, ElMismoTemaNoAvisaPeroSeVuelveAAplicar) {
    Muestrario ventana(Fichas::texto);
    Apariencia apariencia;
    int avisos = 0, aplicados = 0;
    QObject::connect(&apariencia, &Apariencia::cambio, [&] { ++avisos; });
    // Stands in for the usual applier and forwards to aplicar, so calls are counted while windows
    // still change.
    Apariencia::fijarAplicadorDelTema([&](std::optional<Aspecto> a) {
        ++aplicados;
        return AspectoDeVentana::aplicar(a);
    });
    apariencia.fijarTema(Tema::oscuro);
    AspectoDeVentana::fijar(&ventana, Aspecto::claro);  // changed behind the theme's back
    apariencia.fijarTema(Tema::oscuro);
    // The signal follows a change of theme, the applier follows every call. This needs a starting
    // theme other than dark, or the first call would not signal either.
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(aplicados, 2);
    EXPECT_EQ(AspectoDeVentana::bandera(&ventana), Aspecto::oscuro);
}

TEST_F(AspectoDeVentanaPrueba, UnCambioDeAcentoAvisaACadaVentana) {
    Muestrario ventana(Fichas::texto);
    auto* hijo = new Muestrario(Fichas::acento());
    hijo->setParent(&ventana);
    Apariencia::compartida().fijarMuestra(3);
    Apariencia::compartida().fijarMuestra(3);
    EXPECT_EQ(hijo->avisos, 1) << "only a real change";
    // Counts as the second change, and also leaves the shared accent at 0, which TearDown does not
    // reset.
    Apariencia::compartida().fijarMuestra(0);
    EXPECT_EQ(hijo->avisos, 2);
}

}  // namespace
}  // namespace zunar::pruebas
