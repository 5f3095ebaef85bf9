#pragma once
#include <semaphore.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace zunar {

// FFTW's planner is not thread-safe: every FFTW plan made or destroyed in the process is
// made or destroyed under this lock, and never on the audio thread.
std::mutex& candadoDeFFTW();

// Zero-latency convolution of two planes with two responses of the same length, non-uniformly
// partitioned:
//
//   taps 0 … 2047            8 partitions of 256 (512-point FFTs), on the audio thread. A call
//                            that brings a whole 256-sample block (cycles of 256, 512, …) runs
//                            them all on that block at once; a part of a block (cycles of 128 or
//                            less) gets taps 0 … 255 applied directly, sample by sample, and the
//                            other seven from the blocks before it;
//   taps 2048 … 8191         6 partitions of 1024 (2048-point FFTs),
//   taps 8192 … 32767        6 partitions of 4096 (8192-point FFTs),
//   taps 32768 … 131071      6 partitions of 16384 (32768-point FFTs): these three levels are
//                            computed on a worker thread.
//
// A level of block B starts at tap 2B, so the output of an input block is needed one block after
// the block is complete: the worker has a whole block period to compute it. The audio thread
// posts a block's job and collects it a block later; when the worker has not even started it
// (stopped, or starved of CPU) the audio thread computes it itself, and only when the worker is
// in the middle of it does the audio thread wait for it, spinning on an atomic — never a lock.
//
// Built whole on a control thread (FFT plans included); procesar runs on the audio thread;
// the worker is started and stopped on control threads.
class ConvolucionParticionada final {
public:
    static constexpr int cabeza = 256;  // taps applied directly to a part of a block
    static constexpr int niveles = 4;

    // Both responses have the same length ≥ 1 and at most 131072 taps. Throws std::bad_alloc
    // when memory or an FFT plan cannot be had.
    ConvolucionParticionada(const std::vector<float>& izquierda, const std::vector<float>& derecha);
    ~ConvolucionParticionada();
    ConvolucionParticionada(const ConvolucionParticionada&) = delete;
    ConvolucionParticionada& operator=(const ConvolucionParticionada&) = delete;

    // Audio thread: convolves planes 0 … planos−1 (planos ≤ 2) of n frames in place; plane c
    // starts at datos + c·salto. Allocates nothing, takes no lock.
    void procesar(int planos, float* datos, int salto, int n) noexcept;

    // Control side. Without a worker (stopped, or no thread could be had) the audio thread
    // computes every level itself.
    void arrancar();
    void parar();
    bool trabajando() const noexcept { return enMarcha_.load(std::memory_order_relaxed); }

    // What the audio thread did, as a deterministic measure of its work: multiply-adds of the
    // head and of the spectra, plus N·log2 N for each N-point transform it ran.
    std::uint64_t peorVuelta() const noexcept { return peorVuelta_.load(std::memory_order_relaxed); }
    // Blocks whose job was not done when the audio thread needed it.
    std::uint64_t tardanzas() const noexcept { return tardanzas_.load(std::memory_order_relaxed); }
    // No job is posted or running: the worker has caught up.
    bool alDia() const noexcept;
    void reiniciarCuentas() noexcept;

    int partes(int nivel) const noexcept { return nivel_[static_cast<std::size_t>(nivel)].K; }

private:
    enum Estado : int { libre, puesto, tomado, hecho };

    struct Nivel {
        int B = 0;                 // block and partition size; the FFT has 2B points
        int K = 0;                 // partitions
        int M = 0;                 // floats per spectrum: B + 1 bins (re, im), padded to whole cache lines
        void* adelante = nullptr;  // fftwf_plan
        void* atras = nullptr;
        std::array<float*, 2> espectros{};  // K spectra of the partitions (scaled by 1/2B)
        std::array<float*, 2> linea{};      // K spectra of past input windows
        std::array<float*, 2> salida{};     // 2 slots of B output samples
        float* tiempo = nullptr;            // 2B: a window, then an inverse transform
        float* Y = nullptr;                 // the accumulated spectrum
        int cursor = 0;                     // slot of the newest spectrum in linea
        // The job of one block, handed between the audio thread and the worker.
        std::atomic<int> estado{libre};
        std::int64_t fin = 0;  // sample count at the block's end
        int planos = 0;
        int ranura = 0;  // output slot it writes
        int leida = 0;   // output slot the audio thread reads
    };

    void calcular(Nivel& nivel) noexcept;  // one block's job
    void empujar(Nivel& nivel, int plano) noexcept;
    void mezclar(Nivel& nivel, int plano, int desde) noexcept;
    // Audio thread, at the start of a block: the first level's part (see the .cpp); its work.
    std::uint64_t empezarBloque(int planos, bool entero) noexcept;
    // Audio thread: makes sure the posted job is done; true when it had to compute it itself.
    bool recoger(Nivel& nivel) noexcept;
    void trabajar() noexcept;  // the worker's loop
    std::uint64_t costo(const Nivel& nivel) const noexcept;
    void liberar() noexcept;

    std::array<Nivel, niveles> nivel_;
    std::array<float*, 2> cabeza_{};    // taps 0 … 255, reversed
    std::array<float*, 2> historia_{};  // 256 + 4096: last 255 dry samples, then the chunk
    std::array<float*, 2> anillo_{};    // the dry input, kAnillo samples
    std::vector<void*> memorias_;
    std::int64_t t_ = 0;  // samples processed
    // The kernels for this processor, chosen once on the control side.
    void (*cabezaDirecta_)(const float*, const float*, float*, int) noexcept = nullptr;
    void (*acumular_)(float*, const float*, const float*, int) noexcept = nullptr;

    std::thread hilo_;
    sem_t aviso_{};
    std::atomic<bool> salir_{false};
    std::atomic<bool> enMarcha_{false};
    std::atomic<std::uint64_t> peorVuelta_{0};
    std::atomic<std::uint64_t> tardanzas_{0};
};

}  // namespace zunar
