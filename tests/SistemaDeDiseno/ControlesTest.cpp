// Toggle, slider, field, link, knob and the level pictures, driven with QTest input offscreen.
#include "Plataforma/RelojManual.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqBarras.h"
#include "SistemaDeDiseno/EqCampo.h"
#include "SistemaDeDiseno/EqEspectro.h"
#include "SistemaDeDiseno/EqPerilla.h"
#include "SistemaDeDiseno/EqSlider.h"
#include "SistemaDeDiseno/EqToggle.h"
#include "SistemaDeDiseno/Resalte.h"
#include "apoyo/Retrato.h"

#include "apoyo/Puntero.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QFontInfo>
#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <limits>

namespace zunar::pruebas {
namespace {

using Aspecto = Apariencia::Aspecto;

using Controles = ConRelojManual;

// Both closures hold `v` by reference, so it must outlive the control bound to it, and a change
// made by its owner shows at the next read. `escritos`, when given, logs each write, also one that
// repeats the value: that is how a test tells "not written" from "written the same".
template <typename T>
Atadura<T> atar(T& v, std::vector<T>* escritos = nullptr) {
    return {[&v] { return v; },
            [&v, escritos](T n) {
                v = n;
                if (escritos) escritos->push_back(n);
            }};
}

// The model is checked first as plain values, without a window; then the widget is driven through
// a click and through a change made from outside.
TEST_F(Controles, ElToggle) {
    EXPECT_EQ(EqToggle::modelo(false).xPastilla, 4);
    EXPECT_EQ(EqToggle::modelo(true).xPastilla, 20);
    EXPECT_EQ(EqToggle::modelo(true).tinte, Fichas::acento().conOpacidad(0.92));
    EXPECT_EQ(EqToggle::modelo(false).tinte, Fichas::texto3.conOpacidad(0.92));
    EXPECT_FALSE(EqToggle::modelo(false).resplandor);
    EXPECT_EQ(EqToggle::modelo(true).resplandor, Fichas::acento().conOpacidad(0.45));

    bool prendido = false;
    EqToggle toggle(atar(prendido), "Ecualizador", true);
    EXPECT_EQ(toggle.size(), QSize(40, 22));
    toggle.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&toggle));
    QTest::mouseClick(&toggle, Qt::LeftButton, {}, QPoint(20, 11));
    EXPECT_TRUE(prendido);
    EXPECT_TRUE(toggle.isChecked()) << "accessibility sees the state";
    // Animations run on the manual clock, so the pill moves only when the test advances it. One
    // second is enough for it to rest at its end, where an exact comparison holds.
    reloj.avanzar(1.0);
    EXPECT_DOUBLE_EQ(toggle.xPastilla(), 20);
    prendido = false;  // changed by its owner
    // The owner's write goes round the toggle, which gets no call for it. repaint() paints at
    // once, so the toggle reads its binding again and starts towards 4 before the clock moves.
    toggle.repaint();
    reloj.avanzar(1.0);
    EXPECT_DOUBLE_EQ(toggle.xPastilla(), 4);
}

// The last constructor argument makes the toggle inert: pressing and hovering still animate, but
// the binding is never written.
TEST_F(Controles, UnToggleNoAccionableSoloSeHundeYResalta) {
    bool prendido = true;
    std::vector<bool> escritos;
    EqToggle toggle(atar(prendido, &escritos), "Bloqueado", false);
    toggle.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&toggle));
    QTest::mousePress(&toggle, Qt::LeftButton, {}, QPoint(20, 11));
    reloj.avanzar(0.12);
    EXPECT_DOUBLE_EQ(toggle.escala(), 0.97);
    QTest::mouseRelease(&toggle, Qt::LeftButton, {}, QPoint(20, 11));
    EXPECT_TRUE(prendido);
    // `prendido` alone could not show this: a write of the same true would leave it as it was,
    // while the log would hold an entry.
    EXPECT_TRUE(escritos.empty());
    auto* resalte = toggle.findChild<Resalte*>();
    ASSERT_NE(resalte, nullptr);
    entrar(&toggle, QPointF(5, 5));
    reloj.avanzar(0.12);
    // Only the alpha is compared: the highlight is the text token at 4 % once its fade of 0.12 s
    // is over.
    EXPECT_EQ(resalte->relleno().alpha(), Fichas::texto.conOpacidad(0.04).en(&toggle).alpha());
}

TEST_F(Controles, RetratosDelToggle) {
    bool encendido = true, apagado = false;
    EqToggle on(atar(encendido), "on", true), off(atar(apagado), "off", true);
    const QImage a = [&] {
        AspectoDeVentana::fijar(&on, Aspecto::oscuro);
        return retratar(on, "toggle-prendido-oscuro");
    }();
    AspectoDeVentana::fijar(&off, Aspecto::oscuro);
    const QImage b = retratar(off, "toggle-apagado-oscuro");
    EXPECT_EQ(a.size(), QSize(40, 22));
    EXPECT_EQ(b.size(), QSize(40, 22));
    // Each point lies 8 to the right of its pill's left edge: 20 + 8 when on, 4 + 8 when off.
    const QColor p = a.pixelColor(28, 11), q = b.pixelColor(12, 11);
    // A green at least 60 above the red tells the accent tint of the on state from the neutral one
    // of the off state.
    EXPECT_GE(p.green(), p.red() + 60) << p.name().toStdString();
    EXPECT_LT(q.green(), q.red() + 60) << q.name().toStdString();
}

TEST_F(Controles, ElSlider) {
    double valor = 0.5;
    std::vector<double> escritos;
    QWidget ventana;
    auto* slider = new EqSlider(atar(valor, &escritos), "Volumen", &ventana);
    // At 200 wide a position maps to x / 200, so the click at 50 below gives 0.25.
    slider->setGeometry(0, 0, 200, 18);
    ventana.resize(200, 18);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(50, 9));
    EXPECT_DOUBLE_EQ(valor, 0.25) << "a click at a quarter";
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(100, 9));
    EXPECT_TRUE(slider->arrastrando());
    QTest::mouseMove(slider, QPoint(260, 9));
    // 260 / 200 is 1.3 and -40 / 200 is -0.2: a drag goes on outside the slider, with the value
    // held to 0..1.
    EXPECT_DOUBLE_EQ(valor, 1);
    QTest::mouseMove(slider, QPoint(-40, 9));
    EXPECT_DOUBLE_EQ(valor, 0);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(-40, 9));
    EXPECT_FALSE(slider->arrastrando());

    const auto bajo = EqSlider::modelo(-0.2, 200, false);
    EXPECT_EQ(bajo.relleno, 0);
    // The thumb is centred on the end of the fill, so at either end half of it lies beyond the
    // track.
    EXPECT_EQ(bajo.pulgar.center().x(), 0);
    const auto alto = EqSlider::modelo(1.5, 200, true);
    EXPECT_EQ(alto.relleno, 200);
    // The thumb is 12 wide with the last argument true and 10 without: 200 - 6 = 194 here, 100 - 5
    // = 95 below.
    EXPECT_EQ(alto.pulgar, QRectF(194, 0, 12, 18));
    EXPECT_EQ(EqSlider::modelo(0.5, 200, false).pulgar, QRectF(95, 0, 10, 18));
    EXPECT_DOUBLE_EQ(alto.brilloOpacidad, 0.75);
    EXPECT_DOUBLE_EQ(alto.brilloRadio, 6);
    EXPECT_DOUBLE_EQ(bajo.sombraOpacidad, 0.6);

    // The drags above have filled the log; it must be empty for the check after the repaints to
    // mean anything.
    escritos.clear();
    valor = -0.2;
    slider->repaint();
    valor = 1.5;
    slider->repaint();
    EXPECT_TRUE(escritos.empty()) << "out-of-range values are drawn clamped, never written back";

    // 0.3 / 1 stays 0.3, where dividing by the real width of 0.5 would give 0.6. With no width at
    // all, 3 / 1 is then clamped to 1.
    EXPECT_DOUBLE_EQ(EqSlider::valorEn(0.3, 0.5), 0.3) << "narrower than 1 pt divides by 1";
    EXPECT_DOUBLE_EQ(EqSlider::valorEn(3, 0), 1);
    valor = 0.999;
    // The percentage is cut, not rounded: 99.9 reads as 99, so 100 is told only at the full value.
    EXPECT_EQ(slider->textoAccesible(), "99 por ciento");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(slider)->text(QAccessible::Value), "99 por ciento");
    // Comparisons with NaN are false, so an ordinary clamp lets it through, and converting it to
    // an integer is undefined. It has to be caught before both the text and the drawing.
    valor = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(slider->textoAccesible(), "0 por ciento");
    EXPECT_EQ(EqSlider::modelo(valor, 200, false).relleno, 0) << "NaN draws as 0";
}

TEST_F(Controles, CampoYEnlacePorDefecto) {
    const auto leido = EqCampo::modelo("Buscar", false, false, false);
    EXPECT_EQ(leido.linea.color, Fichas::texto3);
    EXPECT_EQ(leido.linea.fuente.weight(), QFont::Normal);
    EXPECT_DOUBLE_EQ(Fichas::Tipo::tamano(leido.linea.fuente), 12.5);
    EXPECT_EQ(leido.alto, 32);
    // Of the three flags only the middle one differs from the call above; it brings the stronger
    // colour and the heavier weight.
    const auto elegido = EqCampo::modelo("Auriculares", false, true, false);
    EXPECT_EQ(elegido.linea.color, Fichas::texto);
    EXPECT_EQ(elegido.linea.fuente.weight(), QFont::Medium);
    const auto busqueda = EqCampo::modelo("Buscar modelo", true, false, true);
    EXPECT_EQ(busqueda.alto, 40);
    EXPECT_EQ(busqueda.relleno, 16);
    EXPECT_EQ(busqueda.ladoDelIcono, 18);
    EXPECT_DOUBLE_EQ(Fichas::Tipo::tamano(busqueda.linea.fuente), 14);

    QString texto = "";
    std::vector<QString> escritos;
    EqCampo campo("Buscar modelo", Icono::search, true, false, atar(texto, &escritos));
    campo.resize(220, 40);
    EXPECT_EQ(campo.height(), 40);
    ASSERT_NE(campo.editor(), nullptr);
    EXPECT_EQ(campo.editor()->placeholderText(), "Buscar modelo");
    campo.show();
    QTest::keyClicks(campo.editor(), "HD6");
    EXPECT_EQ(texto, "HD6");
    // One write per key: "H", "HD" and "HD6". The owner gets the text while it is typed, not when
    // editing ends.
    EXPECT_EQ(escritos.size(), 3u) << "every edit writes";
    AspectoDeVentana::fijar(&campo, Aspecto::oscuro);
    retratar(campo, "campo-busqueda-oscuro");
    // With no binding there is nothing to read from or write to; the field shows the text it was
    // given.
    EqCampo soloLectura("Sin elegir", Icono::hp, false, false, std::nullopt);
    soloLectura.resize(200, 32);
    AspectoDeVentana::fijar(&soloLectura, Aspecto::claro);
    retratar(soloLectura, "campo-claro");

    const EqEnlace::Campos defecto{.texto = "Más información"};
    EXPECT_EQ(EqEnlace::modelo(defecto, false).color, Fichas::texto2);
    // The second argument is the hovered state, which the widget below reaches through a real
    // pointer entry.
    EXPECT_EQ(EqEnlace::modelo(defecto, true).color, Fichas::texto);
    EXPECT_DOUBLE_EQ(Fichas::Tipo::tamano(EqEnlace::modelo(defecto, false).fuente), 11.5);
    EXPECT_EQ(EqEnlace::modelo(defecto, false).fuente.weight(), QFont::DemiBold);
    int clics = 0;
    EqEnlace enlace(defecto, [&] { ++clics; });
    // No layout sizes the link here. Its own hint makes it large enough for the points used below
    // to fall inside.
    enlace.resize(enlace.sizeHint());
    enlace.show();
    AspectoDeVentana::fijar(&enlace, Aspecto::oscuro);
    entrar(&enlace, QPointF(2, 2));
    reloj.avanzar(0.22);
    // The colour of the moment may be a mix while it fades, so it is a plain colour and not a
    // token. After 0.22 s it has to equal the hovered token's dark value.
    EXPECT_EQ(enlace.colorAhora(), Fichas::texto.en(Aspecto::oscuro));
    QTest::mouseClick(&enlace, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(clics, 1);
}

TEST_F(Controles, LaPerilla) {
    // The angle is 135 + 270 × value: 135 at 0, 270 at a half and 405 at 1, which is 45 after a
    // full turn.
    EXPECT_DOUBLE_EQ(EqPerilla::modelo(0, 60, 60).angulo, 135);
    EXPECT_DOUBLE_EQ(EqPerilla::modelo(0.5, 60, 60).angulo, 270);
    EXPECT_DOUBLE_EQ(std::fmod(EqPerilla::modelo(1, 60, 60).angulo, 360), 45);
    // The arc is left out very near zero, with the limit somewhere between 0.004 and 0.006. The
    // angle does not wait for it: 0.004 already gives 136.08.
    EXPECT_FALSE(EqPerilla::modelo(0.004, 60, 60).conArco);
    EXPECT_GT(EqPerilla::modelo(0.004, 60, 60).angulo, 135);
    EXPECT_TRUE(EqPerilla::modelo(0.006, 60, 60).conArco);
    EXPECT_DOUBLE_EQ(EqPerilla::modelo(0, 60, 50).radio, 22);
    EXPECT_DOUBLE_EQ(EqPerilla::modelo(std::nan(""), 60, 60).angulo, 135);

    double valor = 0.25;
    int giros = 0, restablecidos = 0;
    EqPerilla perilla(
        atar(valor), false, 60, "Volumen", [&] { ++restablecidos; }, [&] { ++giros; });
    perilla.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&perilla));
    // The press captures the value, 0.25, and the height the drag is measured from. 160 pt upwards
    // are worth the whole range.
    QTest::mousePress(&perilla, Qt::LeftButton, {}, QPoint(30, 50));
    QTest::mouseMove(&perilla, QPoint(30, 49));  // under 2 pt: no drag
    EXPECT_DOUBLE_EQ(valor, 0.25);
    EXPECT_EQ(giros, 0);
    // All 80 pt from the press count, the first 2 included: 0.25 + 80 / 160 = 0.75.
    QTest::mouseMove(&perilla, QPoint(30, -30));  // 80 pt up
    EXPECT_DOUBLE_EQ(valor, 0.75);
    EXPECT_EQ(giros, 1);
    // 200 pt up would be 0.25 + 1.25 = 1.5, held to 1.
    QTest::mouseMove(&perilla, QPoint(30, -150));  // far past the top
    EXPECT_DOUBLE_EQ(valor, 1);
    QTest::mouseMove(&perilla, QPoint(30, -70));  // 120 pt up from the press: still past 1
    EXPECT_DOUBLE_EQ(valor, 1);
    // 0.25 + 100 / 160 = 0.875. Summing move by move from the clamped 1 would give 1 - 100 / 160 =
    // 0.375, so the overshoot must not be carried into the value.
    QTest::mouseMove(&perilla, QPoint(30, -50));  // 100 pt up: from the captured 0.25
    EXPECT_DOUBLE_EQ(valor, 0.875);
    EXPECT_EQ(giros, 1) << "once per drag";
    QTest::mouseRelease(&perilla, Qt::LeftButton, {}, QPoint(30, -50));
    EXPECT_FALSE(perilla.arrastrando());

    QTest::mouseDClick(&perilla, Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(restablecidos, 1);
    // The centre is (30, 30) and the radius at most 30; this point is about 39.6 away, though
    // still inside the square widget.
    QTest::mouseDClick(&perilla, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(restablecidos, 1) << "the corners are outside the knob's circle";

    // Through Qt's accessibility, as a screen reader would.
    QAccessibleInterface* accesible = QAccessible::queryAccessibleInterface(&perilla);
    ASSERT_NE(accesible, nullptr);
    ASSERT_NE(accesible->actionInterface(), nullptr);
    EXPECT_EQ(accesible->text(QAccessible::Name), "Volumen");
    // So close to the end that one step would pass it: the step is clamped, and another one at 1
    // changes nothing. The same holds below at 0.
    valor = 0.99;
    accesible->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_DOUBLE_EQ(valor, 1);
    EXPECT_EQ(accesible->text(QAccessible::Value), "100 por ciento");
    perilla.incrementar();
    EXPECT_DOUBLE_EQ(valor, 1);
    valor = 0.01;
    perilla.decrementar();
    EXPECT_DOUBLE_EQ(valor, 0);
    valor = 0.5;
    EXPECT_EQ(perilla.textoAccesible(), "50 por ciento");
    AspectoDeVentana::fijar(&perilla, Aspecto::oscuro);
    retratar(perilla, "perilla-mitad-oscuro");
}

TEST(NivelesDibujados, BarrasYEspectro) {
    // No bars asked for gives an empty list, without dividing the width by zero.
    EXPECT_TRUE(EqBarras::barras(0, 5, 1, 0.6, {100, 40}).empty());
    EXPECT_TRUE(EqEspectro::barras(0, 5, {100, 40}).empty());
    // Seed 0 is taken as 1, so these two agree while 2 differs.
    EXPECT_EQ(secuenciaSembrada(0, 6), secuenciaSembrada(1, 6));
    EXPECT_NE(secuenciaSembrada(2, 6), secuenciaSembrada(1, 6));
    // Pins the generator's first step: seed × 1664525 + 1013904223, over 2^32, about 0.2365 for
    // seed 1. Another constant would redraw every seeded picture.
    EXPECT_DOUBLE_EQ(secuenciaSembrada(1, 1)[0], (1664525.0 + 1013904223.0) / 4294967296.0);
    const auto una = EqBarras::barras(16, 7, 0.5, 0.6, {160, 40});
    const auto otra = EqBarras::barras(16, 7, 0.5, 0.6, {160, 40});
    ASSERT_EQ(una.size(), 16u);
    for (std::size_t i = 0; i < una.size(); ++i) {
        EXPECT_EQ(una[i].rect, otra[i].rect);
        // A level of 0.5 over 16 bars lights the first 8, indices 0 to 7.
        EXPECT_EQ(una[i].viva, i < 8);
        EXPECT_NEAR(una[i].rect.center().y(), 20, 1e-9);
        // However low its seeded value, a bar keeps at least 8 % of the height, 3.2 of 40, and
        // stays centred on the middle line.
        EXPECT_GE(una[i].rect.height(), 40 * 0.08 - 1e-9);
    }
    const auto finas = EqBarras::barras(10, 3, 0, 0.01, {100, 40});
    EXPECT_DOUBLE_EQ(finas[0].rect.width(), 2) << "a tiny relleno still draws bars 2 pt wide";
    // Ten bars in 100 get 10 each. A bar 2 wide is centred in its share, (10 - 2) / 2 = 4 from the
    // left, and the second share starts at 10.
    EXPECT_DOUBLE_EQ(finas[1].rect.left(), 10 + 4);
    const auto espectro = EqEspectro::barras(12, 9, {120, 40});
    EXPECT_EQ(espectro, EqEspectro::barras(12, 9, {120, 40}));
    // 120 over 12 bars is 10 each, of which a spectrum bar fills 42 %.
    EXPECT_DOUBLE_EQ(espectro[0].width(), 10 * 0.42);

    EqBarras barras(24, 11, 0.6, 0.6);
    barras.resize(160, 40);
    EqEspectro cuarto(24, 11, true);
    cuarto.resize(160, 40);
    AspectoDeVentana::fijar(&barras, Aspecto::oscuro);
    AspectoDeVentana::fijar(&cuarto, Aspecto::oscuro);
    retratar(barras, "barras-oscuro");
    retratar(cuarto, "espectro-del-cuarto-oscuro");
}

}  // namespace
}  // namespace zunar::pruebas
