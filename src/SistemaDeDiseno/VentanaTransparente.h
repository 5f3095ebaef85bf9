#pragma once

class QWidget;

namespace zunar {

// Makes a window's background transparent, so that its views draw every pixel themselves.
class VentanaTransparente {
public:
    // Returns whether it changed anything: a window already transparent is left untouched.
    static bool aplicar(QWidget* ventana);
    static bool esTransparente(const QWidget* ventana);
};

}  // namespace zunar
