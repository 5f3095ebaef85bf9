#pragma once
#include <atomic>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace zunar {

// FFTW's planner is not thread-safe: every FFTW plan made or destroyed in the process is
// made or destroyed under this lock, and never on the audio thread.
std::mutex& candadoDeFFTW();

// Convolves the first two planes of the mix with an impulse response read from an audio
// file, with no added latency: the first 256 taps are applied directly, the rest in
// partitions of 256 taps through 512-point real FFTs (uniformly partitioned overlap-save
// with a frequency-domain delay line).
//
// Loading and unloading happen off the audio thread. A new response is prepared completely
// aside and swapped in atomically; the old one is freed only after the audio thread has
// left the cycle that may still be reading it.
class Convolucion final {
public:
    static constexpr long long tope = 131072;  // longest response accepted, in frames
    static constexpr int bloque = 256;         // taps in the head and in each partition

    class Falla : public std::exception {
    public:
        enum class Cual { muestreoDistinto, demasiadoLargo, noSeAbre, vacio };

        static Falla muestreoDistinto(double archivo, double motor);
        static Falla demasiadoLargo(long long cuadros);
        static Falla noSeAbre();
        static Falla vacio();

        Cual cual() const noexcept { return cual_; }
        double archivo() const noexcept { return archivo_; }
        double motor() const noexcept { return motor_; }
        long long cuadros() const noexcept { return cuadros_; }

        // The text shown to the user.
        const std::string& descripcion() const noexcept { return texto_; }
        const char* what() const noexcept override { return texto_.c_str(); }

    private:
        Falla(Cual cual, double archivo, double motor, long long cuadros);
        Cual cual_;
        double archivo_;
        double motor_;
        long long cuadros_;
        std::string texto_;
    };

    Convolucion();
    ~Convolucion();
    Convolucion(const Convolucion&) = delete;
    Convolucion& operator=(const Convolucion&) = delete;

    // Reads and prepares the response of an audio file for the engine's rate; throws Falla.
    // On failure whatever was loaded before stays as it was.
    void cargar(const std::filesystem::path& archivo, double muestreoDelMotor);

    // Unloads: nothing is applied any more, nombre is "" and coeficientes 0; the prepared
    // buffers are freed once the audio thread has let go of them.
    void soltar();

    // To be called at every engine build with the engine's rate: a response prepared for
    // another rate is not applied there (the data passes unchanged) and the mismatch is
    // returned for reporting. With a matching rate it is applied again.
    std::optional<Falla> revisarMuestreo(double muestreoDelMotor);

    // Audio thread: convolves planes 0 and 1 (at most min(canales, 2)) of n frames in place;
    // plane c starts at datos + c·salto. Allocates nothing, takes no lock.
    void procesar(int canales, float* datos, int salto, int n) noexcept;

    bool puesto() const noexcept { return puesto_.load(std::memory_order_relaxed); }
    bool preparada() const noexcept { return preparada_.load(std::memory_order_relaxed); }
    std::string nombre() const;
    long long coeficientes() const;
    double muestreoDelArchivo() const;
    bool estereoDeVerdad() const;
    int particiones() const;
    double muestreoDelMotor() const;

private:
    struct Preparado;  // the buffers and FFT plans of one response
    void publicar(Preparado* nuevo);

    mutable std::mutex candado_;  // control side only; the audio thread never takes it
    std::string nombre_;
    long long coeficientes_ = 0;
    double muestreoDelArchivo_ = 0.0;
    bool estereoDeVerdad_ = false;
    int particiones_ = 0;
    double muestreoDelMotor_ = 48000.0;

    std::atomic<bool> puesto_{false};
    std::atomic<bool> preparada_{false};
    std::atomic<bool> aplicable_{true};
    std::atomic<Preparado*> actual_{nullptr};
    // Odd while the audio thread is inside procesar; lets the control side know when a
    // replaced response is no longer read.
    std::atomic<std::uint64_t> pasos_{0};
};

}  // namespace zunar
