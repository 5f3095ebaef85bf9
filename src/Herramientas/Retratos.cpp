#include "Herramientas/Retratos.h"

namespace zunar::Retratos {

void siSePidieron() {}

}  // namespace zunar::Retratos
