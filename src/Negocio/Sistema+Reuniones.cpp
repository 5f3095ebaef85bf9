#include "Negocio/Sistema.h"

namespace zunar {

void Sistema::medirLasReuniones() { ultimaMedida_ = ahora(); }

bool Sistema::estaEnReunion(const ProcesosDeAudio::Proceso&) const { return false; }

}  // namespace zunar
