#include "Herramientas/FotoDeVentana.h"

namespace zunar {

void FotoDeVentana::siSePidio() {}

}  // namespace zunar
