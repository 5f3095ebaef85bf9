#pragma once
#include "Dominio/Uuid.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zunar {

// One parametric filter of the equalizer. The engine runs the same record as a biquad.
struct Filtro {
    // The position is also the type code the engine receives.
    enum class Tipo { pasoAltos = 0, pico = 1, shelfBajo = 2, shelfAlto = 3, pasoBajos = 4 };
    static constexpr std::array<Tipo, 5> tipos{Tipo::pasoAltos, Tipo::pico, Tipo::shelfBajo, Tipo::shelfAlto,
                                               Tipo::pasoBajos};

    Uuid id;
    Tipo tipo = Tipo::pico;
    double hz = 1000;  // centre (pico) or corner frequency
    double dB = 0;     // ignored by the pass types
    double q = 0.71;
    bool medido = false;  // belongs to a room measurement, not to the user

    // One second-order section as designed, not yet normalised by a0.
    struct Coeficientes {
        double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    };

    // The one design of every filter section of the program, drawn or heard (Audio EQ Cookbook,
    // one Q form of alpha for every type). The frequency is placed at most at 0.45 × the rate and
    // Q is at least 0.05. Guards only where the maths breaks: a rate that is not a positive
    // number gives the pass-through section; a frequency at or below 0 (or NaN) gives the
    // section's own limit there (the pass-through for the peak, the low shelf and the high-pass,
    // the shelf's gain for the high shelf, silence for the low-pass), all without poles; a gain
    // that is not finite counts as 0 dB. Pure, allocates nothing: safe on the audio thread.
    static Coeficientes disenar(Tipo tipo, double hz, double dB, double q, double muestreo) noexcept;

    // Magnitude response in dB at frequency `en` (Hz) for sample rate `muestreo`, of the section
    // `disenar` gives; never below -300 dB. Pure, any thread.
    double respuesta(double en, double muestreo) const;

    // The filter within what the editor allows: hz 16…20000, dB ±12, q 0.1…12 (a value at or
    // below a lower bound becomes that bound); type, id and flag unchanged.
    Filtro acotado() const;

    // Where the drag handle sits: dB for the types with gain, -3 for the pass types.
    double dBDelTirador() const;

    // "62 Hz", "1.5 kHz", "2 kHz".
    std::string hzTexto() const;
    // "240 Hz · +3.0 dB · Q 1.40"; the gain is left out for the pass types.
    std::string resumen() const;

    // Raw text of a type ("pasoAltos", "pico", "shelfBajo", "shelfAlto", "pasoBajos").
    static std::string crudo(Tipo tipo);
    // Exactly one of the five raw texts; nothing otherwise.
    static std::optional<Tipo> tipoDesdeCrudo(std::string_view texto);
    static std::string nombre(Tipo tipo);  // "Paso-altos", "Pico", …
    static bool conGanancia(Tipo tipo);
    static int codigo(Tipo tipo) { return static_cast<int>(tipo); }

    // The demonstration set shown while no coordinator is attached; built once, fresh ids.
    static const std::vector<Filtro>& deDiseno();

    friend bool operator==(const Filtro&, const Filtro&) = default;
};

}  // namespace zunar

template <>
struct std::hash<zunar::Filtro> {
    std::size_t operator()(const zunar::Filtro& f) const noexcept;
};
