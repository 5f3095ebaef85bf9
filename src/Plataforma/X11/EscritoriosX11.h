#pragma once

namespace zunar {

// Asks the window manager to show one of the program's X windows on every workspace:
// `_NET_WM_DESKTOP` 0xFFFFFFFF and the `_NET_WM_STATE_STICKY` state (managers honour one or the
// other). A window not mapped yet gets the properties, which the manager reads when it maps it; a
// mapped one is asked through the root window, as the window-manager hints convention says.
class EscritoriosX11 {
public:
    static constexpr unsigned long kTodos = 0xFFFFFFFFUL;
    // `ventana` is a native window id of this program. False when Qt does not run on X.
    static bool enTodos(unsigned long ventana);
};

}  // namespace zunar
