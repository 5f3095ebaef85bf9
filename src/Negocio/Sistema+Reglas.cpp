/*
 * No rule decides anything here: decidir answers nullopt whatever it is given.
 */
#include "Negocio/Sistema.h"

namespace zunar {

void Sistema::revisarReglas() {}

std::optional<ReglasDeCambio::Decision> Sistema::decidir(const std::optional<std::string>&) const {
    return std::nullopt;
}

}  // namespace zunar
