#include "Pantallas/Comun/Menus/MenuChico.h"

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Comun/AccionesDelPrograma.h"
#include "Pantallas/Comun/Menus/VistaDeMenu.h"

#include <QPointer>

namespace zunar {

namespace {
// Which opening is the latest: a menu closed by the opening of the next one must not clear the
// record the next one has just made, even when both are of the same kind.
unsigned turnoActual = 0;
}  // namespace

void MenuChico::abrir(Menu::Cual cual, const QRectF& ancla, ZunarFacade& facade, MenuFlotante::Lado lado,
                      bool deGrupo) {
    abrir(cual, ancla, facade, lado, deGrupo, std::make_shared<AccionesDelPrograma>(&facade));
}

void MenuChico::abrir(Menu::Cual cual, const QRectF& ancla, ZunarFacade& facade, MenuFlotante::Lado lado,
                      bool deGrupo, const std::shared_ptr<Acciones>& acciones) {
    if (!deGrupo && facade.grupoEnEdicion()) acciones->fijarGrupoEnEdicion(std::nullopt);
    acciones->fijarMenu(cual);
    const unsigned turno = ++turnoActual;
    const MenuFlotante::Aire aire = MenuFlotante::aire(ancla);
    QPointer<ZunarFacade> f(&facade);
    auto alCerrar = [acciones, f, cual, turno] {
        if (f && turno == turnoActual && f->menu() == cual) acciones->fijarMenu(std::nullopt);
    };
    VistaDeMenu::Abridor abridor{[acciones, f](const Perfil& p) {
                                     if (f) elegir(p, *f, *acciones);
                                 },
                                 [acciones] { todasLasSalidas(*acciones); }};
    // The card keeps the actions alive through its opener's functions.
    auto* vista = new VistaDeMenu(VistaDeMenu::entradaDe(cual, &facade), *acciones, std::move(abridor));
    vista->seguir(&facade);
    MenuFlotante::compartido().mostrar(ancla, VistaDeMenu::ancho(cual), aire.alto, aire.debajo, lado,
                                       std::move(alCerrar), vista);
}

void MenuChico::elegir(const Perfil& p, const ZunarFacade& facade, Acciones& acciones) {
    if (const auto& grupo = facade.grupoEnEdicion()) {
        acciones.fijar(*grupo, p.id() == facade.perfil().id() ? FuenteDeGrupo::global() : FuenteDeGrupo::perfil(p.id()));
    } else if (const auto& regla = facade.reglaEnEdicion()) {
        const std::vector<Almacen::Regla> reglas = facade.almacen().reglas();  // the writes below change the list
        for (const auto& r : reglas)
            if (r.perfilId == *regla) acciones.apuntarRegla(r.id, p.id());
        acciones.fijarReglaEnEdicion(std::nullopt);
    } else {
        acciones.elegir(p);
    }
    MenuFlotante::compartido().cerrar();
}

void MenuChico::todasLasSalidas(Acciones& acciones) {
    MenuFlotante::compartido().cerrar();
    acciones.fijarSeccionDeAjustesPedida(VentanaAjustes::Seccion::salidas);
    acciones.abrirAjustes();
}

}  // namespace zunar
