#include "Plataforma/Sonda.h"

#include "Plataforma/EscrituraAtomica.h"
#include "Plataforma/Rutas.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

namespace zunar {

namespace {

// -1: not read yet; 0 or 1 once fixed.
std::atomic<int> rastreo{-1};

// One writer at a time: concurrent appends and a cut stay whole and in order.
std::mutex& candadoDeLaBitacora() {
    static std::mutex candado;
    return candado;
}

}  // namespace

bool Sonda::rastreoSegunElEntorno() { return std::getenv("ZUNAR_RASTRO") != nullptr; }

bool Sonda::rastreando() {
    int valor = rastreo.load(std::memory_order_acquire);
    if (valor < 0) {
        int esperado = -1;
        const int inicial = rastreoSegunElEntorno() ? 1 : 0;
        rastreo.compare_exchange_strong(esperado, inicial, std::memory_order_acq_rel);
        valor = rastreo.load(std::memory_order_acquire);
    }
    return valor == 1;
}

void Sonda::fijarRastreoDeLaSonda(bool rastrear) { rastreo.store(rastrear ? 1 : 0, std::memory_order_release); }

std::string Sonda::sinControles(std::string_view texto, bool conSaltos) {
    std::string limpio;
    limpio.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const auto c = static_cast<unsigned char>(texto[i]);
        if (c == '\n') {
            if (conSaltos) limpio += '\n';
            continue;
        }
        if ((c < 0x20 && c != '\t') || c == 0x7f) continue;
        // C1 controls, U+0080 to U+009F, are 0xC2 0x80 to 0xC2 0x9F in UTF-8.
        if (c == 0xc2 && i + 1 < texto.size()) {
            const auto d = static_cast<unsigned char>(texto[i + 1]);
            if (d >= 0x80 && d <= 0x9f) {
                ++i;
                continue;
            }
        }
        limpio += static_cast<char>(c);
    }
    return limpio;
}

void Sonda::rastrear(std::string_view texto) {
    if (!rastreando()) return;
    const std::string linea = "      · " + sinControles(texto, false) + "\n";
    static std::mutex candado;
    std::lock_guard g(candado);
    std::fwrite(linea.data(), 1, linea.size(), stdout);
    std::fflush(stdout);
}

std::string Sonda::reloj(std::chrono::system_clock::time_point cuando) {
    const std::time_t t = std::chrono::system_clock::to_time_t(cuando);
    std::tm partes{};
    localtime_r(&t, &partes);
    char texto[32];
    const std::size_t n = std::strftime(texto, sizeof texto, "%m-%d %H:%M:%S", &partes);
    return std::string(texto, n);
}

std::filesystem::path Sonda::bitacora() {
    const auto carpeta = Rutas::registros();
    std::error_code ignorado;
    std::filesystem::create_directories(carpeta, ignorado);
    return carpeta / "reuniones.log";
}

std::filesystem::path Sonda::latido() { return bitacora().parent_path() / "latido.txt"; }

void Sonda::anotar(std::string_view texto) {
    const std::string entrada = reloj(std::chrono::system_clock::now()) + "  " + sinControles(texto, true) + "\n";
    const auto ruta = bitacora();
    std::lock_guard g(candadoDeLaBitacora());
    // Appending never truncates what is there, even when the file appeared meanwhile.
    const int fd = ::open(ruta.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    escribirTodo(fd, entrada);
    const off_t posicion = ::lseek(fd, 0, SEEK_END);
    ::close(fd);
    if (posicion < 0 || static_cast<std::size_t>(posicion) <= topeDeLaBitacora) return;

    // Keep the last 102400 bytes, cut at the byte, not at a line end.
    const int lector = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (lector < 0) return;
    std::string todo;
    char bloque[65536];
    bool leido = true;
    for (;;) {
        const ssize_t n = ::read(lector, bloque, sizeof bloque);
        if (n < 0) {
            if (errno == EINTR) continue;
            leido = false;
            break;
        }
        if (n == 0) break;
        todo.append(bloque, static_cast<std::size_t>(n));
    }
    ::close(lector);
    if (!leido || todo.size() <= topeDeLaBitacora) return;
    escribirAtomicamente(ruta, std::string_view(todo).substr(todo.size() - restoTrasElCorte));
}

// Rewritten every second and only read while the program runs: not worth two flushes each time,
// nor a new file. The line goes into a spare that then trades places with the file (a reader still
// sees the old line or the new one); a new file and a rename only where that cannot be done. The
// spare is written over and cut to the line, never emptied first: ext4 writes an emptied file out
// to the disk when it is closed.
void Sonda::latir(std::string_view texto) {
    const std::string linea = sinControles(texto, true) + "\n";
    const auto destino = latido();
    const auto repuesto = destino.parent_path() / ".latido.txt.repuesto";
    if (const int fd = ::open(repuesto.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644); fd >= 0) {
        const bool escrito = escribirTodo(fd, linea) && ::ftruncate(fd, static_cast<off_t>(linea.size())) == 0;
        if (::close(fd) == 0 && escrito &&
            ::renameat2(AT_FDCWD, repuesto.c_str(), AT_FDCWD, destino.c_str(), RENAME_EXCHANGE) == 0)
            return;
    }
    escribirAtomicamente(destino, linea, nullptr, Volcado::soloVisible);
}

}  // namespace zunar
