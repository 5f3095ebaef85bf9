/*
 * Supplies the colours and fonts the views paint with. The palette colours are built on first use
 * and then shared by reference, while the accent is worked out from `acentoHex` at each call, so
 * it follows the last state shown. Both font functions go through `fuenteDeW`, which converts the
 * design's sizes.
 */
#include "ZunarWidgets/W.h"

#include <QFontDatabase>

namespace zunar::W {

namespace {

// Qt sizes fonts in points of 1/72 inch at 96 dpi; the widgets' sizes are logical pixels.
constexpr double kPuntosDeQtPorPuntoDeWidget = 72.0 / 96.0;

QFont fuenteDeW(QFontDatabase::SystemFont cual, double puntos, QFont::Weight peso) {
    QFont f = QFontDatabase::systemFont(cual);
    // Steers Qt to another monospaced family if the system's one cannot be matched.
    if (cual == QFontDatabase::FixedFont) f.setStyleHint(QFont::Monospace);
    // 26 becomes 19.5 pt, which is 26 px at 96 dpi. Fractions matter: 12.5 becomes 9.375.
    f.setPointSizeF(puntos * kPuntosDeQtPorPuntoDeWidget);
    f.setWeight(peso);
    return f;
}

}  // namespace

const QColor& fondo() {
    static const QColor c = QColor::fromRgbF(0.086F, 0.098F, 0.106F);
    return c;
}
const QColor& texto() {
    static const QColor c = QColor::fromRgbF(0.91F, 0.922F, 0.925F);
    return c;
}
const QColor& texto2() {
    static const QColor c = QColor::fromRgbF(0.596F, 0.627F, 0.643F);
    return c;
}
const QColor& texto3() {
    static const QColor c = QColor::fromRgbF(0.4F, 0.431F, 0.447F);
    return c;
}
const QColor& ambar() {
    static const QColor c = QColor::fromRgbF(0.949F, 0.702F, 0.298F);
    return c;
}
const QColor& control() {
    static const QColor c = QColor::fromRgbF(0.122F, 0.137F, 0.149F);
    return c;
}
const QColor& filete() {
    static const QColor c = QColor::fromRgbF(0.165F, 0.184F, 0.2F);
    return c;
}

// 0x5CE49A splits into 92, 228 and 154; bits above the lowest 24 are ignored.
QColor acento() {
    return QColor::fromRgb(static_cast<int>((acentoHex >> 16) & 0xFF), static_cast<int>((acentoHex >> 8) & 0xFF),
                           static_cast<int>(acentoHex & 0xFF));
}

QFont fuente(double puntos, QFont::Weight peso) { return fuenteDeW(QFontDatabase::GeneralFont, puntos, peso); }
QFont mono(double puntos, QFont::Weight peso) { return fuenteDeW(QFontDatabase::FixedFont, puntos, peso); }

// Works on a copy, as the palette is shared. The opacity, from 0 to 1, replaces the colour's alpha
// and does not multiply it.
QColor conOpacidad(const QColor& color, double opacidad) {
    QColor c = color;
    c.setAlphaF(static_cast<float>(opacidad));
    return c;
}

}  // namespace zunar::W
