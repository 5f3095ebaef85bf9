/*
 * Every process's microphone use counts here, and the watch itself never reports a meeting.
 */
#include "Negocio/Sistema.h"

namespace zunar {

void Sistema::ponerElVigiaDelMicrofono() {}

bool Sistema::micCuenta(const ProcesosDeAudio::Proceso&) const { return true; }

std::optional<ProcesosDeAudio::Proceso> Sistema::reunionSegunElVigia() const { return std::nullopt; }

}  // namespace zunar
