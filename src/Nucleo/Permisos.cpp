#include "Nucleo/Permisos.h"

namespace zunar {

Permisos& Permisos::compartido() {
    static Permisos* unico = new Permisos();  // lives until the process ends
    return *unico;
}

void Permisos::fijarAudioDelSistema(Estado estado) {
    if (estado == audioDelSistema_) return;
    audioDelSistema_ = estado;
    emit audioDelSistemaCambiado(estado);
}

}  // namespace zunar
