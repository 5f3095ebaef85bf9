#pragma once
#include "SistemaDeDiseno/Retratos.h"

namespace zunar::Retratos {

// With "--retratos" and a folder the screens are rendered into it and the process ends; the
// renderer is not here yet, so this returns at once in every case.
void siSePidieron();

}  // namespace zunar::Retratos
