/*
 * Replaces a file in one step, and supplies the write loop and the guarded open for plain
 * descriptors. New content goes to a hidden temporary file beside the destination, gets its
 * permissions, is flushed if asked and closed, and only then is renamed over the old file. That
 * order keeps a half-written file from appearing under the real name. Once the temporary file
 * exists, a failure up to and including the rename removes it.
 */
#include "Plataforma/EscrituraAtomica.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

namespace zunar {

namespace {

// Returns false in every case, so callers can report and leave in one statement.
bool fallar(std::string* error, const std::string& que, int numero) {
    if (error != nullptr) *error = que + ": " + std::generic_category().message(numero);
    return false;
}

// The process's umask, read without changing it (umask() itself would race other threads).
mode_t mascaraDelProceso() {
    // Read once and kept, so a later change of umask goes unnoticed; 022 stands when the file
    // can't be opened or has no such line.
    static const mode_t mascara = [] {
        FILE* f = std::fopen("/proc/self/status", "re");
        unsigned valor = 022;
        if (f != nullptr) {
            char linea[256];
            while (std::fgets(linea, sizeof linea, f) != nullptr) {
                if (std::sscanf(linea, "Umask: %o", &valor) == 1) break;
            }
            std::fclose(f);
        }
        return static_cast<mode_t>(valor & 0777);
    }();
    return mascara;
}

}  // namespace

bool escribirAtomicamente(const std::filesystem::path& destino, std::string_view bytes, std::string* error,
                          Volcado volcado) {
    namespace fs = std::filesystem;
    if (destino.filename().empty()) return fallar(error, "no es un archivo: " + destino.string(), EINVAL);
    // A bare file name has no parent, and an empty path could be neither created nor opened below.
    const fs::path carpeta = destino.has_parent_path() ? destino.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(carpeta, ec);
    if (ec) {
        if (error != nullptr) *error = "no se pudo crear " + carpeta.string() + ": " + ec.message();
        return false;
    }

    // The new file takes the old one's permissions, or the usual ones for a new file.
    mode_t modo = 0;
    struct stat datos {};
    if (::stat(destino.c_str(), &datos) == 0) {
        modo = datos.st_mode & 07777;
    } else {
        // With a umask of 022 this gives 0666 & ~022 = 0644.
        modo = 0666 & ~mascaraDelProceso();
    }

    // In the same folder because rename cannot cross file systems.
    std::string plantilla = (carpeta / ("." + destino.filename().string() + ".XXXXXX")).string();
    std::vector<char> nombre(plantilla.begin(), plantilla.end());
    nombre.push_back('\0');
    const int fd = ::mkostemp(nombre.data(), O_CLOEXEC);
    if (fd < 0) return fallar(error, "no se pudo crear el temporal en " + carpeta.string(), errno);
    const std::string temporal(nombre.data());

    auto abandonar = [&](const std::string& que) {
        // close and unlink may overwrite errno, so the cause is saved first.
        const int numero = errno;
        ::close(fd);
        ::unlink(temporal.c_str());
        return fallar(error, que, numero);
    };
    if (!escribirTodo(fd, bytes)) return abandonar("no se pudo escribir " + temporal);
    // mkostemp creates the file with mode 0600, so the wanted permissions are set before it
    // becomes visible under the real name.
    if (::fchmod(fd, modo) != 0) return abandonar("no se pudieron fijar los permisos de " + temporal);
    // Flushed before the rename; otherwise a power cut could leave the real name on content that
    // never reached the disk.
    if (volcado == Volcado::alDisco && ::fsync(fd) != 0) return abandonar("no se pudo volcar " + temporal);
    if (::close(fd) != 0) {
        const int numero = errno;
        ::unlink(temporal.c_str());
        return fallar(error, "no se pudo cerrar " + temporal, numero);
    }
    if (::rename(temporal.c_str(), destino.c_str()) != 0) {
        const int numero = errno;
        ::unlink(temporal.c_str());
        return fallar(error, "no se pudo reemplazar " + destino.string(), numero);
    }
    if (volcado == Volcado::soloVisible) return true;
    // Make the rename itself durable.
    const int dir = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new content is already in place, so the result stays true even if the folder can't be
    // opened or flushed.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool escribirTodo(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // After a short write, say 3 of 10 bytes, the remaining 7 go out on the next turn.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

int abrirParaEscribir(const char* ruta, int banderas) {
    // O_TRUNC is held back until the file is known to be regular.
    const int fd = ::open(ruta, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (banderas & ~O_TRUNC),
                          0600);
    if (fd < 0) return -1;
    struct stat datos {};
    if (::fstat(fd, &datos) != 0 || !S_ISREG(datos.st_mode) ||
        ((banderas & O_TRUNC) != 0 && ::ftruncate(fd, 0) != 0)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace zunar
