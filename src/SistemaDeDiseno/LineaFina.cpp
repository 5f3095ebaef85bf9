#include "SistemaDeDiseno/LineaFina.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace zunar {

namespace {

// Each channel of a premultiplied pixel times a/255, rounded, two channels at a time.
inline QRgb porAlfa(QRgb x, std::uint32_t a) {
    std::uint32_t rb = (x & 0xff00ffu) * a;
    rb = ((rb + ((rb >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    std::uint32_t ag = ((x >> 8) & 0xff00ffu) * a;
    ag = (ag + ((ag >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return rb | ag;
}

// Source-over of a premultiplied colour at each coverage (0..255) onto a premultiplied pixel: the
// colour's share and what it leaves of the pixel, worked out once per line rather than per pixel.
// No coverage leaves the pixel as it was (each channel times 255/255 is itself).
struct Tinta {
    std::array<QRgb, 256> fuente{};
    std::array<std::uint32_t, 256> resto{};

    explicit Tinta(QRgb color) {
        for (std::uint32_t a = 0; a < 256; ++a) {
            fuente[a] = porAlfa(color, a);
            resto[a] = 255 - qAlpha(fuente[a]);
        }
    }
    QRgb sobre(QRgb pixel, std::uint32_t a) const { return fuente[a] + porAlfa(pixel, resto[a]); }
};

// What a line leaves in one pixel column: the highest and lowest y it reaches there and how much
// of the column's width it spans.
struct Columna {
    double arriba = std::numeric_limits<double>::infinity();
    double abajo = -std::numeric_limits<double>::infinity();
    double tramo = 0.0;
};

// Coverage 0..1 to 0..255, rounded half away from zero as std::lround does, without its call.
inline std::uint32_t aOcho(double v) {
    const double x = v * 255;
    const auto r = static_cast<std::uint32_t>(x);
    return x - r >= 0.5 ? r + 1 : r;
}

}  // namespace

void trazarLineaFina(QImage& imagen, const QPolygonF& puntos, const QColor& color) {
    if (puntos.size() < 2 || imagen.format() != QImage::Format_ARGB32_Premultiplied) return;
    const int ancho = imagen.width(), alto = imagen.height();
    uchar* bits = imagen.bits();
    const qsizetype paso = imagen.bytesPerLine();
    const Tinta tinta(qPremultiply(color.rgba()));
    // Kept between calls (a frame draws several lines) and left clean: only the columns a line
    // reached are reset after it.
    thread_local std::vector<Columna> columnas;
    if (columnas.size() < static_cast<std::size_t>(ancho)) columnas.resize(static_cast<std::size_t>(ancho));
    int primera = ancho, ultima = -1;
    for (qsizetype i = 1; i < puntos.size(); ++i) {
        QPointF a = puntos[i - 1], b = puntos[i];
        if (a.x() > b.x()) std::swap(a, b);
        const int desde = std::max(0, static_cast<int>(std::floor(a.x())));
        const int hasta = std::min(ancho - 1, static_cast<int>(std::floor(b.x())));
        if (desde > hasta) continue;
        const double dx = b.x() - a.x();
        const double pendiente = dx > 0 ? (b.y() - a.y()) / dx : 0;
        for (int c = desde; c <= hasta; ++c) {
            const double x0 = std::max(a.x(), static_cast<double>(c)), x1 = std::min(b.x(), c + 1.0);
            if (x1 < x0) continue;
            const double y0 = dx > 0 ? a.y() + pendiente * (x0 - a.x()) : a.y();
            const double y1 = dx > 0 ? a.y() + pendiente * (x1 - a.x()) : b.y();
            Columna& k = columnas[static_cast<std::size_t>(c)];
            k.arriba = std::min(k.arriba, std::min(y0, y1));
            k.abajo = std::max(k.abajo, std::max(y0, y1));
            k.tramo += x1 - x0;
        }
        primera = std::min(primera, desde);
        ultima = std::max(ultima, hasta);
    }
    for (int c = primera; c <= ultima; ++c) {
        Columna& k = columnas[static_cast<std::size_t>(c)];
        if (k.tramo == 0.0 && k.arriba > k.abajo) continue;  // no stretch reached it
        // As Qt's cosmetic antialiased line does: a flat piece puts one pixel of ink in the column,
        // split between the two rows about its middle; a steep one one pixel of ink per row it crosses.
        const double medio = (k.arriba + k.abajo) / 2, media = std::max(0.5, (k.abajo - k.arriba) / 2);
        const double enLaColumna = std::min(k.tramo, 1.0);
        k = Columna();
        const double y0 = medio - media, y1 = medio + media;
        const int desde = std::max(0, static_cast<int>(std::floor(y0)));
        const int hasta = std::min(alto - 1, static_cast<int>(std::ceil(y1)) - 1);
        if (desde > hasta) continue;
        uchar* fila = bits + desde * paso + c * 4;
        // Without branches in the rows (a row the line misses gets no coverage, which changes nothing):
        // which way each would go is hard to guess, and a wrong guess costs more than the row.
        for (int f = desde; f <= hasta; ++f, fila += paso) {
            const double cubre = std::min(y1, f + 1.0) - std::max(y0, static_cast<double>(f));
            auto* pixel = reinterpret_cast<QRgb*>(fila);
            *pixel = tinta.sobre(*pixel, aOcho(std::max(0.0, std::min(1.0, cubre * enLaColumna))));
        }
    }
}

}  // namespace zunar
