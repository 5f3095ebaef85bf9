// The profiles menu: the built-in profiles and the user's presets, for the whole equalizer or for
// the channel group in edit.
#include "Pantallas/Comun/Menus/VistaDeMenu.h"

#include "Dominio/Uuid.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"

#include <QCoreApplication>

namespace zunar {

namespace {

VistaDeMenu::Fila filaDePerfil(const Perfil& p, bool activa, bool apagada, QString detalle) {
    VistaDeMenu::Fila f;
    f.alto = 44;
    f.activa = activa;
    f.apagada = apagada;
    f.marcaIzquierda = true;
    f.titulo = QString::fromStdString(p.nombre());
    f.detalle = std::move(detalle);
    f.ganancias = p.ganancias();
    f.accion = VistaDeMenu::Accion::elegirPerfil(p);
    return f;
}

// What a preset row says of where the preset came from.
QString detalleDePreset(const Almacen::Preset* guardado, const QString& salida) {
    // Being a measurement wins over having a source, and whatever is left, a null preset included,
    // reads as the user's own. The output named is the one passed in, not the preset's `aparato`.
    if (guardado != nullptr && guardado->esMedicion()) return VistaDeMenu::traducir("medición · con %1").arg(salida);
    if (guardado != nullptr && guardado->fuente)
        return VistaDeMenu::traducir("curva de audífonos · %1").arg(QString::fromStdString(*guardado->fuente));
    return VistaDeMenu::traducir("propio · con %1").arg(salida);
}

}  // namespace

VistaDeMenu::Entrada VistaDeMenu::entradaDePerfil(const ZunarFacade* facade) {
    Entrada e{Menu::Cual::perfil, facade != nullptr, {}};
    const bool enGrupo = facade != nullptr && facade->grupoEnEdicion().has_value();
    // The left group only fills the variable when no group is in edit; it is read only under
    // `enGrupo`.
    const GrupoDeCanales grupo = enGrupo ? *facade->grupoEnEdicion() : GrupoDeCanales::izquierdo;
    const FuenteDeGrupo fuente = enGrupo ? facade->fuente(grupo) : FuenteDeGrupo::global();

    // The id the active mark compares with.
    std::string referencia = Perfil::musica().id();
    // A group with its own profile marks that one; otherwise the mark follows the facade's
    // profile, and without a facade it stays on `musica`. A group that follows the global curve
    // therefore marks both its "Seguir al global" row and the row of the global profile, if
    // listed.
    if (enGrupo && fuente.cual() == FuenteDeGrupo::Cual::perfil)
        referencia = fuente.perfilId();
    else if (facade != nullptr)
        referencia = facade->perfil().id();

    if (enGrupo) {
        e.bloques.emplace_back(
            Cabecera{VistaDeMenu::traducir(std::string(nombre(grupo)).c_str()), VistaDeMenu::traducir("qué curva lleva este lado")});
        Fila global;
        global.alto = 44;
        global.activa = fuente.cual() == FuenteDeGrupo::Cual::global;
        global.marcaIzquierda = true;
        global.titulo = VistaDeMenu::traducir("Seguir al global");
        global.detalle = VistaDeMenu::traducir("obedece las reglas, como los demás");
        // `facade` needs no check in this branch, since `enGrupo` is true only with one.
        global.ganancias = facade->ganancias();
        global.accion = Accion::seguirAlGlobalEn(grupo);
        e.bloques.emplace_back(std::move(global));
        e.bloques.emplace_back(Separador{});
    } else {
        std::optional<std::string> app;
        if (facade != nullptr) app = facade->appSonando();
        e.bloques.emplace_back(
            Cabecera{VistaDeMenu::traducir("Usar el perfil"), app ? VistaDeMenu::traducir("cuando suene %1").arg(QString::fromStdString(*app))
                                                     : VistaDeMenu::traducir("cuando suene Spotify")});
    }

    // The flat profile is put in front of the equalizer's own list and is the one built-in row
    // drawn dimmed, with "sin cambios" as its detail.
    std::vector<Perfil> deFabrica{Perfil::plano()};
    for (const auto& p : Perfil::enElEcualizador()) deFabrica.push_back(p);
    for (const auto& p : deFabrica) {
        const bool plano = p.id() == Perfil::plano().id();
        e.bloques.emplace_back(
            filaDePerfil(p, p.id() == referencia, plano, plano ? VistaDeMenu::traducir("sin cambios") : VistaDeMenu::traducir("de fábrica")));
    }

    if (facade != nullptr) {
        const QString salida = QString::fromStdString(facade->salida());
        const std::vector<Almacen::Preset> guardados = facade->almacen().presets();  // a copy
        // Gathered apart first, so that the divider is added only when there is at least one
        // preset to follow it.
        std::vector<Bloque> presets;
        for (const auto& p : facade->perfilesDeLaTira()) {
            // Presets have a UUID as their id; an id that doesn't parse as one was already listed
            // above or isn't a stored preset, and is skipped.
            const auto id = Uuid::desdeTexto(p.id());
            if (!id) continue;  // a built-in
            // Points into the local copy `guardados`, which must outlive this loop. It stays null
            // when the strip has a preset the store doesn't, and the row then gets the plain
            // detail.
            const Almacen::Preset* guardado = nullptr;
            for (const auto& g : guardados) {
                if (g.id == *id) {
                    guardado = &g;
                    break;
                }
            }
            // Never dimmed, unlike foreign presets in the search.
            presets.emplace_back(filaDePerfil(p, p.id() == referencia, false, detalleDePreset(guardado, salida)));
        }
        if (!presets.empty()) {
            e.bloques.emplace_back(Separador{});
            for (auto& b : presets) e.bloques.push_back(std::move(b));
        }
    }

    // The three footer actions are added with or without a facade and whether or not there are
    // presets.
    e.bloques.emplace_back(Separador{});
    e.bloques.emplace_back(Pie{Icono::plus, VistaDeMenu::traducir("Nuevo preset con la curva actual…"), false,
                               Accion::pedir(Hoja::Cual::de(Hoja::Cual::Tipo::guardarPreset))});
    e.bloques.emplace_back(Pie{Icono::importar, VistaDeMenu::traducir("Importar una curva…"), false, Accion::importar()});
    e.bloques.emplace_back(Pie{Icono::hp, VistaDeMenu::traducir("Buscar la curva de mis audífonos…"), true,
                               Accion::pedir(Hoja::Cual::de(Hoja::Cual::Tipo::buscarAudifonos))});
    return e;
}

}  // namespace zunar
