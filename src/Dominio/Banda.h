#pragma once
#include <array>
#include <string>
#include <vector>

namespace zunar {

// The band layout every gain curve uses: 32 third-octave bands, 10^(k/10) Hz for k = 12…43.
// Every curve in the program is 32 gains in dB in the order of frecuencias().
// All tables are built once on first use and never change; safe to read from any thread.
class Banda {
public:
    Banda() = delete;

    static constexpr int cuantas = 32;

    // Q of a one-third-octave band, sqrt(2^(1/3)) / (2^(1/3) - 1); every band filter uses it.
    static constexpr double q = 4.318473046963145;

    // Exact band centres in Hz.
    static const std::array<double, cuantas>& frecuencias();

    // Sparse axis labels: rotulo(i) for i = 3, 6, …, 30, else empty.
    static const std::array<std::string, cuantas>& rotulos();

    // Boundaries of the tonal zones: geometric means of bands 12/13 and 24/25.
    static double fronteraGravesHz();
    static double fronteraMediosHz();

    enum class Zona { graves, medios, agudos };
    static constexpr std::array<Zona, 3> zonas{Zona::graves, Zona::medios, Zona::agudos};
    static Zona zona(double hz);
    static std::string nombre(Zona zona);  // "Graves", "Medios", "Agudos"

    // Maps a gain list of any length onto the 32 bands (32 values pass unchanged).
    static std::vector<double> estirar(const std::vector<double>& ganancias);

    // Short nominal label ("31.5", "1.2k"); the index is clamped to 0…31.
    static std::string rotulo(int i);
    // Label with its unit: " Hz" below 1 kHz, "Hz" from 1 kHz ("800 Hz", "1.2kHz").
    static std::string rotuloLargo(int i);
};

}  // namespace zunar
