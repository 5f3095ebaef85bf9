#include "Pantallas/Herramientas/PanelDeSonoridad.h"

#include "Negocio/ZunarFacade/ZunarFacade.h"

namespace zunar {

PanelDeSonoridad& PanelDeSonoridad::compartido() {
    static auto* panel = new PanelDeSonoridad();  // lives as long as the program
    return *panel;
}

void PanelDeSonoridad::abrir(ZunarFacade& facade) {
    mostrar();
    facade.arrancarMedidor();
}

}  // namespace zunar
