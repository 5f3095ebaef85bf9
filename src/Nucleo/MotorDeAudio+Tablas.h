#pragma once
// The process-wide record of every live audio object the engines made, kept apart from the
// engines so that the clean-up at exit and on a signal can destroy everything without touching
// an engine object. Zeroed static storage, never freed; every entry is a lock-free atomic.
#include <array>
#include <atomic>
#include <cstdint>

#include "Nucleo/MotorDeAudio.h"

namespace zunar::motor {

struct TablasVivas {
    using Id = std::uint32_t;

    // The main engine.
    std::atomic<Id> tapVivo{0};
    std::atomic<Id> agregadoVivo{0};
    std::atomic<Id> procVivo{0};
    std::atomic<int> cuantosExtraVivos{0};
    std::array<std::atomic<Id>, MotorDeAudio::kTapsPorApp> tapsExtraVivos{};

    // The route slots.
    std::array<std::atomic<Id>, MotorDeAudio::kHuecos> agregadosDeRutas{};
    std::array<std::atomic<Id>, MotorDeAudio::kHuecos> procsDeRutas{};
    std::array<std::atomic<Id>, MotorDeAudio::kHuecos * MotorDeAudio::kTapsPorApp> tapsDeRutas{};
    std::array<std::atomic<bool>, MotorDeAudio::kHuecos> huecosOcupados{};

    std::atomic<bool> vigilanciaPuesta{false};

    // Engine steps in progress that create an object and record it, or destroy one and take it
    // off the tables; and whether the clean-up has begun (then no step starts any more).
    std::atomic<int> pasosEnCurso{0};
    std::atomic<bool> cerradas{false};
};

TablasVivas& tablasVivas();

// One engine step that creates an object and records it, or destroys one and takes it off the
// tables. The clean-up waits (bounded) for the steps in progress, so it finds everything they
// made; once it has begun no step starts: a false step must touch no audio object.
class Paso {
public:
    Paso();
    ~Paso();
    Paso(const Paso&) = delete;
    Paso& operator=(const Paso&) = delete;
    explicit operator bool() const { return dentro_; }

private:
    bool dentro_;
};

// The clean-up of the process's end: stops new steps, waits up to `espera` seconds for the ones
// in progress, then destroys every object recorded in the tables and zeroes them. Failed
// destroys go to standard error (and the trace); false when any failed. Touches the audio system
// only when something is recorded.
bool destruirLoVivo(double espera = 1.0);

}  // namespace zunar::motor
