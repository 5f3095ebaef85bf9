#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zunar {

class Reloj;

// Where a recording's samples end up: an open file that takes stereo blocks.
class EscritorDeAudio {
public:
    virtual ~EscritorDeAudio() = default;
    // n frames, left and right interleaved; an error text on failure.
    virtual std::optional<std::string> escribir(const float* intercalado, int n) = 0;

protected:
    // The file's length; read after a write that succeeded, it ends on a whole frame.
    static std::int64_t largoDe(int fd);
    // After a write that failed (a full disk), the file goes back to `largo`, so it ends on its last
    // whole frame (false when it could not)...
    static bool volverA(int fd, std::int64_t largo);
    // ...and is closed there: `fd` then stands for /dev/null, so the writer's own close, which would
    // add a partial piece, writes nothing more to the file.
    static void dejarElArchivo(int fd);
};

// The recorder's real-time side, whole in this library: the ring the audio thread fills, with its
// counters. Single producer (audio thread), single consumer (the recorder's drain).
//
// tragar (audio thread): `plano0` is plane 0; the other planes follow it `salto` samples apart;
// `canales` planes of `n` frames. It copies channels 0 and 1 (0 twice when mono) into the ring,
// allocated once, and returns at once: no allocation, no lock, the planes left as they are.
// Subclasses in tests override it.
class AnilloDeGrabacion {
public:
    static constexpr std::int64_t kCuadrosDelAnillo = 384000;  // 8 s at 48 kHz

    AnilloDeGrabacion();
    virtual ~AnilloDeGrabacion();
    AnilloDeGrabacion(const AnilloDeGrabacion&) = delete;
    AnilloDeGrabacion& operator=(const AnilloDeGrabacion&) = delete;

    virtual void tragar(const float* plano0, int canales, int salto, int n) noexcept;

    bool activo() const noexcept { return activo_.load(std::memory_order_acquire); }
    // Frames dropped since the start (audio thread's count).
    std::int64_t perdidas() const noexcept { return perdidas_.load(std::memory_order_acquire); }
    float picoParaLaVista() const noexcept { return picoParaLaVista_.load(std::memory_order_acquire); }

protected:
    std::vector<float> anillo_;  // left, right per frame
    std::atomic<std::int64_t> escrito_{0};
    std::atomic<std::int64_t> leido_{0};
    std::atomic<std::int64_t> perdidas_{0};
    std::atomic<float> picoParaLaVista_{0};
    std::atomic<bool> activo_{false};
};

// The recorder. The controller owns one for the life of the program and lends it to the main
// engine while a recording runs; the engine's IO cycle hands it the final output planes.
//
// The owner side (main thread) opens a recording in a folder, drains the ring into the file every
// 0.1 s and closes it.
class Grabadora : public AnilloDeGrabacion {
public:
    enum class Formato { aac, alac, flac, wav, aiff };
    static constexpr Formato kFormatos[] = {Formato::aac, Formato::alac, Formato::flac, Formato::wav, Formato::aiff};
    static std::string_view crudo(Formato formato);
    static std::optional<Formato> formatoDesdeCrudo(std::string_view texto);  // exact
    static std::string_view extension(Formato formato);
    static std::string_view nombreVisible(Formato formato);

    Grabadora() = default;
    ~Grabadora() override;
    Grabadora(const Grabadora&) = delete;
    Grabadora& operator=(const Grabadora&) = delete;

    // Opens a new recording in `carpeta` (created when missing) at that rate; true when one is open
    // afterwards. A failure leaves its text in falla().
    bool arrancar(Formato formato, double muestreo, const std::filesystem::path& carpeta);
    // The pause step: the audio thread stops writing; the drain empties what is already in.
    void pausar();
    // Resumes a paused recording.
    void seguir();
    // Closes the recording; its file, or none when nothing was recording.
    std::optional<std::filesystem::path> detener();
    // One drain of the ring into the file (the 0.1 s timer runs it while recording).
    void vaciar();

    // A recording in progress with these figures, for the screen portraits: no file, no drain.
    void ponerMuestra(double duracion, std::int64_t bytes, float pico) {
        grabando_ = true;
        duracion_ = duracion;
        bytes_ = bytes;
        picoParaLaVista_.store(pico, std::memory_order_release);
    }
    bool grabando() const { return grabando_; }
    bool pausada() const { return pausada_; }
    double muestreo() const { return muestreo_; }
    double duracion() const { return duracion_; }
    std::int64_t bytes() const { return bytes_; }
    std::int64_t muestrasPerdidas() const { return muestrasPerdidas_; }
    // The file of the current or the last recording.
    const std::optional<std::filesystem::path>& archivo() const { return archivo_; }
    const std::optional<std::string>& falla() const { return falla_; }

    // The default folder: the XDG music folder + "/Zunar".
    static std::filesystem::path carpetaDeFabrica();
    // Creates carpetaDeFabrica (failure ignored) and opens it in the desktop's file manager;
    // whether the request could be sent.
    static bool abrirLaCarpeta();
    // "00:59", "59:59", "1:00:00".
    static std::string texto(double duracion);
    // "9.9 MB", "10 MB".
    static std::string textoDeBytes(std::int64_t bytes);

protected:
    // Whether abrirEscritor can write the format.
    virtual bool sePuedeEscribir(Formato formato) const;
    // Opens the file's writer on `fd` (created exclusively, taken over); none with `error` set on failure.
    virtual std::unique_ptr<EscritorDeAudio> abrirEscritor(Formato formato, double muestreo, int fd,
                                                           std::string& error);

private:
    // ".m4a" through FFmpeg's encoders.
    static bool sePuedeEscribirM4a(Formato formato);
    static std::unique_ptr<EscritorDeAudio> abrirM4a(Formato formato, double muestreo, int fd, std::string& error);
    void actualizarNumeros();
    void pararElVaciador();

    bool grabando_ = false;
    bool pausada_ = false;
    double duracion_ = 0;
    std::int64_t bytes_ = 0;
    std::optional<std::filesystem::path> archivo_;
    std::optional<std::string> falla_;
    std::int64_t muestrasPerdidas_ = 0;
    double muestreo_ = 0;

    std::unique_ptr<EscritorDeAudio> salida_;
    std::vector<float> bloque_;  // the drain's interleaved copy
    Reloj* relojDelVaciador_ = nullptr;  // the 0.1 s drain timer's clock and id
    std::uint64_t vaciador_ = 0;
    std::optional<std::chrono::system_clock::time_point> arranco_;
    std::optional<std::chrono::system_clock::time_point> pausadaDesde_;
    double tiempoEnPausa_ = 0;
    bool deteniendo_ = false;
};

}  // namespace zunar
