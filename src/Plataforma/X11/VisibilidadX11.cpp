/*
 * Tracks which watched X windows are fully covered, from events filtered on their way into Qt.
 * tapada() starts the watch by adding to the window's event mask and afterwards answers from the
 * map. nativeEventFilter() passes each xcb event to leer(), which updates that map and runs the
 * callback on a change.
 */
#include "Plataforma/X11/VisibilidadX11.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace zunar {

VisibilidadX11::VisibilidadX11(xcb_connection_t* conexion, std::function<void()> alCambiar)
    : conexion_(conexion), alCambiar_(std::move(alCambiar)) {}

VisibilidadX11::~VisibilidadX11() {
    // The application keeps a plain pointer to the filter, so it must be removed; the static one
    // may outlive the application, hence the check.
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

VisibilidadX11* VisibilidadX11::instalar(std::function<void()> alCambiar) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr) return nullptr;
    // Built by the first call that gets this far; later calls return the same object, which keeps
    // the first callback.
    static VisibilidadX11 propia(x11->connection(), std::move(alCambiar));
    QCoreApplication::instance()->installNativeEventFilter(&propia);
    return &propia;
}

bool VisibilidadX11::tapada(unsigned long ventana) {
    if (ventana == 0) return false;
    if (const auto it = tapadas_.find(ventana); it != tapadas_.end()) return it->second;
    tapadas_[ventana] = false;
    // Added to the mask the window has for this connection (Qt's, for Qt's windows).
    const auto id = static_cast<xcb_window_t>(ventana);
    // Waits for the server's reply, a cost paid once per window because the map answers later
    // calls.
    const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> atributos(
        xcb_get_window_attributes_reply(conexion_, xcb_get_window_attributes(conexion_, id), nullptr), &std::free);
    if (!atributos) return false;
    // Setting the mask replaces it whole, so the present bits are kept; without them Qt would stop
    // receiving its events for the window.
    const std::uint32_t mascara = atributos->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    xcb_change_window_attributes(conexion_, id, XCB_CW_EVENT_MASK, &mascara);
    xcb_flush(conexion_);
    return false;
}

bool VisibilidadX11::leer(const xcb_generic_event_t* evento) {
    // The top bit marks an event sent by another client: 143 & 0x7F = 15, still a visibility
    // event.
    if (evento == nullptr || (evento->response_type & 0x7F) != XCB_VISIBILITY_NOTIFY) return false;
    const auto* v = reinterpret_cast<const xcb_visibility_notify_event_t*>(evento);
    const auto it = tapadas_.find(v->window);
    if (it == tapadas_.end()) return false;
    const bool tapada = v->state == XCB_VISIBILITY_FULLY_OBSCURED;
    // Going from partly covered to uncovered is false both times and calls nothing. The map is
    // updated first, so a callback that asks tapada() reads the new value.
    if (tapada != it->second) {
        it->second = tapada;
        if (alCambiar_) alCambiar_();
    }
    return true;
}

bool VisibilidadX11::nativeEventFilter(const QByteArray& tipo, void* mensaje, qintptr* /*resultado*/) {
    if (tipo == "xcb_generic_event_t") leer(static_cast<const xcb_generic_event_t*>(mensaje));
    return false;  // Qt sees every event as before
}

}  // namespace zunar
