#include "SistemaDeDiseno/RellenoEnFranjas.h"

#include <QPaintEngine>
#include <QRegion>
#include <QSemaphore>
#include <QThreadPool>
#include <QTransform>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__x86_64__) || defined(__SSE2__)
#include <immintrin.h>
#endif

namespace zunar {

void rellenarEnFranjas(QPainter& p, const QRectF& rect, const QColor& color) {
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxScale || rect.isEmpty()) {
        p.fillRect(rect, color);
        return;
    }
    const QRectF enDispositivo = t.mapRect(rect);
    const int izquierda = qRound(enDispositivo.left());
    const int derecha = qRound(enDispositivo.right());
    const int arriba = qRound(enDispositivo.top());
    const int abajo = qRound(enDispositivo.bottom());
    const QTransform inversa = t.inverted();
    const bool suave = p.testRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int y = arriba; y < abajo; y += kFilasPorFranja) {
        const QRectF franja(QPointF(izquierda, y), QPointF(derecha, std::min(abajo, y + kFilasPorFranja)));
        p.fillRect(inversa.mapRect(franja), color);
    }
    p.setRenderHint(QPainter::Antialiasing, suave);
}

void pintarEnElGrupo(const std::function<void()>& pintar) {
    QSemaphore hecho;
    if (QThreadPool::globalInstance()->tryStart([&] {
            pintar();
            hecho.release();
        })) {
        hecho.acquire();
    } else {
        pintar();
    }
}

void porRectangulos(QPainter& p, const QRegion& zona, const std::function<void(const QRect&)>& pintar) {
    const QPaintEngine* motor = p.paintEngine();
    const QRegion sistema = motor != nullptr ? motor->systemClip() : QRegion();
    const QTransform t = p.deviceTransform();
    if (sistema.rectCount() <= 1 || t.type() > QTransform::TxScale || p.hasClipping()) {
        for (const QRect& r : zona) pintar(r);
        return;
    }
    const QTransform inversa = t.inverted();
    const QRect caja = zona.boundingRect();
    for (const QRect& r : sistema) {
        // Whole device pixels back to the painter's units: a rectangle that covers them.
        const QRect parte = inversa.mapRect(QRectF(r)).toAlignedRect() & caja;
        if (parte.isEmpty()) continue;
        p.save();
        p.setClipRect(parte);
        pintar(parte);
        p.restore();
    }
}

QImage* imagenDelPintor(QPainter& p, QPoint& origen) {
    QPaintEngine* motor = p.paintEngine();
    if (motor == nullptr || motor->type() != QPaintEngine::Raster || p.hasClipping()) return nullptr;
    QPaintDevice* dispositivo = motor->paintDevice();
    if (dispositivo == nullptr || dispositivo->devType() != QInternal::Image) return nullptr;
    auto* imagen = static_cast<QImage*>(dispositivo);
    if ((imagen->format() != QImage::Format_RGB32 && imagen->format() != QImage::Format_ARGB32_Premultiplied) ||
        !imagen->isDetached())
        return nullptr;
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::round(t.dx()) || t.dy() != std::round(t.dy()))
        return nullptr;
    origen = QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
    return imagen;
}

bool copiarOpacaAlPintor(QPainter& p, const QRegion& zona, const QImage& imagen) {
    QPoint origen;
    QImage* destino = imagen.format() == QImage::Format_RGB32 && imagen.devicePixelRatio() == 1.0
                          ? imagenDelPintor(p, origen)
                          : nullptr;
    if (destino == nullptr) return false;
    // Only where the paint may touch: the system clip, when there is one.
    const QRegion sistema = p.paintEngine()->systemClip();
    QRegion enDestino = zona.translated(origen);
    if (!sistema.isEmpty()) enDestino &= sistema;
    static const ColoresPorFilas copiadas;
    copiarOpaca(*destino, origen, enDestino, imagen, copiadas);
    return true;
}

namespace {

// Qt's product of the four channels of `x` by `a` / 255, with its rounding.
inline quint32 canalesPorAlfa(quint32 x, quint32 a) {
    quint64 t = ((static_cast<quint64>(x) | (static_cast<quint64>(x) << 24)) & 0x00ff00ff00ff00ffULL) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return static_cast<quint32>(t) | static_cast<quint32>(t >> 24);
}

// A transparent gap this short stays inside a run.
constexpr int kHuecoEnLaTinta = 16;

// `n` premultiplied pixels from `s` over those from `d`, as Qt blends them: s + d·(255 − alpha of s)
// / 255 with its rounding (a clear pixel leaves d as it is, an opaque one replaces it). Eight
// pixels at a time where the processor has AVX2 (as Qt's own blend), each channel in 16 bits.
void mezclarUnoAUno(const quint32* s, quint32* d, int n) {
    for (int x = 0; x < n; ++x) {
        const quint32 p = s[x];
        if (p >= 0xff000000u)
            d[x] = p;
        else if (p != 0)
            d[x] = p + canalesPorAlfa(d[x], qAlpha(~p));
    }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("avx2"))) void mezclarDeOchoEnOcho(const quint32* s, quint32* d, int n) {
    const __m256i canalesRB = _mm256_set1_epi32(0x00ff00ff);
    const __m256i lleno = _mm256_set1_epi16(0xff);
    const __m256i medio = _mm256_set1_epi16(0x80);
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i fuente = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
        if (_mm256_testz_si256(fuente, fuente) != 0) continue;
        __m256i alfa = _mm256_srli_epi32(fuente, 24);
        alfa = _mm256_sub_epi16(lleno, _mm256_or_si256(alfa, _mm256_slli_epi32(alfa, 16)));
        const __m256i destino = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
        __m256i ag = _mm256_mullo_epi16(_mm256_srli_epi16(destino, 8), alfa);
        __m256i rb = _mm256_mullo_epi16(_mm256_and_si256(destino, canalesRB), alfa);
        ag = _mm256_add_epi16(_mm256_add_epi16(ag, _mm256_srli_epi16(ag, 8)), medio);
        rb = _mm256_add_epi16(_mm256_add_epi16(rb, _mm256_srli_epi16(rb, 8)), medio);
        const __m256i resto = _mm256_or_si256(_mm256_andnot_si256(canalesRB, ag), _mm256_srli_epi16(rb, 8));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_add_epi8(fuente, resto));
    }
    mezclarUnoAUno(s + x, d + x, n - x);
}

const bool kConAvx2 = __builtin_cpu_supports("avx2");
#endif

void mezclarTramo(const quint32* s, quint32* d, int n) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (kConAvx2) {
        mezclarDeOchoEnOcho(s, d, n);
        return;
    }
#endif
    mezclarUnoAUno(s, d, n);
}

// A row is kept as runs when they hold this many pixels each on average: shorter ones cost more
// to fill one by one than the copy of the row.
constexpr int kPixelesPorTramo = 16;

// `n` pixels of one colour from `d`. At -O2 the compiler turns a plain fill into a store per pixel
// (slower than the copy it replaces): here eight at a time where the processor has AVX2, else four
// (SSE2 is in every x86-64), the last ones overlapping those before instead of a tail.
void rellenarDeCuatroEnCuatro(quint32* d, int n, quint32 color) {
#if defined(__SSE2__)
    if (n >= 4) {
        const __m128i c = _mm_set1_epi32(static_cast<int>(color));
        for (int x = 0; x + 4 < n; x += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), c);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + n - 4), c);
        return;
    }
#endif
    for (int x = 0; x < n; ++x) d[x] = color;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("avx2"))) void rellenarDeOchoEnOcho(quint32* d, int n, quint32 color) {
    if (n < 8) {
        rellenarDeCuatroEnCuatro(d, n, color);
        return;
    }
    const __m256i c = _mm256_set1_epi32(static_cast<int>(color));
    for (int x = 0; x + 8 < n; x += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), c);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + n - 8), c);
}
#endif

void rellenarTramo(quint32* d, int n, quint32 color) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (kConAvx2) {
        rellenarDeOchoEnOcho(d, n, color);
        return;
    }
#endif
    rellenarDeCuatroEnCuatro(d, n, color);
}

}  // namespace

ColoresPorFilas::ColoresPorFilas(const QImage& imagen) {
    inicios_.reserve(static_cast<std::size_t>(imagen.height()) + 1);
    const int ancho = imagen.width();
    for (int y = 0; y < imagen.height(); ++y) {
        inicios_.push_back(tramos_.size());
        const std::size_t primero = tramos_.size();
        const auto* fila = reinterpret_cast<const quint32*>(imagen.constScanLine(y));
        for (int x = 0; x < ancho;) {
            const quint32 color = fila[x];
            while (x < ancho && fila[x] == color) ++x;
            tramos_.push_back({x, color});
        }
        if (static_cast<int>(tramos_.size() - primero) * kPixelesPorTramo > ancho) tramos_.resize(primero);
    }
    inicios_.push_back(tramos_.size());
}

namespace {

// Asks for the cache lines of `bytes` from `desde` without waiting for them, to read (0) or to
// write (1).
template <int kParaEscribir>
void pedirLineas(const void* desde, std::size_t bytes) {
    if (bytes == 0) return;
    const auto* p = static_cast<const char*>(desde);
    // Every 64 bytes reach each line but maybe the last.
    for (std::size_t i = 0; i < bytes; i += 64) __builtin_prefetch(p + i, kParaEscribir, 3);
    __builtin_prefetch(p + bytes - 1, kParaEscribir, 3);
}

// A part's rows are a few cache lines each, a whole picture's row apart: too short for the
// processor to see them coming, and cold, the window system having read them since the last frame.
// Asked for a few rows ahead, they come while the rows before are written.
constexpr int kFilasAdelante = 3;

}  // namespace

void copiarOpaca(QImage& destino, QPoint origen, const QRegion& zona, const QImage& imagen,
                 const ColoresPorFilas& colores) {
    const QRegion partes = zona & destino.rect() & imagen.rect().translated(origen);
    if (partes.isEmpty()) return;
    uchar* filas = destino.bits();
    const auto paso = static_cast<std::size_t>(destino.bytesPerLine());
    for (const QRect& r : partes) {
        const int izquierda = r.left() - origen.x();
        const int derecha = r.right() + 1 - origen.x();
        const auto bytes = static_cast<std::size_t>(r.width()) * 4;
        for (int y = r.top(); y < std::min(r.top() + kFilasAdelante, r.bottom() + 1); ++y)
            pedirLineas<1>(filas + static_cast<std::size_t>(y) * paso + static_cast<std::size_t>(r.left()) * 4, bytes);
        for (int y = r.top(); y <= r.bottom(); ++y) {
            quint32* fila = reinterpret_cast<quint32*>(filas + static_cast<std::size_t>(y) * paso) + r.left();
            if (y + kFilasAdelante <= r.bottom())
                pedirLineas<1>(reinterpret_cast<const uchar*>(fila) + kFilasAdelante * paso, bytes);
            const auto tramos = colores.fila(y - origen.y());
            if (tramos.empty()) {
                std::memcpy(fila, imagen.constScanLine(y - origen.y()) + izquierda * 4, bytes);
                continue;
            }
            // The first run that reaches into the part, then each in turn up to its right edge.
            auto t = std::upper_bound(tramos.begin(), tramos.end(), izquierda,
                                      [](int x, const TramoDeColor& tramo) { return x < tramo.hasta; });
            for (int x = izquierda; x < derecha; ++t) {
                const int hasta = std::min(t->hasta, derecha);
                rellenarTramo(fila + (x - izquierda), hasta - x, t->color);
                x = hasta;
            }
        }
    }
}

TintaPorFilas::TintaPorFilas(const QImage& imagen) {
    inicios_.reserve(static_cast<std::size_t>(imagen.height()) + 1);
    const int ancho = imagen.width();
    for (int y = 0; y < imagen.height(); ++y) {
        inicios_.push_back(tramos_.size());
        const auto* fila = reinterpret_cast<const quint32*>(imagen.constScanLine(y));
        int x = 0;
        while (x < ancho) {
            while (x < ancho && fila[x] == 0) ++x;
            if (x == ancho) break;
            const int desde = x;
            int hasta = x;
            while (x < ancho) {
                if (fila[x] != 0) {
                    hasta = ++x;
                } else if (x - hasta >= kHuecoEnLaTinta) {
                    break;
                } else {
                    ++x;
                }
            }
            tramos_.push_back({desde, hasta});
        }
    }
    inicios_.push_back(tramos_.size());
}

bool mezclarAlPintor(QPainter& p, const QRegion& zona, const QImage& imagen, const TintaPorFilas& tinta) {
    if (imagen.format() != QImage::Format_ARGB32_Premultiplied || imagen.devicePixelRatio() != 1.0 ||
        p.opacity() != 1.0 || p.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    QPoint origen;
    QImage* destino = imagenDelPintor(p, origen);
    if (destino == nullptr) return false;
    const QRegion sistema = p.paintEngine()->systemClip();
    QRegion enDestino = zona.translated(origen);
    if (!sistema.isEmpty()) enDestino &= sistema;
    return mezclarEnImagen(*destino, origen, enDestino, imagen, tinta);
}

bool mezclarEnImagen(QImage& destinoImagen, QPoint origen, const QRegion& zona, const QImage& imagen,
                     const TintaPorFilas& tinta, bool aunqueHayaMucha) {
    if (imagen.format() != QImage::Format_ARGB32_Premultiplied || imagen.devicePixelRatio() != 1.0 ||
        (destinoImagen.format() != QImage::Format_RGB32 &&
         destinoImagen.format() != QImage::Format_ARGB32_Premultiplied))
        return false;
    QImage* destino = &destinoImagen;
    const QRegion enDestino = zona & destino->rect() & imagen.rect().translated(origen);
    // Each run inside each part, in the picture's columns.
    const auto cadaTramo = [&](const auto& hacer) {
        for (const QRect& r : enDestino) {
            const int izquierda = r.left() - origen.x();
            const int derecha = r.right() + 1 - origen.x();
            for (int y = r.top(); y <= r.bottom(); ++y) {
                for (const auto& t : tinta.fila(y - origen.y())) {
                    const int desde = std::max(t.desde, izquierda);
                    const int hasta = std::min(t.hasta, derecha);
                    if (desde < hasta) hacer(y, desde, hasta);
                }
            }
        }
    };
    // Ink over most of it: Qt's blend goes faster over long runs than this one.
    long conTinta = 0;
    long todo = 0;
    if (!aunqueHayaMucha) cadaTramo([&](int, int desde, int hasta) { conTinta += hasta - desde; });
    for (const QRect& r : enDestino) todo += static_cast<long>(r.width()) * r.height();
    if (!aunqueHayaMucha && conTinta * 2 > todo) return false;
    // A kept picture is cold at each frame of a live view, and its runs are short: read one after
    // another, each waits for its own memory. Asked for all at once first, they arrive together.
    cadaTramo([&](int y, int desde, int hasta) {
        const auto* fuente = reinterpret_cast<const quint32*>(imagen.constScanLine(y - origen.y()));
        pedirLineas<0>(fuente + desde, static_cast<std::size_t>(hasta - desde) * 4);
    });
    cadaTramo([&](int y, int desde, int hasta) {
        const auto* fuente = reinterpret_cast<const quint32*>(imagen.constScanLine(y - origen.y()));
        auto* fila = reinterpret_cast<quint32*>(destino->scanLine(y));
        mezclarTramo(fuente + desde, fila + (desde + origen.x()), hasta - desde);
    });
    return true;
}

void copiarEnFranjas(QPainter& p, const QRect& zona, const QImage& imagen) {
    const qreal escala = imagen.devicePixelRatio();
    const QRect fuente = QRect(QPoint(qFloor(zona.left() * escala), qFloor(zona.top() * escala)),
                               QPoint(qCeil((zona.right() + 1) * escala) - 1, qCeil((zona.bottom() + 1) * escala) - 1))
                             .intersected(imagen.rect());
    for (int fila = fuente.top(); fila <= fuente.bottom(); fila += kFilasPorFranja) {
        const int filas = std::min(kFilasPorFranja, fuente.bottom() + 1 - fila);
        const QRectF origen(fuente.left(), fila, fuente.width(), filas);
        p.drawImage(QRectF(origen.topLeft() / escala, origen.size() / escala), imagen, origen);
    }
}

}  // namespace zunar
