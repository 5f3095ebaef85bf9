#include "Pantallas/Herramientas/PanelDeAnalisis.h"

#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Herramientas/VistaDeAnalisis.h"
#include "Plataforma/Sonda.h"

#include <string>

namespace zunar {

PanelDeAnalisis& PanelDeAnalisis::compartido() {
    static auto* panel = new PanelDeAnalisis();  // lives as long as the program
    return *panel;
}

void PanelDeAnalisis::abrir(ZunarFacade& facade) {
    // Each opening starts afresh; closing stops nothing, the engine produces these data anyway.
    mostrar(new VistaDeAnalisis(facade, [] { PanelDeAnalisis::compartido().ordenarFuera(); }), Forma::redimensionable);
    if (Sonda::rastreando() && panel() != nullptr) {
        const QSize t = panel()->minimumSize();
        Sonda::rastrear("análisis: " + std::to_string(t.width()) + "×" + std::to_string(t.height()) + ", hasta " +
                        std::to_string(2 * t.width()) + "×" + std::to_string(2 * t.height()));
    }
}

}  // namespace zunar
