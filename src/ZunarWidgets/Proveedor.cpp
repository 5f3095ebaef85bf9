/*
 * Supplies the widgets with the published state, stamped with the time of reading, and says when
 * to read again.
 */
#include "ZunarWidgets/Proveedor.h"

#include "Compartido/GrupoDeApps.h"
#include "Plataforma/Reloj.h"

namespace zunar {

Entrada Proveedor::placeholder() {
    const auto ahora = Reloj::actual().ahora();
    EstadoParaWidgets estado;
    estado.cuando = ahora;
    return {ahora, estado};
}

Entrada Proveedor::getSnapshot() { return {Reloj::actual().ahora(), GrupoDeApps::leerEstado()}; }

Proveedor::Linea Proveedor::getTimeline() {
    auto entrada = getSnapshot();
    // The cast is needed because seconds held as a double do not convert by themselves to the
    // clock's own duration.
    const auto recarga = entrada.date + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                            std::chrono::duration<double>(kRecarga));
    return {{std::move(entrada)}, recarga};
}

}  // namespace zunar
