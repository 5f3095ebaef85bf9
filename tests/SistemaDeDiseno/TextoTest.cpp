// Capitals with accents: the fonts' accents rise above the line the font reports, and a caption
// sized to that line lost them at 1x ("ANÁLISIS" drawn as "ANALISIS").
#include "SistemaDeDiseno/EqCap.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

#include <algorithm>

namespace zunar {
namespace {

// The first row from the top with ink in the columns [desde, hasta), or -1.
int primeraFilaConTinta(const QImage& imagen, int desde, int hasta) {
    const QColor fondo(imagen.pixel(imagen.width() - 1, imagen.height() - 1));
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = std::max(0, desde); x < std::min(hasta, imagen.width()); ++x)
            if (std::abs(QColor(imagen.pixel(x, y)).lightness() - fondo.lightness()) > 40) return y;
    return -1;
}

TEST(Texto, LasTildesDeLasMayusculasSeVenEnteras) {
    for (const char* sufijo : {"", "@2x"}) {
        for (const double tamano : {9.5, 10.0, 12.0}) {
            SCOPED_TRACE(std::string(sufijo) + " " + std::to_string(tamano));
            const EqCap::Campos campos{QStringLiteral("Análisis"), Fichas::texto, tamano};
            EqCap con(campos);
            const QImage a = pruebas::retratar(con, QStringLiteral("texto-tildes-%1").arg(tamano) +
                                                        QString::fromLatin1(sufijo));
            // The first capital, A, alone in its columns; the accented one, Á, is the third.
            const double dpr = a.devicePixelRatio();
            const int anchoDeA = static_cast<int>(
                QFontMetricsF(EqCap::modelo(campos).fuente).horizontalAdvance(QStringLiteral("A")) * dpr);
            const int letras = primeraFilaConTinta(a, 0, anchoDeA - 1);
            const int tilde = primeraFilaConTinta(a, 0, a.width());
            ASSERT_GE(letras, 0);
            // The accent stands whole above the capitals, inside the caption.
            EXPECT_LE(tilde, letras - 2 * dpr) << tilde << " vs " << letras;
        }
    }
}

}  // namespace
}  // namespace zunar
