// The recorder's real-time intake.
#include "Nucleo/DSP/Grabadora.h"

#include <algorithm>
#include <cmath>

namespace zunar {

AnilloDeGrabacion::AnilloDeGrabacion() : anillo_(static_cast<std::size_t>(2 * kCuadrosDelAnillo), 0.0f) {}

AnilloDeGrabacion::~AnilloDeGrabacion() = default;

void AnilloDeGrabacion::tragar(const float* plano0, int canales, int salto, int n) noexcept {
    // Frames that arrive while paused or idle are neither written nor counted.
    if (!activo_.load(std::memory_order_acquire) || plano0 == nullptr) return;
    n = std::max(n, 0);
    const std::int64_t e = escrito_.load(std::memory_order_relaxed);
    const std::int64_t r = leido_.load(std::memory_order_acquire);
    const std::int64_t libres = kCuadrosDelAnillo - (e - r) - 1;  // one slot always stays free
    if (libres < 1) {
        perdidas_.fetch_add(n, std::memory_order_acq_rel);
        return;
    }
    const int k = static_cast<int>(std::min<std::int64_t>(libres, n));
    if (k < n) perdidas_.fetch_add(n - k, std::memory_order_acq_rel);

    const float* derecho = canales < 2 ? plano0 : plano0 + salto;
    float pico = 0;
    for (int j = 0; j < k; ++j) {
        const auto i = static_cast<std::size_t>((e + j) % kCuadrosDelAnillo);
        const float l = plano0[j];
        const float d = derecho[j];
        anillo_[2 * i] = l;
        anillo_[2 * i + 1] = d;
        pico = std::max({pico, std::fabs(l), std::fabs(d)});
    }
    escrito_.store(e + k, std::memory_order_release);  // the samples before the count that shows them
    picoParaLaVista_.store(std::max(picoParaLaVista_.load(std::memory_order_relaxed) * 0.82f, pico),
                           std::memory_order_release);
}

}  // namespace zunar
