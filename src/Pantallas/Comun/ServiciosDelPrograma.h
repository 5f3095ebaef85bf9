#pragma once
#include "Negocio/Navegacion.h"
#include "Nucleo/Permisos.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"

#include <QRectF>

#include <functional>

namespace zunar {

class ZunarFacade;

// What the main window and the forms and tabs it holds reach outside the controller: the
// permissions and the coordinator, and the opener of the floating menus. It sits here, not in the
// window, so a child takes it without including the window that holds it.
struct ServiciosDelPrograma {
    std::function<void(std::function<void(Permisos::Estado)>)> probarAudioDelSistema;
    std::function<void(std::function<void(bool)>)> pedirMicrofono;
    std::function<void()> revisar;
    // Starts the equalizer; nothing without a coordinator.
    std::function<void()> encender;
    std::function<void(Menu::Cual, const QRectF&, ZunarFacade&, MenuFlotante::Lado, bool)> abrirMenu;

    // The program's own: the shared permissions, the controller's coordinator and the menu opener.
    static ServiciosDelPrograma delPrograma(ZunarFacade& facade);
};

}  // namespace zunar
