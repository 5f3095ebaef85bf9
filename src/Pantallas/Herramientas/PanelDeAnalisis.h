#pragma once
#include "Pantallas/Herramientas/PanelDeHerramienta.h"

namespace zunar {

// The analysis floating panel: resizable, at the bottom right.
class PanelDeAnalisis : public PanelDeHerramienta {
public:
    static PanelDeAnalisis& compartido();
    void abrir(ZunarFacade& facade);

private:
    PanelDeAnalisis() : PanelDeHerramienta(QStringLiteral("Análisis")) {}
};

}  // namespace zunar
