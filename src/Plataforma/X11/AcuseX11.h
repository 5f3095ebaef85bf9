#pragma once
#include <xcb/xcb.h>

#include <optional>

namespace zunar {

// A request on Qt's own X connection whose answer says the server has handled everything sent
// before it, asked without waiting. Qt's raster windows put their picture on the screen from
// shared memory that the server reads later; before painting over pixels it put, Qt asks and waits
// for such an answer (a round trip of the painting thread). Asked right after a put, the answer is
// nearly always there by the next frame.
class AcuseX11 {
public:
    // The request's number; none when Qt does not run on X.
    static std::optional<unsigned> pedir();
    // Whether the answer to `pedido` has come. Either way it is forgotten (one not yet come is
    // discarded when it does).
    static bool recibido(unsigned pedido);
    // The same on another connection.
    static unsigned pedir(xcb_connection_t* conexion);
    static bool recibido(xcb_connection_t* conexion, unsigned pedido);
};

}  // namespace zunar
