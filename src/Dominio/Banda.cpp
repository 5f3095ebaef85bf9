/*
 * Builds the 32-band frequency table, derives zones and labels for it, and resamples gain lists
 * onto it. Calculations use the exact powers of ten from frecuencias(), while label text comes
 * from the rounded nominal value at the same index, so the two tables must stay in step. The
 * tables and zone borders are function-local statics filled on first call, which C++ makes
 * thread-safe; the borders fetch the frequencies themselves, so callers need no set-up order.
 */
#include "Dominio/Banda.h"
#include "Dominio/Localizacion.h"

#include "Dominio/ConFormato.h"

#include <algorithm>
#include <cmath>

namespace zunar {

namespace {

// Standard nominal third-octave frequencies; for text only.
constexpr std::array<double, Banda::cuantas> nominales{
    16,  20,  25,   31.5, 40,   50,   63,   80,   100,  125,  160,  200,  250,   315,   400,   500,
    630, 800, 1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};

int acotar(int i) { return std::clamp(i, 0, Banda::cuantas - 1); }

}  // namespace

const std::array<double, Banda::cuantas>& Banda::frecuencias() {
    static const std::array<double, cuantas> tabla = [] {
        std::array<double, cuantas> f{};
        // i = 0 gives 10^1.2 ≈ 15.85 Hz, i = 18 gives 1000 Hz and i = 31 gives 10^4.3 ≈ 19953 Hz.
        for (int i = 0; i < cuantas; ++i) f[i] = std::pow(10.0, (i + 12) / 10.0);
        return f;
    }();
    return tabla;
}

const std::array<std::string, Banda::cuantas>& Banda::rotulos() {
    static const std::array<std::string, cuantas> tabla = [] {
        std::array<std::string, cuantas> r;
        // Three third-octaves make an octave, so the filled entries run 31.5, 63, 125 … 16k, and
        // the others stay empty strings.
        for (int i = 3; i < cuantas; i += 3) r[i] = rotulo(i);
        return r;
    }();
    return tabla;
}

double Banda::fronteraGravesHz() {
    // The geometric mean is the midpoint on a log axis: 10^2.4 and 10^2.5 give 10^2.45 ≈ 282 Hz.
    static const double valor = std::sqrt(frecuencias()[12] * frecuencias()[13]);
    return valor;
}

double Banda::fronteraMediosHz() {
    // 10^3.6 and 10^3.7 give 10^3.65 ≈ 4467 Hz.
    static const double valor = std::sqrt(frecuencias()[24] * frecuencias()[25]);
    return valor;
}

Banda::Zona Banda::zona(double hz) {
    // A frequency exactly on a border belongs to the zone above it. NaN fails both comparisons and
    // ends up in agudos.
    if (hz < fronteraGravesHz()) return Zona::graves;
    if (hz < fronteraMediosHz()) return Zona::medios;
    return Zona::agudos;
}

std::string Banda::nombre(Zona zona) {
    switch (zona) {
        case Zona::graves: return Localizacion::traducir("Graves");
        case Zona::medios: return Localizacion::traducir("Medios");
        case Zona::agudos: return Localizacion::traducir("Agudos");
    }
    return {};
}

// Interpolates linearly between the two input points around each band's place on the log axis.
// With g = {0, 6}, the 1000 Hz band lies at log2(31.25) / log2(500) ≈ 0.554, giving 3.32 dB, which
// is stored as 3.5.
std::vector<double> Banda::estirar(const std::vector<double>& g) {
    const std::size_t n = g.size();
    // A list that already has 32 values keeps its exact gains; the rounding to half decibels below
    // does not touch it.
    if (n == cuantas) return g;
    // Empty input means a flat curve. It has to leave here, because n - 1 is unsigned and would
    // wrap around.
    if (n == 0) return std::vector<double>(cuantas, 0.0);
    if (n == 1) return std::vector<double>(cuantas, g[0]);

    // The input spans 32 Hz … 16 kHz evenly on a log axis.
    const double octavas = std::log2(16000.0 / 32.0);
    std::vector<double> salida(cuantas);
    for (int b = 0; b < cuantas; ++b) {
        double p = std::log2(frecuencias()[b] / 32.0) / octavas;
        // Bands outside the input span take the nearest end value: bands 0 to 3 lie below 32 Hz
        // and get g[0], and band 31 gets the last gain.
        p = std::clamp(p, 0.0, 1.0) * static_cast<double>(n - 1);
        const auto i = static_cast<std::size_t>(p);
        // At the top end p equals n - 1, so i + 1 would read past the list; j stays on the last
        // point and t is 0.
        const std::size_t j = std::min(n - 1, i + 1);
        const double t = p - static_cast<double>(i);
        const double v = (1 - t) * g[i] + t * g[j];
        // Rounds to the nearest 0.5 dB.
        salida[b] = std::round(2 * v) / 2;
    }
    return salida;
}

std::string Banda::rotulo(int i) {
    const double x = nominales[acotar(i)];
    if (x >= 1000) {
        const double y = x / 1000;
        // Whole kilohertz print without decimals (2000 gives "2k"); the others get two significant
        // digits (6300 gives "6.3k").
        if (y == std::floor(y)) return conFormato("%.0f", y) + "k";
        return conFormato("%.2g", y) + "k";
    }
    if (x == std::floor(x)) return conFormato("%.0f", x);
    return conFormato("%.1f", x);
}

// The "k" already closes the number from 1 kHz up, so the unit follows it directly; the test uses
// the same clamped index as rotulo().
std::string Banda::rotuloLargo(int i) { return rotulo(i) + (nominales[acotar(i)] >= 1000 ? "Hz" : " Hz"); }

}  // namespace zunar
