#pragma once
#include <QPainterPath>
#include <QRectF>

namespace zunar::Glifo {

// Width to height of the brand mark.
inline constexpr double kProporcion = 1.36996;

// The brand mark's outline fitted into `en`: as wide as the rectangle allows at its proportion,
// centred. One closed outline of lines and cubic curves.
QPainterPath trazo(const QRectF& en);

}  // namespace zunar::Glifo
