#pragma once
#include "Pantallas/Herramientas/PanelDeHerramienta.h"

namespace zunar {

// The loudness meter's floating panel, at the top right; opening it starts the meter.
class PanelDeSonoridad : public PanelDeHerramienta {
public:
    static PanelDeSonoridad& compartido();
    void abrir(ZunarFacade& facade);

private:
    PanelDeSonoridad() : PanelDeHerramienta(QStringLiteral("Sonoridad")) {}
};

}  // namespace zunar
