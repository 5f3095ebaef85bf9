/*
 * Derives tables of application keys from the groups in IdentidadDeApp and matches a package name
 * against a list of entries. Each table is a function-local static, filled on first use and
 * constant afterwards.
 */
#include "Dominio/ReglasDeCambio.h"

#include "Plataforma/Audio/IdentidadDeApp.h"

#include <cstddef>
#include <utility>

namespace zunar {

namespace {

bool igualesSinMayusculas(std::string_view a, std::string_view b) { return IdentidadDeApp::igualesSinMayusculas(a, b); }

std::set<std::string> clavesDelGrupo(IdentidadDeApp::Grupo grupo) {
    std::set<std::string> r;
    for (const auto* app : IdentidadDeApp::delGrupo(grupo)) r.insert(app->clave());
    return r;
}

}  // namespace

const std::vector<ReglasDeCambio::Pareja>& ReglasDeCambio::deFabrica() {
    using G = IdentidadDeApp::Grupo;
    // Pairs hold copies of the profiles, so the first call also fixes the translated names of
    // these four.
    static const std::vector<Pareja> tabla = [] {
        std::vector<Pareja> t;
        for (const auto& [grupo, perfil] : {std::pair{G::musica, Perfil::musica()},
                                            {G::video, Perfil::pelicula()},
                                            {G::juego, Perfil::juego()},
                                            {G::voz, Perfil::voz()}})
            for (const auto* app : IdentidadDeApp::delGrupo(grupo)) t.push_back({app->clave(), perfil});
        return t;
    }();
    return tabla;
}

const std::set<std::string>& ReglasDeCambio::deLlamada() {
    static const std::set<std::string> tabla = [] {
        // Call applications, and the browsers web meetings run in.
        auto t = clavesDelGrupo(IdentidadDeApp::Grupo::llamada);
        // A key present in both groups stays behind in the temporary set, so the result has no
        // duplicates.
        t.merge(clavesDelGrupo(IdentidadDeApp::Grupo::navegador));
        return t;
    }();
    return tabla;
}

const std::set<std::string>& ReglasDeCambio::navegadores() {
    static const std::set<std::string> tabla = clavesDelGrupo(IdentidadDeApp::Grupo::navegador);
    return tabla;
}

// Leaves browsers out, unlike deLlamada.
const std::set<std::string>& ReglasDeCambio::deReunionPorSonido() {
    static const std::set<std::string> tabla = clavesDelGrupo(IdentidadDeApp::Grupo::llamada);
    return tabla;
}

// Entries are tried in order and the first match wins, even if a later one is more specific. With
// the entry "com.foo", "com.foo.aux" matches because its character at index 7 is a dot and the
// part before it is equal; "com.food" has a "d" there and fails this test. The strict size
// comparison must come first, as it keeps that index inside paquete.
std::optional<std::string> ReglasDeCambio::casa(std::string_view paquete, const std::vector<std::string>& lista) {
    for (const auto& entrada : lista) {
        if (IdentidadDeApp::misma(paquete, entrada)) return entrada;
        // Sub-bundles and helpers of the entry ("entry.more"), not a longer last word ("entrymore").
        if (paquete.size() > entrada.size() && paquete[entrada.size()] == '.' &&
            igualesSinMayusculas(paquete.substr(0, entrada.size()), entrada))
            return entrada;
    }
    return std::nullopt;
}

}  // namespace zunar
