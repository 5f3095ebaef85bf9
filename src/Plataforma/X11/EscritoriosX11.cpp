/*
 * Makes a window show on all desktops, either by writing its properties or by messaging the window
 * manager, depending on whether it is mapped yet.
 */
#include "Plataforma/X11/EscritoriosX11.h"

#include <QGuiApplication>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace zunar {

namespace {

void pedirAlGestor(Display* d, Window ventana, Atom tipo, long a, long b) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = ventana;
    e.xclient.message_type = tipo;
    e.xclient.format = 32;
    e.xclient.data.l[0] = a;
    e.xclient.data.l[1] = b;
    e.xclient.data.l[3] = 1;  // asked by an application
    // The message goes to the root window with these two masks because the window manager is the
    // client that selects SubstructureRedirect there.
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

}  // namespace

bool EscritoriosX11::enTodos(unsigned long ventana) {
    // Qt's own connection: these requests follow the ones that made the window, and go before
    // the one that maps it.
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* d = x11 ? x11->display() : nullptr;
    if (d == nullptr || ventana == 0) return false;
    const Atom escritorio = XInternAtom(d, "_NET_WM_DESKTOP", False);
    const Atom estado = XInternAtom(d, "_NET_WM_STATE", False);
    const Atom pegado = XInternAtom(d, "_NET_WM_STATE_STICKY", False);
    XWindowAttributes atributos{};
    if (XGetWindowAttributes(d, ventana, &atributos) == 0) return false;
    if (atributos.map_state == IsUnmapped) {
        // Xlib reads format 32 data as an array of long, even where long has 64 bits, so the value
        // passed must be that wide.
        const unsigned long todos = kTodos;
        XChangeProperty(d, ventana, escritorio, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&todos), 1);
        // Appended, not replaced, so that states already set on the window stay.
        XChangeProperty(d, ventana, estado, XA_ATOM, 32, PropModeAppend, reinterpret_cast<const unsigned char*>(&pegado),
                        1);
    } else {
        pedirAlGestor(d, ventana, escritorio, static_cast<long>(kTodos), 0);
        pedirAlGestor(d, ventana, estado, 1 /* add */, static_cast<long>(pegado));
    }
    // Sends what is buffered without waiting for an answer: true means the requests went out, not
    // that the manager obeyed.
    XFlush(d);
    return true;
}

}  // namespace zunar
