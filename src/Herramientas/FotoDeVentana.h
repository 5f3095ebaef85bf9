#pragma once

namespace zunar {

// The window snapshot mode ("--foto" and a path). The snapshot itself is not here yet: this returns
// at once in every case and the start goes on.
class FotoDeVentana {
public:
    static void siSePidio();
};

}  // namespace zunar
