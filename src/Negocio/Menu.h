#pragma once

namespace zunar {

// The kinds of floating menu content. Also the controller's record of which menu is open.
struct Menu {
    enum class Cual { salida, perfil, presetPropio, audifono, buscarPreset };
};

}  // namespace zunar
