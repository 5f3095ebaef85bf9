#pragma once
#include "Nucleo/DSP/GeneradorRosa.h"
#include "Nucleo/RuidoYEscucha/ProcedimientoPropio.h"
#include "Plataforma/Audio/SistemaDeAudio.h"

#include <atomic>
#include <cstdint>

namespace zunar {

// Pink noise on one output through an IO procedure of its own, outside the equalizer's engine.
// Started and stopped on the main thread; llenar runs on the device's IO thread and allocates,
// locks and logs nothing.
class RuidoRosa {
public:
    static constexpr std::uint32_t kSemilla = 0x9E3779B9u;
    static constexpr float kNivel = 0.1f;

    RuidoRosa() = default;
    ~RuidoRosa() { proc_.parar(); }  // before the state the procedure writes
    RuidoRosa(const RuidoRosa&) = delete;
    RuidoRosa& operator=(const RuidoRosa&) = delete;

    // True when the device started; a refused start leaves the procedure installed until parar.
    bool arrancar(SistemaDeAudio::IdDeObjeto aparato);
    void parar() { proc_.parar(); }

    SistemaDeAudio::IdDeObjeto aparato() const { return proc_.aparato(); }
    std::int64_t vueltas() const { return vueltas_.load(std::memory_order_relaxed); }

    // One IO cycle: fills the first output buffer with fresh noise and copies it to the others.
    void llenar(SistemaDeAudio::ListaDeBuffers& salida) noexcept;

private:
    ProcedimientoPropio proc_{"RuidoRosa"};
    GeneradorRosa generador_{kSemilla};  // IO thread only
    std::atomic<std::int64_t> vueltas_{0};
};

}  // namespace zunar
