// Sound files: the world's signal files and the impulse responses of the convolver.
#include <cstdint>

#include "Nucleo/DSP/Convolucion.h"
#include "Plataforma/Audio/SistemaDeAudioSimulado+Interno.h"
#include "Temporal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    const auto ruta = zunar::fuzz::escribirEntrada("sonido", "sonido", datos, tamano);
    (void)zunar::cargarSonido(ruta);
    static zunar::Convolucion convolucion;
    try {
        convolucion.cargar(ruta, 48000);
    } catch (const zunar::Convolucion::Falla&) {
        // Refused with its reason: what the loader is for.
    }
    return 0;
}
