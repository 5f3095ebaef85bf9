#pragma once
#include "Plataforma/PanelDeArchivos.h"

namespace zunar {

// The desktop's file panels (QFileDialog), run modally. The open panel's message goes into its
// title, since the desktop's panel has no message line of its own.
class PanelDeArchivosQt final : public PanelDeArchivos {
public:
    std::optional<std::filesystem::path> guardar(const Guardar& pedido) override;
    std::optional<std::filesystem::path> abrir(const Abrir& pedido) override;
};

}  // namespace zunar
