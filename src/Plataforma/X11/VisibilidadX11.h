#pragma once
#include <QAbstractNativeEventFilter>

#include <xcb/xcb.h>

#include <functional>
#include <map>

namespace zunar {

// Which of the program's X windows another window covers whole. Qt tells nothing of it on X11 (a
// covered window still reads as exposed), so the server's visibility events are asked for on the
// windows watched and read on their way into Qt. Under a compositing manager every window reads
// as not covered, so nothing changes there.
class VisibilidadX11 : public QAbstractNativeEventFilter {
public:
    // `alCambiar` runs (on the main thread, where Qt reads its events) when a watched window
    // becomes covered whole or stops being so.
    VisibilidadX11(xcb_connection_t* conexion, std::function<void()> alCambiar);
    ~VisibilidadX11() override;
    VisibilidadX11(const VisibilidadX11&) = delete;
    VisibilidadX11& operator=(const VisibilidadX11&) = delete;

    // The program's one, on Qt's own connection; null when Qt does not run on X.
    static VisibilidadX11* instalar(std::function<void()> alCambiar);

    // Whether another window covers `ventana` whole. The first question starts watching it: until
    // the server tells otherwise it counts as not covered.
    bool tapada(unsigned long ventana);

    // One event read from the connection; true when it was the visibility of a watched window.
    bool leer(const xcb_generic_event_t* evento);
    bool nativeEventFilter(const QByteArray& tipo, void* mensaje, qintptr* resultado) override;

private:
    xcb_connection_t* conexion_;
    std::function<void()> alCambiar_;
    std::map<unsigned long, bool> tapadas_;  // watched windows, whether covered whole
};

}  // namespace zunar
