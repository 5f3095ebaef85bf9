#pragma once
#include "Nucleo/DSP/GeneradorRosa.h"
#include "Plataforma/Audio/CandadoGiratorio.h"
#include "Plataforma/Audio/SistemaDeAudio.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace zunar {

// The test-signal player of the tone panel: a sine, pink or white noise or a logarithmic sweep,
// played by an IO procedure of its own on an output device, outside the equalizer's engine. The
// controller owns one for the life of the program; it plays only while the panel asks it to.
//
// llenar (the device's IO thread) reads the controls once per block under a spin lock, keeps the
// oscillator, sweep and noise states to itself and publishes the sweep position and the delivered
// levels; it allocates nothing. Everything else runs on the main thread.
class GeneradorDeTono {
public:
    enum class Senal { seno = 0, rosa = 1, blanco = 2, barrido = 3 };
    static constexpr Senal kSenales[] = {Senal::seno, Senal::rosa, Senal::blanco, Senal::barrido};
    static std::string_view nombre(Senal senal);  // "seno", "rosa", "blanco", "barrido"

    struct Mandos {
        Senal senal = Senal::seno;
        double hz = 1000;
        double dBFS = -20;
        bool izquierdo = true;
        bool derecho = true;
    };
    // Blocks delivered since the start and the decaying RMS of the first two channels.
    struct Entregado {
        std::int64_t vueltas = 0;
        float izq = 0;
        float der = 0;
    };

    static constexpr std::uint32_t kSemilla = 0x2545F491;
    static constexpr double kTope = -12;  // the applied level never exceeds it (dBFS)

    GeneradorDeTono();
    ~GeneradorDeTono();
    GeneradorDeTono(const GeneradorDeTono&) = delete;
    GeneradorDeTono& operator=(const GeneradorDeTono&) = delete;

    // Starts playing on the device; true when it started. A refused start leaves the procedure
    // installed until the next parar.
    bool arrancar(SistemaDeAudio::IdDeObjeto aparato);
    // Stops and removes the procedure; writes the summary line when one was installed.
    void parar();

    bool sonando() const { return sonando_.load(std::memory_order_acquire); }
    SistemaDeAudio::IdDeObjeto aparato() const { return aparato_; }
    double muestreo() const { return muestreo_; }
    // The frequency sounding now: the sweep's for `barrido`, else the control.
    double hzAhora() const;
    double avance() const { return avanceCandado_.load(std::memory_order_acquire); }
    Entregado entregado() const;

    Mandos mandos() const;
    void fijarSenal(Senal senal);
    void fijarHz(double hz);
    void fijarIzquierdo(bool si);
    void fijarDerecho(bool si);
    void fijarDBFS(double dBFS);

    // One block of the device's output buffers (the IO procedure's body).
    void llenar(SistemaDeAudio::ListaDeBuffers& salida) noexcept;

private:
    // The scratch size and the states for a start at that rate.
    void prepararPara(double muestreo, std::size_t lienzo);

    mutable CandadoGiratorio candadoDeMandos_;
    Mandos mandos_;
    std::atomic<bool> sonando_{false};
    SistemaDeAudio::IdDeObjeto aparato_ = 0;
    SistemaDeAudio::IdDeProcedimiento proc_ = 0;
    std::shared_ptr<SistemaDeAudio> sistema_;  // the one the procedure lives on

    // The IO thread's own state.
    double muestreo_ = 48000;
    double fase_ = 0;
    double avanceDelBarrido_ = 0;
    std::vector<float> lienzo_;
    GeneradorRosa rosa_{kSemilla};

    std::atomic<double> avanceCandado_{0};
    mutable CandadoGiratorio candadoDeEntregado_;
    Entregado entregado_;
};

}  // namespace zunar
