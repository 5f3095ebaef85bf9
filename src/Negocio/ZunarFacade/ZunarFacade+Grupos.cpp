// Channel-group curves: names and linking.
#include "Negocio/ZunarFacade/ZunarFacade.h"

#include <QCoreApplication>

#include <algorithm>

namespace zunar {

// A group missing from the map counts as global, so an empty map gives false.
bool ZunarFacade::porGrupo() const {
    return std::any_of(fuenteDeGrupo_.begin(), fuenteDeGrupo_.end(),
                       [](const auto& e) { return e.second.cual() != FuenteDeGrupo::Cual::global; });
}

// Empty for a group that follows the global curve, and also when its profile is no longer in the
// strip; callers here then fall back to nombreVisible(). A hand-made curve gives its recorded
// origin if it has one.
std::optional<std::string> ZunarFacade::comoSeLlama(GrupoDeCanales grupo) const {
    const auto f = fuente(grupo);
    switch (f.cual()) {
        case FuenteDeGrupo::Cual::global: return std::nullopt;
        case FuenteDeGrupo::Cual::aMano:
            if (auto it = origenDeGrupo_.find(grupo); it != origenDeGrupo_.end()) return it->second;
            return QCoreApplication::translate("ZunarFacade", "a mano").toStdString();
        case FuenteDeGrupo::Cual::perfil:
            for (const auto& p : perfilesDeLaTira())
                if (p.id() == f.perfilId()) return p.nombre();
            return std::nullopt;
    }
    return std::nullopt;
}

// An empty map puts every group back on global. recordarLosGrupos() goes last, once both fields
// are cleared.
void ZunarFacade::enlazarTodos() {
    fijarFuenteDeGrupo({});
    fijarGrupoEnEdicion(std::nullopt);
    recordarLosGrupos();
}

// Joins distinct names in group order: Voz, Música, Voz gives "Voz · Música". With a single
// distinct name there is nothing to tell apart, so the result is empty.
std::optional<std::string> ZunarFacade::nombreDeLosGrupos() const {
    if (!porGrupo()) return std::nullopt;
    std::vector<std::string> nombres;
    for (GrupoDeCanales g : repartoDeCanales_.grupos()) {
        std::string nombre = comoSeLlama(g).value_or(nombreVisible());
        if (std::find(nombres.begin(), nombres.end(), nombre) == nombres.end()) nombres.push_back(std::move(nombre));
    }
    if (nombres.size() < 2) return std::nullopt;
    std::string r = nombres.front();
    for (std::size_t i = 1; i < nombres.size(); ++i) r += " · " + nombres[i];
    return r;
}

std::vector<ZunarFacade::ReferenciaDeGrupo> ZunarFacade::referenciasDeGrupos() const {
    std::vector<ReferenciaDeGrupo> r;
    if (!porGrupo() && !grupoEnEdicion_) return r;
    for (GrupoDeCanales g : repartoDeCanales_.grupos()) {
        // The group being edited is left out, as are those on the global curve. With none in edit
        // the optional equals no group.
        if (g == grupoEnEdicion_ || fuente(g).cual() == FuenteDeGrupo::Cual::global) continue;
        const std::string etiqueta = cortoTraducido(g);
        r.push_back({curva(g), TonoDeReferencia{g, 1.0}, etiqueta + " · " + comoSeLlama(g).value_or(nombreVisible())});
    }
    // During a group edit the global gains join as a reference, last and with no group in their
    // tone.
    if (grupoEnEdicion_)
        r.push_back({ganancias_, TonoDeReferencia{std::nullopt, 0.55},
                     QCoreApplication::translate("ZunarFacade", "global").toStdString()});
    return r;
}

}  // namespace zunar
