/*
 * Builds the built-in profiles, computes a curve's headroom and hashes profiles. Each built-in is
 * a function-local static, created on its first call with the name Localizacion gives at that
 * moment, so the lookup must be set before anything here is asked for a profile. The two lists are
 * assembled from those same accessors, which means that building a list also builds, and names,
 * the profiles in it.
 */
#include "Dominio/Perfil.h"
#include "Dominio/Localizacion.h"

#include "Dominio/Banda.h"
#include "Dominio/Huella.h"

#include <cmath>
#include <utility>

namespace zunar {

namespace {

// Takes a few control points and lets Banda::estirar turn them into the band gains; musica and voz
// skip this and spell out 32 gains.
Perfil estirado(const char* id, std::string nombre, const std::vector<double>& puntos, Rango rango = Rango::sin) {
    return Perfil(id, std::move(nombre), Banda::estirar(puntos), rango);
}

}  // namespace

Perfil::Perfil(std::string id, std::string nombre, std::vector<double> ganancias, Rango rango)
    : id_(std::move(id)), nombre_(std::move(nombre)), ganancias_(std::move(ganancias)), rango_(rango) {}

// Averages power, not decibels, so loud bands dominate. For gains {10, 0} the powers are 10 and 1,
// the mean is 5.5, the level about 7.4 dB and the result -7.4. An empty curve returns early, which
// avoids dividing by zero.
double Perfil::margen(const std::vector<double>& g) {
    if (g.empty()) return 0;
    double suma = 0;
    for (double x : g) suma += std::pow(10.0, x / 10);
    const double media = suma / static_cast<double>(g.size());
    // The floor keeps the logarithm finite when very low gains make the mean underflow to zero.
    const double nivel = 10 * std::log10(std::max(media, 1e-9));
    // Levels up to 0.05 dB, including all negative ones, give plain 0: a curve that only cuts is
    // never boosted, and rounding can't produce -0.
    if (nivel > 0.05) return -(std::round(10 * nivel) / 10);
    return 0;
}

const Perfil& Perfil::plano() {
    static const Perfil p("plano", Localizacion::traducir("Plano"), std::vector<double>(Banda::cuantas, 0.0));
    return p;
}

const Perfil& Perfil::musica() {
    static const Perfil p("musica", Localizacion::traducir("Música"),
                          {4,    4,    4, 4,   3.5, 3.5, 3,   2.5, 1.5, 1,   0.5, 0.5, 0,   -0.5, -0.5, -1,
                           -0.5, -0.5, 0, 0.5, 0.5, 1,   1.5, 2.5, 3,   3.5, 3.5, 4,   3.5, 3.5,  3,    3});
    return p;
}

const Perfil& Perfil::voz() {
    static const Perfil p("voz", Localizacion::traducir("Voz"),
                          {-9,  -9,  -9, -9,  -8.5, -8.5, -8,  -6.5, -5.5, -4,  -3,  -2, -1,  0,   1, 2,
                           2.5, 3.5, 4,  4.5, 4.5,  5,    4.5, 4.5,  4,    3.5, 2.5, 2,  1.5, 0.5, 0, 0});
    return p;
}

const Perfil& Perfil::pelicula() {
    static const Perfil p = estirado("pelicula", Localizacion::traducir("Película"), {4, 3, 1, 0, -1, -1, 0, 2, 3, 2});
    return p;
}

const Perfil& Perfil::juego() {
    static const Perfil p = estirado("juego", Localizacion::traducir("Juego"), {3, 4, 2, 0, -1, 0, 2, 4, 3, 1});
    return p;
}

const Perfil& Perfil::graves() {
    static const Perfil p = estirado("graves", Localizacion::traducir("Graves"), {7, 6, 4, 2, 0, 0, 0, 0, 0, 0});
    return p;
}

const Perfil& Perfil::noche() {
    static const Perfil p =
        estirado("noche", Localizacion::traducir("Noche"), {-6, -5, -3, -1, 0, 0, -1, -2, -4, -6}, Rango::noche);
    return p;
}

const Perfil& Perfil::claridad() {
    static const Perfil p = estirado("claridad", Localizacion::traducir("Claridad"), {-1, -1, 0, 0, 1, 2, 3, 4, 5, 4});
    return p;
}

const Perfil& Perfil::discoteca() {
    static const Perfil p =
        estirado("discoteca", Localizacion::traducir("Discoteca"), {6, 5, 2, -1, -2, -1, 1, 4, 6, 5});
    return p;
}

// The list holds copies, whose names stay as they were when it was first built.
const std::vector<Perfil>& Perfil::deFabrica() {
    static const std::vector<Perfil> lista{plano(),  musica(), voz(),      pelicula(), juego(),
                                           graves(), noche(),  claridad(), discoteca()};
    return lista;
}

const std::vector<Perfil>& Perfil::enElEcualizador() {
    static const std::vector<Perfil> lista{musica(), voz(), pelicula(), juego(), noche()};
    return lista;
}

}  // namespace zunar

// Mixes in the same four members that operator== compares, so equal profiles get equal hashes. A
// member added to the class must not enter here unless equality compares it too.
std::size_t std::hash<zunar::Perfil>::operator()(const zunar::Perfil& p) const noexcept {
    std::size_t h = std::hash<std::string>{}(p.id());
    zunar::mezclarEnHuella(h, std::hash<std::string>{}(p.nombre()));
    zunar::mezclarEnHuella(h, p.ganancias().size());
    // +0 and -0 compare equal, so they must hash alike.
    for (double g : p.ganancias()) zunar::mezclarEnHuella(h, std::hash<double>{}(g == 0 ? 0.0 : g));
    zunar::mezclarEnHuella(h, std::hash<std::string>{}(zunar::crudo(p.rango())));
    return h;
}
