#pragma once

namespace zunar {

// Whether the screens are being rendered to picture files. The portrait renderer sets it once at
// start-up and the run ends with it; views read it each time they are built or painted.
namespace Retratos {
bool enCurso();
void fijarEnCurso(bool enCurso);
}  // namespace Retratos

}  // namespace zunar
