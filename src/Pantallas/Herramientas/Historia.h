#pragma once
#include <array>
#include <cstdint>
#include <span>

namespace zunar {

// The spectrogram's rows: a ring of 256 rows of 32 band values (0 … 1). `cabeza` counts the rows
// ever written and never wraps; the next row goes to ring row cabeza mod 256.
class Historia {
public:
    static constexpr int kFilas = 256;
    static constexpr int kBandas = 32;
    using Datos = std::array<float, static_cast<std::size_t>(kFilas) * kBandas>;

    const Datos& datos() const { return datos_; }
    std::int64_t cabeza() const { return cabeza_; }
    // Writes the first 32 values of a row (the rest of a shorter row's ring row stays as it was),
    // then advances; an empty row only advances.
    void agregar(std::span<const double> fila);
    // The ring row of the d-th newest row (d = 0 the newest).
    static int anillo(std::int64_t cabeza, int d);
    // Band i of the d-th newest row.
    float valor(int d, int banda) const;
    // Ring rows holding a value that would be drawn (above 0.15): none means a blank picture.
    int encendidas() const { return encendidas_; }
    // The portraits' pattern over the 256 rows.
    void sembrar();

private:
    static bool encendida(const float* fila);

    Datos datos_{};
    std::int64_t cabeza_ = 0;
    int encendidas_ = 0;
};

}  // namespace zunar
