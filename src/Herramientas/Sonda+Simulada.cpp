// "--medir --simular": the room-correction calculation alone, on six canned rooms with three
// jittered microphone positions each. No device, no microphone, nothing stored.
#include "Herramientas/Sonda+Interno.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Dominio/Banda.h"
#include "Nucleo/Medicion/Medicion.h"

namespace zunar::Sonda {

namespace {

// Octave centres of the canned curves.
constexpr std::array<double, 10> kOctavasDelCuarto = {31.5, 63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};

// The same jitter sequence for every room: it starts again from 12345.
class TemblorDelCuarto {
public:
    // Advances a 64-bit linear congruential generator, whose unsigned overflow wraps by
    // definition, and uses the upper 32 bits. Dividing by 4294967295 (2^32 - 1) gives u from 0 to
    // 1 with both ends included, so the offset lies between -1.2 and +1.2 dB.
    double siguiente() {
        estado_ = estado_ * 6364136223846793005ULL + 1442695040888963407ULL;
        const double u = static_cast<double>(estado_ >> 32) / 4294967295.0;
        return (u - 0.5) * 2.4;
    }

private:
    std::uint64_t estado_ = 12345;
};

// Looks for j by value and never uses it as a subscript, so a caller may ask about the neighbours
// j - 1 and j + 1 even at the ends of the band range.
bool bandaEnLaListaSimulada(const std::vector<int>& lista, int j) { return std::find(lista.begin(), lista.end(), j) != lista.end(); }

std::string etiquetasSimuladas(const std::vector<int>& bandas) {
    std::string texto;
    for (std::size_t i = 0; i < bandas.size(); ++i) texto += (i > 0 ? ", " : "") + Banda::rotulo(bandas[i]);
    return texto;
}

}  // namespace

// Each entry holds the name, the curve in dB at the ten octave centres, the noise at those same
// centres, and a flag telling whether that noise counts. The five rooms with the flag off leave
// their noise zeroed, and it is never read. The array is built once, so the returned reference
// stays valid between calls.
const std::array<CuartoSimulado, 6>& cuartosSimulados() {
    static const std::array<CuartoSimulado, 6> cuartos = {{
        {"un cuarto decente", {-2, 1, 3, -1, 0, 0, 1, -1, -2, -3}, {}, false},
        {"esquina con retumbe de graves", {8, 11, 6, -3, 0, 1, 0, -1, -3, -5}, {}, false},
        {"bocina chica de escritorio (no da abajo)", {-22, -16, -6, 0, 0, 1, 2, 1, -1, -4}, {}, false},
        {"escritorio con nulo a 125 Hz", {1, 3, -11, 2, 0, 0, -1, 1, 0, -2}, {}, false},
        {"todo brillante", {-6, -4, -2, -1, 0, 1, 3, 5, 7, 8}, {}, false},
        {"el escritorio real · Monitores de escritorio con el 32 mudo",
         {1.2, 13.8, 9.9, 3.6, -0.1, 0.1, -1.3, 0.1, -4.2, -5.9},
         {-4.1, -4.2, -8.8, -9.2, -14.2, -17.6, -19.0, -18.0, -17.1, -18.5},
         true},
    }};
    return cuartos;
}

// Gives the same result on each call for the same room, because the jitter generator is created
// here. Three positions of ten octaves use its first 30 values in a fixed order; changing the
// count or the order changes the simulated figures.
Medicion::Resultado medirCuartoSimulado(const CuartoSimulado& cuarto) {
    TemblorDelCuarto temblor;
    std::vector<std::vector<double>> posiciones;
    for (int p = 0; p < 3; ++p) {
        std::array<double, 10> movida = cuarto.curva;
        // The jitter is added to the octave points before they are spread over the bands, so
        // neighbouring bands move together instead of each one jumping alone.
        for (double& v : movida) v += temblor.siguiente();
        posiciones.push_back(octavasABandas(movida));
    }
    // A room without noise passes an empty vector, not a row of zeros, which would read as a noise
    // level of 0 dB in each band.
    return Medicion::calcular(posiciones, cuarto.conRuido ? octavasABandas(cuarto.ruido) : std::vector<double>{});
}

// Spreads ten octave values over the program's bands, one result per entry of Banda::frecuencias()
// and in that order. Between centres it interpolates linearly in dB against the logarithm of the
// frequency; outside them it holds the end value.
std::vector<double> octavasABandas(const std::array<double, 10>& octavas) {
    std::vector<double> bandas;
    bandas.reserve(Banda::cuantas);
    for (const double hz : Banda::frecuencias()) {
        if (hz <= kOctavasDelCuarto.front()) {
            bandas.push_back(octavas.front());
            continue;
        }
        // Beyond holding the last value, this exit keeps the search below in bounds: past this
        // point hz is under 16000, so k stops at 8 at the latest and k + 1 is a valid index.
        if (hz >= kOctavasDelCuarto.back()) {
            bandas.push_back(octavas.back());
            continue;
        }
        std::size_t k = 0;
        while (kOctavasDelCuarto[k + 1] < hz) ++k;
        // t is the position between two centres on a logarithmic scale, from 0 to 1. For 80 Hz
        // between 63 and 125, t = 0.239 / 0.685 = 0.35; with 11 dB and 6 dB at those centres the
        // band gets 11 - 0.35 * 5, about 9.3 dB.
        const double t = std::log(hz / kOctavasDelCuarto[k]) / std::log(kOctavasDelCuarto[k + 1] / kOctavasDelCuarto[k]);
        bandas.push_back(octavas[k] + t * (octavas[k + 1] - octavas[k]));
    }
    return bandas;
}

std::string barraDeCorreccion(double dB) {
    // Clamping comes before rounding, so the bar has at most 12 arrows. Halves round away from
    // zero: -3.5 draws four arrows to the left, while 0.4 draws none.
    const auto n = static_cast<int>(std::round(std::clamp(dB, -12.0, 12.0)));
    std::string barra;
    for (int i = 0; i < std::abs(n); ++i) barra += n > 0 ? "►" : "◄";
    return barra;
}

std::string decimalCorto(double x) {
    std::array<char, 64> texto{};
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // whatever the locale. It adds no terminator, so the string is built from the two pointers.
    const auto [fin, error] = std::to_chars(texto.data(), texto.data() + texto.size(), x);
    if (error != std::errc()) return "?";
    std::string corto(texto.data(), fin);
    // Whole values keep one decimal, as 1.0.
    if (std::isfinite(x) && corto.find_first_of(".e") == std::string::npos) corto += ".0";
    return corto;
}

// Each check adds its own sentence, so one result can collect several; an empty list means that
// none of them fired.
std::vector<std::string> objecionesDeLaSimulacion(const Medicion::Resultado& r) {
    std::vector<std::string> objeciones;
    const auto& hz = Banda::frecuencias();
    const auto n = static_cast<int>(std::min(r.correccion.size(), r.medido.size()));
    // The extra 0.01 here and in the next check lets a correction sitting exactly on the 6 or 12
    // dB limit pass despite floating-point error.
    if (std::any_of(r.correccion.begin(), r.correccion.end(), [](double c) { return c > 6.01; }))
        objeciones.emplace_back("realza más de 6 dB");
    if (std::any_of(r.correccion.begin(), r.correccion.end(), [](double c) { return c < -12.01; }))
        objeciones.emplace_back("corta más de 12 dB");
    // A band is live when it was measured and lies at or above the high-pass frequency. Only live
    // bands are held to the jump and target checks.
    const auto viva = [&](int j) {
        return !bandaEnLaListaSimulada(r.sinMedir, j) && hz[static_cast<std::size_t>(j)] >= r.pasoAltosHz;
    };
    for (int j = 0; j + 1 < n; ++j) {
        const auto k = static_cast<std::size_t>(j);
        const double salto = std::fabs(r.correccion[k] - r.correccion[k + 1]);
        if (viva(j) && viva(j + 1) && salto > 8) objeciones.push_back(formato("salta %.0f dB entre bandas vivas vecinas", salto));
    }
    // With a high-pass frequency of 0 no band lies below it, so this check finds nothing.
    for (int j = 0; j < n; ++j)
        if (hz[static_cast<std::size_t>(j)] < r.pasoAltosHz && r.correccion[static_cast<std::size_t>(j)] > 0.01)
            objeciones.push_back("realza " + Banda::rotulo(j) + " Hz por debajo del corte");
    if (r.despues > r.antes) objeciones.emplace_back("deja el cuarto PEOR que como estaba");
    // Judged on the corrected result: a band next to a muted one that still stands off its target.
    // A dip left alone on purpose (no boost where boosting does not fill) is not held against it.
    for (int j = 0; j < n; ++j) {
        const auto k = static_cast<std::size_t>(j);
        const double objetivo = Medicion::objetivo(hz[k]);
        // What remains off target after correcting: 9 dB measured, -4 dB of correction and a
        // target of 1 dB leave +4, beyond the 3 dB allowed. A negative value is a dip.
        const double queda = r.medido[k] + r.correccion[k] - objetivo;
        const bool vecinaMuda = bandaEnLaListaSimulada(r.sinMedir, j - 1) || bandaEnLaListaSimulada(r.sinMedir, j + 1);
        const bool aProposito = queda < 0 && r.correccion[k] <= 0 && Medicion::sinRealce(objetivo, r.medido[k]);
        if (!viva(j) || !vecinaMuda || std::fabs(queda) <= 3 || aProposito) continue;
        objeciones.push_back(Banda::rotulo(j) + formato(" Hz queda a %.1f dB del objetivo", std::fabs(queda)) +
                             ": la vecina muda tira de ella");
    }
    return objeciones;
}

void simularMedicion() {
    linea("MEDICIÓN SIMULADA");
    for (const auto& cuarto : cuartosSimulados()) {
        const auto r = medirCuartoSimulado(cuarto);

        decir(std::string("\n  \x1b[1m") + cuarto.nombre + "\x1b[0m");
        decir("    banda    entró   corrige");
        // Bounded by the measured list as well as by the band count, so a shorter result prints
        // fewer rows instead of reading past its end.
        for (int j = 0; j < Banda::cuantas && static_cast<std::size_t>(j) < r.medido.size(); ++j) {
            const std::string rotulo = Banda::rotulo(j);
            const double medido = r.medido[static_cast<std::size_t>(j)];
            // A muted band shows its measured level but a dash for the correction, and skips the
            // bar.
            if (bandaEnLaListaSimulada(r.sinMedir, j)) {
                decir(formato("    %5s   %+6.1f      —     muda", rotulo.c_str(), medido));
                continue;
            }
            const double correccion = r.correccion[static_cast<std::size_t>(j)];
            decir(formato("    %5s   %+6.1f   %+6.1f  ", rotulo.c_str(), medido, correccion) + barraDeCorreccion(correccion));
        }
        std::string resumen = "    paso-altos ";
        resumen += r.pasoAltosHz > 0 ? std::to_string(static_cast<long long>(r.pasoAltosHz)) + " Hz" : "no hace falta";
        resumen += "   ·   ±" + decimalCorto(r.antes) + " dB → ±" + decimalCorto(r.despues) + " dB";
        if (!r.sinMedir.empty()) resumen += "   ·   mudas: " + etiquetasSimuladas(r.sinMedir);
        decir(resumen);

        const auto objeciones = objecionesDeLaSimulacion(r);
        if (objeciones.empty()) {
            decir("    ✓ sin objeciones");
            continue;
        }
        std::string lista;
        for (std::size_t i = 0; i < objeciones.size(); ++i) lista += (i > 0 ? " · " : "") + objeciones[i];
        decir("    ✗ " + lista);
    }
}

}  // namespace zunar::Sonda
