#pragma once
#include "Nucleo/RuidoYEscucha/ProcedimientoPropio.h"
#include "Plataforma/Audio/SistemaDeAudio.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace zunar {

// Listens to one input through an IO procedure of its own: keeps the latest samples of channel 0
// in a ring and a peak that decays by 0.8 per IO cycle. On the main thread, acumular() adds the
// power of the latest 4096 samples into 32 band sums on the equalizer's band centres.
//
// escuchar runs on the device's IO thread and allocates, locks and logs nothing; the ring samples,
// the write index, the peak and the cycle count cross threads as atomics.
class EscuchaDelMicrofono {
public:
    static constexpr int kAnillo = 16384;
    static constexpr int kVentana = 4096;
    static constexpr int kBandas = 32;

    // The FFT bins band j sums at that rate, both included; first > last when it has none.
    struct Bines {
        long primero = 1;
        long ultimo = 0;
    };
    static Bines binesDeBanda(int j, double muestreo);

    EscuchaDelMicrofono();  // plans the FFT: main thread
    ~EscuchaDelMicrofono();
    EscuchaDelMicrofono(const EscuchaDelMicrofono&) = delete;
    EscuchaDelMicrofono& operator=(const EscuchaDelMicrofono&) = delete;

    // Reads the device's rate (48000 when unreadable), resets the band sums and starts listening.
    // The ring, the write index and the peak keep their values.
    bool arrancar(SistemaDeAudio::IdDeObjeto aparato);
    void parar() { proc_.parar(); }

    // One window into the band sums; a window whose mean square is not above 1e-10 is not counted.
    void acumular();
    // Clears the band sums and the window count (between the level search's windows).
    void reiniciarSumas();

    // dB per band, empty while no window was counted.
    std::vector<double> bandas() const;
    // bandas() minus the measurement's reference level (the mid bands' mean).
    std::vector<double> bandasNormalizadas() const;

    SistemaDeAudio::IdDeObjeto aparato() const { return proc_.aparato(); }
    double muestreo() const { return muestreo_; }
    int cuantas() const { return cuantas_; }
    float pico() const { return pico_.load(std::memory_order_relaxed); }
    std::int64_t vueltas() const { return vueltas_.load(std::memory_order_relaxed); }

    // One IO cycle of the input buffers.
    void escuchar(const SistemaDeAudio::ListaDeBuffers& entrada) noexcept;

private:
    struct Transformada;

    ProcedimientoPropio proc_{"EscuchaDelMicrofono"};
    double muestreo_ = 48000;
    std::unique_ptr<std::atomic<float>[]> memoria_;
    std::atomic<std::uint32_t> escritura_{0};
    std::atomic<float> pico_{0};
    std::atomic<std::int64_t> vueltas_{0};
    std::unique_ptr<Transformada> fft_;
    std::array<double, kBandas> suma_{};
    int cuantas_ = 0;
};

}  // namespace zunar
