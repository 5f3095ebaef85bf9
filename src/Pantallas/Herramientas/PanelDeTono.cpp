#include "Pantallas/Herramientas/PanelDeTono.h"

#include "Negocio/ZunarFacade/ZunarFacade.h"

namespace zunar {

PanelDeTono& PanelDeTono::compartido() {
    static auto* panel = new PanelDeTono();  // lives as long as the program
    return *panel;
}

void PanelDeTono::abrir(ZunarFacade&) { mostrar(); }

void PanelDeTono::cerrar(ZunarFacade&) {
    // The generator plays only while its panel asks it to; with nothing asked of it yet there is
    // no tone to stop.
    ordenarFuera();
}

}  // namespace zunar
