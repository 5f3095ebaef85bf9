#pragma once
#include <QObject>

#ifndef Q_MOC_RUN
#include "Dominio/Filtro.h"
#include "Dominio/FuenteDeGrupo.h"
#include "Dominio/GrupoDeCanales.h"
#include "Dominio/Icono.h"
#include "Dominio/OrigenDelPerfil.h"
#include "Dominio/Perfil.h"
#include "Dominio/Rango.h"
#endif

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Negocio/Dialogo.h"
#include "Nucleo/Permisos.h"

namespace zunar {

class Almacen;
class Sistema;

// The program's one controller: the equalizer state the interface shows and edits, and what the
// coordinator publishes about the running audio. Every observable field is written through one
// setter that stores the value and tells observers (vaACambiar, then cambio) only when it changed;
// follow-ups that push the controls or save run as each field's own rules say.
// Main thread only.
class ZunarFacade : public QObject {
    Q_OBJECT
public:
    enum class Campo {
        fallaDelMotor,
        listaDeSalidas,
        reparto,
        perfilesEnRutas,
        volumenesDeSalidas,
        espectro,
        motorAndando,
        recortando,
        prendido,
        comparando,
        volumen,
        volumenPropio,
        mudoPropio,
        salida,
        cambioAutomatico,
        perfil,
        ganancias,
        fuenteDeGrupo,
        grupoEnEdicion,
        repartoDeCanales,
        origenDeGrupo,
        rango,
        filtros,
        bandaActiva,
        margenManual,
        origen,
        appSonando,
        enLlamada,
        pasoAltosProvisional,
        propuesta,
        dialogo,
        panelDelPermiso,
    };
    Q_ENUM(Campo)

    struct SalidaVisible {
        std::uint32_t id = 0;
        std::string nombre;
        std::string clase;
        Icono icono = Icono::spk;
        std::string uid;
        bool esVirtual = false;
        friend bool operator==(const SalidaVisible&, const SalidaVisible&) = default;
    };
    // Application key → output UID.
    struct RepartoVisible {
        std::map<std::string, std::string> destinos;  // routed to another output
        std::map<std::string, std::string> intactas;  // left untouched on a virtual output
        friend bool operator==(const RepartoVisible&, const RepartoVisible&) = default;
    };
    struct PerfilEnRuta {
        std::string nombre;
        std::string razon;
        friend bool operator==(const PerfilEnRuta&, const PerfilEnRuta&) = default;
    };
    struct PropuestaDeRegla {
        Perfil perfil;
        std::string app;
        friend bool operator==(const PropuestaDeRegla&, const PropuestaDeRegla&) = default;
    };
    using Fila = std::vector<double>;

    // The store it records into; the program passes the shared one.
    explicit ZunarFacade(Almacen& almacen, QObject* padre = nullptr);
    ~ZunarFacade() override;

    Almacen& almacen() const { return almacen_; }

    // The coordinator, held strongly once its construction has returned; null until then.
    Sistema* sistema() const { return sistema_.get(); }
    void fijarSistema(std::unique_ptr<Sistema> sistema);

    // Actions bound by the application shell.
    std::function<void()> abrirVentana = [] {};
    // Run when the output in use changes or gains or loses its own volume control.
    std::function<void()> alCambiarDeSalida;
    // Set by the coordinator around a volume that came from the device.
    bool aplicandoVolumenDeFuera = false;
    bool restaurando = false;

    // ---- Readings published by the coordinator ----------------------------------------------
    const std::optional<std::string>& fallaDelMotor() const { return fallaDelMotor_; }
    void fijarFallaDelMotor(std::optional<std::string> v);
    const std::vector<SalidaVisible>& listaDeSalidas() const { return listaDeSalidas_; }
    void fijarListaDeSalidas(std::vector<SalidaVisible> v);
    const RepartoVisible& reparto() const { return reparto_; }
    void fijarReparto(RepartoVisible v);
    const std::map<std::string, PerfilEnRuta>& perfilesEnRutas() const { return perfilesEnRutas_; }
    void fijarPerfilesEnRutas(std::map<std::string, PerfilEnRuta> v);
    // One route's entry set or removed as a single change.
    void fijarPerfilEnRuta(const std::string& uid, std::optional<PerfilEnRuta> v);
    const std::map<std::string, double>& volumenesDeSalidas() const { return volumenesDeSalidas_; }
    void fijarVolumenDeSalida(const std::string& uid, double v);
    const std::vector<Fila>& espectro() const { return espectro_; }
    void fijarEspectro(std::vector<Fila> v);
    bool motorAndando() const { return motorAndando_; }
    void fijarMotorAndando(bool v);
    bool recortando() const { return recortando_; }
    void fijarRecortando(bool v);

    // ---- Equalizer state --------------------------------------------------------------------
    bool prendido() const { return prendido_; }
    void fijarPrendido(bool v);  // on a change: starts or stops the engines, then records
    bool comparando() const { return comparando_; }
    void fijarComparando(bool v);  // every write pushes
    const Perfil& perfil() const { return perfil_; }
    void fijarPerfil(Perfil v);
    const std::vector<double>& ganancias() const { return ganancias_; }
    void fijarGanancias(std::vector<double> v);  // every write pushes and records
    Rango rango() const { return rango_; }
    void fijarRango(Rango v);  // on a change: pushes and records
    const std::vector<Filtro>& filtros() const { return filtros_; }
    void fijarFiltros(std::vector<Filtro> v);  // every write pushes and records
    int bandaActiva() const { return bandaActiva_; }
    void fijarBandaActiva(int v);
    const std::optional<double>& margenManual() const { return margenManual_; }
    void fijarMargenManual(std::optional<double> v);  // every write pushes and records
    const OrigenDelPerfil& origen() const { return origen_; }
    void fijarOrigen(OrigenDelPerfil v);
    bool cambioAutomatico() const { return cambioAutomatico_; }
    void fijarCambioAutomatico(bool v);  // every write records
    const std::optional<std::string>& appSonando() const { return appSonando_; }
    void fijarAppSonando(std::optional<std::string> v);
    bool enLlamada() const { return enLlamada_; }
    void fijarEnLlamada(bool v);
    const std::optional<double>& pasoAltosProvisional() const { return pasoAltosProvisional_; }
    void fijarPasoAltosProvisional(std::optional<double> v);  // every write pushes
    const std::optional<PropuestaDeRegla>& propuesta() const { return propuesta_; }
    void fijarPropuesta(std::optional<PropuestaDeRegla> v);

    // Makes a profile the current one as a choice by hand.
    void elegir(const Perfil& p);
    // Sets one band of the curve being edited (clamped to ±12 dB); an index outside is ignored.
    void mover(int banda, double a);
    // The curve differs from the profile in use.
    bool editado() const;
    // The high-pass in force: the one under review, else the measured one of the preset in use.
    double pasoAltosHz() const;
    // The saved presets that fit the output in use, after the five built-ins of the strip.
    std::vector<Perfil> perfilesDeLaTira() const;
    // The base profile of the output in use.
    std::optional<Perfil> perfilBase() const;
    // Writes the equalizer state into the store (nothing while restoring).
    void recordar();

    // ---- Outputs and volume -----------------------------------------------------------------
    const std::string& salida() const { return salida_; }
    void fijarSalida(std::string v);  // on a change: pushes, then alCambiarDeSalida
    double volumen() const { return volumen_; }
    void fijarVolumen(double v);  // a change over 0.0005 reaches the device unless it came from it
    double volumenPropio() const { return volumenPropio_; }
    void fijarVolumenPropio(double v);
    bool mudoPropio() const { return mudoPropio_; }
    void fijarMudoPropio(bool v);
    // Sets a known application's level (clamped, snapped at the ends) and re-applies the mix.
    void poner(double nivel, const std::string& app);

    // ---- Channel groups ---------------------------------------------------------------------
    const std::map<GrupoDeCanales, FuenteDeGrupo>& fuenteDeGrupo() const { return fuenteDeGrupo_; }
    void fijarFuenteDeGrupo(std::map<GrupoDeCanales, FuenteDeGrupo> v);  // a different map pushes
    const std::optional<GrupoDeCanales>& grupoEnEdicion() const { return grupoEnEdicion_; }
    void fijarGrupoEnEdicion(std::optional<GrupoDeCanales> v);
    const RepartoDeCanales& repartoDeCanales() const { return repartoDeCanales_; }
    void fijarRepartoDeCanales(RepartoDeCanales v);
    const std::map<GrupoDeCanales, std::string>& origenDeGrupo() const { return origenDeGrupo_; }
    FuenteDeGrupo fuente(GrupoDeCanales grupo) const;
    std::vector<double> curva(GrupoDeCanales grupo) const;
    // The curves of the layout's groups that do not follow the global curve.
    std::map<GrupoDeCanales, std::vector<double>> curvasPorGrupo() const;
    // Sets a group's source and remembers the set-up for the output in use.
    void fijar(GrupoDeCanales grupo, FuenteDeGrupo fuente);
    // Loads the set-up of the output in use; without one every group follows the global curve.
    void recuperarLosGrupos();

    // ---- Dialogs ----------------------------------------------------------------------------
    const std::optional<Dialogo::Cual>& dialogo() const { return dialogo_; }
    void fijarDialogo(std::optional<Dialogo::Cual> v);
    Permisos::Panel panelDelPermiso() const { return panelDelPermiso_; }
    void fijarPanelDelPermiso(Permisos::Panel v);

signals:
    void vaACambiar(zunar::ZunarFacade::Campo campo);
    void cambio(zunar::ZunarFacade::Campo campo);

private:
    // The one setter rule: stores the value; tells observers only when it differs. True on a change.
    template <class T>
    bool escribir(Campo c, T& campo, T valor) {
        if (campo == valor) {
            campo = std::move(valor);
            return false;
        }
        emit vaACambiar(c);
        campo = std::move(valor);
        emit cambio(c);
        return true;
    }
    void empujar();
    // The UID of the output in use, read from the audio system; none without a coordinator.
    std::optional<std::string> uidDeLaSalida() const;
    std::optional<std::string> uidActual() const;
    void recordarLosGrupos();

    Almacen& almacen_;
    std::unique_ptr<Sistema> sistema_;

    std::optional<std::string> fallaDelMotor_;
    std::vector<SalidaVisible> listaDeSalidas_;
    RepartoVisible reparto_;
    std::map<std::string, PerfilEnRuta> perfilesEnRutas_;
    std::map<std::string, double> volumenesDeSalidas_;
    std::vector<Fila> espectro_;
    bool motorAndando_ = false;
    bool recortando_ = false;
    bool prendido_ = true;
    bool comparando_ = false;
    double volumen_ = 0.62;
    double volumenPropio_ = 1.0;
    bool mudoPropio_ = false;
    std::string salida_ = "Altavoz USB";
    bool cambioAutomatico_ = true;
    Perfil perfil_;
    std::vector<double> ganancias_;
    std::map<GrupoDeCanales, FuenteDeGrupo> fuenteDeGrupo_;
    std::optional<GrupoDeCanales> grupoEnEdicion_;
    RepartoDeCanales repartoDeCanales_ = RepartoDeCanales::estereo();
    std::map<GrupoDeCanales, std::string> origenDeGrupo_;
    Rango rango_ = Rango::sin;
    std::vector<Filtro> filtros_;
    int bandaActiva_ = 21;
    std::optional<double> margenManual_;
    OrigenDelPerfil origen_;
    std::optional<std::string> appSonando_ = std::string("Microsoft Teams");
    bool enLlamada_ = true;
    std::optional<double> pasoAltosProvisional_;
    std::optional<PropuestaDeRegla> propuesta_;
    std::optional<Dialogo::Cual> dialogo_;
    Permisos::Panel panelDelPermiso_ = Permisos::Panel::audio;
};

}  // namespace zunar
