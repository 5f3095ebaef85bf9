#pragma once
#include <QColor>
#include <QFont>

#include <cstdint>

namespace zunar::W {

// The widgets' own fixed dark palette; only the accent follows the main program.
const QColor& fondo();
const QColor& texto();
const QColor& texto2();
const QColor& texto3();
const QColor& ambar();
const QColor& control();
const QColor& filete();

// The accent as 0xRRGGBB, set by each view from the published state as it is built.
inline std::uint32_t acentoHex = 0x5CE49A;
QColor acento();

// The desktop's general font, or its fixed one (`mono`), at a size in points of the widgets'
// design (a logical pixel each).
QFont fuente(double puntos, QFont::Weight peso = QFont::Normal);
QFont mono(double puntos, QFont::Weight peso = QFont::Normal);

// A colour at an opacity.
QColor conOpacidad(const QColor& color, double opacidad);

}  // namespace zunar::W
