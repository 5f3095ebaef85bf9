// What the channel strips read and write: matching, loudness and the per-key writes.
#include "Pantallas/Volumen/SeccionVolumen.h"

#include "Negocio/Sistema/Sistema.h"
#include "Nucleo/MotorDeAudio.h"

#include <algorithm>

namespace zunar {

bool SeccionVolumen::participa(const Canal& canal) const {
    // The first key answers for the whole channel. The empty test comes first because front() on
    // an empty vector is undefined, and it makes a keyless channel count as taking part.
    return canal.claves.empty() || facade_.seEmpareja(canal.claves.front());
}

bool SeccionVolumen::centrado(const Canal& canal) const { return facade_.emparejar() && participa(canal); }

double SeccionVolumen::desvioDe(const Canal& canal) const {
    return canal.claves.empty() ? 0.0 : facade_.desvio(canal.claves.front());
}

std::optional<double> SeccionVolumen::sonoridadDe(const Canal& canal) const {
    Sistema* sistema = facade_.sistema();
    if (sistema == nullptr) return std::nullopt;
    std::optional<double> mayor;
    for (const auto& clave : canal.claves)
        for (const auto& p : sistema->procesos().procesos()) {
            if (p.clave() != clave) continue;
            // A process without a reading doesn't end the search; the first one with a reading
            // settles its key. The break leaves only the inner loop, so the remaining keys still
            // compete for the maximum.
            if (const auto v = sistema->motor().sonoridad(p.id)) {
                mayor = std::max(mayor.value_or(*v), static_cast<double>(*v));
                break;
            }
        }
    return mayor;
}

std::optional<double> SeccionVolumen::correccionDe(const Canal& canal) const {
    for (const auto& clave : canal.claves)
        if (auto c = facade_.correccion(clave)) return c;
    return std::nullopt;
}

void SeccionVolumen::ponerDesdeElFader(const Canal& canal, double x) {
    const bool c = centrado(canal);
    for (const auto& clave : canal.claves) {
        // Centred, the 0…1 travel becomes −12…+12: 0.5 gives 0 and 0.75 gives 6. Otherwise x is
        // written as the level itself.
        if (c)
            facade_.poner(ZunarFacade::Desvio{24.0 * x - 12.0}, clave);
        else
            facade_.poner(x, clave);
    }
}

void SeccionVolumen::silenciar(const Canal& canal) {
    // The new state comes from the channel, so keys that differed end up alike.
    for (const auto& clave : canal.claves) facade_.silenciar(clave, !canal.silenciada);
}

void SeccionVolumen::alternarEmparejado(const Canal& canal) {
    // Read before the loop, since writing the first key can change what participa answers.
    const bool ahora = participa(canal);
    for (const auto& clave : canal.claves) facade_.emparejar(clave, !ahora);
}

}  // namespace zunar
