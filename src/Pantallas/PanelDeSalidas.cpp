#include "Pantallas/PanelDeSalidas.h"

#include "Negocio/ZunarFacade.h"

namespace zunar {

PanelDeSalidas& PanelDeSalidas::compartido() {
    static auto* panel = new PanelDeSalidas();  // lives as long as the program
    return *panel;
}

void PanelDeSalidas::abrir(ZunarFacade&) { mostrar(); }

}  // namespace zunar
