// The recorder's owner side, on the main thread.
#include "Nucleo/DSP/Grabadora.h"

#include <QCoreApplication>
#include <QDateTime>

#include <sndfile.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "Plataforma/GestorDeArchivos.h"
#include "Plataforma/Reloj.h"
#include "Plataforma/Rutas.h"
#include "Plataforma/Sonda.h"

namespace zunar {

namespace {

struct DatosDelFormato {
    Grabadora::Formato formato;
    std::string_view crudo;
    std::string_view extension;
    std::string_view nombre;
    int sndfile;  // 0: not written through libsndfile
};
constexpr DatosDelFormato kDatos[] = {
    {Grabadora::Formato::aac, "aac", "m4a", "AAC", 0},
    {Grabadora::Formato::alac, "alac", "m4a", "ALAC", 0},
    {Grabadora::Formato::flac, "flac", "flac", "FLAC", SF_FORMAT_FLAC | SF_FORMAT_PCM_24},
    {Grabadora::Formato::wav, "wav", "wav", "WAV", SF_FORMAT_WAV | SF_FORMAT_PCM_24 | SF_ENDIAN_LITTLE},
    // The file's own byte order: big-endian, plain AIFF (asked for explicitly, it becomes AIFF-C).
    {Grabadora::Formato::aiff, "aiff", "aiff", "AIFF", SF_FORMAT_AIFF | SF_FORMAT_PCM_24},
};

const DatosDelFormato& datos(Grabadora::Formato f) {
    for (const auto& d : kDatos)
        if (d.formato == f) return d;
    return kDatos[1];
}

// "2025-01-31 a las 18.05.09", local time.
std::string marcaDeTiempo() {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(Reloj::actual().ahora().time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd 'a las' HH.mm.ss")).toStdString();
}

// The failures the recording view shows, in the interface's language.
std::string traducido(const char* fuente) { return QCoreApplication::translate("Grabadora", fuente).toStdString(); }

double segundos(std::chrono::system_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// FLAC's stream info block: "fLaC", the block's 4-byte header, then its fields; the 36-bit total
// of samples ends the 8 bytes from this offset.
constexpr off_t kTotalDeFlac = 18;
// The encoder keeps up to one block (4096 frames at libsndfile's level) before it writes it.
constexpr std::int64_t kBloqueDeFlac = 4096;

// A libsndfile file on a descriptor it owns. WAV and AIFF headers are rewritten after every write,
// FLAC's length after every write, so a file whose close never comes (the program killed, the disk
// full) still tells its length. A clean close writes FLAC's exact figures itself.
class EscritorSndfile final : public EscritorDeAudio {
public:
    EscritorSndfile(SNDFILE* f, int fd, bool flac) : archivo_(f), fd_(fd), flac_(flac) {
        if (!flac_) sf_command(archivo_, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
    }
    ~EscritorSndfile() override { sf_close(archivo_); }
    EscritorSndfile(const EscritorSndfile&) = delete;
    EscritorSndfile& operator=(const EscritorSndfile&) = delete;

    std::optional<std::string> escribir(const float* intercalado, int n) override {
        if (sf_writef_float(archivo_, intercalado, n) != n) {
            std::string error = sf_strerror(archivo_);
            // WAV and AIFF: libsndfile cuts its own count and the file to the whole frames, and the
            // header, rewritten for the partial piece, again for what is left. FLAC: back to the end
            // of the last whole block.
            sf_count_t enteros = cuadros_;
            const bool vuelto = flac_ ? volverA(fd_, entero_)
                                      : sf_command(archivo_, SFC_FILE_TRUNCATE, &enteros, sizeof enteros) == 0 &&
                                            sf_command(archivo_, SFC_UPDATE_HEADER_NOW, nullptr, 0) == 0;
            if (vuelto) dejarElArchivo(fd_);
            return error;
        }
        cuadros_ += n;
        if (flac_) anotarElTotalDeFlac(std::max<std::int64_t>(0, cuadros_ - kBloqueDeFlac));
        entero_ = largoDe(fd_);
        return std::nullopt;
    }

private:
    // The frames surely on disk, into the stream info, in place (the file's offset is left alone).
    void anotarElTotalDeFlac(std::int64_t total) const {
        unsigned char cabeza[kTotalDeFlac + 8] = {};
        if (::pread(fd_, cabeza, sizeof cabeza, 0) != static_cast<ssize_t>(sizeof cabeza)) return;
        if (std::memcmp(cabeza, "fLaC", 4) != 0 || (cabeza[4] & 0x7f) != 0) return;
        std::uint64_t campo = 0;
        for (int i = 0; i < 8; ++i) campo = (campo << 8) | cabeza[kTotalDeFlac + i];
        constexpr std::uint64_t kMascara = (std::uint64_t{1} << 36) - 1;
        campo = (campo & ~kMascara) | (static_cast<std::uint64_t>(total) & kMascara);
        unsigned char nuevo[8] = {};
        for (int i = 7; i >= 0; --i, campo >>= 8) nuevo[i] = static_cast<unsigned char>(campo & 0xff);
        const ssize_t escrito = ::pwrite(fd_, nuevo, sizeof nuevo, kTotalDeFlac);
        (void)escrito;  // a failed update leaves the previous length
    }

    SNDFILE* archivo_;
    int fd_;  // owned by archivo_
    bool flac_;
    std::int64_t cuadros_ = 0;
    std::int64_t entero_ = largoDe(fd_);  // the header and whole frames (FLAC: whole blocks)
};

}  // namespace

std::int64_t EscritorDeAudio::largoDe(int fd) {
    struct stat datos {};
    return ::fstat(fd, &datos) == 0 ? static_cast<std::int64_t>(datos.st_size) : 0;
}

bool EscritorDeAudio::volverA(int fd, std::int64_t largo) { return ::ftruncate(fd, static_cast<off_t>(largo)) == 0; }

void EscritorDeAudio::dejarElArchivo(int fd) {
    const int nulo = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nulo < 0) return;
    ::dup3(nulo, fd, O_CLOEXEC);
    ::close(nulo);
}

Grabadora::~Grabadora() { pararElVaciador(); }

void Grabadora::pararElVaciador() {
    if (relojDelVaciador_ != nullptr && vaciador_ != 0) relojDelVaciador_->cancelar(vaciador_);
    relojDelVaciador_ = nullptr;
    vaciador_ = 0;
}

std::string_view Grabadora::crudo(Formato formato) { return datos(formato).crudo; }
std::string_view Grabadora::extension(Formato formato) { return datos(formato).extension; }
std::string_view Grabadora::nombreVisible(Formato formato) { return datos(formato).nombre; }

std::optional<Grabadora::Formato> Grabadora::formatoDesdeCrudo(std::string_view texto) {
    for (const auto& d : kDatos)
        if (d.crudo == texto) return d.formato;
    return std::nullopt;
}

std::filesystem::path Grabadora::carpetaDeFabrica() { return Rutas::musicaDeZunar(); }

bool Grabadora::abrirLaCarpeta() {
    const auto carpeta = carpetaDeFabrica();
    std::error_code ec;
    std::filesystem::create_directories(carpeta, ec);
    return GestorDeArchivos::abrir(carpeta);
}

bool Grabadora::sePuedeEscribir(Formato formato) const {
    return datos(formato).sndfile != 0 || sePuedeEscribirM4a(formato);
}

std::unique_ptr<EscritorDeAudio> Grabadora::abrirEscritor(Formato formato, double muestreo, int fd,
                                                           std::string& error) {
    const int tipo = datos(formato).sndfile;
    if (tipo == 0) return abrirM4a(formato, muestreo, fd, error);
    SF_INFO info{};
    info.samplerate = static_cast<int>(std::lround(muestreo));
    info.channels = 2;
    info.format = tipo;
    SNDFILE* f = sf_open_fd(fd, SFM_WRITE, &info, SF_TRUE);
    if (f == nullptr) {
        error = sf_strerror(nullptr);
        ::close(fd);
        return nullptr;
    }
    // Floats in, full scale ±1.0: clip rather than wrap what goes past it.
    sf_command(f, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    return std::make_unique<EscritorSndfile>(f, fd, formato == Formato::flac);
}

bool Grabadora::arrancar(Formato formato, double muestreo, const std::filesystem::path& carpeta) {
    if (grabando_) return true;
    falla_.reset();
    muestrasPerdidas_ = 0;
    if (!sePuedeEscribir(formato)) {
        falla_ = traducido(QT_TRANSLATE_NOOP("Grabadora", "No se pudo preparar la grabación."));
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(carpeta, ec);  // a failure shows when the file is created

    // Never over another recording: " 2", " 3" … before the extension, and an exclusive creation.
    const std::string base = "Zunar " + marcaDeTiempo();
    const std::string ext = "." + std::string(extension(formato));
    std::string nombre;
    int fd = -1;
    int error = 0;
    for (int vez = 1; vez < 1000 && fd < 0; ++vez) {
        nombre = base;
        if (vez > 1) nombre += " " + std::to_string(vez);
        nombre += ext;
        fd = ::open((carpeta / nombre).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        error = fd < 0 ? errno : 0;
        if (fd < 0 && error != EEXIST) break;
    }
    std::string motivo;
    std::unique_ptr<EscritorDeAudio> escritor;
    if (fd < 0) {
        motivo = std::error_code(error, std::generic_category()).message();
    } else {
        escritor = abrirEscritor(formato, muestreo, fd, motivo);
        if (!escritor) std::filesystem::remove(carpeta / nombre, ec);
    }
    if (!escritor) {
        falla_ = traducido(QT_TRANSLATE_NOOP("Grabadora", "No se pudo crear el archivo. Revisa la carpeta."));
        Sonda::anotar("grabadora: no abrió " + nombre + " · " + motivo);
        return false;
    }

    salida_ = std::move(escritor);
    archivo_ = carpeta / nombre;
    muestreo_ = muestreo;
    escrito_.store(0, std::memory_order_release);
    leido_.store(0, std::memory_order_release);
    perdidas_.store(0, std::memory_order_release);
    arranco_ = Reloj::actual().ahora();
    tiempoEnPausa_ = 0;
    pausadaDesde_.reset();
    grabando_ = true;
    pausada_ = false;
    duracion_ = 0;
    bytes_ = 0;
    activo_.store(true, std::memory_order_release);

    relojDelVaciador_ = &Reloj::actual();
    vaciador_ = relojDelVaciador_->repetir(0.1, [this] { vaciar(); });
    Sonda::anotar("● grabando en " + nombre + " · " + std::string(nombreVisible(formato)));
    return true;
}

void Grabadora::pausar() {
    if (!grabando_ || pausada_) return;
    activo_.store(false, std::memory_order_release);
    pausadaDesde_ = Reloj::actual().ahora();
    pausada_ = true;
}

void Grabadora::seguir() {
    if (!grabando_ || !pausada_) return;
    if (pausadaDesde_) tiempoEnPausa_ += segundos(Reloj::actual().ahora() - *pausadaDesde_);
    pausadaDesde_.reset();
    pausada_ = false;
    activo_.store(true, std::memory_order_release);
}

void Grabadora::vaciar() {
    if (!salida_) return;
    const std::int64_t r = leido_.load(std::memory_order_relaxed);
    const std::int64_t w = escrito_.load(std::memory_order_acquire);
    if (r >= w) {
        actualizarNumeros();
        return;
    }
    const auto k = static_cast<std::size_t>(std::min(w - r, kCuadrosDelAnillo));
    bloque_.resize(2 * k);
    for (std::size_t i = 0; i < k; ++i) {
        const auto j = static_cast<std::size_t>((r + static_cast<std::int64_t>(i)) % kCuadrosDelAnillo);
        bloque_[2 * i] = anillo_[2 * j];
        bloque_[2 * i + 1] = anillo_[2 * j + 1];
    }
    // Published before the write, so the audio thread may reuse the slots while the disk is busy.
    leido_.store(r + static_cast<std::int64_t>(k), std::memory_order_release);
    if (const auto error = salida_->escribir(bloque_.data(), static_cast<int>(k))) {
        falla_ = traducido(QT_TRANSLATE_NOOP("Grabadora", "Se interrumpió la escritura en disco."));
        Sonda::anotar("grabadora: falló al escribir · " + *error);
        if (!deteniendo_) detener();
        return;
    }
    actualizarNumeros();
}

void Grabadora::actualizarNumeros() {
    const auto ahora = Reloj::actual().ahora();
    if (arranco_) {
        const double pausa = pausadaDesde_ ? segundos(ahora - *pausadaDesde_) : 0.0;
        duracion_ = std::max(0.0, segundos(ahora - *arranco_) - (tiempoEnPausa_ + pausa));
    }
    if (archivo_) {
        std::error_code ec;
        const auto tamano = std::filesystem::file_size(*archivo_, ec);
        if (!ec) bytes_ = static_cast<std::int64_t>(tamano);
    }
}

std::optional<std::filesystem::path> Grabadora::detener() {
    if (!grabando_ || deteniendo_) return std::nullopt;
    deteniendo_ = true;
    activo_.store(false, std::memory_order_release);
    pararElVaciador();
    vaciar();  // the ring never holds more than one drain
    salida_.reset();  // closes and finishes the file
    actualizarNumeros();
    grabando_ = false;
    pausada_ = false;
    deteniendo_ = false;
    muestrasPerdidas_ = perdidas_.load(std::memory_order_acquire);
    if (muestrasPerdidas_ > 0)
        Sonda::anotar("⚠︎ grabación con " + std::to_string(muestrasPerdidas_) + " muestras perdidas (disco lento)");
    Sonda::anotar("■ grabación terminada · " + std::to_string(static_cast<std::int64_t>(duracion_)) + "s");
    return archivo_;
}

std::string Grabadora::texto(double duracion) {
    const auto s = static_cast<long long>(duracion);
    char b[32] = {};
    if (s < 3600)
        std::snprintf(b, sizeof b, "%02lld:%02lld", s / 60, s % 60);
    else
        std::snprintf(b, sizeof b, "%lld:%02lld:%02lld", s / 3600, (s % 3600) / 60, s % 60);
    return b;
}

std::string Grabadora::textoDeBytes(std::int64_t bytes) {
    const double m = static_cast<double>(bytes) / 1048576.0;
    char b[32] = {};
    std::snprintf(b, sizeof b, m < 10 ? "%.1f MB" : "%.0f MB", m);
    return b;
}

}  // namespace zunar
