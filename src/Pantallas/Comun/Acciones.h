#pragma once
#include "Dominio/FuenteDeGrupo.h"
#include "Dominio/GrupoDeCanales.h"
#include "Dominio/Perfil.h"
#include "Dominio/Rango.h"
#include "Dominio/Uuid.h"
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Navegacion.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zunar {

// Everything a screen may change: the controller's operations and setters, and the coordinator's
// output choice. Screens call nothing else, so a recording stand-in sees every effect in order.
class Acciones {
public:
    virtual ~Acciones() = default;

    virtual void elegir(const Perfil& perfil) = 0;
    virtual void mover(int banda, double a) = 0;
    virtual void fijar(GrupoDeCanales grupo, FuenteDeGrupo fuente) = 0;
    virtual void fijarPrendido(bool v) = 0;
    virtual void fijarComparando(bool v) = 0;
    virtual void fijarVolumen(double v) = 0;
    virtual void fijarRango(Rango v) = 0;
    virtual void fijarBandaActiva(int v) = 0;
    virtual void fijarMargenManual(std::optional<double> v) = 0;
    virtual void fijarGrupoEnEdicion(std::optional<GrupoDeCanales> v) = 0;
    // Drops the pending rule proposal.
    virtual void descartarPropuesta() = 0;
    // The coordinator's choice of the system's output; nothing while there is no coordinator.
    virtual void elegirSalida(std::uint32_t id) = 0;
    // The record of which floating menu is open (it opens or closes nothing).
    virtual void fijarMenu(std::optional<Menu::Cual> v) = 0;
    virtual void fijarReglaEnEdicion(std::optional<std::string> v) = 0;
    // Points one stored rule at a profile (the store saves).
    virtual void apuntarRegla(const Uuid& regla, const std::string& perfilId) = 0;
    virtual void fijarSeccionDeAjustesPedida(std::optional<VentanaAjustes::Seccion> v) = 0;
    // The shell's open-settings action.
    virtual void abrirAjustes() = 0;
    // Records the pending rule proposal as a switching rule.
    virtual void aceptarPropuesta() = 0;
    virtual void detenerMedidor() = 0;
    // The sheet asked of the main window.
    virtual void fijarHoja(std::optional<Hoja::Cual> v) = 0;
    // Lets the user pick a curve file and imports it.
    virtual void importarCurva() = 0;
    // A copy of a stored preset named "<name> copia"; the preset's curve saved to a file the user
    // picks.
    virtual void duplicar(const Uuid& preset) = 0;
    virtual void exportar(const Uuid& preset) = 0;
    // A saved headphone curve chosen, or forgotten (with the preset made from it).
    virtual void usar(const Almacen::Audifono& audifono) = 0;
    virtual void olvidar(const Uuid& audifono) = 0;

    // ---- The rules tab: each writes the store (which saves), nothing more ----
    virtual void fijarCambioAutomatico(bool v) = 0;
    // The output's base, stored under the output's base key.
    virtual void guardarBase(const std::optional<std::string>& uid, const std::string& nombre,
                             const Almacen::BaseDeSalida& base) = 0;
    // The controller's profile put on by a rule-like choice, with its reason.
    virtual void ponerPerfilAutomatico(const Perfil& perfil, const std::string& razon) = 0;
    virtual void activarGrupo(const std::string& clave, bool activa) = 0;
    // Every rule of the group removed in one change.
    virtual void quitarGrupo(const std::string& clave) = 0;
    virtual void moverGrupo(const std::string& clave, std::int64_t a) = 0;
    virtual void fijarHorarioNoche(const Almacen::HorarioNoche& horario) = 0;
    virtual void ponerPerfilAlGrupo(const std::string& perfilId, const std::string& clave) = 0;
    virtual void fijarPerfilDeLlamadaId(std::optional<std::string> id) = 0;
    // The coordinator evaluates the rules again; nothing while there is none.
    virtual void revisarReglas() = 0;
    // The call settings, each stored as given (the store saves).
    virtual void fijarBajarEnLlamadaA(double v) = 0;
    virtual void fijarVozDeLaJunta(std::int64_t v) = 0;
    virtual void fijarSubirAlColgar(bool v) = 0;
    virtual void fijarFocoAlIPhone(bool v) = 0;
    virtual void fijarSalidaDeReunion(std::optional<std::string> uid) = 0;
    virtual void contarComoReunion(const std::string& paquete, bool cuenta) = 0;
    // The coordinator applies the call settings now; nothing while there is none.
    virtual void revisarLaLlamada() = 0;
    virtual void ponerElArregloDeLaJunta() = 0;
    virtual void aplicarMezcla() = 0;
};

}  // namespace zunar
