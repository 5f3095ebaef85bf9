#include "Pantallas/Herramientas/PanelDeGrabacion.h"

#include "Negocio/ZunarFacade/ZunarFacade.h"

namespace zunar {

PanelDeGrabacion& PanelDeGrabacion::compartido() {
    static auto* panel = new PanelDeGrabacion();  // lives as long as the program
    return *panel;
}

void PanelDeGrabacion::abrir(ZunarFacade&) { mostrar(); }

}  // namespace zunar
