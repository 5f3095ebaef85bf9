#pragma once
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace zunar {

// Reports kept on this machine. For now: the engine events of "sucesos.txt".
class Informes {
public:
    static constexpr std::size_t topeDeSucesos = 65535;

    // Appends one event line: "cuando=<UTC ISO 8601> · que=<evento>" and the extra pairs sorted
    // by key, each value cleaned. Nothing is added once the file is over 65535 bytes. Safe from
    // any thread; errors are not reported.
    static void anotar(std::string_view evento, const std::map<std::string, std::string>& extras = {});

    // The reports folder, "Zunar/informes" under the application-support folder; computing it
    // creates it.
    static std::filesystem::path carpeta();
    static std::filesystem::path sucesos();

    // What leaves the machine: the home folder becomes "~", e-mail addresses become "«correo»".
    static std::string limpiar(std::string_view texto);
    // The event line, without writing it.
    static std::string lineaDeSuceso(std::chrono::system_clock::time_point cuando, std::string_view evento,
                                     const std::map<std::string, std::string>& extras);
};

}  // namespace zunar
