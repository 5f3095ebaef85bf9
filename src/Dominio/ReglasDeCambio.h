#pragma once
#include "Dominio/Perfil.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zunar {

// Built-in knowledge of other applications, by their keys (IdentidadDeApp). Tables are built once.
class ReglasDeCambio {
public:
    ReglasDeCambio() = delete;

    struct Pareja {
        std::string paquete;
        Perfil perfil;
    };

    // Applications that get a built-in profile when they play: music, video, games, then voice.
    static const std::vector<Pareja>& deFabrica();
    // Call applications the rules tab lists, browsers included.
    static const std::set<std::string>& deLlamada();
    // Web browsers.
    static const std::set<std::string>& navegadores();
    // Built-in meeting applications, recognised by the sound they play.
    static const std::set<std::string>& deReunionPorSonido();

    // The first entry of lista that paquete equals ignoring case, names the same known application
    // as, or that paquete begins with (ignoring case) followed by "."; the entry's own text.
    // Nothing when none matches.
    static std::optional<std::string> casa(std::string_view paquete, const std::vector<std::string>& lista);

    // What the rule evaluation chose, and why.
    struct Decision {
        Perfil perfil;
        std::string razon;
        std::optional<std::string> app;
        friend bool operator==(const Decision&, const Decision&) = default;
    };
};

}  // namespace zunar
