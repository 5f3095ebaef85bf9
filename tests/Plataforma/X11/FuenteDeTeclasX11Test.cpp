/*
 * Checks that shortcuts and volume keys are really grabbed on an X server, and released again.
 * Since X refuses a grab that another client holds, a second connection tries the same key and
 * reports whether it got it.
 */
#include "Plataforma/X11/FuenteDeTeclasX11.h"
#include "apoyo/ServidorX.h"

#include <gtest/gtest.h>

#include <X11/XF86keysym.h>
#include <X11/Xlib.h>

namespace zunar {
namespace {

namespace M = Modificadores;
using pruebas::ServidorX;

// Whether another client can grab the key: false while someone else holds the grab.
bool otroPuedeAgarrar(const QString& pantalla, KeySym sym, unsigned int mascara) {
    Display* d = XOpenDisplay(pantalla.toLocal8Bit().constData());
    if (!d) {
        ADD_FAILURE() << "no abre " << pantalla.toStdString();
        return false;
    }
    // Static because the error handler is a plain function pointer and its lambda can capture
    // nothing; it is reset on each call.
    static bool fallo = false;
    fallo = false;
    // Xlib's default handler would end the program on BadAccess, which here is an expected answer.
    auto anterior = XSetErrorHandler([](Display*, XErrorEvent* e) {
        if (e->error_code == BadAccess) fallo = true;
        return 0;
    });
    const auto kc = XKeysymToKeycode(d, sym);
    XGrabKey(d, kc, mascara, DefaultRootWindow(d), True, GrabModeAsync, GrabModeAsync);
    // Errors arrive asynchronously: without this round trip, BadAccess could come after the
    // handler is restored and `fallo` read.
    XSync(d, False);
    XUngrabKey(d, kc, mascara, DefaultRootWindow(d));
    XSync(d, False);
    XSetErrorHandler(anterior);
    XCloseDisplay(d);
    return !fallo;
}

TEST(FuenteDeTeclasX11, SinPantallaNoSeTomaNada) {
    FuenteDeTeclasX11 fuente(QStringLiteral(":9999"));
    EXPECT_FALSE(fuente.puedeTomar());
    EXPECT_FALSE(fuente.tomarVolumen(true));
    // Releasing succeeds even with no display, as there is nothing held.
    EXPECT_TRUE(fuente.tomarVolumen(false));
}

TEST(FuenteDeTeclasX11, ModificadoresDeIdaYVuelta) {
    for (auto m : {M::mayus, M::control, M::opcion, M::comando, M::bloqMayus, M::numerico, M::opcion | M::mayus})
        EXPECT_EQ(FuenteDeTeclasX11::desdeX(FuenteDeTeclasX11::aX(m)), m);
    EXPECT_EQ(FuenteDeTeclasX11::aX(M::opcion | M::mayus), static_cast<unsigned>(Mod1Mask | ShiftMask));
}

TEST(FuenteDeTeclasX11, AgarraLosAtajosConBloqueosYLosSuelta) {
    ServidorX x;
    if (x.nombre.isEmpty()) GTEST_SKIP() << "sin Xvfb";
    {
        FuenteDeTeclasX11 fuente(x.nombre);
        ASSERT_TRUE(fuente.puedeTomar());
        fuente.tomarAtajos({{14, M::opcion | M::mayus}});
        EXPECT_FALSE(otroPuedeAgarrar(x.nombre, 0x65, Mod1Mask | ShiftMask));
        // X matches the modifier state exactly, so the shortcut needs its own grab for each lock
        // combination.
        EXPECT_FALSE(otroPuedeAgarrar(x.nombre, 0x65, Mod1Mask | ShiftMask | LockMask));
        EXPECT_FALSE(otroPuedeAgarrar(x.nombre, 0x65, Mod1Mask | ShiftMask | Mod2Mask));
        EXPECT_TRUE(otroPuedeAgarrar(x.nombre, 0x65, Mod1Mask));

        EXPECT_TRUE(fuente.tomarVolumen(true));
        EXPECT_FALSE(otroPuedeAgarrar(x.nombre, XF86XK_AudioRaiseVolume, 0));
        EXPECT_FALSE(otroPuedeAgarrar(x.nombre, XF86XK_AudioMute, ShiftMask | Mod1Mask));
        EXPECT_TRUE(fuente.tomarVolumen(false));
        EXPECT_TRUE(otroPuedeAgarrar(x.nombre, XF86XK_AudioRaiseVolume, 0));

        // A new list replaces the old one: keysym 0x65 becomes free and 0x61, the key with code 0,
        // is taken.
        fuente.tomarAtajos({{0, M::opcion}});
        EXPECT_TRUE(otroPuedeAgarrar(x.nombre, 0x65, Mod1Mask | ShiftMask));
        EXPECT_FALSE(otroPuedeAgarrar(x.nombre, 0x61, Mod1Mask));
    }
    // The source went out of scope above, and its grabs went with it.
    EXPECT_TRUE(otroPuedeAgarrar(x.nombre, 0x61, Mod1Mask));
}

}  // namespace
}  // namespace zunar
