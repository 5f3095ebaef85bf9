#pragma once
#include <array>
#include <cstdint>

namespace zunar {

// White noise from a linear congruential generator and Paul Kellet's refined pink filter, in
// single precision: the pink noise of the tone panel and of the room measurement. Allocates and
// locks nothing.
struct GeneradorRosa {
    explicit GeneradorRosa(std::uint32_t semillaInicial) : semilla(semillaInicial) {}

    // The next white sample, −1 ≤ x < 1.
    float blanco() noexcept {
        semilla = semilla * 1664525u + 1013904223u;
        return static_cast<float>(static_cast<std::int32_t>(semilla)) / 2147483648.0f;
    }
    // That white sample through the pink filter.
    float rosa(float x) noexcept {
        b[0] = 0.99886f * b[0] + 0.0555179f * x;
        b[1] = 0.99332f * b[1] + 0.0750759f * x;
        b[2] = 0.96900f * b[2] + 0.1538520f * x;
        b[3] = 0.86650f * b[3] + 0.3104856f * x;
        b[4] = 0.55000f * b[4] + 0.5329522f * x;
        b[5] = -0.7616f * b[5] - 0.0168980f * x;
        const float y = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + 0.5362f * x;
        b[6] = 0.115926f * x;
        return y;
    }

    std::uint32_t semilla;
    std::array<float, 7> b{};  // the filter's state
};

}  // namespace zunar
