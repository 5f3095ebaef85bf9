// The preferences file: read, every value walked and written back.
#include <cstdint>

#include "Plataforma/Preferencias.h"
#include "Temporal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    const auto ruta = zunar::fuzz::escribirEntrada("preferencias", "com.zunar.mac.json", datos, tamano);
    zunar::Preferencias baul(ruta);
    for (const auto& clave : baul.claves()) {
        const auto valor = baul.valor(clave);
        if (valor) (void)valor->enJson();
    }
    // A save writes back whatever was read.
    if (!baul.fijarEntero("zunar.fuzz", 1)) return 0;
    zunar::Preferencias otra(ruta);
    if (otra.claves() != baul.claves()) __builtin_trap();
    return 0;
}
