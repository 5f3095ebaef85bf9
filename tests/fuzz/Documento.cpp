// The store: its document decoded on its own, and a store loaded from a preferences file made of
// the input. Whatever the store's key held that it could not read must be kept in a dated copy.
#include <cstdint>

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Plataforma/Preferencias.h"
#include "Temporal.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    using zunar::Almacen;
    const std::string_view bytes(reinterpret_cast<const char*>(datos), tamano);
    try {
        (void)Almacen::Bulto::decodificar(bytes);
    } catch (const Almacen::Ilegible&) {}

    const auto ruta = zunar::fuzz::escribirEntrada("documento", "com.zunar.mac.json", datos, tamano);
    zunar::Preferencias baul(ruta);
    const auto antes = baul.valor(Almacen::llave);
    bool legible = false;
    try {
        if (antes && antes->comoDatos() != nullptr) {
            (void)Almacen::Bulto::decodificar(*antes->comoDatos());
            legible = true;
        } else if (antes && antes->comoDocumento() != nullptr) {
            (void)Almacen::Bulto::deJson(*antes->comoDocumento());
            legible = true;
        }
    } catch (const Almacen::Ilegible&) {}
    zunar::Apariencia apariencia;
    { Almacen almacen(baul, apariencia); }
    if (antes && !legible) {
        bool copia = false;
        for (const auto& e : std::filesystem::directory_iterator(ruta.parent_path()))
            if (e.path().filename().string().starts_with(std::string(Almacen::llave) + ".roto-")) copia = true;
        if (!copia) __builtin_trap();  // the unreadable value was lost
    }
    return 0;
}
