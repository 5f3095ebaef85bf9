#pragma once
#include "Pantallas/Herramientas/PanelDeHerramienta.h"

namespace zunar {

// The recorder's floating panel.
class PanelDeGrabacion : public PanelDeHerramienta {
public:
    static PanelDeGrabacion& compartido();
    void abrir(ZunarFacade& facade);

private:
    PanelDeGrabacion() : PanelDeHerramienta(QStringLiteral("Grabar lo que suena"), Lugar::centro) {}
};

}  // namespace zunar
