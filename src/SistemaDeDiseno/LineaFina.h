#pragma once
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPolygonF>
#include <QRect>

namespace zunar {

// Draws a one-device-pixel antialiased line through `puntos` (device pixels, x rising) over a
// premultiplied ARGB32 image. Each pixel column gets the line's ink spread over the rows the line
// crosses there: the look of Qt's cosmetic antialiased stroke, without its spans and its thread
// pool, at a fraction of its cost for a line redrawn every frame. Points outside the image are cut.
void trazarLineaFina(QImage& imagen, const QPolygonF& puntos, const QColor& color);
// The same with the points' (0, 0) at pixel `origen` of `imagen`, drawing only the pixels `limite`
// (in the points' pixels, neither negative): a piece of a bigger picture, each pixel as drawing
// the whole would make it. An opaque RGB32 image stays opaque.
void trazarLineaFina(QImage& imagen, const QPolygonF& puntos, const QColor& color, const QRect& limite, QPoint origen);

}  // namespace zunar
