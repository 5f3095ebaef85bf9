#pragma once
#include "Pantallas/Herramientas/PanelDeHerramienta.h"

namespace zunar {

// The recorder's floating panel. Closing it leaves a recording running; opening it again shows it.
class PanelDeGrabacion : public PanelDeHerramienta {
public:
    static PanelDeGrabacion& compartido();
    // Orders out an open panel and opens a new one with a fresh view.
    void abrir(ZunarFacade& facade);

private:
    PanelDeGrabacion() : PanelDeHerramienta(QStringLiteral("Grabar lo que suena")) {}
};

}  // namespace zunar
