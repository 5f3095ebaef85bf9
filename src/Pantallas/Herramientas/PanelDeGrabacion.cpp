#include "Pantallas/Herramientas/PanelDeGrabacion.h"

#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Herramientas/VistaDeGrabacion.h"

namespace zunar {

PanelDeGrabacion& PanelDeGrabacion::compartido() {
    static auto* panel = new PanelDeGrabacion();  // lives as long as the program
    return *panel;
}

void PanelDeGrabacion::abrir(ZunarFacade& facade) {
    // Closing from inside the view: the window is dropped on the next turn.
    mostrar(new VistaDeGrabacion(facade, [] { PanelDeGrabacion::compartido().ordenarFuera(); }));
}

}  // namespace zunar
