// The tone generator's controls and its IO-thread block fill.
#include "Nucleo/DSP/GeneradorDeTono.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zunar {

namespace {
constexpr double kDosPi = 2 * std::numbers::pi;
}  // namespace

// The `break` for `seno` reaches the final return, so a value outside the enum also yields "seno".
std::string_view GeneradorDeTono::nombre(Senal senal) {
    switch (senal) {
        case Senal::rosa: return "rosa";
        case Senal::blanco: return "blanco";
        case Senal::barrido: return "barrido";
        case Senal::seno: break;
    }
    return "seno";
}

// A scratch of 4096 frames exists from construction on, so `llenar` has one even before
// `prepararPara` sizes it.
GeneradorDeTono::GeneradorDeTono() : lienzo_(4096, 0.0f) {}

// Rewrites the oscillator, sweep and scratch state that `llenar` uses without a lock, so it must
// not overlap a running `llenar`. The allocation happens here to keep the IO thread free of it.
// The noise seed is not reset: only the pink filter's memory is cleared, and the random sequence
// carries on.
void GeneradorDeTono::prepararPara(double muestreo, std::size_t lienzo) {
    muestreo_ = muestreo;
    fase_ = 0;
    avanceDelBarrido_ = 0;
    avanceCandado_.store(0, std::memory_order_release);
    rosa_.b.fill(0);
    lienzo_.assign(lienzo, 0.0f);
    std::lock_guard<CandadoGiratorio> g(candadoDeEntregado_);
    entregado_ = {};
}

// Returns a copy, so a caller such as `llenar` works on one consistent set for its whole block
// while the setters go on changing the original.
GeneradorDeTono::Mandos GeneradorDeTono::mandos() const {
    std::lock_guard<CandadoGiratorio> g(candadoDeMandos_);
    return mandos_;
}

void GeneradorDeTono::fijarSenal(Senal senal) {
    std::lock_guard<CandadoGiratorio> g(candadoDeMandos_);
    mandos_.senal = senal;
}
void GeneradorDeTono::fijarHz(double hz) {
    std::lock_guard<CandadoGiratorio> g(candadoDeMandos_);
    mandos_.hz = hz;
}
void GeneradorDeTono::fijarIzquierdo(bool si) {
    std::lock_guard<CandadoGiratorio> g(candadoDeMandos_);
    mandos_.izquierdo = si;
}
void GeneradorDeTono::fijarDerecho(bool si) {
    std::lock_guard<CandadoGiratorio> g(candadoDeMandos_);
    mandos_.derecho = si;
}
// Stored as given: `mandos()` reports the requested level even above `kTope`, because the cap is
// applied in `llenar`.
void GeneradorDeTono::fijarDBFS(double dBFS) {
    std::lock_guard<CandadoGiratorio> g(candadoDeMandos_);
    mandos_.dBFS = dBFS;
}

GeneradorDeTono::Entregado GeneradorDeTono::entregado() const {
    std::lock_guard<CandadoGiratorio> g(candadoDeEntregado_);
    return entregado_;
}

// Reads the position published at the end of each sweep block, not the IO thread's own variable.
// Position 0 gives 20 Hz, 0.5 about 632 Hz and 1 would give 20 kHz.
double GeneradorDeTono::hzAhora() const {
    const Mandos m = mandos();
    if (m.senal == Senal::barrido) return 20.0 * std::pow(1000.0, avance());
    return m.hz;
}

void GeneradorDeTono::llenar(SistemaDeAudio::ListaDeBuffers& salida) noexcept {
    const Mandos m = mandos();
    if (salida.cuantos == 0 || salida.buffers == nullptr) return;
    const auto& primero = salida.buffers[0];
    // Samples are 4-byte floats: 4096 bytes with 2 channels make 512 frames.
    const std::size_t cuadros = (primero.bytes / 4) / std::max<std::uint32_t>(primero.canales, 1);
    const std::size_t n = std::min(lienzo_.size(), cuadros);
    if (n == 0) return;

    // Decibels to linear amplitude, after the cap: −20 gives 0.1, while 0 is held at −12 and gives
    // about 0.25.
    const float a = static_cast<float>(std::pow(10.0, std::min(m.dBFS, kTope) / 20.0));
    for (std::size_t k = 0; k < n; ++k) {
        float muestra = 0;
        switch (m.senal) {
            case Senal::seno:
            case Senal::barrido: {
                const double f = m.senal == Senal::barrido ? 20.0 * std::pow(1000.0, avanceDelBarrido_) : m.hz;
                muestra = a * static_cast<float>(std::sin(fase_));
                // The phase accumulates instead of being computed from time, so a change of
                // frequency bends the wave without a jump.
                fase_ += f * kDosPi / muestreo_;
                if (fase_ > kDosPi) fase_ -= kDosPi;
                if (m.senal == Senal::barrido) {
                    // One sweep lasts 8 s at any rate: at 48000 Hz, 384000 steps take the position
                    // from 0 to 1.
                    avanceDelBarrido_ += 0.125 / muestreo_;
                    if (avanceDelBarrido_ >= 1) avanceDelBarrido_ = 0;
                }
                break;
            }
            case Senal::blanco:
            case Senal::rosa: {
                const float blanco = rosa_.blanco();
                if (m.senal == Senal::blanco) {
                    muestra = a * blanco;
                    break;
                }
                muestra = a * 0.11f * rosa_.rosa(blanco);
                break;
            }
        }
        lienzo_[k] = muestra;
    }
    if (m.senal == Senal::barrido) avanceCandado_.store(avanceDelBarrido_, std::memory_order_release);

    std::uint32_t total = 0;
    // Channels are counted across buffers, so two mono buffers and one interleaved stereo buffer
    // are treated alike.
    for (std::uint32_t i = 0; i < salida.cuantos; ++i) total += std::max<std::uint32_t>(salida.buffers[i].canales, 1);
    double energia[2] = {0, 0};
    std::uint32_t canal = 0;
    for (std::uint32_t i = 0; i < salida.cuantos; ++i) {
        auto& buf = salida.buffers[i];
        const std::uint32_t canales = std::max<std::uint32_t>(buf.canales, 1);
        if (buf.datos == nullptr) {
            // A buffer without data still uses up its channel numbers, so the ones after it keep
            // their left or right role.
            canal += canales;
            continue;
        }
        const std::size_t suyos = (buf.bytes / 4) / canales;
        for (std::uint32_t c = 0; c < canales; ++c, ++canal) {
            // A single-channel device sounds if either side is on; otherwise channels past the
            // second stay silent.
            const bool suena = total == 1 ? (m.izquierdo || m.derecho)
                                          : (canal == 0 && m.izquierdo) || (canal == 1 && m.derecho);
            double e = 0;
            for (std::size_t k = 0; k < suyos; ++k) {
                // Frames beyond the scratch are written as zeros, leaving no stale samples in the
                // device's buffer.
                const float x = suena && k < n ? lienzo_[k] : 0.0f;
                buf.datos[k * canales + c] = x;
                e += static_cast<double>(x) * x;
            }
            if (canal < 2 && suena) energia[canal] = e;
        }
    }
    std::lock_guard<CandadoGiratorio> g(candadoDeEntregado_);
    entregado_.vueltas += 1;
    // Peak-hold on the block's RMS: a louder block shows at once, a silent or muted one lowers the
    // reading by 10 % per block.
    entregado_.izq = std::max(entregado_.izq * 0.9f, static_cast<float>(std::sqrt(energia[0] / static_cast<double>(n))));
    entregado_.der = std::max(entregado_.der * 0.9f, static_cast<float>(std::sqrt(energia[1] / static_cast<double>(n))));
}

}  // namespace zunar
