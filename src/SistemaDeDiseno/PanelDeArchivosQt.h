#pragma once
#include "Plataforma/PanelDeArchivos.h"

#include <QString>

#include <optional>

namespace zunar {

// The desktop's file panels (QFileDialog), run modally. The open panel's message goes into its
// title, since the desktop's panel has no message line of its own.
class PanelDeArchivosQt final : public PanelDeArchivos {
public:
    std::optional<std::filesystem::path> guardar(const Guardar& pedido) override;
    std::optional<std::filesystem::path> abrir(const Abrir& pedido) override;

    // Where the next panel opens: the folder of the last file chosen, else the user's home
    // (never the folder the program was started from).
    QString carpetaInicial() const;
    void recordar(const std::filesystem::path& elegido);

private:
    std::optional<QString> ultima_;
};

}  // namespace zunar
