/*
 * Passes each action a screen asks for to the controller or, through it, to the store or the
 * coordinator. No state is kept here beyond the guarded pointer, so each method tests it first and
 * does nothing when the controller is gone. Methods that reach the coordinator also test sistema()
 * for null; the store comes back as a reference and needs no such test. A few methods do more than
 * forward: they edit the rule list or the output bases in place, or skip a write that would change
 * nothing.
 */
#include "Pantallas/Comun/AccionesDelPrograma.h"

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"

namespace zunar {

AccionesDelPrograma::AccionesDelPrograma(ZunarFacade* facade) : facade_(facade) {}

void AccionesDelPrograma::elegir(const Perfil& perfil) {
    if (facade_) facade_->elegir(perfil);
}
void AccionesDelPrograma::mover(int banda, double a) {
    if (facade_) facade_->mover(banda, a);
}
void AccionesDelPrograma::fijar(GrupoDeCanales grupo, FuenteDeGrupo fuente) {
    if (facade_) facade_->fijar(grupo, std::move(fuente));
}
void AccionesDelPrograma::fijarPrendido(bool v) {
    if (facade_) facade_->fijarPrendido(v);
}
void AccionesDelPrograma::fijarComparando(bool v) {
    if (facade_) facade_->fijarComparando(v);
}
void AccionesDelPrograma::fijarVolumen(double v) {
    if (facade_) facade_->fijarVolumen(v);
}
void AccionesDelPrograma::fijarRango(Rango v) {
    if (facade_) facade_->fijarRango(v);
}
void AccionesDelPrograma::fijarBandaActiva(int v) {
    if (facade_) facade_->fijarBandaActiva(v);
}
void AccionesDelPrograma::fijarMargenManual(std::optional<double> v) {
    if (facade_) facade_->fijarMargenManual(v);
}
void AccionesDelPrograma::fijarGrupoEnEdicion(std::optional<GrupoDeCanales> v) {
    if (facade_) facade_->fijarGrupoEnEdicion(v);
}
void AccionesDelPrograma::descartarPropuesta() {
    // Dropping a proposal means writing an empty one; accepting it takes its own path through
    // aceptarPropuesta.
    if (facade_) facade_->fijarPropuesta(std::nullopt);
}
void AccionesDelPrograma::elegirSalida(std::uint32_t id) {
    // The coordinator is tested apart from the controller because either can be absent. A choice
    // made without one is dropped, not kept for later.
    if (facade_ && facade_->sistema() != nullptr) facade_->sistema()->elegirSalida(id);
}
void AccionesDelPrograma::fijarMenu(std::optional<Menu::Cual> v) {
    // Writing the value already recorded is skipped, so the controller's setter is reached only on
    // a change. Two empty optionals compare equal, so closing when no menu is recorded does
    // nothing.
    if (facade_ && facade_->menu() != v) facade_->fijarMenu(v);
}
void AccionesDelPrograma::fijarReglaEnEdicion(std::optional<std::string> v) {
    if (facade_) facade_->fijarReglaEnEdicion(std::move(v));
}
void AccionesDelPrograma::apuntarRegla(const Uuid& regla, const std::string& perfilId) {
    if (!facade_) return;
    // The lambda holds regla and perfilId by reference, so it relies on being run before this
    // method returns.
    facade_->almacen().editar<Almacen::Propiedad::reglas>([&](std::vector<Almacen::Regla>& reglas) {
        // The loop goes on after a match, so every rule with this id is repointed. An id found in
        // no rule leaves the list as it was.
        for (auto& r : reglas)
            if (r.id == regla) r.perfilId = perfilId;
    });
}
void AccionesDelPrograma::fijarSeccionDeAjustesPedida(std::optional<VentanaAjustes::Seccion> v) {
    if (facade_) facade_->fijarSeccionDeAjustesPedida(v);
}
void AccionesDelPrograma::abrirAjustes() {
    // The opener is a callable held by the controller that may not have been set, so it is tested
    // before the call; without it the request has no effect.
    if (facade_ && facade_->abrirLaVentanaDeAjustes) facade_->abrirLaVentanaDeAjustes();
}
void AccionesDelPrograma::aceptarPropuesta() {
    if (facade_) facade_->aceptarPropuesta();
}
void AccionesDelPrograma::detenerMedidor() {
    if (facade_) facade_->detenerMedidor();
}
void AccionesDelPrograma::fijarHoja(std::optional<Hoja::Cual> v) {
    if (facade_) facade_->fijarHoja(v);
}
void AccionesDelPrograma::importarCurva() {
    if (facade_) facade_->importarCurva();
}
void AccionesDelPrograma::duplicar(const Uuid& id) {
    if (facade_) facade_->duplicar(id);
}
void AccionesDelPrograma::exportar(const Uuid& id) {
    if (facade_) facade_->exportar(id);
}
void AccionesDelPrograma::usar(const Almacen::Audifono& audifono) {
    if (facade_) facade_->usar(audifono);
}
void AccionesDelPrograma::olvidar(const Uuid& id) {
    if (facade_) facade_->olvidar(id);
}
void AccionesDelPrograma::fijarCambioAutomatico(bool v) {
    if (facade_) facade_->fijarCambioAutomatico(v);
}
void AccionesDelPrograma::guardarBase(const std::optional<std::string>& uid, const std::string& nombre,
                                      const Almacen::BaseDeSalida& base) {
    if (!facade_) return;
    Almacen& almacen = facade_->almacen();
    // The store derives the key from the optional uid and the name together. It is computed before
    // the edit starts, so the lambda has only the map to touch.
    const std::string clave = almacen.claveDeBase(uid, nombre);
    // Assigning through the index replaces a base already filed under this key and adds a new
    // entry otherwise.
    almacen.editar<Almacen::Propiedad::basesDeSalida>([&](Almacen::BasesPorClave& bases) { bases[clave] = base; });
}
void AccionesDelPrograma::ponerPerfilAutomatico(const Perfil& perfil, const std::string& razon) {
    if (facade_) facade_->ponerPerfilAutomatico(perfil, razon);
}
void AccionesDelPrograma::activarGrupo(const std::string& clave, bool activa) {
    if (facade_) facade_->almacen().activar(clave, activa);
}
void AccionesDelPrograma::quitarGrupo(const std::string& clave) {
    if (!facade_) return;
    facade_->almacen().editar<Almacen::Propiedad::reglas>([&](std::vector<Almacen::Regla>& reglas) {
        // A rule belongs to the group when the key computed from it equals clave, so removing the
        // group erases every such rule in one edit. A key that matches no rule erases nothing.
        std::erase_if(reglas, [&](const Almacen::Regla& r) { return Almacen::claveDeGrupo(r) == clave; });
    });
}
void AccionesDelPrograma::moverGrupo(const std::string& clave, std::int64_t a) {
    if (facade_) facade_->almacen().mover(clave, a);
}
void AccionesDelPrograma::fijarHorarioNoche(const Almacen::HorarioNoche& horario) {
    if (facade_) facade_->almacen().fijarHorarioNoche(horario);
}
void AccionesDelPrograma::ponerPerfilAlGrupo(const std::string& perfilId, const std::string& clave) {
    if (facade_) facade_->almacen().poner(perfilId, clave);
}
void AccionesDelPrograma::fijarPerfilDeLlamadaId(std::optional<std::string> id) {
    if (facade_) facade_->almacen().fijarPerfilDeLlamadaId(std::move(id));
}
void AccionesDelPrograma::revisarReglas() {
    // This goes to the coordinator, unlike the neighbouring setters that write to the store, so it
    // has no effect while there is none. Saving a rule setting through this class does not call
    // it; the caller asks for it separately.
    if (facade_ && facade_->sistema() != nullptr) facade_->sistema()->revisarReglas();
}

void AccionesDelPrograma::fijarBajarEnLlamadaA(double v) {
    if (facade_) facade_->almacen().fijarBajarEnLlamadaA(v);
}
void AccionesDelPrograma::fijarVozDeLaJunta(std::int64_t v) {
    if (facade_) facade_->almacen().fijarVozDeLaJunta(v);
}
void AccionesDelPrograma::fijarSubirAlColgar(bool v) {
    if (facade_) facade_->almacen().fijarSubirAlColgar(v);
}
void AccionesDelPrograma::fijarFocoAlIPhone(bool v) {
    if (facade_) facade_->almacen().fijarFocoAlIPhone(v);
}
void AccionesDelPrograma::fijarSalidaDeReunion(std::optional<std::string> uid) {
    if (facade_) facade_->almacen().fijarSalidaDeReunion(std::move(uid));
}
void AccionesDelPrograma::contarComoReunion(const std::string& paquete, bool cuenta) {
    if (facade_) facade_->almacen().contarComoReunion(paquete, cuenta);
}
void AccionesDelPrograma::revisarLaLlamada() {
    // Like revisarReglas, this is a separate request to the coordinator: the call settings above
    // only write to the store.
    if (facade_ && facade_->sistema() != nullptr) facade_->sistema()->revisarLaLlamada();
}
void AccionesDelPrograma::ponerElArregloDeLaJunta() {
    if (facade_ && facade_->sistema() != nullptr) facade_->sistema()->ponerElArregloDeLaJunta();
}
void AccionesDelPrograma::aplicarMezcla() {
    if (facade_ && facade_->sistema() != nullptr) facade_->sistema()->aplicarMezcla();
}

}  // namespace zunar
