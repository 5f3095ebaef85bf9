/*
 * Draws one design twice from the same constants: imagen() paints the tile and the mark with
 * QPainter, and svg() writes them out as text. icono() calls imagen() once for each size in
 * kTamanos, so the small pixmaps are drawn from the shapes instead of being shrunk from a big one.
 * Both outputs read the geometry and colours above them, so a change there keeps them alike.
 */
#include "SistemaDeDiseno/IconoDeApp.h"

#include "Negocio/Apariencia.h"
#include "SistemaDeDiseno/Glifo.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zunar {

namespace {

// On a 256-unit grid: the tile, its corner radius, the mark's width and where it starts.
constexpr double kLado = 256;
constexpr double kRadio = 56;
constexpr double kAnchoDeMarca = 168;
constexpr QRgb kFondo = 0xFF16171B;

// The mark follows entry 0 of Apariencia::muestras, so changing that entry recolours the bitmaps
// and the SVG together.
QColor tinta() { return QColor::fromRgb(static_cast<QRgb>(0xFF000000 | Apariencia::muestras[0].oscuro)); }

}  // namespace

QImage IconoDeApp::imagen(int lado) {
    QImage imagen(lado, lado, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on the painter works in grid units: at lado 64 the scale is 0.25, and the 56-unit
    // corner comes out at 14 pixels.
    p.scale(lado / kLado, lado / kLado);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(0, 0, kLado, kLado), kRadio, kRadio);
    p.fillPath(tile, QColor::fromRgba(kFondo));
    // The height follows from the width, and the space left over is halved to centre the mark:
    // (256 - 168) / 2 = 44 units on the left and right.
    const double alto = kAnchoDeMarca / Glifo::kProporcion;
    p.fillPath(Glifo::trazo(QRectF((kLado - kAnchoDeMarca) / 2, (kLado - alto) / 2, kAnchoDeMarca, alto)), tinta());
    return imagen;
}

QIcon IconoDeApp::icono() {
    QIcon icono;
    for (int lado : kTamanos) icono.addPixmap(QPixmap::fromImage(imagen(lado)));
    return icono;
}

QByteArray IconoDeApp::svg() {
    const double alto = kAnchoDeMarca / Glifo::kProporcion;
    const QString texto =
        QStringLiteral(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
            "  <rect width=\"256\" height=\"256\" rx=\"%1\" ry=\"%1\" fill=\"%2\"/>\n"
            "  <path transform=\"translate(%3 %4) scale(%5)\" fill=\"%6\" d=\"%7\"/>\n"
            "</svg>\n")
            .arg(kRadio)
            .arg(QColor::fromRgba(kFondo).name())
            .arg((kLado - kAnchoDeMarca) / 2)
            .arg((kLado - alto) / 2, 0, 'f', 3)
            .arg(kAnchoDeMarca)
            .arg(tinta().name())
            .arg(QString::fromLatin1(Glifo::kMarca.data(), static_cast<qsizetype>(Glifo::kMarca.size())));
    return texto.toUtf8();
}

}  // namespace zunar
