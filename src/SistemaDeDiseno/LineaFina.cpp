#include "SistemaDeDiseno/LineaFina.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zunar {

namespace {

// Each channel of a premultiplied pixel times a/255, rounded: the four channels 16 bits apart in
// one 64-bit word (255 × 255 and the rounding stay inside a lane), one multiplication for all.
inline QRgb porAlfa(QRgb x, std::uint32_t a) {
    constexpr std::uint64_t kCanales = 0x00ff00ff00ff00ffu;
    std::uint64_t t = ((x & 0xff00ffu) | (static_cast<std::uint64_t>(x & 0xff00ff00u) << 24)) * a;
    t = ((t + ((t >> 8) & kCanales) + 0x0080008000800080u) >> 8) & kCanales;
    return static_cast<QRgb>((t & 0xff00ffu) | ((t >> 24) & 0xff00ff00u));
}

// Source-over of a premultiplied colour at each coverage (0..255) onto a premultiplied pixel: the
// colour's share and what it leaves of the pixel, worked out once per line rather than per pixel.
// No coverage leaves the pixel as it was (each channel times 255/255 is itself).
struct Tinta {
    std::array<QRgb, 256> fuente{};
    std::array<std::uint32_t, 256> resto{};
    // resto in each of four 16-bit lanes: a pixel's channels multiplied side by side.
    std::array<std::uint64_t, 256> restoEnCanales{};

    explicit Tinta(QRgb color) {
        for (std::uint32_t a = 0; a < 256; ++a) {
            fuente[a] = porAlfa(color, a);
            resto[a] = 255 - qAlpha(fuente[a]);
            restoEnCanales[a] = resto[a] * 0x0001000100010001u;
        }
    }
    QRgb sobre(QRgb pixel, std::uint32_t a) const { return fuente[a] + porAlfa(pixel, resto[a]); }

    // The same few colours come back every frame (one per ridge): their tables are kept, the
    // oldest made over when a new colour needs room.
    static const Tinta& de(QRgb color) {
        thread_local std::array<std::pair<QRgb, std::unique_ptr<Tinta>>, 16> hechas;
        thread_local std::size_t siguiente = 0;
        for (const auto& [c, t] : hechas)
            if (t != nullptr && c == color) return *t;
        auto& sitio = hechas[siguiente];
        siguiente = (siguiente + 1) % hechas.size();
        sitio = {color, std::make_unique<Tinta>(color)};
        return *sitio.second;
    }
};

// Coverage 0..1 to 0..255, rounded half away from zero as std::lround does, without its call.
inline std::int32_t aOcho(double v) {
    const double x = v * 255;
    const auto r = static_cast<std::int32_t>(x);
    return r + (x - r >= 0.5 ? 1 : 0);
}

// std::floor and std::ceil to an int, without their calls.
inline std::int32_t suelo(double v) {
    const auto i = static_cast<std::int32_t>(v);
    return i - (v < i ? 1 : 0);
}
inline std::int32_t techo(double v) {
    const auto i = static_cast<std::int32_t>(v);
    return i + (v > i ? 1 : 0);
}

// A height in 16.16 fixed point, to the nearest step.
inline std::int64_t fijo(double v) {
    const double x = v * 65536.0 + 0.5;
    const auto i = static_cast<std::int64_t>(x);
    return i - (x < static_cast<double>(i) ? 1 : 0);
}

// Where a line's ink goes: the picture's pixels and the rows that may be drawn, blended with the
// line's colour.
struct Destino {
    uchar* bits = nullptr;
    qsizetype paso = 0;
    const Tinta& tinta;
    QPoint origen;
    QRect dentro;  // the columns and rows that may be drawn

    [[gnu::always_inline]] void mezclar(int f, int c, std::uint32_t a) const {
        if (f < dentro.top() || f > dentro.bottom()) return;
        auto* p = reinterpret_cast<QRgb*>(bits + (f + origen.y()) * paso + (c + origen.x()) * 4);
        *p = tinta.sobre(*p, a);
    }

    // One pixel of ink from `alto` (16.16, its top edge) down, split between the rows it straddles.
    [[gnu::always_inline]] void dosFilas(int c, std::int64_t alto) const {
        const auto f = static_cast<int>(alto >> 16);
        const std::uint32_t abajo = ((static_cast<std::uint32_t>(alto & 0xffff) * 255) + 0x8000) >> 16;
        mezclar(f, c, 255 - abajo);
        if (abajo > 0) mezclar(f + 1, c, abajo);
    }

    // The whole columns `c` to `hasta` of a flat piece, its ink's top edge at `alto` (16.16) going
    // down by `subida` a column. A piece that keeps inside the rows that may be drawn, as nearly all
    // do, blends its pixels without a check each, and both rows always: a coverage of 0 leaves a pixel as it was.
    void columnas(int c, int hasta, std::int64_t alto, std::int64_t subida) const {
        const std::int64_t ultimo = alto + subida * (hasta - c);
        if ((std::min(alto, ultimo) >> 16) < dentro.top() || (std::max(alto, ultimo) >> 16) >= dentro.bottom()) {
            for (; c <= hasta; ++c, alto += subida) dosFilas(c, alto);
            return;
        }
        uchar* columna = bits + (c + origen.x()) * 4;
        for (; c <= hasta; ++c, columna += 4, alto += subida) {
            auto* p = reinterpret_cast<QRgb*>(columna + (static_cast<int>(alto >> 16) + origen.y()) * paso);
            auto* q = reinterpret_cast<QRgb*>(reinterpret_cast<uchar*>(p) + paso);
            const std::uint32_t abajo = ((static_cast<std::uint32_t>(alto & 0xffff) * 255) + 0x8000) >> 16;
            sobreLosDos(p, q, 255 - abajo, abajo);
        }
    }

    // Tinta::sobre on a pixel and on the one below it at once: their eight channels in the 16-bit
    // lanes of one register (255 × 255 and the rounding stay inside a lane), the same products and
    // roundings.
    [[gnu::always_inline]] void sobreLosDos(QRgb* p, QRgb* q, std::uint32_t a, std::uint32_t b) const {
#if defined(__SSE2__)
        const __m128i pixeles = _mm_unpacklo_epi8(
            _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(*p)), _mm_cvtsi32_si128(static_cast<int>(*q))),
            _mm_setzero_si128());
        const __m128i restos =
            _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&tinta.restoEnCanales[a])),
                               _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&tinta.restoEnCanales[b])));
        __m128i t = _mm_mullo_epi16(pixeles, restos);
        t = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80)), 8);
        t = _mm_add_epi32(_mm_packus_epi16(t, t),
                          _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(tinta.fuente[a])),
                                             _mm_cvtsi32_si128(static_cast<int>(tinta.fuente[b]))));
        *p = static_cast<QRgb>(_mm_cvtsi128_si32(t));
        *q = static_cast<QRgb>(_mm_cvtsi128_si32(_mm_srli_epi64(t, 32)));
#else
        *p = tinta.sobre(*p, a);
        *q = tinta.sobre(*q, b);
#endif
    }

    // A gathered column whose ink is more than two rows' worth or less than a whole column's: each
    // row gets the share of the span from `arriba` to `abajo` it holds. Rare enough to stay out of
    // line, so that the common columns keep their state in registers.
    [[gnu::noinline]] void repartir(int c, double arriba, double abajo, double enLaColumna) const {
        const double medio = (arriba + abajo) / 2, mitad = std::max(0.5, (abajo - arriba) / 2);
        const double y0 = medio - mitad, y1 = medio + mitad;
        const int desde = std::max(dentro.top(), suelo(y0)), hasta = std::min(dentro.bottom(), techo(y1) - 1);
        if (desde > hasta) return;
        const auto cubierta = [&](int f) {
            const double cubre = std::min(y1, f + 1.0) - std::max(y0, static_cast<double>(f));
            return static_cast<std::uint32_t>(aOcho(std::max(0.0, std::min(1.0, cubre * enLaColumna))));
        };
        mezclar(desde, c, cubierta(desde));
        if (hasta == desde) return;
        if (const auto a = static_cast<std::uint32_t>(aOcho(enLaColumna)); a != 0)
            for (int f = desde + 1; f < hasta; ++f) mezclar(f, c, a);
        mezclar(hasta, c, cubierta(hasta));
    }
};

// A line's ink, column by column, as Qt's cosmetic antialiased line spreads it: a flat piece puts
// one pixel of ink in the column, split between the two rows about its middle; a steep one one
// pixel per row it crosses, the first and last rows cut by its ends.
class Pincel {
public:
    explicit Pincel(const Destino& destino) : destino_(destino) {}

    // A column where several pieces meet (a corner, an end) or that a piece crosses only in part
    // is gathered first: the highest and lowest y they reach there and how much of its width they
    // span.
    [[gnu::always_inline]] void juntar(int c, double x0, double x1, double y0, double y1) {
        if (junta_ != c) {
            vaciar();
            junta_ = c;
            arriba_ = std::numeric_limits<double>::infinity();
            abajo_ = -std::numeric_limits<double>::infinity();
            tramo_ = 0;
        }
        arriba_ = std::min(arriba_, std::min(y0, y1));
        abajo_ = std::max(abajo_, std::max(y0, y1));
        tramo_ += x1 - x0;
    }
    bool juntando(int c) const { return junta_ == c; }

    // Draws the column gathered, if any.
    [[gnu::always_inline]] void vaciar() {
        if (junta_ == kNinguna) return;
        const int c = junta_;
        junta_ = kNinguna;
        const double enLaColumna = std::min(tramo_, 1.0);
        if (abajo_ - arriba_ <= 1 && enLaColumna == 1)
            destino_.dosFilas(c, fijo((arriba_ + abajo_) / 2 - 0.5));
        else
            destino_.repartir(c, arriba_, abajo_, enLaColumna);
    }

private:
    static constexpr int kNinguna = std::numeric_limits<int>::min();
    const Destino& destino_;
    int junta_ = kNinguna;
    double arriba_ = 0, abajo_ = 0, tramo_ = 0;
};

}  // namespace

void trazarLineaFina(QImage& imagen, const QPolygonF& puntos, const QColor& color) {
    trazarLineaFina(imagen, puntos, color, imagen.rect(), QPoint());
}

void trazarLineaFina(QImage& imagen, const QPolygonF& puntos, const QColor& color, const QRect& limite, QPoint origen) {
    if (puntos.size() < 2 ||
        (imagen.format() != QImage::Format_ARGB32_Premultiplied && imagen.format() != QImage::Format_RGB32))
        return;
    // The columns and rows that may be drawn, in the points' pixels.
    const QRect dentro = limite & imagen.rect().translated(-origen) &
                         QRect(0, 0, std::numeric_limits<int>::max() / 2, std::numeric_limits<int>::max() / 2);
    if (dentro.isEmpty()) return;
    const int izquierda = dentro.left(), derecha = dentro.right();
    const Destino destino{imagen.bits(), imagen.bytesPerLine(), Tinta::de(qPremultiply(color.rgba())), origen, dentro};
    Pincel pincel(destino);
    // The points' x rises, so a column is done once a piece has gone past it.
    for (qsizetype i = 1; i < puntos.size(); ++i) {
        QPointF a = puntos[i - 1], b = puntos[i];
        if (a.x() > b.x()) std::swap(a, b);
        const int desde = std::max(izquierda, static_cast<int>(std::floor(a.x())));
        const int hasta = std::min(derecha, static_cast<int>(std::floor(b.x())));
        if (desde > hasta) continue;
        const double dx = b.x() - a.x();
        if (dx <= 0) {
            for (int c = desde; c <= hasta; ++c) pincel.juntar(c, a.x(), b.x(), a.y(), b.y());
            continue;
        }
        const double pendiente = (b.y() - a.y()) / dx;
        // The part of column `c` the piece crosses, gathered.
        const auto juntarEn = [&](int c) __attribute__((always_inline)) {
            const double x0 = std::max(a.x(), static_cast<double>(c)), x1 = std::min(b.x(), c + 1.0);
            if (!(x1 < x0))
                pincel.juntar(c, x0, x1, a.y() + pendiente * (x0 - a.x()), a.y() + pendiente * (x1 - a.x()));
        };
        // The columns this piece alone crosses whole, flat enough for two rows, go straight to the
        // pixels with the ink they would gather (a one-pixel box about the column's middle height),
        // their rows in 16.16 fixed point: one addition from column to column. The steps drift by
        // far less than a 255th of a pixel along a piece.
        int enteras = std::max(desde, static_cast<int>(std::ceil(a.x())));
        const int ultimaEntera = std::min(hasta, static_cast<int>(std::floor(b.x())) - 1);
        // Steeper than one row a column: |dy| > dx is the same test as |pendiente| > 1 (the division
        // rounds no quotient across 1), without waiting for the division.
        if (std::abs(b.y() - a.y()) > dx || enteras > ultimaEntera) {
            for (int c = desde; c <= hasta; ++c) juntarEn(c);
            continue;
        }
        for (int c = desde; c < enteras; ++c) juntarEn(c);
        // Another piece ended in the first of them.
        if (pincel.juntando(enteras)) juntarEn(enteras++);
        pincel.vaciar();
        std::int64_t alto = fijo(a.y() + pendiente * (enteras + 0.5 - a.x()) - 0.5);
        const std::int64_t subida = fijo(pendiente);
        destino.columnas(enteras, ultimaEntera, alto, subida);
        for (int c = ultimaEntera + 1; c <= hasta; ++c) juntarEn(c);
    }
    pincel.vaciar();
}

}  // namespace zunar
