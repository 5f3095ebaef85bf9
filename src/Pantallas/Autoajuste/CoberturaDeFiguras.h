#pragma once
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QRect>
#include <QSize>
#include <QTransform>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace zunar {

// The antialiased coverage of shapes that come back again and again (the live drawings' circles
// and rings at each level step), rasterised once by Qt's raster engine and kept as runs of equal
// coverage. Laying a kept shape over a picture uses the arithmetic that engine uses for a solid
// colour, so the pixels are the ones painting the shape again would give, without the
// rasterising, which costs most of a frame and is handed to Qt's thread pool for a shape of
// many spans.
class CoberturaDeFiguras {
public:
    // Fills or strokes `camino` in `color` over `lienzo` (ARGB32 premultiplied, at its own pixel
    // ratio), in the logical transform `t`, clipped to `zona` (device pixels). A thin pen whose
    // strokes may cross their own pixels is painted by QPainter instead.
    void rellenar(QImage& lienzo, const QRect& zona, const QTransform& t, const QPainterPath& camino,
                  const QColor& color);
    void trazar(QImage& lienzo, const QRect& zona, const QTransform& t, const QPainterPath& camino, const QPen& pluma);

    // Shapes rasterised since the last call (those not kept yet), and forgets the count.
    std::size_t rasterizadasDesdeLaUltimaVez();

private:
    struct Tramo {
        std::int16_t x;
        std::int16_t y;
        std::uint16_t largo;
        std::uint8_t cobertura;
    };
    // The shape's elements, the pen's and the transform's numbers: equal keys rasterise alike.
    using Clave = std::vector<double>;
    struct Hash {
        std::size_t operator()(const Clave& c) const;
    };

    // Where the shape can touch, in device pixels.
    static QRect cajaDe(const QImage& lienzo, const QTransform& t, const QPainterPath& camino, const QPen* pluma);
    const std::vector<Tramo>& tramosDe(const QImage& lienzo, const QTransform& t, const QPainterPath& camino,
                                       const QPen* pluma);
    void poner(QImage& lienzo, const QRect& zona, const std::vector<Tramo>& tramos, const QColor& color);
    // The premultiplied colour the engine fills with for `color`.
    std::uint32_t solido(const QColor& color);

    std::unordered_map<Clave, std::vector<Tramo>, Hash> guardadas_;
    std::unordered_map<std::uint64_t, std::uint32_t> colores_;  // by QColor::rgba64()
    QImage borrador_;  // the size of the picture, transparent but while a shape is read off it
    QSize tamano_;     // of the picture the kept runs were read for
    qreal escala_ = 0;
    std::size_t tramosGuardados_ = 0;  // bounded: past a few megabytes everything is forgotten
    std::size_t rasterizadas_ = 0;
    Clave clave_;  // kept for its room
};

}  // namespace zunar
