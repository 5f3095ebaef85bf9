// The imitation glass: its layers from the fields, and the material that follows the appearance.
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqPiezaDeVidrio.h"
#include "SistemaDeDiseno/Fichas.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>

namespace zunar::pruebas {
namespace {

using Aspecto = Apariencia::Aspecto;
using Parada = EqPiezaDeVidrio::Parada;
using Paradas = std::vector<Parada>;

// Checks each layer's gradient stops as pairs of position and opacity, all computed by modelo from
// the fields without painting a widget.
TEST(Vidrio, LasCapasDeLaImitacion) {
    const auto sinRebote = EqPiezaDeVidrio::modelo({.figura = Figura::redondeada(7), .brillo = 0.3, .rebote = 0});
    EXPECT_EQ(sinRebote.base, Fichas::vidrioSimulado) << "always the solid base";
    EXPECT_FALSE(sinRebote.tinte);
    EXPECT_TRUE(sinRebote.rebote.empty()) << "layer 4 is left out";
    // The sheen fades in two steps scaled by brillo: 0.3 at the start, 0.3 * 0.28 = 0.084 at 0.42,
    // and nothing from 0.72 on.
    EXPECT_EQ(sinRebote.brillo, (Paradas{{0, 0.3}, {0.42, 0.3 * 0.28}, {0.72, 0}}));
    EXPECT_EQ(sinRebote.borde, (Paradas{{0, 0.42}, {0.5, 0.06}, {1, 0.06}})) << "the edge still ends at 0.06";

    const auto conRebote =
        EqPiezaDeVidrio::modelo({.figura = Figura::circulo(), .tinte = Fichas::vidrioTinte, .rebote = 0.2});
    EXPECT_EQ(conRebote.tinte, Fichas::vidrioTinte);
    // The bounce runs the other way: nothing at 0.55, 0.2 * 0.35 = 0.07 at 0.86, the full 0.2 at
    // the end.
    EXPECT_EQ(conRebote.rebote, (Paradas{{0.55, 0}, {0.86, 0.2 * 0.35}, {1, 0.2}}));
    // The last stop of the edge grows with the bounce: 0.2 * 0.55 + 0.06 = 0.17.
    EXPECT_DOUBLE_EQ(conRebote.borde[2].opacidad, 0.2 * 0.55 + 0.06);
    EXPECT_TRUE(EqPiezaDeVidrio::modelo({.rebote = -1}).rebote.empty());
    // A negative bounce counts as none. Put into the edge's sum as it is, -1 would give -0.49
    // instead of 0.06.
    EXPECT_DOUBLE_EQ(EqPiezaDeVidrio::modelo({.rebote = -1}).borde[2].opacidad, 0.06);
}

TEST(Vidrio, ElMaterialSigueAlAspecto) {
    VidrioSegunTema vista;
    EXPECT_EQ(vista.pedido, Material::underWindowBackground);
    vista.pedido = Material::hudWindow;
    EXPECT_EQ(vista.acomodar(Aspecto::oscuro), Material::hudWindow);
    EXPECT_EQ(vista.acomodar(Aspecto::claro), Material::fullScreenUI);

    EqVidrio vidrio(Material::hudWindow, Mezcla::dentroDeLaVentana);
    vidrio.resize(20, 20);
    AspectoDeVentana::fijar(&vidrio, Aspecto::claro);
    EXPECT_EQ(vidrio.materialMostrado(), Material::fullScreenUI);
    // Going back to dark brings back hudWindow, so the light appearance must change the material
    // shown without overwriting the one requested.
    AspectoDeVentana::fijar(&vidrio, Aspecto::oscuro);
    EXPECT_EQ(vidrio.materialMostrado(), Material::hudWindow);
    // Every material paints the same solid imitation colour.
    const QImage img = retratar(vidrio, "vidrio-base-oscuro");
    // 0x555C68 at 0.55 over 0x16171B.
    EXPECT_TRUE(parecido(img.pixelColor(10, 10), QColor(0x39, 0x3D, 0x45)))
        << img.pixelColor(10, 10).name().toStdString();
}

TEST(Vidrio, LaPiezaPintadaYElFondoDeLasHojas) {
    EqPiezaDeVidrio pieza(
        {.figura = Figura::redondeada(7), .brillo = 0.34, .tinte = Fichas::vidrioTinte, .rebote = 0.22});
    pieza.resize(80, 32);
    AspectoDeVentana::fijar(&pieza, Aspecto::oscuro);
    const QImage img = retratar(pieza, "pieza-de-vidrio-oscuro");
    // Both samples lie in the middle column, away from the rounded corners: one near the top, the
    // other at half the height of 32.
    EXPECT_GT(img.pixelColor(40, 3).lightness(), img.pixelColor(40, 16).lightness()) << "the sheen is brightest on top";

    QWidget hoja;
    hoja.resize(30, 30);
    vidrio(&hoja, Material::popover);
    AspectoDeVentana::fijar(&hoja, Aspecto::claro);
    QImage sobreNegro(30, 30, QImage::Format_ARGB32_Premultiplied);
    // Black shows through wherever nothing is painted, so a missing background cannot pass for the
    // light colour.
    sobreNegro.fill(Qt::black);
    {
        QPainter p(&sobreNegro);
        // DrawChildren alone leaves out the sheet's own window background, so the colour read
        // below has to come from a child widget.
        hoja.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    // rgb() carries an opaque alpha in its top byte; the mask leaves the three colour channels to
    // compare.
    EXPECT_EQ(sobreNegro.pixelColor(15, 15).rgb() & 0xFFFFFF, 0xF6F7F9u) << "ventanaSolida behind the view";
}

}  // namespace
}  // namespace zunar::pruebas
