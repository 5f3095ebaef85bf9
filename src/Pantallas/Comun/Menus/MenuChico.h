#pragma once
#include "Negocio/Navegacion.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"

#include <QRectF>

#include <memory>

namespace zunar {

class Acciones;
class Perfil;
class ZunarFacade;

// The common opener of the menu cards by kind: the kind's width, the controller's record of the
// open kind, and what picking a profile does wherever the menu was opened from.
class MenuChico {
public:
    MenuChico() = delete;

    // Opens the card of `cual` beside `ancla` (screen coordinates). Unless `deGrupo`, the channel
    // group in edit is let go first, so the pick goes to a rule in edit or to the ordinary choice.
    static void abrir(Menu::Cual cual, const QRectF& ancla, ZunarFacade& facade, MenuFlotante::Lado lado,
                      bool deGrupo);
    // The same through the given actions (the program's, or a recording stand-in).
    static void abrir(Menu::Cual cual, const QRectF& ancla, ZunarFacade& facade, MenuFlotante::Lado lado,
                      bool deGrupo, const std::shared_ptr<Acciones>& acciones);

    // A profile picked: the group in edit takes it (the current profile puts the group back on
    // the global curve), else every rule of the rule in edit points at it, else it is chosen;
    // then the menu closes.
    static void elegir(const Perfil& p, const ZunarFacade& facade, Acciones& acciones);
    // The outputs footer: closes the menu and opens the settings at the outputs section.
    static void todasLasSalidas(Acciones& acciones);
};

}  // namespace zunar
