#pragma once
#include "Pantallas/Herramientas/PanelDeHerramienta.h"

namespace zunar {

// The two-outputs latency tool's floating panel.
class PanelDeSalidas : public PanelDeHerramienta {
public:
    static PanelDeSalidas& compartido();
    // Orders out an open panel and opens a new one with a fresh view.
    void abrir(ZunarFacade& facade);

private:
    PanelDeSalidas() : PanelDeHerramienta(QStringLiteral("Dos salidas")) {}
};

}  // namespace zunar
