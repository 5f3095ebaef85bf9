#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zunar {

// The shape of every short ramp and crossfade: half a cosine from 0 to 1 as x goes from 0 to 1.
// Its slope is 0 at both ends, so a gain or a mix that follows it starts and stops without the
// kink a straight ramp has: on a loud tone a kink is heard as a click.
inline double formaSuave(double x) noexcept {
    if (!(x > 0.0)) return 0.0;
    if (x >= 1.0) return 1.0;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

// A value that goes to each new target along formaSuave over a fixed number of samples. A target
// given mid-way starts a fresh ramp from where the value stands. Audio thread: no allocation.
class RampaSuave {
public:
    explicit RampaSuave(double valor = 0.0) noexcept : desde_(valor), hasta_(valor) {}

    // Sets the target; a new one starts a ramp of `muestras` samples (at least 1).
    void hacia(double meta, double muestras) noexcept {
        if (meta == hasta_) return;
        desde_ = valor();
        hasta_ = meta;
        x_ = 0.0;
        paso_ = 1.0 / std::max(1.0, muestras);
    }

    // Moves one sample on and gives the value there.
    double siguiente() noexcept {
        if (x_ >= 1.0) return hasta_;
        x_ = std::min(1.0, x_ + paso_);
        return valor();
    }

    double valor() const noexcept { return x_ >= 1.0 ? hasta_ : desde_ + (hasta_ - desde_) * formaSuave(x_); }
    double meta() const noexcept { return hasta_; }
    bool quieta() const noexcept { return x_ >= 1.0; }

    // Straight to v, no ramp.
    void fijar(double v) noexcept {
        desde_ = hasta_ = v;
        x_ = 1.0;
    }

private:
    double desde_;
    double hasta_;
    double x_ = 1.0;  // how far along the ramp, 0 … 1
    double paso_ = 1.0;
};

}  // namespace zunar
