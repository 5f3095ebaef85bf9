/*
 * Keeps the latest rows of band values in a ring, with a running count of the rows that have
 * something to draw. agregar writes at cabeza_ and advances it; valor goes back from cabeza_
 * through anillo, so its callers ask by age and need no ring positions.
 */
#include "Pantallas/Herramientas/Historia.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zunar {

bool Historia::encendida(const float* fila) {
    return std::any_of(fila, fila + kBandas, [](float v) { return v > 0.15f; });
}

void Historia::agregar(std::span<const double> fila) {
    if (!fila.empty()) {
        float* destino = datos_.data() + static_cast<std::ptrdiff_t>(kBandas) * (cabeza_ % kFilas);
        // Taken before the overwrite: the count changes by the difference between this ring row's
        // new and old state, without a scan of the other rows.
        const bool antes = encendida(destino);
        const std::size_t n = std::min<std::size_t>(fila.size(), kBandas);
        for (std::size_t i = 0; i < n; ++i) destino[i] = static_cast<float>(fila[i]);
        encendidas_ += (encendida(destino) ? 1 : 0) - (antes ? 1 : 0);
    }
    ++cabeza_;
}

int Historia::anillo(std::int64_t cabeza, int d) {
    // The remainder takes the sign of the dividend: cabeza 3 and d 5 give −3, moved to ring row
    // 253.
    const std::int64_t r = (cabeza - 1 - d) % kFilas;
    return static_cast<int>(r < 0 ? r + kFilas : r);
}

float Historia::valor(int d, int banda) const {
    return datos_[static_cast<std::size_t>(anillo(cabeza_, d)) * kBandas + static_cast<std::size_t>(banda)];
}

void Historia::sembrar() {
    constexpr double pi = std::numbers::pi;
    for (int a = 0; a < kFilas; ++a) {
        for (int i = 0; i < kBandas; ++i) {
            const double x = i / 31.0;
            const auto campana = [x](double centro, double ancho) {
                return std::exp(-std::pow((x - centro) / ancho, 2));
            };
            const double v = 0.35 * std::pow(10.0, -2.6 * x) +
                             (0.25 + 0.75 * std::max(0.0, std::sin(9 * pi * a / 256))) * campana(0.05, 0.055) +
                             0.1 * (0.5 + 0.5 * std::sin(3.3 * pi * a / 256)) * campana(0.42, 0.1) +
                             0.02 * std::max(0.0, 1 - 0.7 * a / 256) * campana(0.84, 0.09);
            datos_[static_cast<std::size_t>(a) * kBandas + static_cast<std::size_t>(i)] = static_cast<float>(std::min(1.0, v));
        }
    }
    // As if 256 rows had been written in order: ring row 255 is the newest and row 0 the oldest.
    cabeza_ = kFilas;
    encendidas_ = 0;
    for (int a = 0; a < kFilas; ++a) encendidas_ += encendida(datos_.data() + static_cast<std::ptrdiff_t>(a) * kBandas) ? 1 : 0;
}

}  // namespace zunar
