#pragma once
#include <optional>
#include <string>

namespace zunar {

// The headphone catalogue taken from the AutoEq results. Only the model record is here so far:
// the controller saves corrections under it.
class BaseDeAudifonos {
public:
    // One measured headphone model of the results index.
    struct Modelo {
        std::string ruta;    // its folder in the results tree, relative to "results/"
        std::string nombre;  // the display name
        std::string fuente;  // who measured it; empty when the index names nobody
        std::optional<std::string> equipo{};  // the measurement rig
        friend bool operator==(const Modelo&, const Modelo&) = default;
    };
};

}  // namespace zunar
