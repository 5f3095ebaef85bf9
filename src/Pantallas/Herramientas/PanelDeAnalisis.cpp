#include "Pantallas/Herramientas/PanelDeAnalisis.h"

#include "Negocio/ZunarFacade/ZunarFacade.h"

namespace zunar {

PanelDeAnalisis& PanelDeAnalisis::compartido() {
    static auto* panel = new PanelDeAnalisis();  // lives as long as the program
    return *panel;
}

void PanelDeAnalisis::abrir(ZunarFacade&) { mostrar(); }

}  // namespace zunar
