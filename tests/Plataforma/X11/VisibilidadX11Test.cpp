// A window of the program covered whole by another reads as covered; a strip uncovered, or the
// other window gone, as not; every change is told once.
#include "Plataforma/X11/VisibilidadX11.h"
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

xcb_window_t ventanaEn(xcb_connection_t* c, std::int16_t x, std::int16_t y, std::uint16_t ancho, std::uint16_t alto) {
    const xcb_screen_t* pantalla = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t v = xcb_generate_id(c);
    // Placed by nobody: no window manager runs here, and none moves it.
    const std::uint32_t valores[] = {1};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, v, pantalla->root, x, y, ancho, alto, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      pantalla->root_visual, XCB_CW_OVERRIDE_REDIRECT, valores);
    xcb_map_window(c, v);
    xcb_flush(c);
    return v;
}

// Feeds the connection's events to `v` until `listo` holds or 5 s pass.
template <typename Condicion>
bool leerHasta(xcb_connection_t* c, VisibilidadX11& v, Condicion listo) {
    const auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!listo()) {
        if (std::chrono::steady_clock::now() > hasta) return false;
        const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> e(xcb_poll_for_event(c), &std::free);
        if (!e) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        v.leer(e.get());
    }
    return true;
}

TEST(VisibilidadX11, TapadaEnteraSoloMientrasOtraLaCubreToda) {
    ServidorX x;
    if (x.nombre.isEmpty()) GTEST_SKIP() << "sin Xvfb";
    xcb_connection_t* propia = xcb_connect(x.nombre.toLocal8Bit().constData(), nullptr);
    xcb_connection_t* otra = xcb_connect(x.nombre.toLocal8Bit().constData(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(propia));
    ASSERT_FALSE(xcb_connection_has_error(otra));
    int cambios = 0;
    VisibilidadX11 v(propia, [&] { ++cambios; });
    const xcb_window_t ventana = ventanaEn(propia, 100, 100, 400, 300);
    EXPECT_FALSE(v.tapada(ventana)) << "sin noticias del servidor, a la vista";
    // The server has the new mask before the other client moves.
    const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> ida(
        xcb_get_input_focus_reply(propia, xcb_get_input_focus(propia), nullptr), &std::free);

    // Another client's window over all of it.
    const xcb_window_t encima = ventanaEn(otra, 50, 50, 600, 500);
    ASSERT_TRUE(leerHasta(propia, v, [&] { return v.tapada(ventana); }));
    EXPECT_EQ(cambios, 1);

    // Moved so that a strip shows: partly covered is not covered.
    const std::uint32_t a[] = {150, 150};
    xcb_configure_window(otra, encima, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, a);
    xcb_flush(otra);
    ASSERT_TRUE(leerHasta(propia, v, [&] { return !v.tapada(ventana); }));
    EXPECT_EQ(cambios, 2);

    // Back over it, then gone.
    const std::uint32_t b[] = {50, 50};
    xcb_configure_window(otra, encima, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, b);
    xcb_flush(otra);
    ASSERT_TRUE(leerHasta(propia, v, [&] { return v.tapada(ventana); }));
    xcb_unmap_window(otra, encima);
    xcb_flush(otra);
    ASSERT_TRUE(leerHasta(propia, v, [&] { return !v.tapada(ventana); }));
    EXPECT_EQ(cambios, 4);

    xcb_disconnect(otra);
    xcb_disconnect(propia);
}

}  // namespace
}  // namespace zunar
