#include "Plataforma/X11/CompositorX11.h"
#include "apoyo/ServidorX.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

namespace zunar {
namespace {

using pruebas::ServidorX;

// A compositing manager is whoever owns the screen's "_NET_WM_CM_S0": a client of ours takes it.
TEST(CompositorX11, LoHayMientrasAlguienTieneLaSeleccion) {
    ServidorX x;
    if (x.nombre.isEmpty()) GTEST_SKIP() << "sin Xvfb";
    EXPECT_FALSE(CompositorX11::activo(x.nombre));
    Display* d = XOpenDisplay(x.nombre.toLocal8Bit().constData());
    ASSERT_NE(d, nullptr);
    const Window dueno = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d, XInternAtom(d, "_NET_WM_CM_S0", False), dueno, CurrentTime);
    XSync(d, False);
    EXPECT_TRUE(CompositorX11::activo(x.nombre));
    XCloseDisplay(d);  // the owner's window goes with its client
    EXPECT_FALSE(CompositorX11::activo(x.nombre));
    // No display to ask: nothing to mend.
    EXPECT_TRUE(CompositorX11::activo(QStringLiteral(":9999")));
}

}  // namespace
}  // namespace zunar
