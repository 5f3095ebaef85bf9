#pragma once
#include <filesystem>

namespace zunar {

// The desktop's file manager, through org.freedesktop.FileManager1 on the session bus. Without a
// session bus nothing happens; no answer is awaited.
class GestorDeArchivos {
public:
    // Shows the file selected in its folder (ShowItems).
    static void mostrar(const std::filesystem::path& archivo);
    // Opens the folder (ShowFolders); whether the request could be sent.
    static bool abrir(const std::filesystem::path& carpeta);
};

}  // namespace zunar
