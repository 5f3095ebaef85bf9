#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Dominio/Filtro.h"

namespace zunar {

// The headphone database: AutoEq result files and the curves read from them. Pure text-to-curve
// readings, safe on any thread.
class BaseDeAudifonos {
public:
    // One measured headphone model of the results index.
    struct Modelo {
        std::string ruta;    // its folder in the results tree, relative to "results/"
        std::string nombre;  // the display name
        std::string fuente;  // who measured it; empty when the index names nobody
        std::optional<std::string> equipo{};  // the measurement rig
        friend bool operator==(const Modelo&, const Modelo&) = default;
    };

    struct Parametrico {
        std::vector<Filtro> filtros;
        double preamp = 0;
    };

    // Reads the text of an AutoEq "ParametricEQ.txt": the "Preamp:" line and the "Filter … ON
    // PK|LSC|HSC …" lines, frequency, gain and Q from words 6, 9 and 12. Words are split at spaces
    // only. A line whose numbers do not read as finite numbers, or whose frequency is 0 or below,
    // is skipped; the filters kept are limited like the filter editor's (Filtro::acotado). Never
    // fails: a text with no such line gives no filters and preamp 0.
    static Parametrico parsear(std::string_view parametrico);

    // The 32 band gains of a set of filters: at each band centre, the sum of their responses at
    // 48 kHz, rounded to 0.1 dB (halves away from zero) and limited to ±12 dB.
    static std::vector<double> aBandas(const std::vector<Filtro>& filtros);

    // The strict reading of one number: the whole text, an optional sign, digits with an optional
    // decimal point and an optional exponent; "inf" and "nan" read too. A value too large for a
    // double reads as an infinity, one too small as zero. Nothing for any other text.
    static std::optional<double> numero(std::string_view texto);

    // Splits a text at every line break (LF, CR, CRLF, VT, FF, NEL, LS, PS), dropping empty lines.
    static std::vector<std::string_view> lineas(std::string_view texto);
};

}  // namespace zunar
