#include "Herramientas/Pruebas.h"

namespace zunar {

bool Pruebas::siSePidieron() { return false; }

}  // namespace zunar
