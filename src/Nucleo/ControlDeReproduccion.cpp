#include "Nucleo/ControlDeReproduccion.h"

#include "Nucleo/Reproductores.h"

namespace zunar {

void ControlDeReproduccion::alternarReproduccion() {
    for (const auto& [paquete, nombre] : Reproductores::conocidos()) {
        const auto bus = Reproductores::nombreEnElBus(paquete);
        if (!bus || !Reproductores::Bus::presente(*bus)) continue;
        if (Reproductores::Bus::leerEstado(*bus).texto == std::optional<std::string>("Playing"))
            Reproductores::Bus::llamar(*bus, "Pause");
    }
}

}  // namespace zunar
