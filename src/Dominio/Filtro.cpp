/*
 * Designs second-order filter sections and computes the decibel response, display text, stored
 * type names and hash of a filter record. disenar() is the centre: respuesta() evaluates the
 * coefficients it returns, so a drawn curve follows any change to the design. conGanancia()
 * decides in one place which types use dB, and the response, the handle position and the summary
 * all ask it. crudo() is likewise the single spelling of the types, used for parsing and for
 * hashing. The only shared state is the demonstration list, built on first use.
 */
#include "Dominio/Filtro.h"
#include "Dominio/Localizacion.h"

#include "Dominio/ConFormato.h"
#include "Dominio/Huella.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zunar {

// Works out the amplitude factor A, the angular frequency w0 and the bandwidth term alpha, then
// fills in the formula of the type. At 0 dB A is 1, so the numerator equals the denominator for
// the peak and both shelves and the section passes the signal unchanged.
Filtro::Coeficientes Filtro::disenar(Tipo tipo, double hz, double dB, double q, double fs) noexcept {
    if (!(std::isfinite(fs) && fs > 0)) return {};
    // Divided by 40 rather than 20 because the gain reaches the result as A squared. For +6 dB, A
    // = 10^0.15 ≈ 1.413 and A * A ≈ 1.995, the amplitude ratio of 6 dB.
    const double A = std::pow(10.0, (std::isfinite(dB) ? dB : 0.0) / 40);
    // Written as a negated comparison so that NaN takes this branch too.
    if (!(hz > 0)) {
        // w0 = 0: numerator and denominator share a double root at z = 1, which cancels.
        switch (tipo) {
            // Below its corner a high shelf is flat and above it has the full gain; with the
            // corner at 0 Hz the whole range gets the gain A * A.
            case Tipo::shelfAlto: return {A * A, 0, 0, 1, 0, 0};
            case Tipo::pasoBajos: return {0, 0, 0, 1, 0, 0};
            default: return {};
        }
    }
    // Keeps the section below half the sample rate, where sin(w0) and with it alpha would reach
    // zero. At 44100 Hz the limit is 19845 Hz, so a filter set to 20000 Hz is designed at 19845.
    // An infinite frequency also ends at the limit.
    const double f0 = std::min(hz, 0.45 * fs);
    const double w0 = 2 * std::numbers::pi * f0 / fs;
    const double c = std::cos(w0);
    const double s = std::sin(w0);
    // NaN and infinite Q fail the comparison as well.
    const double alpha = s / (2 * (q > 0.05 && std::isfinite(q) ? q : 0.05));
    // Shared by both shelves: added in b0 and a0, subtracted in b2 and a2.
    const double raiz = 2 * std::sqrt(A) * alpha;
    switch (tipo) {
        // The numerator is proportional to (1 - z^-1)^2, which blocks 0 Hz completely, and the
        // factor (1 + c) / 2 gives unity gain at half the sample rate.
        case Tipo::pasoAltos: return {(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha};
        // At the centre frequency the response reduces to (alpha * A) / (alpha / A) = A * A, the
        // requested gain whatever the Q.
        case Tipo::pico: return {1 + alpha * A, -2 * c, 1 - alpha * A, 1 + alpha / A, -2 * c, 1 - alpha / A};
        case Tipo::shelfBajo:
            return {A * ((A + 1) - (A - 1) * c + raiz), 2 * A * ((A - 1) - (A + 1) * c),
                    A * ((A + 1) - (A - 1) * c - raiz), (A + 1) + (A - 1) * c + raiz,
                    -2 * ((A - 1) + (A + 1) * c),       (A + 1) + (A - 1) * c - raiz};
        // The low shelf mirrored in frequency: the same expressions with the sign of c reversed
        // and b1 and a1 negated.
        case Tipo::shelfAlto:
            return {A * ((A + 1) + (A - 1) * c + raiz), -2 * A * ((A - 1) + (A + 1) * c),
                    A * ((A + 1) + (A - 1) * c - raiz), (A + 1) - (A - 1) * c + raiz,
                    2 * ((A - 1) - (A + 1) * c),        (A + 1) - (A - 1) * c - raiz};
        // The double zero lies at half the sample rate, and at 0 Hz numerator and denominator both
        // add up to 2 * (1 - c), so low frequencies pass at unity gain.
        case Tipo::pasoBajos: return {(1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha};
    }
    // Reached only when tipo holds none of the five cases; the default coefficients pass the
    // signal through.
    return {};
}

// Works on a copy, so the stored filter keeps its values. A filter at 30000 Hz with +20 dB comes
// back at 20000 Hz with +12 dB.
Filtro Filtro::acotado() const {
    Filtro r = *this;
    r.hz = std::clamp(hz, 16.0, 20000.0);
    r.dB = std::clamp(dB, -12.0, 12.0);
    r.q = std::clamp(q, 0.1, 12.0);
    return r;
}

// Evaluates the transfer function on the unit circle at angle w, with real and imaginary parts of
// numerator and denominator kept apart. The coefficients need no division by a0, since it cancels
// in the ratio.
double Filtro::respuesta(double en, double fs) const {
    // The pass types have no gain.
    const double ganancia = conGanancia(tipo) ? dB : 0;
    const Coeficientes k = disenar(tipo, hz, ganancia, q, fs);
    // Must come before the division by fs; an unusable rate reads as 0 dB, matching the
    // pass-through section that disenar() returns for it.
    if (!(std::isfinite(fs) && fs > 0)) return 0;
    const double w = 2 * std::numbers::pi * en / fs;
    const double c1 = std::cos(w), s1 = std::sin(w), c2 = std::cos(2 * w), s2 = std::sin(2 * w);
    const double nr = k.b0 + k.b1 * c1 + k.b2 * c2, ni = k.b1 * s1 + k.b2 * s2;
    const double dr = k.a0 + k.a1 * c1 + k.a2 * c2, di = k.a1 * s1 + k.a2 * s2;
    // N and D are squared magnitudes, so the ratio is a power ratio and takes 10 * log10, not 20.
    const double N = nr * nr + ni * ni;
    const double D = dr * dr + di * di;
    // The two floors of 1e-30 prevent a division by zero and log10(0). A silent section, such as a
    // low-pass at 0 Hz, therefore reads -300 dB.
    const double r = N / std::max(D, 1e-30);
    return 10 * std::log10(std::max(r, 1e-30));
}

// At its corner a pass section has the magnitude Q, so the default Q of 0.71 gives about -2.97 dB.
// The handle stays at -3 whatever the Q.
double Filtro::dBDelTirador() const { return conGanancia(tipo) ? dB : -3; }

std::string Filtro::hzTexto() const {
    if (hz >= 1000) {
        const double y = hz / 1000;
        // "%.0f" rather than an integer cast: no overflow for absurd values.
        if (y == std::floor(y)) return conFormato("%.0f", y) + " kHz";
        return conFormato("%.1f", y) + " kHz";
    }
    // Adding 0.0 turns a negative zero into a positive one: -0.3 rounds to -0 and would otherwise
    // print as "-0 Hz".
    return conFormato("%.0f", std::round(hz) + 0.0) + " Hz";
}

std::string Filtro::resumen() const {
    std::string texto = hzTexto() + " \u00B7 ";
    if (conGanancia(tipo)) {
        // + 0.0 turns -0 into +0, which would otherwise print as "+-0.0".
        texto += dB >= 0 ? conFormato("+%.1f dB", dB + 0.0) : conFormato("\u2212%.1f dB", std::fabs(dB));
        texto += " \u00B7 ";
    }
    return texto + conFormato("Q %.2f", q);
}

std::string Filtro::crudo(Tipo tipo) {
    switch (tipo) {
        case Tipo::pasoAltos: return "pasoAltos";
        case Tipo::pico: return "pico";
        case Tipo::shelfBajo: return "shelfBajo";
        case Tipo::shelfAlto: return "shelfAlto";
        case Tipo::pasoBajos: return "pasoBajos";
    }
    return {};
}

// Compares with the output of crudo(), so the match is case-sensitive and a renamed type needs a
// change in crudo() alone.
std::optional<Filtro::Tipo> Filtro::tipoDesdeCrudo(std::string_view texto) {
    for (Tipo t : tipos)
        if (crudo(t) == texto) return t;
    return std::nullopt;
}

std::string Filtro::nombre(Tipo tipo) {
    switch (tipo) {
        case Tipo::pasoAltos: return Localizacion::traducir("Paso-altos");
        case Tipo::pico: return Localizacion::traducir("Pico");
        case Tipo::shelfBajo: return Localizacion::traducir("Shelf bajo");
        case Tipo::shelfAlto: return Localizacion::traducir("Shelf alto");
        case Tipo::pasoBajos: return Localizacion::traducir("Paso-bajos");
    }
    return {};
}

bool Filtro::conGanancia(Tipo tipo) { return tipo == Tipo::pico || tipo == Tipo::shelfBajo || tipo == Tipo::shelfAlto; }

const std::vector<Filtro>& Filtro::deDiseno() {
    // Static, so the ids are drawn once and stay the same for the life of the process. Equality
    // includes the id, so a list rebuilt on each call would not compare equal to the previous one.
    static const std::vector<Filtro> lista{
        {Uuid::aleatorio(), Tipo::pasoAltos, 62, 0, 0.71, true},
        {Uuid::aleatorio(), Tipo::pico, 240, 3, 1.4, false},
        {Uuid::aleatorio(), Tipo::pico, 1100, -2, 2.2, false},
        {Uuid::aleatorio(), Tipo::shelfAlto, 4000, 4, 0.9, false},
    };
    return lista;
}

}  // namespace zunar

// Covers the same six fields that operator== compares. The hash may leave a compared field out,
// but must not take in anything equality ignores, or equal filters could hash differently.
std::size_t std::hash<zunar::Filtro>::operator()(const zunar::Filtro& f) const noexcept {
    // +0 and -0 compare equal, so they must hash alike.
    auto numero = [](double x) { return std::hash<double>{}(x == 0 ? 0.0 : x); };
    std::size_t h = std::hash<zunar::Uuid>{}(f.id);
    zunar::mezclarEnHuella(h, std::hash<std::string>{}(zunar::Filtro::crudo(f.tipo)));
    zunar::mezclarEnHuella(h, numero(f.hz));
    zunar::mezclarEnHuella(h, numero(f.dB));
    zunar::mezclarEnHuella(h, numero(f.q));
    zunar::mezclarEnHuella(h, f.medido ? 1 : 0);
    return h;
}
