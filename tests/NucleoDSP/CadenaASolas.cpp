// The equalizer chain built from the DSP library alone: a sine at one band's centre frequency
// through a curve that raises that band comes out raised by the band's gain, and a sine far
// from it comes out as it went in.
#include "Dominio/Banda.h"
#include "Nucleo/DSP/MandosDelEcualizador.h"
#include "Nucleo/DSP/MotorDeFiltros.h"

#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdio>
#include <map>
#include <numbers>
#include <optional>
#include <vector>

namespace {

using zunar::Banda;
using zunar::GrupoDeCanales;
using zunar::MandosDelEcualizador;
using zunar::MotorDeFiltros;

constexpr double kMuestreo = 48000.0;
constexpr int kCanales = 2;
constexpr int kCuadros = 480;  // one IO cycle
constexpr double kAmplitud = 0.1;

// Amplitude of the f component, Hann-windowed.
double amplitud(const std::vector<float>& y, std::size_t desde, double f) {
    const std::size_t n = y.size() - desde;
    std::complex<double> suma;
    double pesos = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double w =
            0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * (static_cast<double>(i) + 0.5) / static_cast<double>(n));
        suma += w * static_cast<double>(y[desde + i]) *
                std::polar(1.0, -2.0 * std::numbers::pi * f * static_cast<double>(i) / kMuestreo);
        pesos += w;
    }
    return 2.0 * std::abs(suma) / pesos;
}

// Gain in dB of channel 0 for a sine at f on both channels, run cycle by cycle as the engine's IO
// cycle runs it: one second to settle, the next half second measured.
double gananciaDb(const std::vector<double>& curva, double f) {
    MandosDelEcualizador mandos;
    mandos.fijar(curva, std::map<GrupoDeCanales, std::vector<double>>{}, std::vector<std::optional<GrupoDeCanales>>{});
    MotorDeFiltros motor;
    motor.preparar(kCanales, kMuestreo);

    std::vector<float> planos(static_cast<std::size_t>(kCanales * kCuadros));
    std::vector<float> salida;
    const int ciclos = static_cast<int>(1.5 * kMuestreo) / kCuadros;
    long reloj = 0;
    for (int v = 0; v < ciclos; ++v) {
        for (int c = 0; c < kCanales; ++c)
            for (int i = 0; i < kCuadros; ++i)
                planos[static_cast<std::size_t>(c) * kCuadros + static_cast<std::size_t>(i)] = static_cast<float>(
                    kAmplitud * std::sin(2.0 * std::numbers::pi * f * static_cast<double>(reloj + i) / kMuestreo));
        for (int c = 0; c < kCanales; ++c) motor.procesar(mandos, c, planos.data() + c * kCuadros, kCuadros);
        motor.cruzar(mandos, kCanales, planos.data(), kCuadros, kCuadros);
        motor.rematar(mandos, kCanales, planos.data(), kCuadros, kCuadros);
        salida.insert(salida.end(), planos.begin(), planos.begin() + kCuadros);
        reloj += kCuadros;
    }
    return 20.0 * std::log10(amplitud(salida, salida.size() - static_cast<std::size_t>(kMuestreo / 2), f) / kAmplitud);
}

}  // namespace

int main() {
    constexpr int kBanda = 16;
    constexpr double kSubida = 6.0;
    std::vector<double> curva(MandosDelEcualizador::kBandas, 0.0);
    curva[kBanda] = kSubida;
    const auto& centros = Banda::frecuencias();

    const double enLaBanda = gananciaDb(curva, centros[kBanda]);
    const double lejos = gananciaDb(curva, centros[2]);
    std::printf("banda %d (%.0f Hz) a %+.1f dB: %+.2f dB en su centro, %+.2f dB a %.0f Hz\n", kBanda, centros[kBanda],
                kSubida, enLaBanda, lejos, centros[2]);
    const bool bien = std::fabs(enLaBanda - kSubida) < 0.3 && std::fabs(lejos) < 0.3;
    if (!bien) std::puts("la cadena no da la ganancia de la curva");
    return bien ? 0 : 1;
}
