#include "Pantallas/Herramientas/PanelDeSonoridad.h"

#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Herramientas/VistaDeSonoridad.h"

namespace zunar {

PanelDeSonoridad& PanelDeSonoridad::compartido() {
    static auto* panel = new PanelDeSonoridad();  // lives as long as the program
    return *panel;
}

void PanelDeSonoridad::abrir(ZunarFacade& facade) {
    // Every opening is a new measurement: the meter detached, then prepared afresh.
    facade.detenerMedidor();
    ordenarFuera();
    facade.arrancarMedidor();
    QPointer<ZunarFacade> vivo(&facade);
    mostrar(new VistaDeSonoridad(facade, [vivo] {
        if (vivo) vivo->detenerMedidor();
        PanelDeSonoridad::compartido().ordenarFuera();
    }));
}

}  // namespace zunar
