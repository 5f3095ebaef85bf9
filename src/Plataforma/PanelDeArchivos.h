#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zunar {

// The modal file panels: pick where to save a file, or one file to open. They block the main
// thread until the user answers. The program installs the desktop's panels at start; until then,
// and in the modes without windows, every panel answers as cancelled. Tests install their own.
// Main thread only.
class PanelDeArchivos {
public:
    // A kind of file the panel offers: a name and the extensions it covers ("json", "txt").
    struct Tipo {
        std::string nombre;
        std::vector<std::string> extensiones;
    };
    struct Guardar {
        std::string nombrePropuesto;
        std::vector<Tipo> tipos;
        bool crearCarpetas = true;
    };
    struct Abrir {
        std::vector<Tipo> tipos;
        std::string mensaje;
        std::string boton;  // empty: the panel's own
    };

    virtual ~PanelDeArchivos() = default;
    // The place the user confirmed; nothing when cancelled.
    virtual std::optional<std::filesystem::path> guardar(const Guardar& pedido) = 0;
    // The one file the user confirmed; nothing when cancelled.
    virtual std::optional<std::filesystem::path> abrir(const Abrir& pedido) = 0;

    static std::shared_ptr<PanelDeArchivos> actual();
    // Replaces the panels in use; null goes back to the cancelling ones. Answers the previous.
    static std::shared_ptr<PanelDeArchivos> instalar(std::shared_ptr<PanelDeArchivos> nuevo);
};

}  // namespace zunar
