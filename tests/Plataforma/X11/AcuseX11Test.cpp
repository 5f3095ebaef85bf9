// A request's answer is seen without waiting once the server has handled it; while the server
// serves nobody else (grabbed by another client) it is not, and discarding it leaves the
// connection as good as before.
#include "Plataforma/X11/AcuseX11.h"
#include "apoyo/Esperas.h"
#include "apoyo/ServidorX.h"

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace zunar {
namespace {

using pruebas::ServidorX;

// Asks on `c` until an answer is seen without waiting, or 5 s pass.
bool respondeSinEsperar(xcb_connection_t* c) {
    const auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < hasta) {
        const unsigned pedido = AcuseX11::pedir(c);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (AcuseX11::recibido(c, pedido)) return true;
    }
    return false;
}

TEST(AcuseX11, SoloRecibidoCuandoElServidorLoAtendio) {
    ServidorX x;
    if (x.nombre.isEmpty()) GTEST_SKIP() << "sin Xvfb";
    const QByteArray nombre = x.nombre.toLocal8Bit();
    xcb_connection_t* propia = xcb_connect(nombre.constData(), nullptr);
    xcb_connection_t* otra = xcb_connect(nombre.constData(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(propia));
    ASSERT_FALSE(xcb_connection_has_error(otra));

    EXPECT_TRUE(respondeSinEsperar(propia));

    // The other client holds the server: nothing of ours is handled, so no answer comes.
    const std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> agarre(
        xcb_request_check(otra, xcb_grab_server_checked(otra)), &std::free);
    ASSERT_FALSE(agarre);
    const unsigned pedido = AcuseX11::pedir(propia);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(AcuseX11::recibido(propia, pedido));
    xcb_ungrab_server(otra);
    xcb_flush(otra);

    // Discarded, its late answer takes nothing from the next ones, and a plain round trip works.
    EXPECT_TRUE(respondeSinEsperar(propia));
    const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> ida(
        xcb_get_input_focus_reply(propia, xcb_get_input_focus(propia), nullptr), &std::free);
    EXPECT_TRUE(ida);
    EXPECT_FALSE(xcb_connection_has_error(propia));
    xcb_disconnect(otra);
    xcb_disconnect(propia);
}

}  // namespace
}  // namespace zunar
