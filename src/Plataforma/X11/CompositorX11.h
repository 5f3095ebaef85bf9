#pragma once
#include <QString>

namespace zunar {

// Whether a compositing manager runs on an X display: one owns the "_NET_WM_CM_S<screen>"
// selection. Without one, the transparent pixels of a window show black.
class CompositorX11 {
public:
    // On the display named (empty: $DISPLAY). No X display to ask counts as composited, as on
    // Wayland, where every window is.
    static bool activo(const QString& pantalla = {});
};

}  // namespace zunar
