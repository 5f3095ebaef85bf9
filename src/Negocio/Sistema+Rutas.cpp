/*
 * No output has a natural destination here: the answer is always nullopt.
 */
#include "Negocio/Sistema.h"

namespace zunar {

std::optional<std::string> Sistema::destinoNatural(const std::string&) const { return std::nullopt; }

}  // namespace zunar
