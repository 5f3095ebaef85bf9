/*
 * Declares the implementation of Acciones that works on the running program. Screens and menus
 * call through the base class, so they need not know the controller behind it. A call passes the
 * test on the guarded pointer and then goes on to the controller, its store or its coordinator.
 * The object does not own the controller and may outlive it.
 */
#pragma once
#include "Pantallas/Comun/Acciones.h"

#include <QPointer>

namespace zunar {

// Only a guarded pointer to it is kept, so its full definition is needed where the methods are
// written, not here.
class ZunarFacade;

// The program's actions: each goes to the controller; without one nothing happens, and the
// coordinator's output choice is skipped while the controller has no coordinator.
class AccionesDelPrograma : public Acciones {
public:
    explicit AccionesDelPrograma(ZunarFacade* facade);

    void elegir(const Perfil& perfil) override;
    void mover(int banda, double a) override;
    void fijar(GrupoDeCanales grupo, FuenteDeGrupo fuente) override;
    void fijarPrendido(bool v) override;
    void fijarComparando(bool v) override;
    void fijarVolumen(double v) override;
    void fijarRango(Rango v) override;
    void fijarBandaActiva(int v) override;
    void fijarMargenManual(std::optional<double> v) override;
    void fijarGrupoEnEdicion(std::optional<GrupoDeCanales> v) override;
    void descartarPropuesta() override;
    void elegirSalida(std::uint32_t id) override;
    // Empty means no menu is open; MenuChico passes it from its closing callback.
    void fijarMenu(std::optional<Menu::Cual> v) override;
    void fijarReglaEnEdicion(std::optional<std::string> v) override;
    // MenuChico::elegir walks a copy of the rules while calling this, since each call edits the
    // store's list.
    void apuntarRegla(const Uuid& regla, const std::string& perfilId) override;
    // MenuChico::todasLasSalidas sets the section first and calls abrirAjustes after it.
    void fijarSeccionDeAjustesPedida(std::optional<VentanaAjustes::Seccion> v) override;
    void abrirAjustes() override;
    void aceptarPropuesta() override;
    void detenerMedidor() override;
    void fijarHoja(std::optional<Hoja::Cual> v) override;
    void importarCurva() override;
    void duplicar(const Uuid& preset) override;
    void exportar(const Uuid& preset) override;
    void usar(const Almacen::Audifono& audifono) override;
    void olvidar(const Uuid& audifono) override;
    void fijarCambioAutomatico(bool v) override;
    void guardarBase(const std::optional<std::string>& uid, const std::string& nombre,
                     const Almacen::BaseDeSalida& base) override;
    void ponerPerfilAutomatico(const Perfil& perfil, const std::string& razon) override;
    void activarGrupo(const std::string& clave, bool activa) override;
    void quitarGrupo(const std::string& clave) override;
    void moverGrupo(const std::string& clave, std::int64_t a) override;
    void fijarHorarioNoche(const Almacen::HorarioNoche& horario) override;
    void ponerPerfilAlGrupo(const std::string& perfilId, const std::string& clave) override;
    void fijarPerfilDeLlamadaId(std::optional<std::string> id) override;
    void revisarReglas() override;
    void fijarBajarEnLlamadaA(double v) override;
    void fijarVozDeLaJunta(std::int64_t v) override;
    void fijarSubirAlColgar(bool v) override;
    void fijarFocoAlIPhone(bool v) override;
    void fijarSalidaDeReunion(std::optional<std::string> uid) override;
    void contarComoReunion(const std::string& paquete, bool cuenta) override;
    void revisarLaLlamada() override;
    void ponerElArregloDeLaJunta() override;
    void aplicarMezcla() override;

private:
    // Becomes null by itself when the controller is destroyed. Menu callbacks can hold this object
    // through a shared_ptr for longer than that, and the null tests rely on it.
    QPointer<ZunarFacade> facade_;
};

}  // namespace zunar
