/*
 * Opens a file without blocking, checks what was opened and reads it up to a byte limit. leer()
 * reports each outcome in `estado` instead of throwing for a failed open or read, and motivo()
 * turns that state into a short text. The checks run on the open descriptor, so they hold for the
 * very file that is read even if the path is replaced meanwhile.
 */
#include "Plataforma/LecturaAcotada.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>

namespace zunar {

LecturaAcotada LecturaAcotada::leer(const std::filesystem::path& ruta, std::size_t tope, Opciones opciones) {
    LecturaAcotada r;
    r.tope = tope;
    // O_NONBLOCK lets a FIFO with no writer open at once, and O_NOCTTY keeps a terminal device
    // from becoming the controlling one.
    int banderas = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    if (opciones.enlaces == Enlaces::noSeguir) banderas |= O_NOFOLLOW;
    const int fd = ::open(ruta.c_str(), banderas);
    if (fd < 0) {
        // Saved at once, because the lstat below may change errno.
        const int error = errno;
        // `estado` starts as `falta`, so returning the untouched result already says so.
        if (error == ENOENT) return r;
        struct stat datos {};
        // lstat does not follow links, so a link refused by O_NOFOLLOW is recognised here as
        // `ajena` and not as a failed read.
        const bool hay = ::lstat(ruta.c_str(), &datos) == 0;
        r.esCarpeta = hay && S_ISDIR(datos.st_mode);
        if (hay && (S_ISLNK(datos.st_mode) || r.esCarpeta)) {
            r.estado = Estado::ajena;
        } else {
            r.estado = Estado::fallida;
            r.error = error;
        }
        return r;
    }
    struct stat datos {};
    if (::fstat(fd, &datos) != 0) {
        r.estado = Estado::fallida;
        r.error = errno;
        ::close(fd);
        return r;
    }
    if (!S_ISREG(datos.st_mode) || (opciones.soloDelUsuario && datos.st_uid != ::geteuid())) {
        r.estado = Estado::ajena;
        r.esCarpeta = S_ISDIR(datos.st_mode);
        ::close(fd);
        return r;
    }
    const bool grande = static_cast<std::uintmax_t>(datos.st_size) > tope;
    if (grande && !opciones.principioSiEsGrande) {
        r.estado = Estado::grande;
        ::close(fd);
        return r;
    }
    // One byte over the limit is enough to know a file that grew meanwhile is too large.
    const std::size_t cuanto = grande ? tope : static_cast<std::size_t>(datos.st_size) + 1;
    // With a limit of 100, a 40-byte file asks for 41 bytes and a 100-byte one for 101; a 500-byte
    // file whose beginning is wanted asks for 100.
    r.bytes.resize(cuanto);
    std::size_t leidos = 0;
    while (leidos < cuanto) {
        const auto n = ::read(fd, r.bytes.data() + leidos, cuanto - leidos);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.estado = Estado::fallida;
            r.error = errno;
            r.bytes.clear();
            ::close(fd);
            return r;
        }
        // End of file: one that shrank since fstat gives fewer bytes and still counts as whole.
        if (n == 0) break;
        leidos += static_cast<std::size_t>(n);
    }
    ::close(fd);
    r.bytes.resize(leidos);
    if (grande || leidos > tope) {
        r.estado = Estado::grande;
        if (opciones.principioSiEsGrande)
            r.bytes.resize(std::min(leidos, tope));
        else
            r.bytes.clear();
        return r;
    }
    r.estado = Estado::bien;
    return r;
}

std::string LecturaAcotada::motivo() const {
    switch (estado) {
        case Estado::bien: return {};
        case Estado::falta: return "no existe";
        case Estado::ajena: return esCarpeta ? "es una carpeta" : "no es un archivo normal";
        case Estado::grande:
            // Whole division rounds down: 1048576 prints as 1 MiB, while 65535 is given in bytes.
            return tope >= 1024 * 1024 ? "mide más de " + std::to_string(tope / (1024 * 1024)) + " MiB"
                                       : "mide más de " + std::to_string(tope) + " bytes";
        case Estado::fallida: return "no se pudo leer: " + std::generic_category().message(error);
    }
    return {};
}

}  // namespace zunar
