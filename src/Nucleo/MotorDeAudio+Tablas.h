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
};

TablasVivas& tablasVivas();

// Destroys every object recorded in the tables and zeroes them. Touches the audio system only
// when something is recorded.
void destruirLoVivo();

}  // namespace zunar::motor
