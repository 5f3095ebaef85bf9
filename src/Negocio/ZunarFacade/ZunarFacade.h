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
#include "Dominio/Uuid.h"
#include "Negocio/Almacen/Almacen.h"
#endif

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Negocio/Dialogo.h"
#include "Negocio/Insignia.h"
#include "Negocio/Navegacion.h"
#include "Negocio/ZunarFacade/ZunarFacade+Campos.h"
#include "Nucleo/DSP/Convolucion.h"
#include "Nucleo/DSP/GeneradorDeTono.h"
#include "Nucleo/DSP/Grabadora.h"
#include "Nucleo/DSP/MedidorDeSonoridad.h"
#include "Nucleo/Permisos.h"
// Rule proposal, presets, measurements and headphone curves.
#include "Nucleo/BaseDeAudifonos.h"

namespace zunar {

class Almacen;
class Sistema;
class Atajos;

// The program's one controller: the equalizer state the interface shows and edits, and what the
// coordinator publishes about the running audio. Every observable field is written through one
// setter that stores the value and tells observers (vaACambiar, then cambio) only when it changed;
// follow-ups that push the controls or save run as each field's own rules say.
// Main thread only.
class ZunarFacade : public QObject {
    Q_OBJECT
public:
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
    // The room measurement summary: spread after, spread before, and when.
    struct ResumenDeMedicion {
        std::string cifra;
        std::string antes;
        std::string cuando;
        friend bool operator==(const ResumenDeMedicion&, const ResumenDeMedicion&) = default;
    };
    using Fila = std::vector<double>;
    using PerfilesPorUid = std::map<std::string, PerfilEnRuta>;
    using VolumenesPorUid = std::map<std::string, double>;
    using FuentesPorGrupo = std::map<GrupoDeCanales, FuenteDeGrupo>;
    using NombresPorGrupo = std::map<GrupoDeCanales, std::string>;

    enum class Campo { ZUNAR_CAMPOS_DEL_CONTROLADOR(ZUNAR_CAMPO_ENUMERAR) };
    Q_ENUM(Campo)

    // The application delegate's controller: it records nothing into the store before its first
    // restore, so nothing written in the first seconds overwrites the saved state with defaults.
    explicit ZunarFacade(Almacen& almacen, QObject* padre = nullptr);
    // A controller of the developer modes (portraits, gallery, scenario test): never woken, on a
    // store of their own; it records from the start.
    static std::unique_ptr<ZunarFacade> deDesarrollo(Almacen& almacen, QObject* padre = nullptr);
    ~ZunarFacade() override;

    Almacen& almacen() const { return almacen_; }

    // The coordinator, held strongly once its construction has returned; null until then.
    Sistema* sistema() const { return sistema_.get(); }
    void fijarSistema(std::unique_ptr<Sistema> sistema);
    // Once: restores the stored state, then creates the coordinator. A second call does nothing.
    void despertar();
    // Once: puts the stored state (on/off, profile, curve, range, filters) in place of the sample
    // content a controller starts with, so the first window or card shows it; from then on changes
    // are recorded. The wake does it when nobody did before.
    void restaurar();

    // Objects the controller owns for its whole life and lends to the main engine.
    Grabadora& grabadora() const { return *grabadora_; }
    GeneradorDeTono& generador() const { return *generador_; }
    MedidorDeSonoridad& medidorDeSonoridad() const { return *medidorDeSonoridad_; }
    Convolucion& convolucion() const { return *convolucion_; }

    // Actions bound by the application shell.
    std::function<void()> abrirVentana = [] {};
    std::function<void()> abrirLaVentanaDeAjustes = [] {};
    // The shortcut monitors, created when the controller wakes.
    std::unique_ptr<Atajos> atajos;
    // Run when the output in use changes or gains or loses its own volume control.
    std::function<void()> alCambiarDeSalida;
    // Set by the coordinator around a volume that came from the device.
    bool aplicandoVolumenDeFuera = false;
    bool restaurando = false;
    bool restaurado_ = false;

    // ---- Observed fields (ZunarFacade+Campos.h) -----------------------------------------------
    ZUNAR_CAMPOS_DEL_CONTROLADOR(ZUNAR_CAMPO_DECLARAR)

    // One route's entry set or removed as a single change.
    void fijarPerfilEnRuta(const std::string& uid, std::optional<PerfilEnRuta> v);
    void fijarVolumenDeSalida(const std::string& uid, double v);

    // ---- Equalizer state --------------------------------------------------------------------
    // Makes a profile the current one as a choice by hand.
    void elegir(const Perfil& p);
    // Puts a profile on as the rules do: profile, no manual headroom, its curve and range, the
    // automatic origin with the reason, no pending proposal, in that order.
    void ponerPerfilAutomatico(const Perfil& p, const std::string& razon);
    // Sets one band of the curve being edited (clamped to ±12 dB); an index outside is ignored.
    void mover(int banda, double a);
    // The curve differs from the profile in use.
    bool editado() const;
    // The profile's name, or "Personalizado" once a gain or the range differs from it.
    std::string nombreVisible() const;
    // Why the profile is on, as a phrase.
    std::string razon() const;
    // The badge beside the profile name: "SIN GUARDAR" while edited, else the origin's badge.
    std::optional<Insignia> insigniaVisible() const;
    // The headroom in force (manual, else automatic) as "-3.5 dB", and mapped from −12…0 dB to 0…1.
    std::string margenTexto() const;
    double margenNormalizado() const;
    // The gain the range stage takes off now, in dB.
    double reduccionDeRango() const;
    // The high-pass in force: the one under review, else the measured one of the preset in use.
    double pasoAltosHz() const;
    // The saved presets that fit the output in use, after the five built-ins of the strip.
    std::vector<Perfil> perfilesDeLaTira() const;
    // The base profile of the output in use.
    std::optional<Perfil> perfilBase() const;
    // Writes the equalizer state into the store (nothing while restoring, and nothing in the
    // delegate's controller before its first restore).
    void recordar();

    // ---- Readings, volume and recording -----------------------------------------------------
    // The volume as a whole percentage: "63%".
    std::string volumenTexto() const;
    // The spectrum rows to draw behind the curves; none without a coordinator.
    std::optional<std::vector<Fila>> crestas() const;
    // The stored room measurement of the output in use (a sample without a coordinator).
    std::optional<Almacen::CurvaDeAparato> medicionDeLaSalida() const;
    std::optional<ResumenDeMedicion> resumenDeMedicion() const;
    void arrancarGrabacion();
    void detenerGrabacion();
    void arrancarMedidor();
    void detenerMedidor();

    // ---- Channel groups ---------------------------------------------------------------------
    // Some group, in the layout or not, plays a curve of its own.
    bool porGrupo() const;
    FuenteDeGrupo fuente(GrupoDeCanales grupo) const;
    // The name of the group's curve source; none for the global curve.
    std::optional<std::string> comoSeLlama(GrupoDeCanales grupo) const;
    // Every group back on the global curve, none in edit; the set-up remembered.
    void enlazarTodos();
    // The different curves in play as "A · B"; none with fewer than two.
    std::optional<std::string> nombreDeLosGrupos() const;
    std::vector<double> curva(GrupoDeCanales grupo) const;
    // The curves of the layout's groups that do not follow the global curve.
    std::map<GrupoDeCanales, std::vector<double>> curvasPorGrupo() const;
    // Sets a group's source and remembers the set-up for the output in use.
    void fijar(GrupoDeCanales grupo, FuenteDeGrupo fuente);
    // Loads the set-up of the output in use; without one every group follows the global curve.
    void recuperarLosGrupos();

    // ---- Reference curves, rule proposal, presets, measurements and headphone curves ----------
    // The colour of a reference curve as a design token: the group's own colour, or (no group) the
    // text colour; the view resolves it in its own appearance.
    struct TonoDeReferencia {
        std::optional<GrupoDeCanales> grupo;
        double opacidad = 1.0;
        friend bool operator==(const TonoDeReferencia&, const TonoDeReferencia&) = default;
    };
    struct ReferenciaDeGrupo {
        std::vector<double> ganancias;
        TonoDeReferencia tono;
        std::string rotulo;
        friend bool operator==(const ReferenciaDeGrupo&, const ReferenciaDeGrupo&) = default;
    };
    // The curves drawn behind the edited one: the other groups with a curve of their own, then the
    // global curve while a group is in edit.
    std::vector<ReferenciaDeGrupo> referenciasDeGrupos() const;

    // Turns the pending proposal into a switching rule for the application playing, and clears it.
    void aceptarPropuesta();

    // A stored preset as the profile it plays.
    static Perfil comoPerfil(const Almacen::Preset& preset);
    // A name without spaces, tabs or other space separators at its ends; line breaks stay.
    static std::string recortar(std::string_view nombre);
    // Saves the curve in use as a new preset; `conLaSalida` ties it to the output in use and
    // `usarloAhora` makes it the profile in use.
    Almacen::Preset guardarComoPreset(const std::string& nombre, bool conLaSalida, bool usarloAhora);
    // Renames a stored preset; a blank name changes nothing.
    void renombrar(const Uuid& preset, const std::string& a);
    // Appends a copy named "<name> copia" (gains and device only); the copy is not chosen.
    void duplicar(const Uuid& preset);
    // Deletes a preset (a headphone preset takes its model's curves with it); deleting the one in
    // use switches to "Música".
    void borrar(const Uuid& preset);
    std::optional<Almacen::Preset> preset(const Uuid& id) const;
    // The stored preset in use; none for a built-in or transient profile.
    std::optional<Almacen::Preset> presetActual() const;

    // Saves the measurement of the output in use as a preset of the user's and puts it on.
    void guardarMedicion(const std::string& nombre);
    // Makes a stored preset the profile in use, as just saved.
    void adoptar(const Almacen::Preset& preset);

    std::optional<Almacen::Audifono> audifono(const Uuid& id) const;
    // Puts on a saved headphone curve: its headphone preset, else the transient profile.
    void usar(const Almacen::Audifono& audifono);
    // Forgets a saved headphone curve and its headphone preset.
    void olvidar(const Uuid& audifono);
    // Saves a correction for a headphone model (replacing the model's curve), updates or makes its
    // headphone preset and makes that the base of the headphones' output. None when the store
    // refuses the curve (a gain that is not finite): then nothing that was there changes.
    std::optional<Almacen::Audifono> guardar(const BaseDeAudifonos::Modelo& audifono,
                                             const std::vector<double>& ganancias, double preamp,
                                             std::optional<std::int64_t> objetivo,
                                             std::optional<std::int64_t> intensidad, bool automatico);

    // ---- Outputs, routes and per-application volume (ZunarFacade+Salidas.cpp) ----------------
    // The sample output name shown before the coordinator publishes (and in the preview groups).
    static constexpr const char* kAltavozDeMuestra = "Altavoz USB";
    // One output as a group of channel strips; its identity is its UID.
    struct GrupoDeSalida {
        std::string uid;  // the device UID, or "mac" for the output in use when it cannot be read
        std::string nombre;
        Icono icono = Icono::spk;
        bool esLaMac = false;    // the output in use, always the first group
        bool esVirtual = false;  // receives applications' audio by itself, left untouched
        const std::string& id() const { return uid; }
        friend bool operator==(const GrupoDeSalida&, const GrupoDeSalida&) = default;
    };
    enum class EstadoDeApp { enLlamada, sonando, callada };
    // A loudness offset in dB, so that it does not pass for a level.
    struct Desvio {
        double dB = 0;
    };
    // The groups of the per-application volume tab, in display order (preview groups without a
    // coordinator).
    std::vector<GrupoDeSalida> gruposDeSalida() const;
    // The UID of the group an application's strip belongs to.
    std::string grupo(const std::string& app) const;
    // Outputs an application can still be moved to; outputs offered in the rule editors.
    std::vector<SalidaVisible> salidasLibres() const;
    std::vector<SalidaVisible> salidasElegibles() const;
    // Routes the application to that output; to the output it plays to anyway, removes its route.
    void mover(const std::string& app, const std::string& a);
    // The profile chosen for a routed output; choosing none clears it.
    std::optional<Perfil> perfil(const std::string& ruta) const;
    void ponerPerfil(const std::optional<Perfil>& perfil, const std::string& ruta);
    // The built-in profiles, then every preset, newest first.
    std::vector<Perfil> perfilesParaRutas() const;
    std::optional<double> volumen(const std::string& ruta) const;
    // The routing summary line of the menu-bar panel; none when nothing is routed.
    std::optional<std::string> lineaDeRutas() const;
    static const std::map<std::string, std::string>& destinosDeDiseno();
    // The four per-application settings: an unknown key changes and saves nothing.
    // A level is clamped to 0…1 and snapped at the ends; one that is not finite is dropped.
    void poner(double nivel, const std::string& app);
    void silenciar(const std::string& app, bool si);
    void emparejar(const std::string& app, bool participa);
    void poner(Desvio desvio, const std::string& app);
    // The loudness-matching switch and reference, kept in the store.
    bool emparejar() const;
    void fijarEmparejar(bool v);
    double referenciaLUFS() const;
    void fijarReferenciaLUFS(double v);
    bool seEmpareja(const std::string& app) const;
    double desvio(const std::string& app) const;
    // The matching correction applied now, in dB.
    std::optional<double> correccion(const std::string& app) const;
    EstadoDeApp estado(const std::string& app) const;
    // ---- Curve files (ZunarFacade+Curvas.cpp) --------------------------------------------------
    // Files above this size are not read as curves.
    static constexpr std::uintmax_t topeDeUnaCurva = 1024 * 1024;
    // Writes a stored preset to a file the user picks; an unknown id or a cancel does nothing.
    void exportar(const Uuid& preset);
    // The file step: the preset's name and gains as "zunar-curva-1" JSON, written atomically; a
    // failed write shows a notice.
    void exportar(const Uuid& preset, const std::filesystem::path& destino);
    // Lets the user pick one curve file and imports it; a cancel does nothing.
    void importarCurva();
    // The file step: own JSON, else AutoEq ParametricEQ text, else AutoEq GraphicEQ text becomes a
    // new preset, stored and chosen. A file that holds none of them shows a notice and stores
    // nothing; a file that cannot be read does nothing.
    void importarCurva(const std::filesystem::path& archivo);

    // ---- Parametric filters, measured high-pass, impulse (ZunarFacade+Filtros.cpp) -------------
    // The fixed id of the measured high-pass shown as a filter: 00000000-0000-0000-0000-00000000E000.
    static const Uuid& idDelPasoAltosMedido();
    // The curve in use comes from a measurement (one under review, or the preset in use's).
    bool medido() const;
    // The measured high-pass when in force, then the user's filters.
    std::vector<Filtro> filtrosVisibles() const;
    // Appends a filter, limited like an update, and selects it; nothing with 8 already.
    void agregar(const Filtro& filtro);
    // Replaces the filter with the same id by the given one, limited; an unknown id does nothing.
    void actualizar(const Filtro& filtro);
    // Removes the filter; when it was the selected one, the last visible filter is selected.
    void quitar(const Uuid& filtro);
    // The visible filter with that id.
    std::optional<Filtro> filtro(const Uuid& id) const;
    // Lets the user pick a WAV, AIFF or CAF impulse and loads it; a cancel does nothing.
    void elegirImpulso();
    // Loads the impulse into the convolver and lends it to the main engine, keeping the path; on
    // failure the text goes to fallaDelImpulso and the convolver is taken away and emptied.
    void cargarImpulso(const std::filesystem::path& archivo);
    // Takes the convolver away from the main engine, empties it and forgets the path.
    void quitarImpulso();

signals:
    void vaACambiar(zunar::ZunarFacade::Campo campo);
    void cambio(zunar::ZunarFacade::Campo campo);

private:
    ZunarFacade(Almacen& almacen, bool recordarDesdeElPrincipio, QObject* padre);

    // The one setter rule. A value holding a number that is not finite is refused (traced, the old
    // value stays). Otherwise it is stored, observers are told only when it differs (hoja: always),
    // and the follow-up runs with the old value, inside the notification. True on a change.
    template <class T, class F>
    bool escribir(Campo c, T& campo, T valor, F despues) {
        if (!admisible(valor)) {
            rechazar(c);
            return false;
        }
        // Whatever the write and its follow-ups store is written once.
        const Almacen::Lote lote(almacen_);
        if (campo == valor && c != Campo::hoja) {
            const T antes = std::exchange(campo, std::move(valor));
            despues(antes, false);
            return false;
        }
        emit vaACambiar(c);
        const T antes = std::exchange(campo, std::move(valor));
        despues(antes, true);
        emit cambio(c);
        return true;
    }
    void rechazar(Campo c) const;
    static bool admisible(double v);
    static bool admisible(const Filtro& f);
    static bool admisible(const Perfil& p);
    static bool admisible(const FuenteDeGrupo& f);
    static bool admisible(const PropuestaDeRegla& p) { return admisible(p.perfil); }
    template <class T>
    static bool admisible(const T&) {
        return true;
    }
    template <class T>
    static bool admisible(const std::optional<T>& v) {
        return !v || admisible(*v);
    }
    template <class T>
    static bool admisible(const std::vector<T>& v) {
        for (const auto& x : v)
            if (!admisible(x)) return false;
        return true;
    }
    template <class K, class T>
    static bool admisible(const std::map<K, T>& m) {
        for (const auto& [k, x] : m)
            if (!admisible(x)) return false;
        return true;
    }

    // The follow-ups named in the field table.
    template <class T>
    void nada(const T&, bool) {}
    template <class T>
    void empujarSiempre(const T&, bool) {
        empujar();
    }
    template <class T>
    void empujarSiCambia(const T&, bool cambio) {
        if (cambio) empujar();
    }
    template <class T>
    void recordarSiempre(const T&, bool) {
        recordar();
    }
    template <class T>
    void empujarYRecordar(const T&, bool) {
        empujar();
        recordar();
    }
    template <class T>
    void empujarYRecordarSiCambia(const T&, bool cambio) {
        if (!cambio) return;
        empujar();
        recordar();
    }
    void trasPrendido(bool antes, bool cambio);
    void trasFormato(Grabadora::Formato antes, bool cambio);
    void trasVolumen(double antes, bool cambio);
    void trasVolumenPropio(double antes, bool cambio);
    void trasSalida(const std::string& antes, bool cambio);

    static OrigenDelPerfil origenDeMuestra();
    double margen() const;
    void empujar();
    // The UID of the output in use, read from the audio system; none without a coordinator.
    std::optional<std::string> uidDeLaSalida() const;
    std::optional<std::string> uidActual() const;
    void recordarLosGrupos();
    // Outputs and routes: the UID of the output in use ("mac" when it cannot be read), the saved
    // route of an application while its output is present, and one in-place change of an
    // application's entry (nothing without one).
    std::string uidDeLaMac() const;
    std::optional<std::string> rutaGuardada(const std::string& app) const;
    bool editarApp(const std::string& app, const std::function<void(Almacen::VolumenDeApp&)>& cambiar);

    // The group curves stored with the preset in use; empty otherwise.
    std::map<GrupoDeCanales, std::vector<double>> juegoDelPerfilPuesto() const;
    // Brings the group sources in line with the profile just chosen.
    void aplicarElJuegoDe(const Perfil& p);
    // Notes the profile in use as the last one used on the output in use.
    void anotarUltimo();

    // The 32 band gains of an AutoEq GraphicEQ text, or nothing (ZunarFacade+Curvas.cpp).
    static std::optional<std::vector<double>> parsear(std::string_view graphicEQ);

    Almacen& almacen_;
    std::unique_ptr<Sistema> sistema_;
    const std::shared_ptr<Grabadora> grabadora_;
    const std::shared_ptr<GeneradorDeTono> generador_;
    const std::shared_ptr<MedidorDeSonoridad> medidorDeSonoridad_;
    const std::shared_ptr<Convolucion> convolucion_;
    // Whether recordar writes; the delegate's controller waits for its first restore.
    bool puedeRecordar_;

    ZUNAR_CAMPOS_DEL_CONTROLADOR(ZUNAR_CAMPO_MIEMBRO)
};

}  // namespace zunar
