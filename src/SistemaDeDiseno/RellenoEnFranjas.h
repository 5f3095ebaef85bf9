#pragma once
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QRegion>

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

namespace zunar {

// The most device rows one slice of a translucent fill or copy holds.
inline constexpr int kFilasPorFranja = 64;

// Fills `rect`, its edges rounded to whole device pixels, in slices of at most 64 device rows.
// Qt's raster engine splits a translucent fill of more than about 96 rows across its thread
// pool and waits for it: a few thread wake-ups per rectangle, thousands a second for a spectrum
// redrawn at 30 frames. A slice that short stays on the painting thread (and on whole pixels
// every row of a slice is one span, so no antialiased edge multiplies them).
void rellenarEnFranjas(QPainter& p, const QRectF& rect, const QColor& color);

// Copies the part `zona` of `imagen` (a picture of the whole widget at its own pixel ratio, in the
// painter's coordinates) in slices of 64 device rows, for the same reason: a taller translucent
// copy goes to the thread pool too.
void copiarEnFranjas(QPainter& p, const QRect& zona, const QImage& imagen);

// The picture a painter draws into, and where its (0, 0) falls there, when pixels can be written
// into it straight (a widget's paint: the window's picture): a raster picture of 32-bit pixels, not
// shared, reached at one device pixel per point through a whole-pixel shift, with no clip of the
// painter's own. Null otherwise.
QImage* imagenDelPintor(QPainter& p, QPoint& origen);

// Copies the parts `zona` (in the painter's coordinates, inside what the paint may touch) of the
// opaque picture `imagen` (RGB32, the painter's (0, 0) at its pixel (0, 0), one pixel per point)
// straight into the picture the painter draws into, row by row, without Qt's image drawing around
// each piece. False when the painter does not draw into such a picture: nothing is done.
bool copiarOpacaAlPintor(QPainter& p, const QRegion& zona, const QImage& imagen);

// Runs of a picture's columns row by row, all in one list.
template <class Tramo>
class TramosPorFilas {
public:
    std::span<const Tramo> fila(int y) const {
        if (y < 0 || y + 1 >= static_cast<int>(inicios_.size())) return {};
        const auto i = static_cast<std::size_t>(y);
        return {tramos_.data() + inicios_[i], tramos_.data() + inicios_[i + 1]};
    }
    std::size_t tramos() const { return tramos_.size(); }

protected:
    std::vector<std::size_t> inicios_;  // per row, its first run; one more at the end
    std::vector<Tramo> tramos_;
};

// Where a translucent picture (ARGB32 premultiplied) has ink, row by row of its pixels: the runs
// of columns holding pixels that are not fully transparent. A gap of a few transparent pixels stays
// inside a run: blending them changes nothing and costs less than one more run.
struct TramoDeTinta {
    int desde;  // the first column
    int hasta;  // one past the last
};
class TintaPorFilas : public TramosPorFilas<TramoDeTinta> {
public:
    TintaPorFilas() = default;
    explicit TintaPorFilas(const QImage& imagen);
};

// An opaque picture (RGB32) row by row as runs of one colour, each run ending where the next begins:
// a part of a row is restored by filling, without reading the picture (cold in the caches at each
// frame of a live view, as the window's picture it goes into). A row whose runs are too short to
// gain by it (a gradient along it) is not kept (no runs): it is copied.
struct TramoDeColor {
    int hasta;  // one past its last column
    quint32 color;
};
class ColoresPorFilas : public TramosPorFilas<TramoDeColor> {
public:
    ColoresPorFilas() = default;
    explicit ColoresPorFilas(const QImage& imagen);
};

// Copies the parts `zona` (in `destino`'s pixels) of the opaque picture `imagen` (RGB32, its (0, 0)
// at `origen` in `destino`, a picture of 32-bit pixels) into `destino`: the rows `colores` keeps
// filled from their runs, the others copied. The same bytes as a copy of the picture.
void copiarOpaca(QImage& destino, QPoint origen, const QRegion& zona, const QImage& imagen,
                 const ColoresPorFilas& colores);

// Blends the parts `zona` (in the painter's coordinates, inside what the paint may touch) of the
// translucent picture `imagen` (ARGB32 premultiplied, the painter's (0, 0) at its pixel (0, 0), one
// pixel per point) over the picture the painter draws into, only along its runs `tinta`: the pixels
// Qt's source-over drawing of it gives, without its image drawing around each piece and without
// going over the transparent rest. False when the painter does not draw into such a picture, or
// does not draw plainly (an opacity, another composition), or when ink covers most of what is asked
// (Qt's own blend goes faster along a solid stretch): nothing is done.
bool mezclarAlPintor(QPainter& p, const QRegion& zona, const QImage& imagen, const TintaPorFilas& tinta);
// The same straight into `destino` (32-bit), inside `zona` (its pixels), `imagen`'s (0, 0) at `origen`;
// `aunqueHayaMucha`: over mostly ink too (no painter of Qt's at hand to do better).
bool mezclarEnImagen(QImage& destino, QPoint origen, const QRegion& zona, const QImage& imagen,
                     const TintaPorFilas& tinta, bool aunqueHayaMucha = false);

// Paints `zona` (in the painter's coordinates) a rectangle at a time. Under a system clip of many
// rectangles (the strips a live view asked to repaint) `pintar` is called once per rectangle of it
// that meets `zona`, with the painter clipped to that one rectangle: under a clip of many Qt's raster
// engine copies and blends an image span by span through its generic path, under one it blits. The
// same pixels either way. Otherwise `pintar` is called for each rectangle of `zona`, unclipped.
void porRectangulos(QPainter& p, const QRegion& zona, const std::function<void(const QRect&)>& pintar);

// Runs `pintar` (painting into an image of its own) on a thread of Qt's pool when one is free, and
// waits for it: there the raster engine does not split the spans again, so an antialiased picture,
// whose rows are many spans each, costs one wake-up of the pool instead of one per few rows.
void pintarEnElGrupo(const std::function<void()>& pintar);

}  // namespace zunar
