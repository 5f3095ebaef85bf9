#pragma once

namespace zunar {

// Gives the slider and the knob their accessibility through Qt: the value read as
// "N por ciento", and for the knob the increase and decrease actions. Installed once, by the
// first control that needs it.
void instalarAccesibleDeValor();

}  // namespace zunar
