// Glows at scale 2: centred on their shape, as at scale 1 (they once spread over twice their size,
// off to the lower right, on every screen at twice the scale).
#include "SistemaDeDiseno/Halo.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cmath>

namespace zunar {
namespace {

TEST(Halo, ElDifuminadoQuedaCentradoEnSuFormaAEscala1Y2) {
    for (const double dpr : {1.0, 2.0}) {
        SCOPED_TRACE(dpr);
        QImage foto(QSize(40, 40) * dpr, QImage::Format_ARGB32_Premultiplied);
        foto.setDevicePixelRatio(dpr);
        foto.fill(Qt::white);
        {
            QPainter p(&foto);
            Halo::pintarDifuminado(p, QRectF(17, 17, 6, 6), 3, 4, QColor(0x20, 0xa0, 0x60));
        }
        QDir().mkpath(pruebas::carpetaDeRetratos());
        foto.save(pruebas::carpetaDeRetratos() + QStringLiteral("/halo-difuminado-%1x.png").arg(dpr));
        // The centre of the ink, weighed by how far each pixel is from white.
        double peso = 0, x = 0, y = 0;
        for (int j = 0; j < foto.height(); ++j)
            for (int i = 0; i < foto.width(); ++i) {
                const QColor c(foto.pixel(i, j));
                const double d = 3 * 255 - c.red() - c.green() - c.blue();
                peso += d;
                x += d * (i + 0.5);
                y += d * (j + 0.5);
            }
        ASSERT_GT(peso, 0);
        EXPECT_NEAR(x / peso / dpr, 20.0, 0.5);
        EXPECT_NEAR(y / peso / dpr, 20.0, 0.5);
        // It reaches past the shape on every side, and not to the far corners.
        for (const QPointF lado : {QPointF(15, 20), QPointF(25, 20), QPointF(20, 15), QPointF(20, 25)})
            EXPECT_NE(foto.pixel((lado * dpr).toPoint()), qRgb(255, 255, 255)) << lado.x() << "," << lado.y();
        EXPECT_EQ(foto.pixel(foto.width() - 1, foto.height() - 1), qRgb(255, 255, 255));
    }
}

// Shapes that differ by less than a sixth digit each get their own blurred coverage: the shared
// cache once keyed sizes to six digits, so a glow painted mid-animation a hair off its resting size
// was drawn again in the resting glow's place, a level off here and there.
TEST(Halo, CadaFormaTieneSuPropioDifuminado) {
    struct Caso {
        QSizeF tamano;
        double esquina, radio, dpr;
    };
    // Each pair prints alike to six digits; the second of each is asked for after the first.
    const std::pair<Caso, Caso> pares[] = {
        {{QSizeF(100000.4, 1), 0, 2, 1}, {QSizeF(100000, 1), 0, 2, 1}},
        {{QSizeF(40, 20), 0, 2, 1}, {QSizeF(40, 20), 0, 2.0000004, 1}},
        {{QSizeF(40, 20), 3, 2, 1.0000004}, {QSizeF(40, 20), 3, 2, 1}},
    };
    const auto tamanoEsperado = [](const Caso& c) {
        const int m = static_cast<int>(std::ceil(c.radio * 1.5)) + 1;
        return QSize(static_cast<int>(std::ceil((c.tamano.width() + 2 * m) * c.dpr)),
                     static_cast<int>(std::ceil((c.tamano.height() + 2 * m) * c.dpr)));
    };
    for (const auto& [primero, segundo] : pares) {
        SCOPED_TRACE(segundo.tamano.width());
        const QImage a = Halo::mascara(primero.tamano, primero.esquina, false, primero.radio, primero.dpr);
        const QImage b = Halo::mascara(segundo.tamano, segundo.esquina, false, segundo.radio, segundo.dpr);
        EXPECT_EQ(a.size(), tamanoEsperado(primero));
        EXPECT_EQ(b.size(), tamanoEsperado(segundo));
        EXPECT_EQ(b.devicePixelRatio(), segundo.dpr);
    }
}

// A piece hidden before its window was ever shown takes its canvas with it: such a piece gets no
// Hide event, and its canvas once stayed up as a blurred grey square where the piece would be.
TEST(Halo, ElLienzoSigueAUnaPiezaOcultaAntesDeMostrarse) {
    QWidget ventana;
    ventana.resize(200, 100);
    auto* pieza = new QWidget(&ventana);
    pieza->setGeometry(40, 30, 40, 20);
    auto* halo = new Halo(pieza);
    Halo::Sombra s;
    s.color = Color::fijo(0x000000, 0.5);
    s.radio = 6;
    halo->fijar({s});
    ASSERT_NE(halo->lienzo(), nullptr);
    pieza->hide();
    ventana.show();
    EXPECT_FALSE(halo->lienzo()->isVisible());
    pieza->show();
    EXPECT_TRUE(halo->lienzo()->isVisible());
    pieza->hide();
    EXPECT_FALSE(halo->lienzo()->isVisible());
}

}  // namespace
}  // namespace zunar
