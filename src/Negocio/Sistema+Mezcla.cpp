#include "Negocio/Sistema.h"

namespace zunar {

// The per-application mix is rebuilt from scratch by aplicarMezcla; until the mix is built the
// main engine plays every application through its global tap.
void Sistema::aplicarMezcla() {}

void Sistema::repartirElEmparejado() {}

}  // namespace zunar
