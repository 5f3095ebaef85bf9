#pragma once
#include <QPainterPath>
#include <QRectF>

#include <string_view>

namespace zunar::Glifo {

// Width to height of the brand mark.
inline constexpr double kProporcion = 1.36996;

// The mark as SVG path data: a Z drawn with a round pen, as fractions of the mark's width from its
// top-left corner.
inline constexpr std::string_view kMarca =
    "M0.1 0.2L0.56797 0.2L0.04477 0.54658A0.1 0.1 0 0 0 0.1 0.72995L0.9 0.72995A0.1 0.1 0 0 0 0.9 0.52995"
    "L0.43203 0.52995L0.95523 0.18337A0.1 0.1 0 0 0 0.9 0L0.1 0A0.1 0.1 0 0 0 0.1 0.2Z";

// The brand mark's outline fitted into `en`: as wide as the rectangle allows at its proportion,
// centred. One closed outline of lines and cubic curves.
QPainterPath trazo(const QRectF& en);

}  // namespace zunar::Glifo
