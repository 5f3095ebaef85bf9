#include "Plataforma/X11/FuenteDeTeclasX11.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <X11/XF86keysym.h>
#include <X11/Xlib.h>

#include <filesystem>

#include <unistd.h>
#include <memory>

namespace zunar {
namespace {

namespace M = Modificadores;

// A private X server for the test, on the first free display number from one that depends on the
// process, so test runs side by side do not pick the same one.
class ServidorX {
public:
    ServidorX() {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) return;
        const int desde = 90 + static_cast<int>(getpid() % 400);
        for (int n = desde; n < desde + 30 && nombre.isEmpty(); ++n) {
            if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
                std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                continue;
            proceso.start(QStringLiteral("Xvfb"),
                          {QStringLiteral(":%1").arg(n), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            proceso.waitForStarted(2000);
            for (int i = 0; i < 100; ++i) {
                // Ours only while our server still runs: one that found the display taken exits, and
                // the open would have reached the other server.
                if (proceso.state() == QProcess::NotRunning) break;
                if (Display* d = XOpenDisplay(QStringLiteral(":%1").arg(n).toLocal8Bit().constData())) {
                    XCloseDisplay(d);
                    if (proceso.waitForFinished(100)) break;
                    nombre = QStringLiteral(":%1").arg(n);
                    break;
                }
                QThread::msleep(50);
            }
            if (nombre.isEmpty()) proceso.kill(), proceso.waitForFinished();
        }
    }
    ~ServidorX() {
        if (proceso.state() != QProcess::NotRunning) {
            proceso.terminate();
            proceso.waitForFinished(3000);
        }
    }
    QProcess proceso;
    QString nombre;
};

// Whether another client can grab the key: false while someone else holds the grab.
bool otroPuedeAgarrar(const QString& pantalla, KeySym sym, unsigned int mascara) {
    Display* d = XOpenDisplay(pantalla.toLocal8Bit().constData());
    if (!d) return false;
    static bool fallo = false;
    fallo = false;
    auto anterior = XSetErrorHandler([](Display*, XErrorEvent* e) {
        if (e->error_code == BadAccess) fallo = true;
        return 0;
    });
    const auto kc = XKeysymToKeycode(d, sym);
    XGrabKey(d, kc, mascara, DefaultRootWindow(d), True, GrabModeAsync, GrabModeAsync);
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
        EXPECT_FALSE(otroPuedeAgarrar(x.nombre, 0x65, Mod1Mask | ShiftMask | LockMask));
        EXPECT_FALSE(otroPuedeAgarrar(x.nombre, 0x65, Mod1Mask | ShiftMask | Mod2Mask));
        EXPECT_TRUE(otroPuedeAgarrar(x.nombre, 0x65, Mod1Mask));

        EXPECT_TRUE(fuente.tomarVolumen(true));
        EXPECT_FALSE(otroPuedeAgarrar(x.nombre, XF86XK_AudioRaiseVolume, 0));
        EXPECT_FALSE(otroPuedeAgarrar(x.nombre, XF86XK_AudioMute, ShiftMask | Mod1Mask));
        EXPECT_TRUE(fuente.tomarVolumen(false));
        EXPECT_TRUE(otroPuedeAgarrar(x.nombre, XF86XK_AudioRaiseVolume, 0));

        fuente.tomarAtajos({{0, M::opcion}});
        EXPECT_TRUE(otroPuedeAgarrar(x.nombre, 0x65, Mod1Mask | ShiftMask));
        EXPECT_FALSE(otroPuedeAgarrar(x.nombre, 0x61, Mod1Mask));
    }
    EXPECT_TRUE(otroPuedeAgarrar(x.nombre, 0x61, Mod1Mask));
}

}  // namespace
}  // namespace zunar
