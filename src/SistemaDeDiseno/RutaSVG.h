#pragma once
#include <QPainterPath>
#include <QPointF>

#include <cstddef>
#include <optional>
#include <string_view>

namespace zunar::RutaSVG {

// Turns SVG path data (the M L H V C S Q T A Z commands, absolute and relative) into a path, scaled
// by `escala` about the origin. It never fails: data it cannot read ends the path there, and what
// was drawn before stays.
QPainterPath path(std::string_view d, double escala = 1);

// The number at `pos` (separators before it skipped); `pos` moves past what was taken, which is
// also done when the read fails. A number that is empty, unconvertible or not finite is none.
std::optional<double> numero(std::string_view texto, std::size_t& pos);

// An arc flag: a lone "0" or "1" is one character on its own; otherwise a number, true when read
// and not zero. The end of the text, or anything unreadable, is false.
bool bandera(std::string_view texto, std::size_t& pos);

// An elliptical arc from `de` to `a` (endpoint form, rotation `giro` in degrees), added to `camino`
// as cubic pieces of at most a quarter turn each; the last piece ends exactly at `a`.
void arco(QPainterPath& camino, QPointF de, QPointF a, double rx, double ry, double giro, bool grande, bool barrido);

// The signed angle from u to v in radians; 0 when either has no length.
double angulo(QPointF u, QPointF v);

}  // namespace zunar::RutaSVG
