#pragma once
#include "Pantallas/Herramientas/PanelDeHerramienta.h"

namespace zunar {

// The test-tone floating panel, at the top right.
class PanelDeTono : public PanelDeHerramienta {
public:
    static PanelDeTono& compartido();
    void abrir(ZunarFacade& facade);
    // Stops the tone and orders the panel out.
    void cerrar(ZunarFacade& facade);
private:
    PanelDeTono() : PanelDeHerramienta(QStringLiteral("Tono de prueba")) {}
};

}  // namespace zunar
