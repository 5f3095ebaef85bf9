#include "SistemaDeDiseno/LineaFina.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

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

    explicit Tinta(QRgb color) {
        for (std::uint32_t a = 0; a < 256; ++a) {
            fuente[a] = porAlfa(color, a);
            resto[a] = 255 - qAlpha(fuente[a]);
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

// std::floor and std::ceil to an int, in steps the compiler can do on several values at once.
inline std::int32_t suelo(double v) {
    const auto i = static_cast<std::int32_t>(v);
    return i - (v < i ? 1 : 0);
}
inline std::int32_t techo(double v) {
    const auto i = static_cast<std::int32_t>(v);
    return i + (v > i ? 1 : 0);
}

// Every column's rows and coverages, without branches. As Qt's cosmetic antialiased line does:
// a flat piece puts one pixel of ink in the column, split between the two rows about its
// middle; a steep one one pixel of ink per row it crosses. The first and last rows are cut by
// the ends; every row between is crossed whole and gets the column's share. The columns go two
// at a time through the vector unit, each step the scalar one's (std::min(a, b) is minpd(b, a)),
// so both give the same bits.
struct Filas {
    double* arriba;
    double* abajo;
    double* tramo;
    std::int32_t* desde;
    std::int32_t* hasta;
    std::int32_t* primera;
    std::int32_t* media;
    std::int32_t* ultima;
    std::int32_t tope;   // the first row that may be drawn
    std::int32_t fondo;  // the last

    void una(int c) const {
        // A column no stretch reached draws nothing (its rows are made empty below).
        const bool vacia = (tramo[c] == 0.0) & (arriba[c] > abajo[c]);
        const double alto0 = vacia ? 0.0 : arriba[c], bajo0 = vacia ? 0.0 : abajo[c];
        const double medio = (alto0 + bajo0) / 2, mitad = std::max(0.5, (bajo0 - alto0) / 2);
        const double enLaColumna = std::min(tramo[c], 1.0);
        arriba[c] = std::numeric_limits<double>::infinity();
        abajo[c] = -std::numeric_limits<double>::infinity();
        tramo[c] = 0.0;
        const double y0 = medio - mitad, y1 = medio + mitad;
        const std::int32_t d = std::max(tope, suelo(y0));
        const std::int32_t h = std::min(fondo, techo(y1) - 1);
        const auto cubierta = [&](std::int32_t f) {
            const double cubre = std::min(y1, f + 1.0) - std::max(y0, static_cast<double>(f));
            return aOcho(std::max(0.0, std::min(1.0, cubre * enLaColumna)));
        };
        desde[c] = d;
        hasta[c] = vacia ? d - 1 : h;
        primera[c] = cubierta(d);
        media[c] = aOcho(enLaColumna);
        ultima[c] = cubierta(h);
    }

#if defined(__SSE2__)
    // Columns c and c + 1.
    void dos(int c) const {
        const __m128d ar = _mm_loadu_pd(arriba + c), ab = _mm_loadu_pd(abajo + c), tr = _mm_loadu_pd(tramo + c);
        const __m128d cero = _mm_setzero_pd(), unMedio = _mm_set1_pd(0.5), uno = _mm_set1_pd(1.0);
        const __m128d vacia = _mm_and_pd(_mm_cmpeq_pd(tr, cero), _mm_cmpgt_pd(ar, ab));
        const __m128d alto0 = _mm_andnot_pd(vacia, ar), bajo0 = _mm_andnot_pd(vacia, ab);
        const __m128d dosD = _mm_set1_pd(2.0);
        const __m128d medio = _mm_div_pd(_mm_add_pd(alto0, bajo0), dosD);
        const __m128d mitad = _mm_max_pd(_mm_div_pd(_mm_sub_pd(bajo0, alto0), dosD), unMedio);
        const __m128d enLaColumna = _mm_min_pd(uno, tr);
        _mm_storeu_pd(arriba + c, _mm_set1_pd(std::numeric_limits<double>::infinity()));
        _mm_storeu_pd(abajo + c, _mm_set1_pd(-std::numeric_limits<double>::infinity()));
        _mm_storeu_pd(tramo + c, cero);
        const __m128d y0 = _mm_sub_pd(medio, mitad), y1 = _mm_add_pd(medio, mitad);
        // Truncated to int, then one down where that went up (floor) or one up where it went down (ceil).
        const __m128i t0 = _mm_cvttpd_epi32(y0), t1 = _mm_cvttpd_epi32(y1);
        const __m128i suelo0 = _mm_add_epi32(t0, aEnteros(_mm_cmplt_pd(y0, _mm_cvtepi32_pd(t0))));
        const __m128i techo1 = _mm_sub_epi32(t1, aEnteros(_mm_cmpgt_pd(y1, _mm_cvtepi32_pd(t1))));
        const __m128i d = mayor(_mm_set1_epi32(tope), suelo0);
        const __m128i h = menor(_mm_set1_epi32(fondo), _mm_sub_epi32(techo1, _mm_set1_epi32(1)));
        const auto cubierta = [&](__m128i f) {
            const __m128d fd = _mm_cvtepi32_pd(f);
            const __m128d cubre = _mm_sub_pd(_mm_min_pd(_mm_add_pd(fd, uno), y1), _mm_max_pd(fd, y0));
            return ocho(_mm_max_pd(_mm_min_pd(_mm_mul_pd(cubre, enLaColumna), uno), cero));
        };
        const __m128i vaciaEntera = aEnteros(vacia);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(desde + c), d);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(hasta + c),
                         _mm_or_si128(_mm_and_si128(vaciaEntera, _mm_sub_epi32(d, _mm_set1_epi32(1))),
                                      _mm_andnot_si128(vaciaEntera, h)));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(primera + c), cubierta(d));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(media + c), ocho(enLaColumna));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(ultima + c), cubierta(h));
    }

    // The two 64-bit lanes of a comparison as the two low 32-bit lanes (-1 or 0).
    static __m128i aEnteros(__m128d mascara) {
        return _mm_shuffle_epi32(_mm_castpd_si128(mascara), _MM_SHUFFLE(2, 0, 2, 0));
    }
    static __m128i mayor(__m128i a, __m128i b) {
        const __m128i m = _mm_cmpgt_epi32(a, b);
        return _mm_or_si128(_mm_and_si128(m, a), _mm_andnot_si128(m, b));
    }
    static __m128i menor(__m128i a, __m128i b) {
        const __m128i m = _mm_cmplt_epi32(a, b);
        return _mm_or_si128(_mm_and_si128(m, a), _mm_andnot_si128(m, b));
    }
    // aOcho on two lanes.
    static __m128i ocho(__m128d v) {
        const __m128d x = _mm_mul_pd(v, _mm_set1_pd(255));
        const __m128i r = _mm_cvttpd_epi32(x);
        return _mm_sub_epi32(r, aEnteros(_mm_cmpge_pd(_mm_sub_pd(x, _mm_cvtepi32_pd(r)), _mm_set1_pd(0.5))));
    }
#endif
};

// What the lines leave in each pixel column, one array per field so that the pass over the columns
// runs several at once: the highest and lowest y a line reaches there and how much of the column's
// width it spans; then the rows it touches and the coverage of the first, the middle and the last.
struct Columnas {
    std::vector<double> arriba, abajo, tramo;
    std::vector<std::int32_t> desde, hasta, primera, media, ultima;

    void medir(std::size_t n) {
        if (arriba.size() >= n) return;
        arriba.resize(n, std::numeric_limits<double>::infinity());
        abajo.resize(n, -std::numeric_limits<double>::infinity());
        tramo.resize(n, 0.0);
        for (auto* v : {&desde, &hasta, &primera, &media, &ultima}) v->resize(n);
    }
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
    uchar* bits = imagen.bits();
    const qsizetype paso = imagen.bytesPerLine();
    const Tinta& tinta = Tinta::de(qPremultiply(color.rgba()));
    // Kept between calls (a frame draws several lines) and left clean: only the columns a line
    // reached are reset after it.
    thread_local Columnas k;
    k.medir(static_cast<std::size_t>(derecha) + 1);
    double* const arriba = k.arriba.data();
    double* const abajo = k.abajo.data();
    double* const tramo = k.tramo.data();
    int primera = derecha + 1, ultima = -1;
    for (qsizetype i = 1; i < puntos.size(); ++i) {
        QPointF a = puntos[i - 1], b = puntos[i];
        if (a.x() > b.x()) std::swap(a, b);
        const int desde = std::max(izquierda, static_cast<int>(std::floor(a.x())));
        const int hasta = std::min(derecha, static_cast<int>(std::floor(b.x())));
        if (desde > hasta) continue;
        const auto cubrir = [&](int c, double x0, double x1, double y0, double y1) {
            arriba[c] = std::min(arriba[c], std::min(y0, y1));
            abajo[c] = std::max(abajo[c], std::max(y0, y1));
            tramo[c] += x1 - x0;
        };
        const double dx = b.x() - a.x();
        if (dx > 0) {
            const double pendiente = (b.y() - a.y()) / dx;
            // Each column after the first starts at its left edge, where the one before ended (the
            // stretch starts left of it): that end's height is the next start's, the same bits.
            double x0 = std::max(a.x(), static_cast<double>(desde));
            double y0 = a.y() + pendiente * (x0 - a.x());
            for (int c = desde; c <= hasta; ++c) {
                const double x1 = std::min(b.x(), c + 1.0);
                const double y1 = a.y() + pendiente * (x1 - a.x());
                if (!(x1 < x0)) cubrir(c, x0, x1, y0, y1);
                x0 = x1;
                y0 = y1;
            }
        } else {
            for (int c = desde; c <= hasta; ++c) {
                const double x0 = std::max(a.x(), static_cast<double>(c)), x1 = std::min(b.x(), c + 1.0);
                if (!(x1 < x0)) cubrir(c, x0, x1, a.y(), b.y());
            }
        }
        primera = std::min(primera, desde);
        ultima = std::max(ultima, hasta);
    }
    std::int32_t* const filaDesde = k.desde.data();
    std::int32_t* const filaHasta = k.hasta.data();
    std::int32_t* const enLaPrimera = k.primera.data();
    std::int32_t* const enMedio = k.media.data();
    std::int32_t* const enLaUltima = k.ultima.data();
    const Filas filas{arriba,      abajo,   tramo,      filaDesde,    filaHasta,
                      enLaPrimera, enMedio, enLaUltima, dentro.top(), dentro.bottom()};
    // Pairs start at even columns: one left of the line is unreached and stays so.
    int c = primera & ~1;
#if defined(__SSE2__)
    for (; c < ultima; c += 2) filas.dos(c);
#endif
    for (; c <= ultima; ++c) filas.una(c);
    for (int c = primera; c <= ultima; ++c) {
        const std::int32_t desde = filaDesde[c], hasta = filaHasta[c];
        if (desde > hasta) continue;
        uchar* fila = bits + (desde + origen.y()) * paso + (c + origen.x()) * 4;
        auto* pixel = reinterpret_cast<QRgb*>(fila);
        *pixel = tinta.sobre(*pixel, static_cast<std::uint32_t>(enLaPrimera[c]));
        if (hasta == desde) continue;
        if (const auto a = static_cast<std::uint32_t>(enMedio[c]); a != 0) {
            const QRgb fuente = tinta.fuente[a];
            const std::uint32_t resto = tinta.resto[a];
            for (int f = desde + 1; f < hasta; ++f) {
                fila += paso;
                pixel = reinterpret_cast<QRgb*>(fila);
                *pixel = fuente + porAlfa(*pixel, resto);
            }
        }
        pixel = reinterpret_cast<QRgb*>(bits + (hasta + origen.y()) * paso + (c + origen.x()) * 4);
        *pixel = tinta.sobre(*pixel, static_cast<std::uint32_t>(enLaUltima[c]));
    }
}

}  // namespace zunar
