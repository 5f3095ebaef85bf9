#pragma once
#include <QRegion>

#include <functional>

class QWidget;

namespace zunar {

// Makes a window's background transparent, so that its views draw every pixel themselves.
class VentanaTransparente {
public:
    // Returns whether it changed anything: a window already transparent is left untouched.
    static bool aplicar(QWidget* ventana);
    static bool esTransparente(const QWidget* ventana);

    // Without a compositing manager the transparent pixels of a window show black (square dark
    // corners around a rounded card): from now on, every transparent window shown while
    // `hayCompositor` answers false is cut to what it paints, on showing and on each resize.
    static void recortarSinCompositor(std::function<bool()> hayCompositor);
    // The pixels the window paints at half opacity or more, in its own coordinates (inside its
    // mask, when it has one).
    static QRegion silueta(QWidget* ventana);
};

}  // namespace zunar
