#include "Plataforma/X11/AcuseX11.h"

#include <QGuiApplication>
#include <QPointer>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdlib>
#include <memory>

namespace zunar {

namespace {

// Asked twice a frame: Qt's native interface is looked up once per application.
xcb_connection_t* conexionDeQt() {
    static QPointer<QGuiApplication> de;
    static xcb_connection_t* conexion = nullptr;
    // A destroyed application leaves `de` null: with none running either, its connection is gone too.
    if (de != qGuiApp || de == nullptr) {
        de = qGuiApp;
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        conexion = x11 != nullptr ? x11->connection() : nullptr;
    }
    return conexion;
}

}  // namespace

std::optional<unsigned> AcuseX11::pedir() {
    xcb_connection_t* c = conexionDeQt();
    if (c == nullptr) return std::nullopt;
    return pedir(c);
}

bool AcuseX11::recibido(unsigned pedido) {
    xcb_connection_t* c = conexionDeQt();
    return c != nullptr && recibido(c, pedido);
}

unsigned AcuseX11::pedir(xcb_connection_t* conexion) {
    const xcb_get_input_focus_cookie_t pedido = xcb_get_input_focus(conexion);
    xcb_flush(conexion);
    return pedido.sequence;
}

bool AcuseX11::recibido(xcb_connection_t* conexion, unsigned pedido) {
    void* respuesta = nullptr;
    xcb_generic_error_t* error = nullptr;
    if (xcb_poll_for_reply(conexion, pedido, &respuesta, &error) == 0) {
        xcb_discard_reply(conexion, pedido);
        return false;
    }
    // An error is an answer too: the server handled the request, and all before it.
    const std::unique_ptr<void, decltype(&std::free)> suelta(respuesta, &std::free);
    const std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> sueltoError(error, &std::free);
    return true;
}

}  // namespace zunar
