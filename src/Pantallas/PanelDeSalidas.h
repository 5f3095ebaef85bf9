#pragma once
#include "Pantallas/PanelDeHerramienta.h"

namespace zunar {

// The two-outputs latency tool's floating panel.
class PanelDeSalidas : public PanelDeHerramienta {
public:
    static PanelDeSalidas& compartido();
    void abrir(ZunarFacade& facade);

private:
    PanelDeSalidas() : PanelDeHerramienta(QStringLiteral("Dos salidas"), Lugar::centro) {}
};

}  // namespace zunar
