/*
 * Keeps the last notice and passes it to the installed presenter, if any; deshacer runs the action
 * from that kept copy.
 */
#include "Negocio/AvisoFlotante.h"

#include "Negocio/Sistema/Sistema.h"
#include "Plataforma/Unicos.h"

#include <utility>

namespace zunar {

AvisoFlotante& AvisoFlotante::compartido() {
    static AvisoFlotante* uno = nullptr;
    if (uno == nullptr) {
        uno = new AvisoFlotante();
        // exchange clears the pointer before the delete, so a later compartido() builds a new
        // object instead of returning a dead one.
        Unicos::registrar([] { delete std::exchange(uno, nullptr); });
    }
    return *uno;
}

void AvisoFlotante::mostrar(Contenido contenido, double segundos) {
    if (Sistema::sinAudio()) return;
    ultimo_ = Mostrado{std::move(contenido), segundos};
    if (presentador_ != nullptr) presentador_->presentar(ultimo_->contenido, segundos);
    emit mostrado();
}

bool AvisoFlotante::deshacer() {
    if (!ultimo_ || !ultimo_->contenido.deshacer) return false;
    auto accion = ultimo_->contenido.deshacer;  // the action may show another notice
    accion();
    return true;
}

}  // namespace zunar
