/*
 * Holds the panels in use in one shared slot, which actual() fills with cancelling ones whenever
 * it finds it empty.
 */
#include "Plataforma/PanelDeArchivos.h"

namespace zunar {

namespace {

class Cancelado final : public PanelDeArchivos {
public:
    std::optional<std::filesystem::path> guardar(const Guardar&) override { return std::nullopt; }
    std::optional<std::filesystem::path> abrir(const Abrir&) override { return std::nullopt; }
};

// Built on the first call, so even another file's static initializer can use it.
std::shared_ptr<PanelDeArchivos>& instalado() {
    static std::shared_ptr<PanelDeArchivos> uno;
    return uno;
}

}  // namespace

std::shared_ptr<PanelDeArchivos> PanelDeArchivos::actual() {
    if (!instalado()) instalado() = std::make_shared<Cancelado>();
    return instalado();
}

std::shared_ptr<PanelDeArchivos> PanelDeArchivos::instalar(std::shared_ptr<PanelDeArchivos> nuevo) {
    // Null while the slot is still empty; handing that back to instalar() restores the same state.
    auto previo = std::move(instalado());
    instalado() = std::move(nuevo);
    return previo;
}

}  // namespace zunar
