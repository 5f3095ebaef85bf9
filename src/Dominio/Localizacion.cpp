/*
 * Translates interface texts through one replaceable, process-wide function, held in an atomic so
 * threads may set and read it concurrently.
 */
#include "Dominio/Localizacion.h"

#include <atomic>

namespace zunar {

namespace {
std::atomic<Localizacion::Busqueda> localizacionBusqueda{nullptr};
}  // namespace

void Localizacion::usar(Busqueda busqueda) { localizacionBusqueda.store(busqueda); }

std::string Localizacion::traducir(const char* fuente) {
    // Loaded once, so the null test and the call see the same pointer.
    const Busqueda b = localizacionBusqueda.load();
    return b != nullptr ? b(fuente) : std::string(fuente);
}

}  // namespace zunar
