// Capitals with accents: the fonts' accents rise above the line the font reports, and a caption
// sized to that line lost them at 1x ("ANÁLISIS" drawn as "ANALISIS").
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/Texto.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>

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

// Japanese and Korean come from the CJK fallback font, whose line is taller than the face's: laid
// out by it, the line sat below its box and was cut there ("ZUNAR の設定" lost its bottom).
TEST(Texto, UnaLineaJaponesaOCoreanaCabeEnteraEnSuCaja) {
    ASSERT_FALSE(QFontDatabase::families(QFontDatabase::Japanese).isEmpty()) << "no CJK font (fonts-noto-cjk)";
    using Peso = Fichas::Tipo::Peso;
    struct Caso {
        const char* texto;
        QFont fuente;
        Qt::Alignment vertical;
        int alto;  // of the box; 0: the line's own
    };
    const Caso casos[] = {
        {"ZUNAR の設定", conInterletra(Fichas::Tipo::texto(11, Peso::negrita), 2.2), Qt::AlignVCenter, 52},
        {"ZUNAR の設定", conInterletra(Fichas::Tipo::texto(11, Peso::negrita), 2.2), Qt::AlignVCenter, 0},
        {"未許可", Fichas::Tipo::texto(11.5, Peso::medio), Qt::AlignVCenter, 0},
        {"再生中", Fichas::Tipo::texto(12), Qt::AlignTop, 0},
        {"ステップ 2/3", Fichas::Tipo::cifras(10.5), Qt::AlignBottom, 0},
        {"ステップ 2/3", Fichas::Tipo::cifras(10.5), Qt::AlignVCenter, 30},
        {"설정 저장", Fichas::Tipo::texto(13, Peso::semi), Qt::AlignVCenter, 0},
        // Accented small capitals: the rules' trace labels in their 18-high box, a settings caption.
        {"MÚSICA", conInterletra(Fichas::Tipo::texto(10, Peso::semi), 0.8), Qt::AlignVCenter, 18},
        {"PELÍCULA", conInterletra(Fichas::Tipo::texto(10, Peso::semi), 0.8), Qt::AlignVCenter, 18},
        {"RELATÓRIOS DE FALHA", conInterletra(Fichas::Tipo::texto(10, Peso::semi), 1.6), Qt::AlignVCenter, 0},
    };
    for (const Caso& c : casos) {
        for (const double dpr : {1.0, 2.0}) {
            SCOPED_TRACE(std::string(c.texto) + " box " + std::to_string(c.alto) + " @" + std::to_string(dpr));
            const LineaDeTexto linea{QString::fromUtf8(c.texto), c.fuente, Fichas::texto};
            const QSize caja(linea.tamano().width(), c.alto > 0 ? c.alto : linea.tamano().height());
            const int margen = 20;
            // The line drawn in its box, and freely at a baseline: the glyphs' whole height.
            const auto alto = [&](bool enCaja, int& arriba) {
                QImage imagen((caja + QSize(2 * margen, 2 * margen)) * dpr, QImage::Format_ARGB32_Premultiplied);
                imagen.setDevicePixelRatio(dpr);
                imagen.fill(Qt::transparent);
                {
                    QPainter p(&imagen);
                    if (enCaja)
                        linea.pintar(p, QRectF(QPointF(margen, margen), QSizeF(caja)), Qt::AlignLeft | c.vertical,
                                     nullptr);
                    else {
                        p.setFont(c.fuente);
                        p.drawText(QPointF(margen, margen + caja.height() / 2.0), linea.texto);
                    }
                }
                int abajo = -1;
                arriba = -1;
                for (int y = 0; y < imagen.height(); ++y)
                    for (int x = 0; x < imagen.width(); ++x)
                        if (qAlpha(imagen.pixel(x, y)) > 96) {
                            if (arriba < 0) arriba = y;
                            abajo = y;
                        }
                return abajo - arriba + 1;
            };
            int arriba = 0, libre = 0;
            const int entera = alto(false, libre);
            const int dibujada = alto(true, arriba);
            ASSERT_GT(entera, 0);
            // The ink inside the box, and as tall as the glyphs are: nothing of them cut off.
            EXPECT_GE(arriba, margen * dpr) << arriba;
            EXPECT_LE(arriba + dibujada, (margen + caja.height()) * dpr) << arriba << "+" << dibujada;
            EXPECT_GE(dibujada, entera - 1) << "of " << entera;
        }
    }
}

}  // namespace
}  // namespace zunar
