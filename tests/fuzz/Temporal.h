#pragma once
// A private folder per harness process for the inputs that must be files.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace zunar::fuzz {

inline const std::filesystem::path& carpetaPropia(const char* nombre) {
    // Never destroyed: the exit handler below still reads it after static destructors have run.
    static const std::filesystem::path* const carpeta = [&] {
        const char* tmp = std::getenv("TMPDIR");
        auto c = std::filesystem::path(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") /
                 ("zunar-fuzz-" + std::string(nombre) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(c);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(carpetaPropia(""), ec);
        });
        return new std::filesystem::path(std::move(c));
    }();
    return *carpeta;
}

// Empties the folder and writes the input into it under `archivo`.
inline std::filesystem::path escribirEntrada(const char* nombre, const char* archivo, const std::uint8_t* datos,
                                             std::size_t tamano) {
    const auto& carpeta = carpetaPropia(nombre);
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(carpeta, ec)) std::filesystem::remove_all(e.path(), ec);
    const auto ruta = carpeta / archivo;
    std::ofstream(ruta, std::ios::binary)
        .write(reinterpret_cast<const char*>(datos), static_cast<std::streamsize>(tamano));
    return ruta;
}

}  // namespace zunar::fuzz
