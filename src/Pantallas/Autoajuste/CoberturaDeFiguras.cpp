#include "Pantallas/Autoajuste/CoberturaDeFiguras.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zunar {

namespace {

// Past this many runs (8 bytes each) everything kept is forgotten and kept again as it comes.
constexpr std::size_t kMaxTramos = std::size_t{1} << 20;

// x * a / 255, rounded as Qt's raster engine rounds it, on the four channels at once.
inline std::uint32_t porAlfaComoQt(std::uint32_t x, std::uint32_t a) {
    std::uint32_t t = (x & 0xff00ffU) * a;
    t = (t + ((t >> 8) & 0xff00ffU) + 0x800080U) >> 8;
    t &= 0xff00ffU;
    x = ((x >> 8) & 0xff00ffU) * a;
    x = x + ((x >> 8) & 0xff00ffU) + 0x800080U;
    x &= 0xff00ff00U;
    return x | t;
}

// Over `n` pixels: color + pixel × resto / 255, as the engine blends a solid colour.
void mezclarSolido(std::uint32_t* d, int n, std::uint32_t color, std::uint32_t resto) {
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time, the same rounding in each 16-bit lane.
    const __m128i mascara = _mm_set1_epi32(0x00ff00ff);
    const __m128i medio = _mm_set1_epi16(0x80);
    const __m128i alfa = _mm_set1_epi16(static_cast<short>(resto));
    const __m128i colores = _mm_set1_epi32(static_cast<int>(color));
    for (; i + 4 <= n; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i ag = _mm_mullo_epi16(_mm_srli_epi16(p, 8), alfa);
        __m128i rb = _mm_mullo_epi16(_mm_and_si128(p, mascara), alfa);
        ag = _mm_add_epi16(_mm_add_epi16(ag, _mm_srli_epi16(ag, 8)), medio);
        rb = _mm_add_epi16(_mm_add_epi16(rb, _mm_srli_epi16(rb, 8)), medio);
        const __m128i r = _mm_or_si128(_mm_andnot_si128(mascara, ag), _mm_srli_epi16(rb, 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_add_epi32(r, colores));
    }
#endif
    for (; i < n; ++i) d[i] = color + porAlfaComoQt(d[i], resto);
}

void anadirTransformacion(std::vector<double>& clave, const QTransform& t) {
    clave.insert(clave.end(), {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()});
}

}  // namespace

std::size_t CoberturaDeFiguras::Hash::operator()(const Clave& c) const {
    std::size_t h = c.size();
    for (const double v : c) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        h ^= std::hash<std::uint64_t>{}(bits) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    }
    return h;
}

QRect CoberturaDeFiguras::cajaDe(const QImage& lienzo, const QTransform& t, const QPainterPath& camino,
                                 const QPen* pluma) {
    // With the pen's reach, and a pixel of antialiasing and rounding on each side.
    const double alcance = pluma == nullptr ? 0 : pluma->widthF() / 2 * std::max(1.0, pluma->miterLimit());
    const QTransform aDispositivo = t * QTransform::fromScale(lienzo.devicePixelRatio(), lienzo.devicePixelRatio());
    return aDispositivo.mapRect(camino.controlPointRect().adjusted(-alcance, -alcance, alcance, alcance))
        .toAlignedRect()
        .adjusted(-2, -2, 2, 2);
}

std::size_t CoberturaDeFiguras::rasterizadasDesdeLaUltimaVez() { return std::exchange(rasterizadas_, 0); }

std::uint32_t CoberturaDeFiguras::solido(const QColor& color) {
    const auto clave = static_cast<std::uint64_t>(color.rgba64());
    if (const auto hay = colores_.find(clave); hay != colores_.end()) return hay->second;
    // Asked of the engine itself: a fill over a transparent pixel leaves the colour it blends with.
    QImage uno(1, 1, QImage::Format_ARGB32_Premultiplied);
    uno.fill(Qt::transparent);
    {
        QPainter p(&uno);
        p.fillRect(QRect(0, 0, 1, 1), color);
    }
    const auto solido = static_cast<std::uint32_t>(uno.pixel(0, 0));
    if (colores_.size() > 4096) colores_.clear();
    colores_.emplace(clave, solido);
    return solido;
}

const std::vector<CoberturaDeFiguras::Tramo>& CoberturaDeFiguras::tramosDe(const QImage& lienzo, const QTransform& t,
                                                                           const QPainterPath& camino,
                                                                           const QPen* pluma) {
    // What was kept for another size or pixel ratio does not come back with this one.
    if (lienzo.size() != tamano_ || lienzo.devicePixelRatio() != escala_) {
        guardadas_.clear();
        tramosGuardados_ = 0;
        tamano_ = lienzo.size();
        escala_ = lienzo.devicePixelRatio();
    }
    clave_.clear();
    clave_.insert(clave_.end(), {static_cast<double>(lienzo.width()), static_cast<double>(lienzo.height()),
                                 lienzo.devicePixelRatio(), static_cast<double>(camino.fillRule())});
    anadirTransformacion(clave_, t);
    if (pluma != nullptr)
        clave_.insert(clave_.end(), {pluma->widthF(), static_cast<double>(pluma->capStyle()),
                                     static_cast<double>(pluma->joinStyle()), pluma->miterLimit()});
    for (int i = 0; i < camino.elementCount(); ++i) {
        const QPainterPath::Element e = camino.elementAt(i);
        clave_.insert(clave_.end(), {static_cast<double>(e.type), e.x, e.y});
    }
    if (const auto hay = guardadas_.find(clave_); hay != guardadas_.end()) return hay->second;

    ++rasterizadas_;
    const QRect caja = cajaDe(lienzo, t, camino, pluma) & lienzo.rect();
    if (borrador_.size() != lienzo.size() || borrador_.devicePixelRatio() != lienzo.devicePixelRatio()) {
        borrador_ = QImage(lienzo.size(), QImage::Format_ARGB32_Premultiplied);
        borrador_.setDevicePixelRatio(lienzo.devicePixelRatio());
        borrador_.fill(Qt::transparent);
    }
    {
        // As the picture would be painted: the same transform on an image of the same size and
        // ratio, in opaque white, whose alpha is then the coverage.
        QPainter p(&borrador_);
        p.setRenderHint(QPainter::Antialiasing);
        p.setTransform(t, true);
        if (pluma != nullptr) {
            QPen blanca(*pluma);
            blanca.setColor(Qt::white);
            p.strokePath(camino, blanca);
        } else {
            p.fillPath(camino, Qt::white);
        }
    }
    // Only the shape's box is read and cleared again.
    std::vector<Tramo> tramos;
    for (int y = caja.top(); y <= caja.bottom(); ++y) {
        auto* fila = reinterpret_cast<std::uint32_t*>(borrador_.scanLine(y));
        for (int x = caja.left(); x <= caja.right();) {
            const std::uint32_t a = fila[x] >> 24;
            if (a == 0) {
                ++x;
                continue;
            }
            const int desde = x;
            while (x <= caja.right() && fila[x] >> 24 == a) ++x;
            tramos.push_back({static_cast<std::int16_t>(desde), static_cast<std::int16_t>(y),
                              static_cast<std::uint16_t>(x - desde), static_cast<std::uint8_t>(a)});
        }
        std::fill(fila + caja.left(), fila + caja.right() + 1, 0U);
    }
    if (tramosGuardados_ + tramos.size() > kMaxTramos) {
        guardadas_.clear();
        tramosGuardados_ = 0;
    }
    tramosGuardados_ += tramos.size();
    return guardadas_.emplace(clave_, std::move(tramos)).first->second;
}

void CoberturaDeFiguras::poner(QImage& lienzo, const QRect& zona, const std::vector<Tramo>& tramos,
                               const QColor& color) {
    const std::uint32_t c = solido(color);
    if (c == 0) return;
    const QRect dentro = zona & lienzo.rect();
    if (dentro.isEmpty()) return;
    uchar* bits = lienzo.bits();
    const qsizetype paso = lienzo.bytesPerLine();
    // The runs come row by row: those of the rows above the zone are skipped in one search.
    const auto primero =
        std::lower_bound(tramos.begin(), tramos.end(), dentro.top(), [](const Tramo& t, int y) { return t.y < y; });
    for (auto it = primero; it != tramos.end() && it->y <= dentro.bottom(); ++it) {
        const Tramo& t = *it;
        const int desde = std::max<int>(t.x, dentro.left());
        const int hasta = std::min<int>(t.x + t.largo, dentro.right() + 1);
        if (desde >= hasta) continue;
        auto* d = reinterpret_cast<std::uint32_t*>(bits + t.y * paso) + desde;
        const std::uint32_t color = t.cobertura == 255 ? c : porAlfaComoQt(c, t.cobertura);
        const std::uint32_t resto = 255 - (color >> 24);
        if (resto == 0) {
            std::fill(d, d + (hasta - desde), color);
            continue;
        }
        mezclarSolido(d, hasta - desde, color, resto);
    }
}

void CoberturaDeFiguras::rellenar(QImage& lienzo, const QRect& zona, const QTransform& t, const QPainterPath& camino,
                                  const QColor& color) {
    // A shape away from the part repainted is not looked up.
    if (!cajaDe(lienzo, t, camino, nullptr).intersects(zona)) return;
    poner(lienzo, zona, tramosDe(lienzo, t, camino, nullptr), color);
}

void CoberturaDeFiguras::trazar(QImage& lienzo, const QRect& zona, const QTransform& t, const QPainterPath& camino,
                                const QPen& pluma) {
    // A pen a device pixel wide or thinner goes through Qt's cosmetic stroker, which may blend a
    // pixel twice where segments meet: one coverage per pixel would not say that.
    if (!cajaDe(lienzo, t, camino, &pluma).intersects(zona)) return;
    const double escala = std::sqrt(std::abs(t.determinant())) * lienzo.devicePixelRatio();
    if (pluma.widthF() * escala <= 1.01) {
        const double dpr = lienzo.devicePixelRatio();
        QPainter p(&lienzo);
        if (zona != lienzo.rect()) p.setClipRect(QRectF(QPointF(zona.topLeft()) / dpr, QSizeF(zona.size()) / dpr));
        p.setRenderHint(QPainter::Antialiasing);
        p.setTransform(t, true);
        p.strokePath(camino, pluma);
        return;
    }
    poner(lienzo, zona, tramosDe(lienzo, t, camino, &pluma), pluma.color());
}

}  // namespace zunar
