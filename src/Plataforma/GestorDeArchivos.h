#pragma once
#include <filesystem>

namespace zunar {

// The desktop's file manager.
class GestorDeArchivos {
public:
    // Shows the file selected in its folder (org.freedesktop.FileManager1.ShowItems on the session
    // bus). Without a session bus nothing happens; no answer is awaited.
    static void mostrar(const std::filesystem::path& archivo);
};

}  // namespace zunar
