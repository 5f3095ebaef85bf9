#pragma once
#include <QByteArray>
#include <QIcon>
#include <QImage>

namespace zunar {

// The application's icon: the brand mark in the first accent's dark colour on a dark rounded
// tile. One drawing for the windows (painted at every size) and for the desktop's icon theme
// (the same as SVG, and as PNG at the theme's usual sizes).
class IconoDeApp {
public:
    static constexpr int kTamanos[] = {16, 22, 24, 32, 48, 64, 128, 256};

    static QImage imagen(int lado);
    static QIcon icono();
    static QByteArray svg();
};

}  // namespace zunar
