#pragma once
#include "Dominio/Banda.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace zunar {

// The live spectrum of an engine's output: 32 band levels between 0 and 1, smoothed with a
// fast rise and a slow fall, the ridge rows and a timed history for drawing.
// The IO thread only feeds the sample ring (tragar); every analysis step runs off it.
class Analizador final {
public:
    static constexpr int tamanoDeMemoria = 8192;  // samples in the ring
    static constexpr int puntos = 2048;           // FFT size
    static constexpr int cuantasCrestas = 9;      // rows of the ridge
    static constexpr int tamanoDelHistorial = 40;
    // Mean square above which a window counts as signal (−90 dBFS RMS).
    static constexpr double umbralDeSenal = 1e-9;
    // Steps without a new sample for this long find no signal, whatever the ring still holds: an
    // audio system that stops the cycles when nothing plays (PipeWire idles the graph) leaves the
    // last sound in the ring. Longer than any cycle (8192 frames at 44.1 kHz).
    static constexpr double sinMuestrasHastaCallar = 0.25;

    using Fila = std::array<double, Banda::cuantas>;
    struct Instante {
        double t;  // seconds
        Fila v;
    };
    struct Lineas {
        int desde;  // first FFT bin of the band
        int hasta;  // last FFT bin; below desde when the band has none
    };

    Analizador();
    ~Analizador();
    Analizador(const Analizador&) = delete;
    Analizador& operator=(const Analizador&) = delete;

    // At every engine build: the rate, the bins of each band; bandas to zero, ridge emptied.
    void preparar(double muestreo);

    // IO thread: appends n samples to the ring. No allocation; only the spin lock.
    void tragar(const float* datos, int n) noexcept;

    // One analysis step when at least 4 ms passed since the last (ahora in seconds of the
    // monotonic clock).
    void medirAhora(double ahora = relojDeMedios());

    // Rows for drawing: the current bandas, then n − 1 rows p seconds apart back from t,
    // interpolated in the timed history.
    std::vector<Fila> crestas(double en, int cuantas, double paso) const;
    // The same into `filas`, in the room it has (a live view asks every frame).
    void crestas(double en, int cuantas, double paso, std::vector<Fila>& filas) const;

    // The parts of a step, for callers that keep their own time (the heartbeat):
    // one measurement with the given dt (true when there was signal), and the history entry.
    bool medir(double dt);
    void anotar(double t);

    Fila bandas() const;
    Fila bandasAnchas() const;
    std::vector<Fila> cordillera() const;     // newest first
    std::vector<Instante> historial() const;  // newest first
    std::vector<Lineas> lineasPorBanda() const;
    double muestreo() const;
    double dtActual() const;
    double ultimaMedida() const;
    void fijarUltimaMedida(double t);

    // The monotonic clock in seconds.
    static double relojDeMedios();

private:
    void prepararSinCandado(double muestreo);
    bool medirSinCandado(double dt);
    void anotarSinCandado(double t);
    void empujarCresta();
    void repartir(Fila& destino, Fila& anchas, bool conAnchas);

    // Shared with the IO thread, its only writer: the samples (relaxed atomics) and the write
    // position (release/acquire), so the IO thread never waits on the reader.
    std::unique_ptr<std::atomic<float>[]> memoria_;
    std::atomic<int> escritura_{0};
    std::atomic<std::uint64_t> tragados_{0};  // samples appended so far

    // Everything else belongs to the analysis side; the engine build and the main thread
    // may both reach it, so it is kept under one ordinary lock that the IO thread never takes.
    mutable std::mutex candado_;
    double muestreo_ = 48000.0;
    struct FFT;
    std::unique_ptr<FFT> fft_;
    std::vector<float> hann_;
    std::vector<float> magnitudes_;
    Fila bandas_{};
    Fila bandasAnchas_{};
    std::vector<Fila> cordillera_;
    std::vector<Instante> historial_;
    double ultimaMedida_ = 0.0;
    std::vector<Lineas> lineasPorBanda_;
    double dtActual_ = 1.0 / 60.0;
    int vueltasParaCresta_ = 0;
    std::uint64_t tragadosVistos_ = 0;  // tragados_ at the last step that found new samples
    double sinMuestras_ = 0.0;          // seconds of steps since then
};

}  // namespace zunar
