/*
 * Turns the text of a parametric equalizer into filters, and a set of filters into one gain per
 * band. parsear cuts the text with lineas, each line with palabras, and reads its figures with
 * numero; aBandas then samples the filters at the band centres. parsearCsv relies on the same line
 * and number readers. Nothing here keeps state, and the split results are views into the caller's
 * text, which must stay alive while they are used.
 */
#include "Nucleo/BaseDeAudifonos.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "Dominio/Banda.h"

namespace zunar {

namespace {

constexpr double kMuestreo = 48000.0;

// Runs of spaces yield no empty words, so extra spacing does not shift the positions parsear
// relies on. A tab is not a separator and stays inside its word.
std::vector<std::string_view> palabras(std::string_view linea) {
    std::vector<std::string_view> r;
    std::size_t i = 0;
    while (i < linea.size()) {
        if (linea[i] == ' ') {
            ++i;
            continue;
        }
        const std::size_t fin = std::min(linea.find(' ', i), linea.size());
        r.push_back(linea.substr(i, fin - i));
        i = fin;
    }
    return r;
}

// Rough decimal order of magnitude of a number text that does not fit a double: positive means
// too large, otherwise too small.
long long orden(std::string_view t) {
    // Adds the exponent to the place of the first digit that is not zero. "123e400" gives 400 + 3
    // = 403, too large; "0.001e-400" gives -400 - 2 = -402, too small. Only the sign matters to
    // numero.
    long long exponente = 0;
    const auto e = t.find_first_of("eE");
    if (e != std::string_view::npos) {
        long long x = 0;
        // from_chars for integers refuses a leading "+", so it is stepped over.
        const auto* inicio = t.data() + e + 1 + ((e + 1 < t.size() && t[e + 1] == '+') ? 1 : 0);
        if (std::from_chars(inicio, t.data() + t.size(), x).ec == std::errc()) {
            exponente = x;
        } else {
            // Reached when the exponent itself cannot be read, as when it has too many digits; its
            // sign alone then decides the direction.
            exponente = (e + 1 < t.size() && t[e + 1] == '-') ? std::numeric_limits<int>::min()
                                                              : std::numeric_limits<int>::max();
        }
        t = t.substr(0, e);
    }
    const auto punto = t.find('.');
    const std::string_view entera = t.substr(0, punto);
    const auto primera = entera.find_first_not_of('0');
    if (primera != std::string_view::npos) return exponente + static_cast<long long>(entera.size() - primera);
    const std::string_view fraccion = punto == std::string_view::npos ? std::string_view{} : t.substr(punto + 1);
    const auto cero = fraccion.find_first_not_of('0');
    return exponente - static_cast<long long>(cero == std::string_view::npos ? fraccion.size() : cero);
}

}  // namespace

// Tells an unreadable text (nothing) from one out of range (an infinity or zero). "-1e400" reads
// as minus infinity, so callers that need a usable figure must also test isfinite.
std::optional<double> BaseDeAudifonos::numero(std::string_view texto) {
    bool negativo = false;
    if (!texto.empty() && (texto.front() == '+' || texto.front() == '-')) {
        negativo = texto.front() == '-';
        texto.remove_prefix(1);
    }
    // from_chars takes no sign of its own here, and a second sign is not a number.
    if (texto.empty() || texto.front() == '+' || texto.front() == '-') return std::nullopt;
    double v = 0;
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), v);
    // The whole text must be consumed: "3dB" is refused, not read as 3. from_chars also reports
    // the end of the number when it is out of range, so the test holds for that case too.
    if (fin != texto.data() + texto.size()) return std::nullopt;
    if (error == std::errc::result_out_of_range)
        v = orden(texto) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    else if (error != std::errc())
        return std::nullopt;
    return negativo ? -v : v;
}

// "a\r\n\nb" gives "a" and "b".
std::vector<std::string_view> BaseDeAudifonos::lineas(std::string_view texto) {
    std::vector<std::string_view> r;
    std::size_t inicio = 0;
    std::size_t i = 0;
    // Closes the line that ends at i, then jumps over the break, whose length in bytes the caller
    // gives. Nothing is added when the line is empty.
    const auto cortar = [&](std::size_t largo) {
        if (i > inicio) r.push_back(texto.substr(inicio, i - inicio));
        i += largo;
        inicio = i;
    };
    while (i < texto.size()) {
        const auto c = static_cast<unsigned char>(texto[i]);
        if (c == '\n' || c == '\v' || c == '\f') {
            cortar(1);
        } else if (c == '\r') {
            // CR and LF together are consumed as one break.
            cortar(i + 1 < texto.size() && texto[i + 1] == '\n' ? 2 : 1);
        } else if (c == 0xC2 && i + 1 < texto.size() && static_cast<unsigned char>(texto[i + 1]) == 0x85) {
            cortar(2);  // NEL
        } else if (c == 0xE2 && i + 2 < texto.size() && static_cast<unsigned char>(texto[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(texto[i + 2]) == 0xA8 ||
                    static_cast<unsigned char>(texto[i + 2]) == 0xA9)) {
            cortar(3);  // LS, PS
        } else {
            ++i;
        }
    }
    // Closes the last line, which may have no break after it.
    cortar(0);
    return r;
}

// In "Filter 1: ON PK Fc 105 Hz Gain -2.5 dB Q 0.7" the indexes 5, 8 and 11 hold 105, -2.5 and
// 0.7. The positions are fixed and the words between them are not checked.
BaseDeAudifonos::Parametrico BaseDeAudifonos::parsear(std::string_view parametrico) {
    Parametrico r;
    for (const auto linea : lineas(parametrico)) {
        const auto w = palabras(linea);
        if (w.size() >= 2 && w[0] == "Preamp:") {
            const auto v = numero(w[1]);
            // An unreadable preamp counts as 0, and if there are several such lines the last one
            // wins.
            r.preamp = v && std::isfinite(*v) ? *v : 0.0;
            continue;
        }
        // The size test makes the fixed indexes below valid; filters marked other than "ON" are
        // left out.
        if (w.size() < 12 || w[0] != "Filter" || w[2] != "ON") continue;
        Filtro f;
        if (w[3] == "PK")
            f.tipo = Filtro::Tipo::pico;
        else if (w[3] == "LSC")
            f.tipo = Filtro::Tipo::shelfBajo;
        else if (w[3] == "HSC")
            f.tipo = Filtro::Tipo::shelfAlto;
        else
            continue;
        const auto hz = numero(w[5]);
        const auto dB = numero(w[8]);
        const auto q = numero(w[11]);
        // A number that is not finite would reach the engine as extreme audio.
        if (!hz || !dB || !q || !std::isfinite(*hz) || !std::isfinite(*dB) || !std::isfinite(*q)) continue;
        if (*hz <= 0) continue;
        f.id = Uuid::aleatorio();
        f.hz = *hz;
        f.dB = *dB;
        // Raises zero, negative and very small values of Q to 0.1.
        f.q = std::max(*q, 0.1);
        f.medido = false;
        r.filtros.push_back(f.acotado());
    }
    return r;
}

// Sums first and rounds once per band: 4.02 and 3.04 give 7.06, stored as 7.1. The limit applies
// to the sum, so 9 and 6 give 12. No filters at all give a zero for each band, not an empty list.
std::vector<double> BaseDeAudifonos::aBandas(const std::vector<Filtro>& filtros) {
    std::vector<double> r;
    r.reserve(Banda::cuantas);
    for (const double f : Banda::frecuencias()) {
        double suma = 0;
        for (const auto& filtro : filtros) suma += filtro.respuesta(f, kMuestreo);
        r.push_back(std::clamp(std::round(suma * 10) / 10, -12.0, 12.0));
    }
    return r;
}

}  // namespace zunar
