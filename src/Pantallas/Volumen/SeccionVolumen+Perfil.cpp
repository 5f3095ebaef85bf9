// The profile row of each output box: which profile the output plays with and why, and the menu
// that changes it (the profile menu for the output in use, the route menu for the others).
#include "Pantallas/Volumen/SeccionVolumen.h"

#include "Pantallas/Comun/Menus/MenuChico.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "Pantallas/Volumen/MenuDePerfilDeRuta.h"

namespace zunar {

// The cases go from strongest to weakest: the esLaMac group shows the current profile with its
// reason, then a fixed profile wins over one set by a rule, and with neither the output follows
// the current profile. The last field is true only for the fixed one.
SeccionVolumen::TextoDePerfil SeccionVolumen::textoDePerfil(bool esLaMac, const std::optional<Perfil>& fijo,
                                                            const std::optional<ZunarFacade::PerfilEnRuta>& porRegla,
                                                            const std::string& actual, const std::string& razon) {
    if (esLaMac) return {QString::fromStdString(actual), QString::fromStdString(razon), false};
    if (fijo) return {QString::fromStdString(fijo->nombre()), traducir("fijo en esta salida"), true};
    if (porRegla)
        return {QString::fromStdString(porRegla->nombre),
                traducir("porque %1").arg(QString::fromStdString(porRegla->razon)), false};
    return {QString::fromStdString(actual), traducir("igual que este equipo"), false};
}

SeccionVolumen::TextoDePerfil SeccionVolumen::textoDePerfil(const ZunarFacade::GrupoDeSalida& grupo) const {
    // perfilesEnRutas() is read once and searched by uid. The esLaMac group does not ask for a
    // fixed profile, since textoDePerfil() would ignore it.
    const auto enRutas = facade_.perfilesEnRutas();
    const auto it = enRutas.find(grupo.uid);
    return textoDePerfil(grupo.esLaMac, grupo.esLaMac ? std::nullopt : facade_.perfil(grupo.uid),
                         it == enRutas.end() ? std::nullopt : std::optional<ZunarFacade::PerfilEnRuta>(it->second),
                         facade_.perfil().nombre(), facade_.razon());
}

// Needs the anchor stored in anclasDePerfil_ for this uid, and without one no menu opens.
void SeccionVolumen::abrirMenuDePerfil(const ZunarFacade::GrupoDeSalida& grupo) {
    const auto it = anclasDePerfil_.find(grupo.uid);
    if (it == anclasDePerfil_.end()) return;
    const QRectF ancla = it->second;
    if (grupo.esLaMac) {
        MenuChico::abrir(Menu::Cual::perfil, ancla, facade_, MenuFlotante::Lado::izquierda, false);
        return;
    }
    // The room around the anchor sets the menu's height and whether it opens below. The callback
    // closes the same shared MenuFlotante that shows the menu.
    const MenuFlotante::Aire aire = MenuFlotante::aire(ancla);
    auto* menu = new MenuDePerfilDeRuta(facade_, grupo.uid, QString::fromStdString(grupo.nombre),
                                        [] { MenuFlotante::compartido().cerrar(); });
    MenuFlotante::compartido().mostrar(ancla, MenuDePerfilDeRuta::kAncho, aire.alto, aire.debajo,
                                       MenuFlotante::Lado::izquierda, [] {}, menu);
}

}  // namespace zunar
