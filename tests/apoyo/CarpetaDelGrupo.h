#pragma once
// The widget group's exchange folder, fresh and private for one test.
#include <filesystem>
#include <string>

#include "Compartido/GrupoDeApps.h"
#include "Plataforma/Rutas.h"
#include "apoyo/Esperas.h"

namespace zunar::pruebas {

// The folder emptied and made again private for one test, and gone after it.
class CarpetaDelGrupo {
public:
    CarpetaDelGrupo() = default;
    ~CarpetaDelGrupo() { quitar(); }
    CarpetaDelGrupo(const CarpetaDelGrupo&) = delete;
    CarpetaDelGrupo& operator=(const CarpetaDelGrupo&) = delete;

    // False when the private folder cannot be made.
    [[nodiscard]] bool preparar() {
        quitar();
        const auto c = GrupoDeApps::contenedor();
        if (c) ruta_ = *c;
        return c.has_value();
    }
    // Only empties: the program under test makes the folder itself.
    void vaciar() {
        quitar();
        ruta_ = Rutas::datos() / GrupoDeApps::id();
    }
    const std::filesystem::path& ruta() const { return ruta_; }
    std::filesystem::path peticion() const { return ruta_ / GrupoDeApps::kPeticion; }
    // The request's bytes; empty when there is none.
    std::string leerPeticion() const { return leerArchivo(peticion()); }

private:
    static void quitar() {
        std::error_code ec;
        std::filesystem::remove_all(Rutas::datos() / GrupoDeApps::id(), ec);
    }
    std::filesystem::path ruta_;
};

}  // namespace zunar::pruebas
