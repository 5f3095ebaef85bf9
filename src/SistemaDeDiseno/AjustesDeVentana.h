#pragma once

class QWidget;

namespace zunar {

// The program's own windows (main and settings) in the desktop's own frame: the window manager
// draws the title bar and its buttons, and moves, resizes and maximises them as any other window.
// The window itself keeps an opaque ventanaSolida background that follows the appearance.
// Main thread only.
class AjustesDeVentana {
public:
    static void preparar(QWidget* ventana);
};

}  // namespace zunar
