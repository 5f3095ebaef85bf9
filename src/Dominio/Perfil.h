#pragma once
#include "Dominio/Rango.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace zunar {

// What the equalizer plays: an id, a name, band gains and a range mode.
// Built-ins have a fixed lowercase id; a profile made from a preset has the preset's uppercase UUID.
class Perfil {
public:
    Perfil(std::string id, std::string nombre, std::vector<double> ganancias, Rango rango = Rango::sin);

    const std::string& id() const { return id_; }
    const std::string& nombre() const { return nombre_; }
    const std::vector<double>& ganancias() const { return ganancias_; }
    Rango rango() const { return rango_; }
    void fijarRango(Rango rango) { rango_ = rango; }

    // Automatic headroom in dB (0 or negative): the curve's mean power level, to 0.1 dB, negated.
    double margen() const { return margen(ganancias_); }
    static double margen(const std::vector<double>& ganancias);

    // The built-ins, each built once.
    static const Perfil& plano();
    static const Perfil& musica();
    static const Perfil& voz();
    static const Perfil& pelicula();
    static const Perfil& juego();
    static const Perfil& graves();
    static const Perfil& noche();
    static const Perfil& claridad();
    static const Perfil& discoteca();

    // All nine, in the order above.
    static const std::vector<Perfil>& deFabrica();
    // The five on the equalizer's strip: musica, voz, pelicula, juego, noche.
    static const std::vector<Perfil>& enElEcualizador();

    friend bool operator==(const Perfil&, const Perfil&) = default;

private:
    std::string id_;
    std::string nombre_;
    std::vector<double> ganancias_;
    Rango rango_;
};

}  // namespace zunar

template <>
struct std::hash<zunar::Perfil> {
    std::size_t operator()(const zunar::Perfil& p) const noexcept;
};
