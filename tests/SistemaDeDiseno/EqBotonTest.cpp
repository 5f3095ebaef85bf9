// The push button: its size rules, its colours per style and state, its raised body per state,
// the press, and pictures of the styles.
#include "Plataforma/RelojManual.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "apoyo/Retrato.h"

#include "apoyo/Puntero.h"

#include <gtest/gtest.h>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QTest>

namespace zunar::pruebas {
namespace {

using Aspecto = Apariencia::Aspecto;
using Estilo = EqBoton::Estilo;
using Talla = EqBoton::Talla;
using Campos = EqBoton::Campos;

// The size and picture tests loop over this list, so a style left out of it goes unmeasured and
// undrawn there. The picture test's width bound also counts on these seven entries.
constexpr Estilo todos[] = {Estilo::normal, Estilo::acento, Estilo::linea,     Estilo::fantasma,
                            Estilo::ambar,  Estilo::oculto, Estilo::ocultoVivo};

// With no title the width is either the style's minimum or bare padding. Fantasma shows the
// padding: 28 = 2 × 14 at size m and 24 = 2 × 12 at size s. The other styles are held up to 88 and
// 72. The height depends on the size alone, 32 or 28.
TEST(EqBoton, LaTablaDeTamanos) {
    for (Estilo e : todos) {
        const bool fantasma = e == Estilo::fantasma;
        EXPECT_EQ(EqBoton::tamano({.estilo = e}), fantasma ? QSize(28, 32) : QSize(88, 32));
        EXPECT_EQ(EqBoton::tamano({.talla = Talla::s, .estilo = e}), fantasma ? QSize(24, 28) : QSize(72, 28));
        // A square button takes its height as its width, and this goes before both the minimum and
        // the title: "Aplicar ahora" below still gives 32 × 32.
        EXPECT_EQ(EqBoton::tamano({.estilo = e, .cuadrado = true}), QSize(32, 32));
        EXPECT_EQ(EqBoton::tamano({.talla = Talla::s, .estilo = e, .cuadrado = true}), QSize(28, 28));
        EXPECT_EQ(EqBoton::tamano({.titulo = "Aplicar ahora", .estilo = e, .cuadrado = true}), QSize(32, 32));
        // An explicit width goes before the square side and before the minimum, even when it is
        // smaller than the padding. It never touches the height, so a square button given 50 is no
        // longer square.
        EXPECT_EQ(EqBoton::tamano({.estilo = e, .ancho = 50, .cuadrado = true}), QSize(50, 32));
        EXPECT_EQ(EqBoton::tamano({.estilo = e, .ancho = 10, .cuadrado = true}), QSize(10, 32)) << "no minimum";
        EXPECT_EQ(EqBoton::tamano({.estilo = e, .ancho = 10}), QSize(10, 32));
    }
    // Fantasma has no minimum: a short title keeps its own width.
    const double ok = QFontMetricsF(EqBoton::fuente(Talla::m)).horizontalAdvance("OK");
    // Text advances are fractional, so the sum is rounded up: rounding down would leave the title
    // less room than it measures.
    EXPECT_EQ(EqBoton::tamano({.titulo = "OK", .estilo = Estilo::fantasma}).width(), std::ceil(ok + 28));
    EXPECT_EQ(EqBoton::tamano({.titulo = "OK"}).width(), 88);
    // A title is never cut short; an icon adds its side and the spacing.
    const QString largo = "Restablecer todas las bandas del ecualizador";
    // The title must be measured in the font of the size under test; the m font would give another
    // advance and a wrong expected width.
    const double ancho = QFontMetricsF(EqBoton::fuente(Talla::s)).horizontalAdvance(largo);
    EXPECT_GE(EqBoton::tamano({.titulo = largo, .talla = Talla::s}).width(), ancho + 24);
    // Term by term: the title, 14 for the icon's side, 8 between icon and title, and 24 of padding
    // for size s. The rounding up comes once, after the sum.
    EXPECT_EQ(EqBoton::tamano({.titulo = largo, .icono = Icono::check, .talla = Talla::s}).width(),
              std::ceil(ancho + 14 + 8 + 24));
    EXPECT_DOUBLE_EQ(Fichas::Tipo::tamano(EqBoton::fuente(Talla::s)), 11.5);
    // QFont keeps letter spacing in sixty-fourths: 0.24 is stored as 15/64, about 0.234, so an
    // exact comparison would fail.
    EXPECT_NEAR(EqBoton::fuente(Talla::m).letterSpacing(), 0.24, 1.0 / 64);
}

TEST(EqBoton, CrecerLlenaElAnchoOfrecido) {
    QWidget fila;
    auto* capa = new QHBoxLayout(&fila);
    // Without margins the two buttons and one gap share the full 400, which is what the width sum
    // below relies on.
    capa->setContentsMargins(0, 0, 0, 0);
    auto* crece = new EqBoton({.titulo = "Guardar", .crecer = true}, nullptr);
    auto* quieto = new EqBoton({.titulo = "Cancelar"}, nullptr);
    capa->addWidget(crece);
    capa->addWidget(quieto);
    fila.resize(400, 40);
    fila.show();
    // Runs the layout now, so the widths read next are final and do not wait for the event loop.
    capa->activate();
    EXPECT_EQ(quieto->width(), 88);
    // The gap is asked of the layout because its default comes from the platform's style. Only the
    // width grows; the height stays at 32.
    EXPECT_EQ(crece->width(), 400 - 88 - capa->spacing());
    EXPECT_EQ(crece->height(), 32);
}

TEST(EqBoton, ColoresPorEstilo) {
    // An empty optional means no border is drawn. The oculto styles have one only under the
    // pointer, so rest and hover need separate columns.
    struct Caso {
        Estilo estilo;
        Color reposo, encima;
        std::optional<Color> bordeReposo, bordeEncima;
    };
    const Color ambarTexto = Color::fijo(0x1A1206);
    const Caso casos[] = {
        {Estilo::normal, Fichas::texto, Fichas::texto, Fichas::filete2, Fichas::filete2},
        {Estilo::linea, Fichas::texto, Fichas::texto, Fichas::filete2, Fichas::filete2},
        {Estilo::acento, Fichas::acentoTinta(), Fichas::acentoTinta(), std::nullopt, std::nullopt},
        {Estilo::fantasma, Fichas::texto2, Fichas::texto, std::nullopt, std::nullopt},
        {Estilo::ambar, ambarTexto, ambarTexto, Fichas::ambar, Fichas::ambar},
        {Estilo::oculto, Fichas::texto3, Fichas::texto, std::nullopt, Fichas::filete2},
        {Estilo::ocultoVivo, Fichas::acento(), Fichas::acento(), std::nullopt, Fichas::filete2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.estilo));
        EXPECT_EQ(EqBoton::color(c.estilo, false), c.reposo);
        EXPECT_EQ(EqBoton::color(c.estilo, true), c.encima);
        // The accent row's border columns are not compared; they only fill the table.
        if (c.estilo != Estilo::acento) {
            EXPECT_EQ(EqBoton::borde(c.estilo, false), c.bordeReposo);
            EXPECT_EQ(EqBoton::borde(c.estilo, true), c.bordeEncima);
        }
    }
    EXPECT_EQ(EqBoton::fondo(false), Fichas::acento());
    EXPECT_EQ(EqBoton::fondo(true), Fichas::acentoOscuro());
    // The amber label is one fixed colour, the same in both appearances. The mask drops the alpha
    // byte that rgb() puts above the three colour bytes.
    for (Aspecto a : {Aspecto::claro, Aspecto::oscuro})
        EXPECT_EQ(EqBoton::color(Estilo::ambar, false).en(a).rgb() & 0xFFFFFF, 0x1A1206u);
}

TEST(EqBoton, ElCuerpoPlano) {
    // The realce and sombra columns hold the hovered values; the resting ones are derived from
    // them in the loop. The accent style has no row, as it wears the raised body tested below.
    struct Caso {
        Estilo estilo;
        bool vidrio;
        std::optional<Color> tinte;
        double realce, sombra;
    };
    const Caso casos[] = {
        {Estilo::normal, true, Fichas::vidrioTinte, 0.05, 0.22},
        {Estilo::linea, true, Fichas::vidrioTinteTenue, 0.05, 0.22},
        {Estilo::fantasma, false, std::nullopt, 0.05, 0},
        {Estilo::ambar, true, Fichas::ambar, 0, 0.22},
        {Estilo::oculto, false, std::nullopt, 0, 0},
        {Estilo::ocultoVivo, true, Fichas::vidrioTinte, 0.05, 0.22},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.estilo));
        const auto encima = EqBoton::cuerpoPlano(c.estilo, true);
        const auto reposo = EqBoton::cuerpoPlano(c.estilo, false);
        EXPECT_EQ(encima.vidrio, c.vidrio);
        EXPECT_EQ(encima.tinte, c.tinte);
        EXPECT_DOUBLE_EQ(encima.realce, c.realce);
        EXPECT_DOUBLE_EQ(reposo.realce, 0);
        EXPECT_DOUBLE_EQ(encima.sombraOpacidad, c.sombra);
        // A style either has a shadow in both states, 0.22 hovered and 0.16 at rest, or in
        // neither.
        EXPECT_DOUBLE_EQ(reposo.sombraOpacidad, c.sombra > 0 ? 0.16 : 0);
        EXPECT_DOUBLE_EQ(encima.brillo, 0.26);
        EXPECT_DOUBLE_EQ(reposo.brillo, 0.18);
        // Radius and offset follow the pointer alone: they are the same for styles whose shadow
        // has zero opacity.
        EXPECT_EQ(encima.sombraRadio, 5);
        EXPECT_EQ(reposo.sombraRadio, 3);
        EXPECT_EQ(encima.sombraDesplazamiento, 3);
        EXPECT_EQ(reposo.sombraDesplazamiento, 2);
        EXPECT_DOUBLE_EQ(encima.luz, c.estilo == Estilo::ambar ? 0.05 : 0);
        EXPECT_DOUBLE_EQ(reposo.luz, 0);
    }
}

TEST(EqBoton, ElCuerpoElevadoPorEstado) {
    // Pressed goes before hovered, and at rest the size decides. The two pressed rows differ in
    // both pointer and size yet expect the same numbers, which pins that order.
    struct Fila {
        bool encima, presionado;
        Talla talla;
        double encoge, baja, radio, opacidad, brillo, rebote, realce, arriba, abajo, acento;
    };
    const Fila filas[] = {
        {false, true, Talla::m, 4, 4, 6, 0.5, 0.18, 0.1, 0.12, 0.45, 0.2, 0.15},
        {true, true, Talla::s, 4, 4, 6, 0.5, 0.18, 0.1, 0.12, 0.45, 0.2, 0.15},
        {true, false, Talla::m, 10, 14, 16, 0.65, 0.4, 0.22, 0.22, 0.95, 0.45, 0.55},
        {false, false, Talla::s, 6, 6, 8, 0.5, 0.34, 0.22, 0.18, 0.8, 0.32, 0.42},
        {false, false, Talla::m, 8, 10, 12, 0.55, 0.34, 0.22, 0.18, 0.8, 0.32, 0.42},
    };
    for (const Fila& f : filas) {
        const auto c = EqBoton::cuerpoElevado(f.talla, f.encima, f.presionado, true);
        EXPECT_EQ(c.resplandorEncoge, f.encoge);
        EXPECT_EQ(c.resplandorDesplazamiento, f.baja);
        EXPECT_EQ(c.resplandorRadio, f.radio);
        EXPECT_DOUBLE_EQ(c.resplandorOpacidad, f.opacidad);
        EXPECT_DOUBLE_EQ(c.brillo, f.brillo);
        EXPECT_DOUBLE_EQ(c.rebote, f.rebote);
        EXPECT_DOUBLE_EQ(c.realceArriba, f.realce);
        EXPECT_DOUBLE_EQ(c.bordeArriba, f.arriba);
        EXPECT_DOUBLE_EQ(c.bordeAbajo, f.abajo);
        EXPECT_DOUBLE_EQ(c.sombraDeAcento, f.acento);
        // The last argument chooses the dark body (true) or the light one (false). Light keeps
        // 0.45 of the two gloss values, so a resting brillo of 0.34 becomes 0.153, and its tint is
        // fully opaque.
        const auto claro = EqBoton::cuerpoElevado(f.talla, f.encima, f.presionado, false);
        EXPECT_DOUBLE_EQ(claro.brillo, f.brillo * 0.45);
        EXPECT_DOUBLE_EQ(claro.rebote, f.rebote * 0.45);
        EXPECT_DOUBLE_EQ(claro.opacidadDelTinte, 1.0);
        EXPECT_DOUBLE_EQ(claro.saturacion, 1.06);
        EXPECT_DOUBLE_EQ(claro.luz, 0);
    }
    const auto hover = EqBoton::cuerpoElevado(Talla::m, true, false, true);
    EXPECT_EQ(hover.sombraDeAcentoRadio, 9);
    EXPECT_DOUBLE_EQ(hover.sombraOpacidad, 0.1);
    EXPECT_DOUBLE_EQ(hover.luz, 0.05);
    EXPECT_DOUBLE_EQ(hover.opacidadDelTinte, 0.68);
    EXPECT_DOUBLE_EQ(hover.saturacion, 1.22);
    EXPECT_DOUBLE_EQ(EqBoton::cuerpoElevado(Talla::m, false, false, true).luz, 0.035);
}

using BotonConReloj = ConRelojManual;

TEST_F(BotonConReloj, PresionarEncogeYElAcentoSeHunde) {
    QWidget ventana;
    AspectoDeVentana::fijar(&ventana, Aspecto::oscuro);
    int clics = 0;
    auto* acento = new EqBoton(
        {.titulo = "Aplicar", .estilo = Estilo::acento}, [&] { ++clics; }, &ventana);
    auto* normal = new EqBoton({.titulo = "Cancelar"}, nullptr, &ventana);
    acento->move(20, 20);
    normal->move(20, 80);
    ventana.resize(200, 140);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    QTest::mousePress(acento, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(acento->presionado());
    // The manual clock moves only when told to, so the press animation has to be carried to its
    // end by hand. The repaint then brings the halo up to that time before it is read.
    reloj.avanzar(0.12);
    acento->repaint();
    const auto& sombras = acento->halo().sombras();
    // The order matters to the checks: the first shadow is the glow, with the pressed row's 4, 6
    // and 0.5, and the last is the accent shadow at 0.15.
    ASSERT_EQ(sombras.size(), 3u);
    const auto& brillo = sombras[0];
    EXPECT_DOUBLE_EQ(brillo.encoger, 4);
    EXPECT_DOUBLE_EQ(brillo.radio, 6);
    EXPECT_DOUBLE_EQ(brillo.desplazamiento.y(), 4 + 1) << "offset 4 below a button sunk by 1";
    EXPECT_DOUBLE_EQ(brillo.escala, 0.97);
    EXPECT_TRUE(brillo.soloDebajo);
    EXPECT_NEAR(brillo.color.en(Aspecto::oscuro).alphaF(), 0.5, 0.005);
    EXPECT_NEAR(sombras[2].color.en(Aspecto::oscuro).alphaF(), 0.15, 0.005);
    EXPECT_EQ(EqBoton::escala(true), 0.97);
    EXPECT_EQ(EqBoton::hundimiento(Estilo::acento, true), 1);
    EXPECT_EQ(EqBoton::hundimiento(Estilo::normal, true), 0);
    QTest::mouseRelease(acento, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clics, 1);
    EXPECT_FALSE(acento->presionado());

    QTest::mousePress(normal, Qt::LeftButton, {}, QPoint(10, 10));
    reloj.avanzar(0.12);
    normal->repaint();
    // A flat body casts a single shadow. Its offset stays at the resting 2, since hundimiento is 0
    // for this style, while the scale still follows the press.
    ASSERT_EQ(normal->halo().sombras().size(), 1u);
    EXPECT_DOUBLE_EQ(normal->halo().sombras()[0].escala, 0.97);
    EXPECT_DOUBLE_EQ(normal->halo().sombras()[0].desplazamiento.y(), 2) << "other styles only shrink";
    QTest::mouseRelease(normal, Qt::LeftButton, {}, QPoint(10, 10));
}

constexpr double kBotonApagado = 0.45;  // the disabled button's opacity

// Disabled, the button reads as such: its face and label are dimmed to 0.45 of the enabled ones,
// its glow too, and a pointer over it changes nothing; enabled again it is as before.
TEST_F(BotonConReloj, ApagadoSeVeApagadoYNoReaccionaAlPuntero) {
    QWidget ventana;
    AspectoDeVentana::fijar(&ventana, Aspecto::oscuro);
    auto* acento = new EqBoton({.titulo = "Guardar y usar", .estilo = Estilo::acento}, nullptr, &ventana);
    acento->move(20, 20);
    ventana.resize(240, 80);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    // The button alone on a clear canvas: the alpha of its face is its own.
    auto cara = [&] {
        QImage img(acento->size(), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        // DrawChildren alone leaves out the window background, which would otherwise fill the
        // canvas and hide the face's own alpha.
        acento->render(&img, {}, {}, QWidget::DrawChildren);
        // At x = 6 the sample lies within the 14 of side padding, so it reads the face and not the
        // label.
        return img.pixelColor(6, acento->height() / 2).alphaF();
    };
    const double encendido = cara();
    const double brillo = acento->halo().sombras()[0].color.en(Aspecto::oscuro).alphaF();
    // Guards the comparison below: with a face near zero alpha, 0.45 of it would match whether or
    // not the button dims.
    ASSERT_GT(encendido, 0.5);
    acento->setEnabled(false);
    EXPECT_NEAR(cara(), encendido * kBotonApagado, 0.03);
    EXPECT_NEAR(acento->halo().sombras()[0].color.en(Aspecto::oscuro).alphaF(), brillo * kBotonApagado, 0.005);
    // Taken by value, so it still holds the shadows from before the pointer arrives.
    const auto sombrasApagado = acento->halo().sombras();
    QTest::mouseMove(acento, QPoint(10, 10));
    // The enter event is sent by hand so that the hover does not depend on the platform delivering
    // one. The button sits at (20, 20), hence local (10, 10) is (30, 30) in the window.
    QEnterEvent entrar(QPointF(10, 10), QPointF(30, 30), QPointF(30, 30));
    QCoreApplication::sendEvent(acento, &entrar);
    // Gives a hover fade time to show; compared at once, the shadows could match merely because
    // nothing had moved yet.
    reloj.avanzar(0.3);
    acento->repaint();
    EXPECT_EQ(acento->halo().sombras(), sombrasApagado) << "a hover shows on a disabled button";
    acento->setEnabled(true);
    EXPECT_NEAR(cara(), encendido, 0.03);
}

TEST(EqBoton, RetratosDeLosEstilos) {
    for (Aspecto a : {Aspecto::oscuro, Aspecto::claro}) {
        const QString sufijo = a == Aspecto::oscuro ? "-oscuro" : "-claro";
        QWidget ventana;
        auto* fila = new QHBoxLayout(&ventana);
        fila->setContentsMargins(16, 16, 16, 16);
        for (Estilo e : todos)
            fila->addWidget(new EqBoton({.titulo = "Botón", .icono = Icono::check, .estilo = e}, nullptr));
        fila->addWidget(new EqBoton({.icono = Icono::gear, .talla = Talla::s, .cuadrado = true}, nullptr));
        for (Estilo e : {Estilo::normal, Estilo::acento}) {
            auto* apagado = new EqBoton({.titulo = "Apagado", .estilo = e}, nullptr);
            apagado->setEnabled(false);
            fila->addWidget(apagado);
        }
        ventana.show();
        AspectoDeVentana::fijar(&ventana, a);
        const QImage img = retratar(ventana, "botones" + sufijo);
        // A loose lower bound. Fantasma has no minimum, but the six other styles and the two
        // disabled buttons take at least 88 each, 704 in all against the 616 asked for.
        EXPECT_GT(img.width(), 7 * 88);
    }
}

}  // namespace
}  // namespace zunar::pruebas
