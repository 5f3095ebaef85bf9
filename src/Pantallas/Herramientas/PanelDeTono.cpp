#include "Pantallas/Herramientas/PanelDeTono.h"

#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/DSP/GeneradorDeTono.h"
#include "Pantallas/Herramientas/VistaDeTono.h"

namespace zunar {

PanelDeTono& PanelDeTono::compartido() {
    static auto* panel = new PanelDeTono();  // lives as long as the program
    return *panel;
}

void PanelDeTono::abrir(ZunarFacade& facade) {
    cerrar(facade);
    QPointer<ZunarFacade> vivo(&facade);
    mostrar(new VistaDeTono(facade, [vivo] {
        if (vivo) PanelDeTono::compartido().cerrar(*vivo);
    }));
}

void PanelDeTono::cerrar(ZunarFacade& facade) {
    // Closing always stops the tone.
    facade.generador().parar();
    ordenarFuera();
}

}  // namespace zunar
