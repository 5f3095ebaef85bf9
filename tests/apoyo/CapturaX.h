#pragma once
// What a private X server shows, read through Xlib: the pictures of the built program's windows as
// the user sees them (no compositing, the server's own depth). Tests that include it link X11.
#include <QImage>
#include <QRect>
#include <QString>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zunar::pruebas {

// The part `r` of the screen of display `pantalla`; a null image when it cannot be read.
inline QImage capturarX(const QString& pantalla, const QRect& r) {
    Display* d = XOpenDisplay(pantalla.toLocal8Bit().constData());
    if (d == nullptr) return {};
    QImage salida;
    if (XImage* x = XGetImage(d, DefaultRootWindow(d), r.x(), r.y(), static_cast<unsigned>(r.width()),
                              static_cast<unsigned>(r.height()), AllPlanes, ZPixmap)) {
        salida = QImage(r.size(), QImage::Format_RGB32);
        for (int y = 0; y < r.height(); ++y)
            for (int col = 0; col < r.width(); ++col) {
                const unsigned long p = XGetPixel(x, col, y);
                salida.setPixel(col, y, qRgb(static_cast<int>((p & x->red_mask) >> 16),
                                             static_cast<int>((p & x->green_mask) >> 8),
                                             static_cast<int>(p & x->blue_mask)));
            }
        XDestroyImage(x);
    }
    XCloseDisplay(d);
    return salida;
}

// Paints the root window in one colour, so that what a window leaves unpainted shows against it.
inline bool pintarLaRaizX(const QString& pantalla, QRgb color) {
    Display* d = XOpenDisplay(pantalla.toLocal8Bit().constData());
    if (d == nullptr) return false;
    XSetWindowBackground(d, DefaultRootWindow(d), color & 0xffffffU);
    XClearWindow(d, DefaultRootWindow(d));
    XSync(d, False);
    XCloseDisplay(d);
    return true;
}

}  // namespace zunar::pruebas

// Xlib's macros clash with Qt's and the tests' names: include this header last.
#undef None
#undef Bool
#undef Status
#undef True
#undef False
#undef Always
#undef Success
#undef KeyPress
#undef KeyRelease
#undef FocusIn
#undef FocusOut
#undef Expose
#undef CursorShape
#undef FontChange
#undef Unsorted
#undef GrayScale
