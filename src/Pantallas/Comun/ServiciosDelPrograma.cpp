/*
 * Binds each service to the shared permissions, the given controller's coordinator or the floating
 * menu opener, so callers need only hold plain functions.
 */
#include "Pantallas/Comun/ServiciosDelPrograma.h"

#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Comun/Menus/MenuChico.h"

#include <QPointer>

namespace zunar {

ServiciosDelPrograma ServiciosDelPrograma::delPrograma(ZunarFacade& facade) {
    // These functions can outlive the controller; the guarded pointer then reads null and
    // `encender` does nothing.
    QPointer<ZunarFacade> f(&facade);
    // The initialiser is positional: the lambdas must keep the order of the struct's fields.
    return {[](std::function<void(Permisos::Estado)> c) { Permisos::compartido().probarAudioDelSistema(std::move(c)); },
            [](std::function<void(bool)> c) { Permisos::compartido().pedirMicrofono(std::move(c)); },
            [] { Permisos::compartido().revisar(); },
            [f] {
                if (f && f->sistema() != nullptr) f->sistema()->encender();
            },
            [](Menu::Cual cual, const QRectF& ancla, ZunarFacade& facade, MenuFlotante::Lado lado, bool deGrupo) {
                MenuChico::abrir(cual, ancla, facade, lado, deGrupo);
            }};
}

}  // namespace zunar
