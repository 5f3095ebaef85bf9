#pragma once
#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zunar {

// The recorder. The controller owns one for the life of the program and lends it to the main
// engine while a recording runs; the engine's IO cycle hands it the final output planes.
//
// tragar (audio thread): `plano0` is plane 0; the other planes follow it `salto` samples apart;
// `canales` planes of `n` frames. It copies what it keeps and must return at once: no allocation,
// no lock but short spin locks, the planes left as they are. Subclasses in tests override it.
//
// The owner side (main thread) opens a recording in a folder and closes it; what it writes into
// the file is the recorder's own business.
class Grabadora {
public:
    enum class Formato { aac, alac, flac, wav, aiff };
    static constexpr Formato kFormatos[] = {Formato::aac, Formato::alac, Formato::flac, Formato::wav, Formato::aiff};
    static std::string_view crudo(Formato formato);
    static std::optional<Formato> formatoDesdeCrudo(std::string_view texto);  // exact
    static std::string_view extension(Formato formato);
    static std::string_view nombreVisible(Formato formato);

    Grabadora() = default;
    virtual ~Grabadora() = default;
    Grabadora(const Grabadora&) = delete;
    Grabadora& operator=(const Grabadora&) = delete;

    // Until the recording itself is written, what arrives is let go.
    virtual void tragar(const float* /*plano0*/, int /*canales*/, int /*salto*/, int /*n*/) noexcept {}

    // Opens a new recording in `carpeta` (created when missing) at that rate; true when one is open
    // afterwards. A failure leaves its text in falla().
    bool arrancar(Formato formato, double muestreo, const std::filesystem::path& carpeta);
    // Closes the recording; its file, or none when nothing was recording.
    std::optional<std::filesystem::path> detener();

    bool grabando() const { return grabando_; }
    bool activo() const noexcept { return activo_.load(std::memory_order_acquire); }
    double muestreo() const { return muestreo_; }
    // The file of the current or the last recording.
    const std::optional<std::filesystem::path>& archivo() const { return archivo_; }
    const std::optional<std::string>& falla() const { return falla_; }

    // The default folder: the XDG music folder + "/Zunar".
    static std::filesystem::path carpetaDeFabrica();

private:
    bool grabando_ = false;
    std::atomic<bool> activo_{false};  // read by the audio thread
    double muestreo_ = 0;
    std::optional<std::filesystem::path> archivo_;
    std::optional<std::string> falla_;
};

}  // namespace zunar
