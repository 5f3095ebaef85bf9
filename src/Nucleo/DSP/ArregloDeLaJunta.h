#pragma once
#include "Nucleo/DSP/Biquad.h"

#include <atomic>
#include <mutex>

namespace zunar {

// Makes speech in a meeting application clearer: high-pass against rumble, a cut of the mud
// region, a presence boost, at the strongest level an exciter, a de-esser, a speech
// compressor with make-up gain and a soft clipper. Channel 0 has its own state; every other
// channel shares the second one.
//
// Double-buffered: preparar designs a new set of coefficients off the audio thread and hands
// it over; the audio thread takes it up between two samples, so it never runs on a
// half-written design.
class ArregloDeLaJunta final {
public:
    enum class Nivel { no = 0, normal = 1, aFondo = 2 };

    // The coefficients of one design (the same for both channel states).
    struct Diseno {
        Biquad pasoAltos;                      // high-pass 90 Hz
        Biquad barro;                          // peaking cut at 300 Hz
        Biquad presencia;                      // peaking boost at 3000 Hz
        Biquad sibilantes;                     // high-pass 6000 Hz: the sibilance band
        Biquad bandaBaja;                      // high-pass 1500 Hz: exciter band, lower edge
        Biquad bandaAlta;                      // low-pass 3500 Hz: exciter band, upper edge
        Biquad soloArriba;                     // high-pass 4500 Hz after rectification
        float ataque = 0.0f, suelta = 0.0f;    // compressor detector
        float ataqueS = 0.0f, sueltaS = 0.0f;  // de-esser detector
        double muestreo = 48000.0;
        Nivel nivel = Nivel::normal;
    };

    ArregloDeLaJunta() = default;
    ArregloDeLaJunta(const ArregloDeLaJunta&) = delete;
    ArregloDeLaJunta& operator=(const ArregloDeLaJunta&) = delete;

    // Off the audio thread: designs every section for the rate and level and resets the
    // detectors. The section states are kept.
    void preparar(double muestreo, Nivel nivel);

    // Audio thread: one sample of one channel. No allocation, no lock.
    float procesar(float x, int canal) noexcept;

    // Gain reduction of the compressor on channel 0, in dB, for display.
    float reduccionDB() const noexcept { return reduccionDB_.load(std::memory_order_relaxed); }

    // The last design asked for (control side).
    Diseno diseno() const;
    Nivel nivel() const { return diseno().nivel; }
    double muestreo() const { return diseno().muestreo; }

private:
    struct Estado {
        Biquad pasoAltos, barro, presencia, sibilantes, bandaBaja, bandaAlta, soloArriba;
        float envolvente = 0.0f;   // compressor detector
        float envolventeS = 0.0f;  // de-esser detector
        float reduccion = 1.0f;    // compressor gain, linear
    };

    void tomar(const Diseno& d) noexcept;

    // Audio thread only.
    Estado estado_[2];
    Diseno activo_;

    // The hand-over: the control side writes pendiente_ only while it is libre, the audio
    // thread reads it only after claiming it as tomando.
    enum Entrega : int { libre, lista, tomando };
    std::atomic<int> entrega_{libre};
    Diseno pendiente_;

    mutable std::mutex control_;  // serialises preparar; never taken by the audio thread
    Diseno pedido_;
    std::atomic<float> reduccionDB_{0.0f};
};

}  // namespace zunar
