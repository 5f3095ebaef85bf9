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

    // Magnitude response in dB at frequency `en` (Hz) for sample rate `muestreo`; never below
    // -300 dB. The filter's own frequency is kept at or below 0.45 of the sample rate. Pure, any thread.
    double respuesta(double en, double muestreo) const;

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
