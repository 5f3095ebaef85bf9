/*
 * Checks the drawing that shows where the microphone goes in front of two speakers.
 * EscenaDeMedicion::construir turns a position, a speaker state and an optional previous position
 * into a flat list of layers in a 420 x 200 space, and encaje fits that space into the widget.
 * Three helpers pick the waves, the rings and the arrow out of the list by their clip, bounding
 * box or dashes, so a change to those traits in the drawing has to be matched in the helpers. The
 * last test paints the widget at twice the design size and samples pixels.
 */
#include "Pantallas/Autoajuste/EscenaDeMedicion.h"

#include <gtest/gtest.h>
#include <QImage>

#include <algorithm>

#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/Fichas.h"
#include "apoyo/Retrato.h"

namespace zunar {
namespace {

using Estado = EscenaDeMedicion::Estado;
using CapaDeLaEscena = EscenaDeMedicion::Capa;

// A wave is recognised by having a clip. The result holds copies, so the argument may be a
// temporary, as it is in the test of the waves.
std::vector<CapaDeLaEscena> ondasDeLaEscena(const std::vector<CapaDeLaEscena>& capas) {
    std::vector<CapaDeLaEscena> r;
    std::copy_if(capas.begin(), capas.end(), std::back_inserter(r), [](const auto& c) { return c.recorte.has_value(); });
    return r;
}

// The 30-wide circles drawn at a position's x (the head or an empty place), outlines only.
std::vector<CapaDeLaEscena> anillosDeLaEscenaEn(const std::vector<CapaDeLaEscena>& capas, double x) {
    std::vector<CapaDeLaEscena> r;
    for (const auto& c : capas) {
        // The box comes from the path alone, without the pen's width, so it is exactly 30 wide
        // whatever the stroke. The circles are centred at y 131 + 15 = 146.
        const QRectF caja = c.camino.boundingRect();
        if (c.texto.isEmpty() && caja == QRectF(x - 15, 131, 30, 30)) r.push_back(c);
    }
    return r;
}

// The dashed 1.5-wide stroke: the arrow's curve.
const CapaDeLaEscena* flechaDeLaEscena(const std::vector<CapaDeLaEscena>& capas) {
    // The result points into capas, so the caller must keep that vector alive in a variable; the
    // arrow test also steps from it to the next layer. Without an arrow it is nullptr.
    for (const auto& c : capas)
        if (c.linea && c.grosor == 1.5 && !c.guiones.isEmpty()) return &c;
    return nullptr;
}

TEST(EscenaDeMedicion, LasOndasSegunLoQueHacenLasBocinas) {
    struct Caso {
        Estado estado;
        Color color;
        double opacidades[3];
    };
    // The opacities run from the inner arc to the outer one. Sonando keeps those of enReposo and
    // changes the colour; viva keeps the colour and raises the opacities.
    const Caso casos[] = {{Estado::enReposo, Fichas::acento(), {0.55, 0.32, 0.16}},
                          {Estado::viva, Fichas::acento(), {0.85, 0.5, 0.28}},
                          {Estado::sonando, Fichas::ambar, {0.55, 0.32, 0.16}}};
    EXPECT_TRUE(ondasDeLaEscena(EscenaDeMedicion::construir(1, Estado::quieta, std::nullopt)).empty());
    for (const Caso& caso : casos) {
        const auto ondas = ondasDeLaEscena(EscenaDeMedicion::construir(1, caso.estado, std::nullopt));
        ASSERT_EQ(ondas.size(), 6u);  // three arcs for each speaker
        // The order of the layers matters: the first three belong to the speaker at x 81, the next
        // three to the one at 339, each with radii 34, 62 and 90. Layer 4, for example, has i % 3
        // = 1, so it is the right speaker's arc of radius 62 and ends at y 78 + 62 = 140.
        for (std::size_t i = 0; i < ondas.size(); ++i) {
            const auto& o = ondas[i];
            ASSERT_TRUE(o.linea);
            EXPECT_EQ(o.linea->en(Aspecto::oscuro), caso.color.conOpacidad(caso.opacidades[i % 3]).en(Aspecto::oscuro))
                << static_cast<int>(caso.estado) << " arco " << i;
            // The clip begins at y 88, 10 below the centre of the arcs, so their upper ends are
            // cut off.
            EXPECT_EQ(*o.recorte, QRectF(0, 88, 420, 120));
            // A lower half circle about (x, 78): from 78 down to 78 + radius.
            const QRectF caja = o.camino.boundingRect();
            const double radio = (i % 3 == 0) ? 34 : (i % 3 == 1) ? 62 : 90;
            EXPECT_NEAR(caja.top(), 78, 1e-6);
            EXPECT_NEAR(caja.bottom(), 78 + radio, 1e-6);
            EXPECT_NEAR(caja.center().x(), i < 3 ? 81 : 339, 1e-6);
        }
    }
}

TEST(EscenaDeMedicion, LaCabezaVaDondeEstaElMicrofono) {
    // Numbers outside 1 to 3, such as 0 and 7, fall back to the place of position 1.
    EXPECT_EQ(EscenaDeMedicion::xDePosicion(0), 210);
    EXPECT_EQ(EscenaDeMedicion::xDePosicion(7), 210);
    const std::pair<int, double> casos[] = {{1, 210}, {2, 150}, {3, 270}};
    for (const auto& [posicion, x] : casos) {
        EXPECT_EQ(EscenaDeMedicion::xDePosicion(posicion), x);
        const auto capas = EscenaDeMedicion::construir(posicion, Estado::quieta, std::nullopt);
        // The head is the one circle at x with a fill; the badge carries the position's number.
        const auto anillos = anillosDeLaEscenaEn(capas, x);
        ASSERT_EQ(anillos.size(), 1u) << posicion;
        EXPECT_TRUE(anillos[0].relleno);
        // The init captures copy the structured bindings, which a lambda cannot capture by name
        // before C++20. The badge is centred 30 below the centre of the head, at 146 + 30 = 176.
        const auto insignia = std::find_if(capas.begin(), capas.end(), [p = posicion, cx = x](const auto& c) {
            return c.texto == QString::number(p) && c.centro == QPointF(cx, 176);
        });
        EXPECT_NE(insignia, capas.end()) << posicion;
    }
}

TEST(EscenaDeMedicion, LaFlechaDesdeLaPosicionAnterior) {
    struct Caso {
        int anterior, posicion;
        double desde, hasta;
    };
    // Leaves the previous circle 18 from its centre, ends 16 from the current one.
    for (const Caso& c : {Caso{1, 3, 228, 254}, Caso{1, 2, 192, 166}, Caso{2, 1, 168, 194}, Caso{3, 1, 252, 226}}) {
        const auto capas = EscenaDeMedicion::construir(c.posicion, Estado::enReposo, c.anterior);
        const CapaDeLaEscena* flecha = flechaDeLaEscena(capas);
        ASSERT_NE(flecha, nullptr) << c.anterior << "→" << c.posicion;
        const QPainterPath& p = flecha->camino;
        EXPECT_EQ(QPointF(p.elementAt(0)), QPointF(c.desde, 124));
        // QPainterPath stores a curve as its control points followed by its end point, so the last
        // element is where the arrow ends.
        EXPECT_EQ(QPointF(p.elementAt(p.elementCount() - 1)), QPointF(c.hasta, 124));
        EXPECT_NEAR(p.boundingRect().top(), 112, 0.5) << "a quadratic through control y 100 peaks at 112";
        // The head follows the curve: its tip is the end and it points the way the arrow goes.
        const CapaDeLaEscena& punta = *(flecha + 1);
        // The head has to be the layer right after the curve; a layer inserted between them would
        // be taken for it here.
        ASSERT_TRUE(punta.relleno);
        const QRectF caja = punta.camino.boundingRect();
        if (c.hasta > c.desde)
            EXPECT_EQ(caja.right(), c.hasta);
        else
            EXPECT_EQ(caja.left(), c.hasta);
        // The previous place is ringed solid in the accent line, the third one dashed.
        const auto previo = anillosDeLaEscenaEn(capas, EscenaDeMedicion::xDePosicion(c.anterior));
        ASSERT_EQ(previo.size(), 1u);
        EXPECT_TRUE(previo[0].guiones.isEmpty());
        EXPECT_EQ(previo[0].linea, Fichas::acentoLinea());
    }
    // A previous position equal to the current one counts as none: there is no arrow, and both
    // other places get the dashed outline.
    for (int p = 1; p <= 3; ++p) {
        const auto capas = EscenaDeMedicion::construir(p, Estado::viva, p);
        EXPECT_EQ(flechaDeLaEscena(capas), nullptr) << p;
        for (int otra = 1; otra <= 3; ++otra) {
            if (otra == p) continue;
            const auto anillos = anillosDeLaEscenaEn(capas, EscenaDeMedicion::xDePosicion(otra));
            ASSERT_EQ(anillos.size(), 1u);
            EXPECT_FALSE(anillos[0].guiones.isEmpty()) << p << " " << otra;
            EXPECT_EQ(anillos[0].linea, Fichas::texto3);
        }
    }
}

TEST(EscenaDeMedicion, SeEscalaSinDeformarYSeCentra) {
    struct Caso {
        QSizeF lienzo;
        double escala, dx, dy;
    };
    // The scale is the smaller of width / 420 and height / 200, and the space left over is halved.
    // For 840 x 200 that is min(2, 1) = 1 and dx = (840 - 420) / 2 = 210; for 210 x 200 it is 0.5
    // and dy = (200 - 100) / 2 = 50.
    for (const Caso& c : {Caso{{420, 200}, 1, 0, 0}, Caso{{840, 200}, 1, 210, 0}, Caso{{210, 200}, 0.5, 0, 50},
                          Caso{{840, 400}, 2, 0, 0}}) {
        const QTransform t = EscenaDeMedicion::encaje(c.lienzo);
        EXPECT_DOUBLE_EQ(t.m11(), c.escala);
        EXPECT_DOUBLE_EQ(t.m22(), c.escala);
        EXPECT_DOUBLE_EQ(t.dx(), c.dx);
        EXPECT_DOUBLE_EQ(t.dy(), c.dy);
    }
    const auto capas = EscenaDeMedicion::construir(1, Estado::quieta, std::nullopt);
    EXPECT_EQ(std::count_if(capas.begin(), capas.end(), [](const auto& c) { return c.texto == "50 cm"; }), 2);
    EscenaDeMedicion vista;
    EXPECT_EQ(vista.accessibleName(), QStringLiteral("Dónde va el micrófono"));
}

TEST(EscenaDeMedicion, Retratos) {
    struct Caso {
        const char* nombre;
        int posicion;
        Estado estado;
        std::optional<int> anterior;
    };
    // Quieta draws no waves, so it has nothing for the last check of this loop to find.
    for (const Caso& c : {Caso{"escena-1", 1, Estado::enReposo, std::nullopt},
                          Caso{"escena-3-desde-1", 3, Estado::viva, 1},
                          Caso{"escena-sonando", 2, Estado::sonando, std::nullopt}}) {
        EscenaDeMedicion vista(c.posicion, c.estado, c.anterior);
        // Exactly twice 420 x 200, so the scale is 2 with no offset and scene point (x, y) is
        // found at pixel (2x, 2y).
        vista.resize(840, 400);
        AspectoDeVentana::fijar(&vista, Aspecto::oscuro);
        const QImage imagen = pruebas::retratar(vista, c.nombre);
        const double x = 2 * EscenaDeMedicion::xDePosicion(c.posicion);
        // The microphone capsule, in the accent, above the head; the speakers' woofer caps.
        const QColor acento = Fichas::acento().en(Aspecto::oscuro);
        EXPECT_TRUE(pruebas::parecido(imagen.pixelColor(static_cast<int>(x), 2 * 122), acento)) << c.nombre;
        EXPECT_TRUE(pruebas::parecido(imagen.pixelColor(2 * 81, 2 * 60), acento)) << c.nombre;
        // The first wave crosses x = 81 at y = 78 + 34, in front of the desk.
        const QColor onda = imagen.pixelColor(2 * 81, 2 * 112);
        // The reference is taken in the same row, about 70 from the wave centre at (81, 78). That
        // is between the arcs of radius 62 and 90, so neither passes through it.
        const QColor fondo = imagen.pixelColor(2 * 20, 2 * 112);
        EXPECT_NE(onda, fondo) << c.nombre;
    }
}

}  // namespace
}  // namespace zunar
