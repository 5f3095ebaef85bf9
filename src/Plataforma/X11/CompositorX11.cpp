/*
 * Finds out whether a compositor runs by asking the X server who owns a per-screen selection,
 * named "_NET_WM_CM_S0" for screen 0.
 */
#include "Plataforma/X11/CompositorX11.h"

#include <X11/Xlib.h>

#include <string>

namespace zunar {

namespace {
bool preguntar(Display* d) {
    const std::string seleccion = "_NET_WM_CM_S" + std::to_string(DefaultScreen(d));
    const Atom atomo = XInternAtom(d, seleccion.c_str(), False);
    return XGetSelectionOwner(d, atomo) != None;
}
}  // namespace

bool CompositorX11::activo(const QString& pantalla) {
    if (pantalla.isEmpty()) {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) return true;
        // One connection of our own for the process: asked at every window shown.
        static Display* const propia = XOpenDisplay(nullptr);
        // The connection is tried once and kept, even when it failed, but the owner is asked for
        // afresh at each call.
        return propia == nullptr || preguntar(propia);
    }
    Display* d = XOpenDisplay(pantalla.toLocal8Bit().constData());
    if (d == nullptr) return true;
    const bool hay = preguntar(d);
    XCloseDisplay(d);
    return hay;
}

}  // namespace zunar
