/*
 * Checks the icon set from its path data to the painted pixels. The expected style of each stroke
 * is written down as short codes in a table, and the first test walks all icons, compares every
 * stroke with its code and keeps its outline inside the 24-unit grid. Other tests check that the
 * path reader consumes all the data, that layers scale their outline and pen with the requested
 * side, and that the brand icon matches the separately drawn mark. The last two paint real pixels,
 * one through the widget and one as a sheet of the whole set, which is also saved.
 */
#include "SistemaDeDiseno/EqIcono.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "SistemaDeDiseno/Glifo.h"
#include "SistemaDeDiseno/RutaSVG.h"
#include "SistemaDeDiseno/Fichas.h"
#include "apoyo/PintarVista.h"
#include "apoyo/Retrato.h"

namespace zunar {
namespace {

using R = TrazoDeIcono::Remate;
using U = TrazoDeIcono::Union;

// S: line 1.5 wide, round cap and join; Sbm: butt cap and miter join; Srm: round cap, miter join;
// F: non-zero fill; Fe: even-odd fill; Fl: fill that carries a 1.5 line with round cap and join.
const std::map<std::string, std::string>& tablaDeTrazos() {
    // One code per stroke, in the order the strokes are listed for the icon, so "Sbm S S" is three
    // strokes of which only the first has a butt cap. Each code must be one that the function
    // below knows, and a new icon needs a row here.
    static const std::map<std::string, std::string> tabla = {
        {"zunar", "F"},
        {"mic", "Fe"},
        {"spk", "S S S"},
        {"hp", "S"},
        {"lap", "Fe"},
        {"mon", "S S S S"},
        {"chev", "S"},
        {"check", "F"},
        {"x", "F"},
        {"plus", "F"},
        {"gear", "Fe Fe"},
        {"vol", "Sbm S S"},
        {"mute", "S S S S S"},
        {"clock", "F Fe"},
        {"power", "F F"},
        {"shield", "F Fe"},
        {"lock", "Fe"},
        {"key", "Fe"},
        {"info", "F F Fe"},
        {"sliders", "Fe F F Fe"},
        {"grid", "S S S S S"},
        {"play", "Fe"},
        {"pausa", "Fe Fe"},
        {"undo", "S S"},
        {"kbd", "S S S S S"},
        {"wifi", "F F F F"},
        {"batt", "S S S S Fl"},
        {"search", "S S"},
        {"importar", "S S S"},
        {"sun", "S S"},
        {"paleta", "Fe"},
        {"tono", "S"},
        {"sonoridad", "S S F"},
        {"salidas", "S S"},
        {"elipsis", "F F F"},
        {"moon", "Fe"},
        {"dots", "F"},
        {"edit", "S S S"},
        {"copy", "Fe"},
        {"export", "F F"},
        {"trash", "Fe"},
        {"chevr", "S"},
        {"bars", "Srm F F F"},
        {"curve", "Srm F F"},
        {"rec", "F"},
    };
    return tabla;
}

// Turns a code into the stroke it stands for, with the path text left empty for the caller to fill
// in. Fills carry a width of 0, except Fl, which is both filled and stroked.
TrazoDeIcono forma(const std::string& clave) {
    if (clave == "S") return {"", false, 1.5, false, R::redondo, U::redonda};
    if (clave == "Sbm") return {"", false, 1.5, false, R::plano, U::inglete};
    if (clave == "Srm") return {"", false, 1.5, false, R::redondo, U::inglete};
    if (clave == "F") return {"", true, 0, false, R::plano, U::inglete};
    if (clave == "Fe") return {"", true, 0, true, R::plano, U::inglete};
    if (clave == "Fl") return {"", true, 1.5, false, R::redondo, U::redonda};
    // A mistyped code fails the test by name instead of being compared as an empty stroke.
    ADD_FAILURE() << clave;
    return {};
}

TEST(EqIcono, CadaIconoSigueLaTablaYCabeEnLaRejilla) {
    ASSERT_EQ(tablaDeTrazos().size(), 45u);
    std::size_t total = 0;
    for (Icono icono : todosLosIconos()) {
        const std::string nombre(crudo(icono));
        SCOPED_TRACE(nombre);
        // Stops here for an icon without a row, because at() below would throw.
        ASSERT_EQ(tablaDeTrazos().count(nombre), 1u);
        std::istringstream claves(tablaDeTrazos().at(nombre));
        // The codes are split at blanks, so their number is also the number of strokes expected.
        std::vector<std::string> esperadas{std::istream_iterator<std::string>(claves), {}};
        const auto lista = trazos(icono);
        ASSERT_EQ(lista.size(), esperadas.size());
        for (std::size_t i = 0; i < lista.size(); ++i) {
            TrazoDeIcono esperado = forma(esperadas[i]);
            // The path text is copied over so that the comparison is about style alone: fill,
            // width, fill rule, cap and join.
            esperado.d = lista[i].d;
            EXPECT_EQ(lista[i], esperado) << "trazo " << i;
            const QPainterPath camino = RutaSVG::path(lista[i].d);
            // The whole text is read: a stop part-way would leave the last command undrawn.
            EXPECT_GT(camino.elementCount(), 1) << "trazo " << i;
            const QRectF caja = camino.boundingRect();
            // Flat lines have no width or height, so the sides are compared one by one.
            EXPECT_TRUE(caja.left() >= 0 && caja.top() >= 0 && caja.right() <= 24 && caja.bottom() <= 24)
                << "trazo " << i << ": " << caja.x() << " " << caja.y() << " " << caja.width() << " " << caja.height();
            ++total;
        }
    }
    // Each icon has already matched its own row, so a total below 99 means that an icon is absent
    // from the list being walked.
    EXPECT_EQ(total, 99u);
    EXPECT_TRUE(trazos(Icono::batt).back().relleno);
}

// The parser stops silently at data it cannot read; every icon's data must be read to the end.
TEST(EqIcono, ElLectorLlegaAlFinalDeCadaTrazo) {
    // A move to a known point is added after each stroke's data. If the reader gave up earlier,
    // the position would still be somewhere in the icon; 0.125 is exact in binary, so no rounding
    // blurs the result.
    for (Icono icono : todosLosIconos()) {
        for (const TrazoDeIcono& trazo : trazos(icono)) {
            std::string d(trazo.d);
            // A final move appended to readable data is always reached.
            const QPainterPath camino = RutaSVG::path(d + "M0.125 0.125");
            EXPECT_EQ(camino.currentPosition(), QPointF(0.125, 0.125)) << crudo(icono) << ": " << d;
        }
    }
}

// Lines are 1.5 wide on the 24-unit grid and scale with the side: 1.5 · 16/24 = 1 and 1.5 · 48/24
// = 3.
TEST(EqIcono, GrosorDeLineaSegunElLado) {
    for (const auto& [lado, grosor] : {std::pair{16.0, 1.0}, std::pair{24.0, 1.5}, std::pair{48.0, 3.0}}) {
        for (Icono icono : todosLosIconos()) {
            const auto capas = EqIcono::capas(icono, lado);
            // There is one layer per stroke, even for a stroke that is both filled and lined, so
            // layer and stroke indexes agree.
            ASSERT_EQ(capas.size(), trazos(icono).size());
            for (std::size_t i = 0; i < capas.size(); ++i) {
                // Filled layers are passed over, including the one in batt that also carries a
                // line.
                if (capas[i].relleno) continue;
                EXPECT_DOUBLE_EQ(capas[i].pluma.widthF(), grosor) << crudo(icono) << " " << lado;
                EXPECT_EQ(capas[i].pluma.miterLimit(), 10);
                EXPECT_EQ(capas[i].pluma.style(), Qt::SolidLine);
            }
        }
    }
}

// The icons are picked from the table for their codes: vol has a butt-capped stroke followed by
// round ones, gear is even-odd and rec is non-zero.
TEST(EqIcono, CapasLlevanReglaRemateYUnion) {
    const auto vol = EqIcono::capas(Icono::vol, 24);
    EXPECT_EQ(vol[0].pluma.capStyle(), Qt::FlatCap);
    EXPECT_EQ(vol[0].pluma.joinStyle(), Qt::MiterJoin);
    EXPECT_EQ(vol[1].pluma.capStyle(), Qt::RoundCap);
    EXPECT_EQ(vol[1].pluma.joinStyle(), Qt::RoundJoin);
    const auto gear = EqIcono::capas(Icono::gear, 24);
    EXPECT_EQ(gear[0].camino.fillRule(), Qt::OddEvenFill);
    const auto rec = EqIcono::capas(Icono::rec, 24);
    EXPECT_EQ(rec[0].camino.fillRule(), Qt::WindingFill);
    // Scaled about the origin: the record dot at 48 spans 11 to 37.
    const QRectF caja = EqIcono::capas(Icono::rec, 48)[0].camino.boundingRect();
    EXPECT_NEAR(caja.left(), 11, 1e-3);
    EXPECT_NEAR(caja.right(), 37, 1e-3);
}

TEST(EqIcono, ElIconoDeLaMarcaEsLaMarca) {
    // The mark's box is 22 wide, leaving 1 on each side of the grid, and its height follows from
    // the proportion. Starting half that height above 12 centres it vertically.
    const QRectF caja(1, 12 - 11 / Glifo::kProporcion, 22, 22 / Glifo::kProporcion);
    const QPainterPath icono = RutaSVG::path(trazos(Icono::zunar)[0].d);
    const QPainterPath marca = Glifo::trazo(caja);
    // Equal counts are needed first, since the loop pairs the elements one to one, curve control
    // points included.
    ASSERT_EQ(icono.elementCount(), marca.elementCount());
    for (int i = 0; i < icono.elementCount(); ++i) {
        EXPECT_NEAR(icono.elementAt(i).x, marca.elementAt(i).x, 5e-3);
        EXPECT_NEAR(icono.elementAt(i).y, marca.elementAt(i).y, 5e-3);
    }
}

// The widget paints in its foreground colour, centred in a lado x lado square.
TEST(EqIcono, PintaConElColorDeQuienLoUsa) {
    EqIcono vista(Icono::rec, 24);
    EXPECT_EQ(vista.size(), QSize(24, 24));
    const QImage imagen = pruebas::pintarVista(vista, QColor(255, 0, 0));
    EXPECT_EQ(imagen.pixelColor(12, 12), QColor(255, 0, 0));
    EXPECT_EQ(imagen.pixelColor(2, 2).alpha(), 0);
    // Pixel row 4 ends at y 5, and the dot starts at 5.5, so not even its softened edge reaches
    // this pixel.
    EXPECT_EQ(imagen.pixelColor(12, 4).alpha(), 0);  // above the dot of radius 6.5
}

TEST(EqIcono, HojaDeIconosOscura) {
    const QColor fondo = Fichas::ventanaSolida.en(Aspecto::oscuro);
    const QColor texto = Fichas::texto.en(Aspecto::oscuro);
    // Nine columns by five rows give exactly the 45 cells needed; more icons would be painted
    // outside the image.
    QImage hoja(9 * 24, 5 * 24, QImage::Format_ARGB32_Premultiplied);
    hoja.fill(fondo);
    QPainter pintor(&hoja);
    std::size_t i = 0;
    for (Icono icono : todosLosIconos()) {
        const std::size_t columna = i % 9;
        const std::size_t fila = i / 9;
        const QRectF celda(static_cast<double>(columna) * 24.0, static_cast<double>(fila) * 24.0, 24, 24);
        EqIcono::pintar(pintor, icono, celda, 24, texto);
        ++i;
    }
    // The painter must let go of the image before its pixels are read and the file is written.
    pintor.end();
    EXPECT_EQ(hoja.size(), QSize(216, 120));
    // Every cell shows strokes: pixels closer to the text colour than to the background.
    for (std::size_t j = 0; j < todosLosIconos().size(); ++j) {
        int tinta = 0;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                const QColor c = hoja.pixelColor(static_cast<int>(j % 9) * 24 + x, static_cast<int>(j / 9) * 24 + y);
                // The half-way lightness separates stroke from background. This works because the
                // text is the lighter of the two in the dark appearance; with a light one the
                // background itself would be counted.
                if (c.lightness() > (fondo.lightness() + texto.lightness()) / 2) ++tinta;
            }
        }
        // An icon that paints nothing, or only a speck, falls below this and is reported by its
        // name.
        EXPECT_GE(tinta, 20) << crudo(todosLosIconos()[j]);
    }
    // Saving an image does not create folders, so the folder has to exist first.
    QDir().mkpath(pruebas::carpetaDeRetratos());
    EXPECT_TRUE(hoja.save(pruebas::carpetaDeRetratos() + "/iconos-24-oscuro.png"));
}

}  // namespace
}  // namespace zunar
