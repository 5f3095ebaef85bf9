// The user's presets: saving, renaming, copying, deleting, looking up, and the group curves a
// preset carries into the controller when it is chosen.
#include <algorithm>

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"

#include <QChar>
#include <QCoreApplication>
#include <QString>

namespace zunar {

namespace {

std::string traducirEnPresets(const char* texto) { return QCoreApplication::translate("ZunarFacade", texto).toStdString(); }

// Space separators and tabs; line breaks are kept on purpose.
bool esBlanco(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

}  // namespace

// The preset's UUID text becomes the profile id, which is how presetActual finds the way back. A
// range that is missing or not recognised becomes Rango::sin.
Perfil ZunarFacade::comoPerfil(const Almacen::Preset& preset) {
    return Perfil(preset.id.texto(), preset.nombre, preset.ganancias,
                  preset.rango ? rangoDesdeCrudo(*preset.rango).value_or(Rango::sin) : Rango::sin);
}

// Works on QString characters rather than bytes, so non-ASCII space separators are trimmed too. "
// Noche " gives "Noche", inner spaces stay, and a text made only of blanks gives an empty string,
// which callers treat as no name.
std::string ZunarFacade::recortar(std::string_view nombre) {
    const QString texto = QString::fromUtf8(nombre.data(), static_cast<qsizetype>(nombre.size()));
    qsizetype desde = 0;
    qsizetype hasta = texto.size();
    while (desde < hasta && esBlanco(texto[desde])) ++desde;
    while (hasta > desde && esBlanco(texto[hasta - 1])) --hasta;
    return texto.mid(desde, hasta - desde).toStdString();
}

std::optional<Almacen::Preset> ZunarFacade::preset(const Uuid& id) const {
    for (const auto& p : almacen_.presets())
        if (p.id == id) return p;
    return std::nullopt;
}

// A profile whose id is not a UUID text has no preset behind it, and neither does one whose preset
// is gone from the store; both give nullopt.
std::optional<Almacen::Preset> ZunarFacade::presetActual() const {
    const auto id = Uuid::desdeTexto(perfil_.id());
    return id ? preset(*id) : std::nullopt;
}

// Saves the curve in play, edits included, not the gains of the profile it started from. A blank
// name falls back to the name of the profile in use.
Almacen::Preset ZunarFacade::guardarComoPreset(const std::string& nombre, bool conLaSalida, bool usarloAhora) {
    Almacen::Preset nuevo;
    const std::string limpio = recortar(nombre);
    nuevo.nombre = limpio.empty() ? perfil_.nombre() : limpio;
    nuevo.ganancias = ganancias_;
    if (conLaSalida) nuevo.aparato = salida_;
    nuevo.creado = Almacen::ahora();
    // Only groups of the current channel layout with a source of their own are saved. curva(g)
    // resolves a link to another profile into plain gains, so later changes to that profile do not
    // reach this preset.
    if (porGrupo()) {
        std::map<std::string, std::vector<double>> curvas;
        std::map<std::string, std::string> origenes;
        for (GrupoDeCanales g : repartoDeCanales_.grupos()) {
            const auto it = fuenteDeGrupo_.find(g);
            if (it == fuenteDeGrupo_.end() || it->second.cual() == FuenteDeGrupo::Cual::global) continue;
            const std::string clave(crudo(g));
            curvas[clave] = curva(g);
            // A bare hand-made curve has no name worth keeping.
            if (auto llamada = comoSeLlama(g); llamada && *llamada != traducirEnPresets("a mano")) origenes[clave] = *llamada;
        }
        // With no group curves the optional stays unset rather than holding an empty map.
        if (!curvas.empty()) nuevo.curvasPorGrupo = std::move(curvas);
        if (!origenes.empty()) nuevo.origenesPorGrupo = std::move(origenes);
    }
    if (rango_ != Rango::sin) nuevo.rango = crudo(rango_);
    almacen_.editar<Almacen::Propiedad::presets>([&](std::vector<Almacen::Preset>& todos) { todos.push_back(nuevo); });
    // Adopting makes the new preset the profile in use and marks its origin as just saved. The
    // rule proposal comes after that, and only if an application is known to be sounding.
    if (usarloAhora) {
        adoptar(nuevo);
        if (appSonando_) fijarPropuesta(PropuestaDeRegla{comoPerfil(nuevo), *appSonando_});
    }
    return nuevo;
}

// An unknown id or a name that trims to nothing leaves everything as it was.
void ZunarFacade::renombrar(const Uuid& preset, const std::string& a) {
    const auto todos = almacen_.presets();
    const auto it = std::find_if(todos.begin(), todos.end(), [&](const auto& p) { return p.id == preset; });
    if (it == todos.end()) return;
    const std::string limpio = recortar(a);
    if (limpio.empty()) return;
    // The index comes from a copy of the list and is used on the stored one, so nothing may add,
    // remove or reorder presets between the two.
    const auto posicion = static_cast<std::size_t>(it - todos.begin());
    almacen_.editar<Almacen::Propiedad::presets>(
        [&](std::vector<Almacen::Preset>& lista) { lista[posicion].nombre = limpio; });
    // perfil_ carries its own copy of the name, so it is rebuilt with the same id, gains and
    // range; otherwise the old name would stay on screen.
    if (perfil_.id() == preset.texto()) fijarPerfil(Perfil(perfil_.id(), limpio, perfil_.ganancias(), perfil_.rango()));
}

void ZunarFacade::duplicar(const Uuid& preset) {
    const auto fuente = this->preset(preset);
    if (!fuente) return;
    Almacen::Preset copia;
    copia.nombre =
        QCoreApplication::translate("ZunarFacade", "%1 copia").arg(QString::fromStdString(fuente->nombre)).toStdString();
    copia.ganancias = fuente->ganancias;
    copia.aparato = fuente->aparato;
    copia.creado = Almacen::ahora();
    almacen_.editar<Almacen::Propiedad::presets>([&](std::vector<Almacen::Preset>& todos) { todos.push_back(copia); });
}

void ZunarFacade::borrar(const Uuid& preset) {
    // The batch stays open until the function returns, covering both edits and the change of
    // profile.
    const Almacen::Lote lote(almacen_);
    // Read before the erase below, because the device name in the preset decides which stored
    // headphone goes with it. Only a preset with a fuente takes its headphone along.
    const auto borrado = this->preset(preset);
    if (borrado && borrado->fuente) {
        almacen_.editar<Almacen::Propiedad::audifonos>([&](std::vector<Almacen::Audifono>& todos) {
            std::erase_if(todos, [&](const auto& a) { return borrado->aparato && a.modelo == *borrado->aparato; });
        });
    }
    almacen_.editar<Almacen::Propiedad::presets>(
        [&](std::vector<Almacen::Preset>& todos) { std::erase_if(todos, [&](const auto& p) { return p.id == preset; }); });
    // The profile in use cannot stay on a preset that no longer exists, so the music profile takes
    // over.
    if (perfil_.id() == preset.texto()) elegir(Perfil::musica());
}

// The group curves that the preset in use was saved with. editado() compares them with
// curvasPorGrupo(), so an empty map means that any group with a source of its own counts as an
// edit. Group names that are not recognised are skipped.
std::map<GrupoDeCanales, std::vector<double>> ZunarFacade::juegoDelPerfilPuesto() const {
    std::map<GrupoDeCanales, std::vector<double>> juego;
    const auto puesto = presetActual();
    if (!puesto || !puesto->curvasPorGrupo) return juego;
    for (const auto& [clave, curva] : *puesto->curvasPorGrupo)
        if (auto g = grupoDesdeCrudo(clave)) juego[*g] = curva;
    return juego;
}

// elegir calls this once the general curve is already the new one. A preset with group curves
// replaces all the group sources; any other profile links the groups back to the general curve and
// clears their names.
void ZunarFacade::aplicarElJuegoDe(const Perfil& p) {
    std::optional<Almacen::Preset> guardado;
    if (const auto id = Uuid::desdeTexto(p.id())) guardado = preset(*id);
    if (guardado && guardado->curvasPorGrupo && !guardado->curvasPorGrupo->empty()) {
        // A group that followed another profile comes back as a copy of that curve, never a link.
        FuentesPorGrupo fuentes;
        NombresPorGrupo nombres;
        for (const auto& [clave, curva] : *guardado->curvasPorGrupo) {
            const auto g = grupoDesdeCrudo(clave);
            if (!g) continue;
            fuentes[*g] = FuenteDeGrupo::aMano(curva);
            if (guardado->origenesPorGrupo)
                if (auto it = guardado->origenesPorGrupo->find(clave); it != guardado->origenesPorGrupo->end())
                    nombres[*g] = it->second;
        }
        fijarFuenteDeGrupo(std::move(fuentes));
        fijarOrigenDeGrupo(std::move(nombres));
        // Leaves group editing, so the next band moved changes the general curve and not a group
        // whose source has just been replaced.
        if (grupoEnEdicion_) fijarGrupoEnEdicion(std::nullopt);
        // Stores the new sources under the UID of the current output, so recuperarLosGrupos can
        // find them again.
        recordarLosGrupos();
        return;
    }
    if (porGrupo()) enlazarTodos();
    fijarOrigenDeGrupo({});
}

}  // namespace zunar
