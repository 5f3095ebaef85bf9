// Surfaces and indicators: their models per field, their sizes, and pictures of a few states.
#include "Plataforma/RelojManual.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqBadge.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/EqFilete.h"
#include "SistemaDeDiseno/EqInset.h"
#include "SistemaDeDiseno/EqKV.h"
#include "SistemaDeDiseno/EqLed.h"
#include "SistemaDeDiseno/EqPanel.h"
#include "SistemaDeDiseno/EqPill.h"
#include "SistemaDeDiseno/EqTile.h"
#include "apoyo/DespertaresDelGrupoDeQt.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>
#include <QFontInfo>
#include <QLabel>
#include <QThreadPool>
#include <QVBoxLayout>

namespace zunar::pruebas {
namespace {

using Aspecto = Apariencia::Aspecto;
using Fichas::Tipo::Peso;

// The appearance is pinned on the widget before the picture is taken, so the token colours resolve
// to the requested one and not to whatever the system happens to use.
template <typename W>
QImage retratarEn(W& w, Aspecto aspecto, const QString& nombre) {
    AspectoDeVentana::fijar(&w, aspecto);
    return retratar(w, nombre);
}

// Checks the layer models without building a widget. Accent swaps the panel's fill and border and
// adds a glow, while the radius is simply the one passed in.
TEST(Superficies, PanelEInsetSegunSusCampos) {
    const Capas panel = EqPanel::modelo(false, 10);
    EXPECT_EQ(panel.fondo, Fichas::panel);
    EXPECT_EQ(panel.borde, Fichas::filete);
    EXPECT_EQ(panel.radio, 10);
    EXPECT_FALSE(panel.resplandor);

    const Capas acentuado = EqPanel::modelo(true, 12);
    EXPECT_EQ(acentuado.fondo, Fichas::inset);
    EXPECT_EQ(acentuado.borde, Fichas::acentoLinea());
    // An ASSERT, because the lines after it dereference the optional glow.
    ASSERT_TRUE(acentuado.resplandor);
    EXPECT_EQ(acentuado.resplandor->radio, 9);
    EXPECT_EQ(acentuado.resplandor->color, Fichas::acento().conOpacidad(0.18));
    EXPECT_EQ(acentuado.resplandor->desplazamiento, QPointF(0, 0));

    struct Caso {
        bool acentuado, solido;
        Color fondo, borde;
        bool brilla;
    };
    // The two flags act independently: the accent alone decides border and glow, the solid flag
    // alone decides the fill. All four combinations are listed so that neither leaks into the
    // other.
    const Caso casos[] = {
        {false, false, Fichas::inset, Fichas::filete, false},
        {false, true, Fichas::insetSolido, Fichas::filete, false},
        {true, false, Fichas::inset, Fichas::acentoLinea(), true},
        {true, true, Fichas::insetSolido, Fichas::acentoLinea(), true},
    };
    for (const Caso& c : casos) {
        const Capas m = EqInset::modelo(c.acentuado, 8, c.solido);
        EXPECT_EQ(m.fondo, c.fondo);
        EXPECT_EQ(m.borde, c.borde);
        EXPECT_EQ(m.resplandor.has_value(), c.brilla);
    }
}

TEST(Superficies, ElPanelNoRellenaNiMideSuContenido) {
    auto* etiqueta = new QLabel("hola");
    etiqueta->setFixedSize(50, 20);
    EqPanel panel(false, 8, etiqueta);
    // The panel is given exactly its own hint, so any padding would show up either as a hint
    // larger than 50 x 20 or as a label moved away from (0, 0).
    panel.resize(panel.sizeHint());
    // The panel is never shown, so the layout is run by hand before the label's geometry is read.
    panel.layout()->activate();
    EXPECT_EQ(panel.sizeHint(), QSize(50, 20));
    EXPECT_EQ(etiqueta->geometry(), QRect(0, 0, 50, 20));
}

// A live drawing on a card repaints the card under it at every frame: a piece clear of the border
// and the rounded corners paints the same pixels as the whole card there, and hands nothing to Qt's
// thread pool (the rounded fill of a hundred rows or more went to it, a few wake-ups a frame).
TEST(Superficies, UnTrozoLejosDelBordeEsElMismoRellenoSinPasarPorLosHilosDeQt) {
    EqPanel panel(false, 10, new QWidget);
    panel.resize(640, 520);
    // All three pieces avoid the corners of radius 10 and the border in a different way: one well
    // inside, one 3 below the top edge but starting at x = 40, one 2 from the left edge but
    // starting at y = 60.
    const QRect trozos[] = {QRect(200, 150, 160, 200), QRect(40, 3, 120, 90), QRect(2, 60, 300, 300)};
    for (const double dpr : {1.0, 2.0}) {
        // Renders only the given region, with its top left as the target offset, so a piece lands
        // where it lies in the whole picture and both images can be compared at the same
        // coordinates.
        const auto pintar = [&](const QRegion& region) {
            QImage imagen(panel.size() * dpr, QImage::Format_ARGB32_Premultiplied);
            imagen.setDevicePixelRatio(dpr);
            // A new QImage holds uninitialised memory. The same opaque ground under every picture
            // keeps a difference from coming from anything but the panel's painting.
            imagen.fill(qRgb(30, 60, 90));
            panel.render(&imagen, region.boundingRect().topLeft(), region, QWidget::DrawChildren);
            return imagen;
        };
        // The reference is painted before any counting starts, so whatever its rounded fill costs
        // in threads is not charged to the pieces.
        const QImage entera = pintar(QRegion(panel.rect()));
        for (const QRect& trozo : trozos) {
            SCOPED_TRACE(testing::Message() << dpr << " " << trozo.x() << "," << trozo.y());
            // The pool must be idle before the baseline is taken, or work left from an earlier
            // paint would be counted as this piece's.
            QThreadPool::globalInstance()->waitForDone();
            const auto antes = despertaresPorHilo();
            QImage parte;
            for (int i = 0; i < 20; ++i) parte = pintar(QRegion(trozo));
            // The allowance is one wake-up per pool thread for all twenty paints together, not for
            // each, so a cost repeated at every paint adds up against it.
            EXPECT_LE(despertaresDesde(antes), QThreadPool::globalInstance()->maxThreadCount());
            int distintos = 0;
            // pixel() takes device pixels, so the logical piece is scaled: (40, 3, 120, 90) at
            // ratio 2 becomes (80, 6, 240, 180). QRect's right() and bottom() are inclusive, here
            // 319 and 185, hence the <= in both loops.
            const QRect enPixeles(trozo.topLeft() * dpr, trozo.size() * dpr);
            for (int y = enPixeles.top(); y <= enPixeles.bottom(); ++y)
                for (int x = enPixeles.left(); x <= enPixeles.right(); ++x)
                    distintos += parte.pixel(x, y) != entera.pixel(x, y);
            EXPECT_EQ(distintos, 0);
        }
    }
}

// The glow is drawn on a canvas of its own, a sibling of the panel in the window, because a child
// could not paint outside the panel. Being a sibling, it has to be moved, hidden and stacked along
// with the panel.
TEST(Superficies, ElResplandorVaDebajoYSigueALaPieza) {
    QWidget ventana;
    ventana.resize(200, 200);
    auto* panel = new EqPanel(true, 8, nullptr, &ventana);
    panel->setGeometry(40, 40, 60, 30);
    ventana.show();
    QWidget* lienzo = panel->halo().lienzo();
    ASSERT_NE(lienzo, nullptr);
    EXPECT_EQ(lienzo->parentWidget(), &ventana);
    const int m = panel->halo().margen();
    // The accented glow has radius 9, so a smaller margin would cut it off at the canvas edge.
    EXPECT_GE(m, 9);
    // The canvas is the panel's rectangle grown by the margin on each side: a margin of 9 would
    // give (31, 31, 78, 48).
    EXPECT_EQ(lienzo->geometry(), QRect(40 - m, 40 - m, 60 + 2 * m, 30 + 2 * m));
    // Qt paints siblings in the order of children(), so the lower index ends up underneath.
    EXPECT_LT(ventana.children().indexOf(lienzo), ventana.children().indexOf(panel)) << "painted below";
    panel->move(10, 20);
    // Read with no event loop in between: the canvas has to follow within the move itself.
    EXPECT_EQ(lienzo->geometry().topLeft(), QPoint(10 - m, 20 - m));
    panel->hide();
    EXPECT_FALSE(lienzo->isVisible());
    const QImage img = retratarEn(ventana, Aspecto::oscuro, "panel-acentuado-con-resplandor-oscuro");
    panel->show();
    // After the move the panel covers x 10 to 69 and y 20 to 49. The first point sampled below
    // lies 5 to the left of it at mid-height; the second is some 80 away, beyond the glow's reach.
    const QImage con = retratarEn(ventana, Aspecto::oscuro, "panel-acentuado-con-resplandor-oscuro");
    // Just outside the panel the glow lifts the backdrop towards the accent.
    EXPECT_GT(con.pixelColor(5, 35).green(), img.pixelColor(5, 35).green());
    EXPECT_TRUE(parecido(con.pixelColor(150, 150), img.pixelColor(150, 150), 0)) << "far away nothing";
}

TEST(Superficies, LosTamanosDelTile) {
    const auto grande = EqTile::modelo(false, false);
    EXPECT_EQ(grande.lado, 32);
    EXPECT_EQ(grande.capas.radio, 7);
    EXPECT_EQ(grande.ladoDelIcono, 16);
    EXPECT_EQ(grande.colorDelIcono, Fichas::texto2);
    EXPECT_EQ(grande.capas.fondo, Fichas::control);
    EXPECT_EQ(grande.capas.borde, Fichas::filete);
    const auto chico = EqTile::modelo(true, true);
    EXPECT_EQ(chico.lado, 26);
    EXPECT_EQ(chico.capas.radio, 5);
    EXPECT_EQ(chico.ladoDelIcono, 13);
    EXPECT_EQ(chico.colorDelIcono, Fichas::acento());
    EXPECT_EQ(chico.capas.fondo, Fichas::acentoTenue());
    EXPECT_EQ(chico.capas.borde, Fichas::acentoLinea());
    // The last constructor argument picks the small size, and the widget already has its side of
    // 26 without being shown or laid out.
    EXPECT_EQ(EqTile(Icono::spk, false, true).size(), QSize(26, 26));
}

TEST(Superficies, RetratoDelTileAcentuado) {
    EqTile tile(Icono::spk, true, false);
    const QImage img = retratarEn(tile, Aspecto::oscuro, "tile-acentuado-oscuro");
    EXPECT_EQ(img.size(), QSize(32, 32));
    // The point (3, 16) lies between the border and the icon's box, which starts at x = 8, so it
    // shows the plain fill.
    EXPECT_TRUE(parecido(img.pixelColor(3, 16), QColor(0x1E, 0x30, 0x2A)))
        << img.pixelColor(3, 16).name().toStdString();
    // The speaker's outline is drawn in the accent, 16 pt centred in the tile.
    int acentuados = 0;
    // The loops cover the icon's box: (32 - 16) / 2 = 8, up to 23. The fill's green is only 0x30 =
    // 48, so a green above 150 can only come from the accent strokes.
    for (int x = 8; x < 24; ++x)
        for (int y = 8; y < 24; ++y) acentuados += img.pixelColor(x, y).green() > 150;
    EXPECT_GT(acentuados, 20);
    EqTile claro(Icono::spk, false, true);
    EXPECT_EQ(retratarEn(claro, Aspecto::claro, "tile-chico-claro").size(), QSize(26, 26));
}

TEST(Superficies, ElCaptionEnVersalitasEspaciadas) {
    const LineaDeTexto cap = EqCap::modelo({.texto = "salida"});
    EXPECT_EQ(cap.texto, "SALIDA");
    EXPECT_EQ(cap.color, Fichas::texto3);
    EXPECT_DOUBLE_EQ(Fichas::Tipo::tamano(cap.fuente), 10);
    EXPECT_EQ(cap.fuente.weight(), QFont::DemiBold);
    // QFontInfo reports the font Qt really matched, so this also fails when the family is not
    // loaded and a substitute is used.
    EXPECT_EQ(QFontInfo(cap.fuente).family(), "Archivo SemiBold");
    EXPECT_NEAR(cap.fuente.letterSpacing(), 1.6, 1.0 / 64);  // Qt keeps 1/64 px
    EXPECT_EQ(cap.fuente.letterSpacingType(), QFont::AbsoluteSpacing);
    EXPECT_EQ(EqCap::modelo({.texto = "Salida", .mayusculas = false}).texto, "Salida");
    // The letter spacing is given as a fraction of the size: 12 x 0.2 = 2.4, and the default
    // caption's 1.6 is 0.16 of its 10.
    EXPECT_NEAR(EqCap::modelo({.texto = "x", .tamano = 12, .interletra = 0.2}).fuente.letterSpacing(), 2.4,
                1.0 / 64);  // Qt keeps 1/64 px

    EqCap suelto({.texto = "salida"});
    EqCap apretado({.texto = "salida", .interletra = 0});
    // Six letters at 1.6 add 9.6; asking for more than 8 leaves room for rounding in the hints.
    EXPECT_GT(suelto.sizeHint().width(), apretado.sizeHint().width() + 8) << "six letters spaced 1.6 pt";
    EXPECT_EQ(suelto.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    retratarEn(suelto, Aspecto::oscuro, "cap-oscuro");
}

TEST(Superficies, ElFileteYElParClaveValor) {
    EqFilete filete;
    EXPECT_EQ(filete.height(), 1);
    EXPECT_EQ(filete.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);

    const auto solo = EqKV::modelo("Auriculares", std::nullopt, Fichas::texto, 13);
    EXPECT_FALSE(solo.detalle);
    EXPECT_EQ(solo.tamano().height(), solo.titulo.tamano().height());
    EXPECT_EQ(QFontInfo(solo.titulo.fuente).family(), "Archivo SemiBold");
    const auto doble = EqKV::modelo("Auriculares", QString("USB · 48 kHz"), Fichas::texto, 13);
    ASSERT_TRUE(doble.detalle);
    EXPECT_EQ(doble.detalle->color, Fichas::texto2);
    EXPECT_DOUBLE_EQ(Fichas::Tipo::tamano(doble.detalle->fuente), 11.5);
    // Title and detail are stacked with a gap of 2, which exists only when there is a detail: the
    // title alone has no spare height.
    EXPECT_EQ(doble.tamano().height(), solo.tamano().height() + 2 + doble.detalle->tamano().height());

    // A long title is cut to one line at the offered width.
    EqKV largo("Un título muy largo que no cabe en la fila", QString("detalle"), Fichas::texto, 13);
    largo.resize(90, largo.sizeHint().height());
    const QImage img = retratarEn(largo, Aspecto::oscuro, "kv-cortado-oscuro");
    // The height depends on the fonts and not on the words, so the cut title must give the same
    // height as the short pair above.
    EXPECT_EQ(img.height(), doble.tamano().height());
}

TEST(Superficies, PildorasYEtiquetasPorTono) {
    struct Caso {
        EqPill::Tono tono;
        Color color, fondo, borde;
    };
    const Caso casos[] = {
        {EqPill::Tono::neutro, Fichas::texto2, Fichas::control, Fichas::filete},
        {EqPill::Tono::acento, Fichas::acento(), Fichas::acentoTenue(), Fichas::acentoLinea()},
        {EqPill::Tono::ambar, Fichas::ambar, Fichas::ambarTenue, Fichas::ambar.conOpacidad(0.35)},
    };
    for (const Caso& c : casos) {
        // Both sizes run through the same expectations: the size must not touch the colours or the
        // radius.
        for (auto talla : {EqPill::Talla::m, EqPill::Talla::s}) {
            const auto m = EqPill::modelo(c.tono, talla);
            EXPECT_EQ(m.color, c.color);
            EXPECT_EQ(m.fondo, c.fondo);
            EXPECT_EQ(m.borde, c.borde);
            EXPECT_EQ(m.radio, 6);
        }
    }
    const auto m = EqPill::modelo(EqPill::Tono::neutro, EqPill::Talla::m);
    const auto s = EqPill::modelo(EqPill::Tono::neutro, EqPill::Talla::s);
    EXPECT_EQ(m.alto, 26);
    EXPECT_EQ(s.alto, 20);
    EXPECT_EQ(m.relleno, 10);
    EXPECT_EQ(s.relleno, 7);
    EXPECT_EQ(m.espacio, 8);
    EXPECT_EQ(s.espacio, 6);
    EXPECT_DOUBLE_EQ(Fichas::Tipo::tamano(m.fuente), 11);
    EXPECT_NEAR(s.fuente.letterSpacing(), 0.16, 1.0 / 64);  // Qt keeps 1/64 px
    EXPECT_NEAR(m.fuente.letterSpacing(), 0.44, 1.0 / 64);  // Qt keeps 1/64 px

    const auto gris = EqBadge::modelo("nuevo", EqBadge::Tono::gris);
    EXPECT_EQ(gris.linea.texto, "NUEVO");
    EXPECT_EQ(gris.capas.borde, Fichas::filete2);
    EXPECT_EQ(gris.capas.radio, 3);
    EXPECT_EQ(gris.alto, 17);
    EXPECT_DOUBLE_EQ(Fichas::Tipo::tamano(gris.linea.fuente), 9.5);
    EXPECT_NEAR(gris.linea.fuente.letterSpacing(), 0.95, 1.0 / 64);  // Qt keeps 1/64 px
    EXPECT_TRUE(QFontInfo(gris.linea.fuente).family().startsWith("Geist Mono"));
    EXPECT_EQ(EqBadge::modelo("x", EqBadge::Tono::ambar).capas.borde, Fichas::ambar.conOpacidad(0.35));
}

TEST(Superficies, RetratosDePildorasYEtiquetas) {
    auto* led = new EqLed(EqLed::Tono::acento);
    EqPill pill(EqPill::Tono::acento, EqPill::Talla::m, {led, new QLabel("En vivo")});
    const QImage p = retratarEn(pill, Aspecto::oscuro, "pill-acento-m-oscuro");
    EXPECT_EQ(p.height(), 26);
    EXPECT_EQ(pill.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    // This is the relleno of size m, read after the picture so that the pill has been laid out.
    EXPECT_EQ(led->geometry().left(), 10) << "padding 10";
    EqPill chica(EqPill::Tono::ambar, EqPill::Talla::s, {new QLabel("Sin señal")});
    EXPECT_EQ(retratarEn(chica, Aspecto::claro, "pill-ambar-s-claro").height(), 20);
    EqPill neutra(EqPill::Tono::neutro, EqPill::Talla::m, {new QLabel("Auto")});
    retratarEn(neutra, Aspecto::claro, "pill-neutro-m-claro");

    EqBadge badge("pro", EqBadge::Tono::acento);
    const QImage b = retratarEn(badge, Aspecto::oscuro, "badge-acento-oscuro");
    EXPECT_EQ(b.height(), 17);
    EqBadge gris("beta", EqBadge::Tono::gris);
    retratarEn(gris, Aspecto::claro, "badge-gris-claro");
}

TEST(Superficies, ElLedYSuResplandor) {
    EXPECT_EQ(EqLed::modelo(EqLed::Tono::acento).color, Fichas::acento());
    EXPECT_EQ(EqLed::modelo(EqLed::Tono::apagado).color, Fichas::texto3);
    EXPECT_FALSE(EqLed::modelo(EqLed::Tono::apagado).resplandor);
    const auto ambar = EqLed::modelo(EqLed::Tono::ambar);
    ASSERT_TRUE(ambar.resplandor);
    EXPECT_EQ(ambar.resplandor->radio, 4);
    EXPECT_EQ(ambar.resplandor->color, Fichas::ambar);

    EqLed led(EqLed::Tono::acento);
    const QImage img = retratarEn(led, Aspecto::oscuro, "led-acento-oscuro");
    // The led itself stays 6 x 6; its glow does not enlarge it.
    EXPECT_EQ(img.size(), QSize(6, 6));
    EXPECT_TRUE(parecido(img.pixelColor(3, 3), QColor(0x5C, 0xE4, 0x9A))) << img.pixelColor(3, 3).name().toStdString();
}

// Drives the fade with a manual clock, so each moment is exact. The inner block destroys the
// window and its led before the clock is taken away.
TEST(Superficies, ElLedFundeSuColorAlCambiarDeTono) {
    RelojManual reloj;
    Reloj::usar(&reloj);
    {
        QWidget ventana;
        auto* led = new EqLed(EqLed::Tono::acento, &ventana);
        AspectoDeVentana::fijar(&ventana, Aspecto::oscuro);
        led->fijarTono(EqLed::Tono::ambar);
        auto centro = [&] { return retratar(*led, "led-fundido-oscuro").pixelColor(3, 3); };
        EXPECT_TRUE(parecido(centro(), QColor(0x5C, 0xE4, 0x9A)));
        // No time has passed since the change of tone, so the old colour and its single glow still
        // stand.
        EXPECT_EQ(led->halo().sombras().size(), 1u);
        reloj.avanzar(0.05);
        const QColor medio = centro();
        // Red runs from 0x5C = 92 to 0xF2 = 242. At 0.05 s it must lie between 112 and 237,
        // clearly off both ends.
        EXPECT_GT(medio.red(), 0x5C + 20);
        EXPECT_LT(medio.red(), 0xF2 - 5);
        EXPECT_EQ(led->halo().sombras().size(), 2u) << "both glows while they cross-fade";
        // 0.25 s in total, by which time the fade must be over and the old glow gone.
        reloj.avanzar(0.2);
        EXPECT_TRUE(parecido(centro(), QColor(0xF2, 0xB3, 0x4C)));
        EXPECT_EQ(led->halo().sombras().size(), 1u);
        led->fijarTono(EqLed::Tono::apagado);
        reloj.avanzar(0.3);
        // The returned colour is not needed; the led is painted again so that its shadows are read
        // as of the new time.
        centro();
        EXPECT_TRUE(led->halo().sombras().empty()) << "off has no glow";
    }
    Reloj::usar(nullptr);
}

}  // namespace
}  // namespace zunar::pruebas
