// The earlier product's document, taken once when the program has none of its own.
#include "Negocio/Almacen/Almacen.h"

#include "Plataforma/Preferencias.h"
#include "Plataforma/Rutas.h"

#include <filesystem>

namespace zunar {

// Reads "vilt.estado.v1" from the suite "com.vilt.mac" and, when there is such a document, moves
// the earlier product's data folder to ours unless ours already exists. Writes nothing under our
// key (the first save does) and never changes the earlier suite.
std::optional<std::string> Almacen::heredarDeVilt() {
    namespace fs = std::filesystem;
    Preferencias* suite = Preferencias::suite(suiteDeVilt);
    if (suite == nullptr) return std::nullopt;
    auto datos = suite->datos(llaveDeVilt);
    if (!datos) return std::nullopt;

    const fs::path vilt = Rutas::soporteDeVilt();
    const fs::path zunar = Rutas::soporteDeZunar();
    std::error_code ec;
    const bool hayVilt = fs::exists(fs::symlink_status(vilt, ec));
    const bool hayZunar = fs::exists(fs::symlink_status(zunar, ec));
    if (hayVilt && !hayZunar) fs::rename(vilt, zunar, ec);  // a failed move is not worth a word
    return datos;
}

}  // namespace zunar
