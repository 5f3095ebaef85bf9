#include "Pantallas/BarraDeMenu/PanelDeSalidas.h"

#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/BarraDeMenu/VistaDeSalidas.h"

namespace zunar {

PanelDeSalidas& PanelDeSalidas::compartido() {
    static auto* panel = new PanelDeSalidas();  // lives as long as the program
    return *panel;
}

void PanelDeSalidas::abrir(ZunarFacade& facade) {
    // Closing from inside the view: the window is dropped on the next turn.
    mostrar(new VistaDeSalidas(facade, [] { PanelDeSalidas::compartido().ordenarFuera(); }));
}

}  // namespace zunar
