/*
 * Measuring only stamps ultimaMedida_ with the present time, and no process counts as in a
 * meeting.
 */
#include "Negocio/Sistema.h"

namespace zunar {

void Sistema::medirLasReuniones() { ultimaMedida_ = ahora(); }

void Sistema::ponerElArregloDeLaJunta() {}

bool Sistema::estaEnReunion(const ProcesosDeAudio::Proceso&) const { return false; }

}  // namespace zunar
