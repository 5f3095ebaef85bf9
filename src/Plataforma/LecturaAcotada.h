#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace zunar {

// One file read from a place the user (or anything running as the user) can write: opened
// without waiting (a FIFO has no writer to wait for), without following a link unless asked, and
// read only when it is a regular file of at most `tope` bytes. Nothing is read from anything
// else, and never more than `tope` + 1 bytes. Safe on any thread.
class LecturaAcotada {
public:
    enum class Estado {
        bien,     // `bytes` holds the whole file
        falta,    // nothing at that path
        ajena,    // something else sits there: a link, a folder, a FIFO, a device, another user's file
        grande,   // larger than the limit; `bytes` holds its first `tope` bytes when asked, else nothing
        fallida,  // it could not be opened or read
    };
    enum class Enlaces { noSeguir, seguir };
    struct Opciones {
        Enlaces enlaces = Enlaces::noSeguir;
        bool soloDelUsuario = false;       // a file owned by someone else is `ajena`
        bool principioSiEsGrande = false;  // a larger file gives its first `tope` bytes
    };

    static LecturaAcotada leer(const std::filesystem::path& ruta, std::size_t tope, Opciones opciones);
    static LecturaAcotada leer(const std::filesystem::path& ruta, std::size_t tope) {
        return leer(ruta, tope, Opciones{});
    }

    bool bien() const { return estado == Estado::bien; }
    // Why it was not read whole, in a few words for a diagnostic line; empty when it was.
    std::string motivo() const;

    Estado estado = Estado::falta;
    std::string bytes;
    bool esCarpeta = false;  // `ajena`: what sits there is a folder
    int error = 0;           // `fallida`: the errno of the open or read
    std::size_t tope = 0;
};

}  // namespace zunar
