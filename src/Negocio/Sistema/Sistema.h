#pragma once
#include <QObject>
#include <QPointer>

#ifndef Q_MOC_RUN
#include "Dominio/Perfil.h"
#include "Dominio/ReglasDeCambio.h"
#endif

#include <atomic>
#include <chrono>
#include <filesystem>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

#include "Negocio/RutasDeSalida.h"
#include "Nucleo/MotorDeAudio.h"
#include "Nucleo/ProcesosDeAudio.h"
#include "Nucleo/SalidasDeAudio.h"
#include "Plataforma/Energia.h"
#include "Plataforma/Reloj.h"

namespace zunar {

class Almacen;
class ColaSerial;
class ZunarFacade;

// The coordinator: owns the output and process lists, the main engine and the route engines while
// the program runs. It starts the engine, follows the output, keeps the system awake while it
// equalizes, watches the engine with a 60 Hz heartbeat, pushes the EQ controls to the engines and
// decides the per-application mix. It holds the controller weakly; everything it installs (list
// reactions, timers, power announcements, start results) holds it weakly and does nothing once it
// is gone. Its times come from the clock interface. Main thread only.
class Sistema : public QObject {
    Q_OBJECT
public:
    using IdDeObjeto = SistemaDeAudio::IdDeObjeto;
    using Instante = std::chrono::steady_clock::time_point;

    struct Memoria {
        Instante ultimoSonido{};
        double huecoMasLargo = 0;
    };
    struct Ruido {
        Instante primera{};
        Instante ultima{};
        double conSonido = 0;
    };

    // The routing plan: what leaves the main engine, what each route engine plays, and where
    // each application key goes.
    struct Reparto {
        std::vector<IdDeObjeto> fuera;
        std::map<std::string, RutasDeSalida::Plan> planes;
        std::map<std::string, std::string> destinos;
        std::map<std::string, std::string> intactas;
        friend bool operator==(const Reparto&, const Reparto&) = default;
    };
    // The four lists of the mix, before the routed objects are taken out and the list is cut.
    struct Mezcla {
        std::vector<MotorDeAudio::AppEnLaMezcla> propia;      // own gain (level, mute, matching)
        std::vector<MotorDeAudio::AppEnLaMezcla> reunion;     // meeting applications
        std::vector<MotorDeAudio::AppEnLaMezcla> plena;       // full level, sticky or ducked
        std::vector<MotorDeAudio::AppEnLaMezcla> emparejada;  // loudness matching
        friend bool operator==(const Mezcla&, const Mezcla&) = default;
    };

    static constexpr double kIntervaloDelLatido = 1.0 / 60.0;
    static constexpr double kEdadParaTap = 2.0;
    static constexpr double kRevisionDeJovenes = 2.1;
    static constexpr double kTopeDeArranque = 4.0;
    // After the output changes, how long an app the engine taps may still be seen on the one before.
    static constexpr double kGraciaTrasCambioDeSalida = 3.0;
    static constexpr double kEsperaTrasReiniciar = 1.5;
    static constexpr float kUmbralDeRecorte = 0.708f;
    static constexpr int kVueltasDeRecorte = 120;
    // At rest (engine silent or off) the heartbeat stops; a slow watch revises the rules (the night
    // hours change with no event) this often, and the engine's first sound brings the beat back.
    // What else can change at rest wakes the watch itself: the switch, a dialog, the process list,
    // a wake from sleep, and a restart falling due.
    static constexpr double kVigiliaEnReposo = 10.0;
    // Without a descriptor for the engine's first sound, the watch reads the engine's wait this often.
    static constexpr double kVigiliaSinAviso = 1.0;
    static constexpr int kIntentosParaOfrecer = 4;
    static constexpr const char* kMotivoDespierto = QT_TRANSLATE_NOOP("Sistema", "Ecualizando el audio del sistema");

    // An output peak that lights the clipping indicator.
    static bool superaElUmbral(float pico) { return pico > kUmbralDeRecorte; }

    // Builds the coordinator for the controller; `aunqueSeaSonda` makes it run in the no-audio mode
    // too. The caller hands the result to the controller (ZunarFacade::fijarSistema).
    Sistema(ZunarFacade* facade, bool aunqueSeaSonda);
    ~Sistema() override;

    // Without audio: launched with "--retratos", "--foto" or "--sonda" and without "--conaudio".
    static bool sinAudio();
    // Replaces the launch arguments sinAudio reads (tests); none goes back to the real ones.
    static void fijarArgumentos(std::optional<std::vector<std::string>> argumentos);

    // Starts (or restarts) the main engine on the output in use.
    void encender();
    // The main engine has stopped (switched off): at rest, published at once.
    void alApagarseElMotor();
    // Restarts the audio service; `luego(true)` only when it was restarted, then the engine
    // starts again 1.5 s later.
    void reiniciarElAudioDelSistema(std::function<void(bool)> luego);

    // Pushing the controls: the main engine, then every route engine; one route engine.
    void empujarMandos();
    void empujarMandosDeLasRutas();
    void empujarMandos(MotorDeAudio& motor, const std::string& uid);
    // Reads the output's channel layout, publishes it and drops the group settings it lacks.
    void revisarElReparto();

    // Following the output.
    void elegirSalida(IdDeObjeto id);
    bool esSalidaDeAudifonos() const;

    // The per-application mix, routing and matching.
    void aplicarMezcla();
    void repartirElEmparejado();
    std::optional<std::string> destinoNatural(const std::string& clave) const;
    // The volume of a routed output: recorded for the controller and written to the device, both
    // clamped to 0…1; a value that is not finite changes nothing.
    void ponerVolumen(double volumen, const std::string& ruta);
    void leerLosVolumenesDeLasRutas();
    // The loudness-matching target of one application: its offset plus the correction toward the
    // reference (±12 dB) when it was measured; 1 when matching is off or the application is out of it.
    static float objetivoDeEmparejado(bool emparejar, double referenciaLUFS, const std::optional<bool>& fija,
                                      const std::optional<double>& desvio, std::optional<float> medida);
    // What the last mix run computed, and the mix list it handed to the main engine.
    const Mezcla& ultimaMezcla() const { return ultimaMezcla_; }
    const std::vector<MotorDeAudio::AppEnLaMezcla>& mezcla() const { return mezcla_; }
    const Reparto& ultimoReparto() const { return ultimoReparto_; }
    double factorDeLlamada() const { return factorDeLlamada_; }

    // Rules and calls.
    void revisarReglas();
    std::optional<ReglasDeCambio::Decision> decidir(const std::optional<std::string>& en) const;
    // Re-reads the ducking level during a call.
    void revisarLaLlamada();
    // Runs the user's executable of exactly that name in the shortcuts folder, without a shell,
    // not waited for, output not attached; a missing or failing one goes unnoticed.
    static void correrAtajo(const std::string& nombre);
    static std::filesystem::path carpetaDeAtajos();
    const std::optional<ReglasDeCambio::Decision>& ultimaDecision() const { return ultimaDecision_; }
    bool enLlamadaAntes() const { return enLlamadaAntes_; }
    bool rampaEnMarcha() const { return rampaDeLlamada_ != 0; }

    // Meetings and the microphone.
    // The call and meeting state as one line (also read by the probe).
    std::string fotoDeLasReuniones() const;
    bool habiaReunion() const { return habiaReunion_; }
    void ponerElArregloDeLaJunta();
    void medirLasReuniones();
    bool estaEnReunion(const ProcesosDeAudio::Proceso& proceso) const;
    // Whether a recording process's microphone use counts as a call; whether that meeting
    // application holds the microphone by the watcher's record.
    bool micCuenta(const ProcesosDeAudio::Proceso& proceso) const;
    bool micCuenta(const std::string& app) const { return micTomadoEn_.contains(app); }
    std::optional<ProcesosDeAudio::Proceso> reunionSegunElVigia() const;
    // The bundle identifiers of the processes using audio input now, the program's own left out.
    // Any thread.
    static std::set<std::string> quienGraba();
    // The stored take times: "zunar.micTomado.v1" in the standard user defaults.
    static constexpr const char* kClaveDeLosMics = "zunar.micTomado.v1";
    // Ends the watcher's loop and waits for it: a process that ends with the coordinator still
    // alive must not have the watcher reading the audio system while the process comes down.
    void pararElVigia();
    // A main thread that has not run the watcher's block for longer than this is reported.
    static constexpr double kSinContestar = 15.0;
    // At rest the main thread sleeps too: the watcher's block goes to it when the microphone's
    // users change, else this often, as the probe of a hang (reported 15 to 20 s into it).
    static constexpr double kSondeoEnReposo = 5.0;

    // What the watcher thread and the main thread share without a lock.
    struct Vigia {
        std::atomic<bool> vigiaVivo{true};
        std::atomic<std::chrono::system_clock::time_point> ultimoMain;
        std::atomic<bool> motorVivoParaElLatido{false};
        std::atomic<bool> arreglandoParaElLatido{false};
        std::atomic<bool> pendiente{false};  // a block is on its way to the main thread
        std::atomic<bool> avisado{false};    // this hang has been reported
        std::atomic<bool> prendido{true};    // the system is on; off, the watcher stays idle
        std::atomic<bool> reposando{false};  // the heartbeat rests
    };

    SalidasDeAudio& salidas() const { return *salidas_; }
    ProcesosDeAudio& procesos() const { return *procesos_; }
    MotorDeAudio& motor() const { return *motor_; }
    std::shared_ptr<MotorDeAudio> motorCompartido() const { return motor_; }
    RutasDeSalida& rutas() const { return *rutas_; }
    bool forzado() const { return forzado_; }

    // State worth reading from outside (diagnostics and tests).
    bool despierto() const { return despierto_.has_value(); }
    bool macDormida() const { return macDormida_; }
    int intentosDeResucitar() const { return intentosDeResucitar_; }
    bool yaSeOfrecioReiniciar() const { return yaSeOfrecioReiniciar_; }
    int vueltas() const { return vueltas_; }
    bool latiendo() const { return reloj_ != 0; }
    bool enReposo() const { return enReposo_; }
    const std::optional<float>& compensacionDeComparar() const { return compensacionDeComparar_; }

private:
    // Tests reach the call state through it before the call handling sets it.
    friend struct SistemaPorDentro;

    Instante ahora() const { return Reloj::actual().monotono(); }
    static Instante lejano();
    static double segundos(Instante desde, Instante hasta);

    // Start and lifecycle.
    void alEncender(const MotorDeAudio::Resultado& resultado);
    void nivelDelEntorno();
    void mantenerDespierto(bool activo);
    void vigilarElSueno();
    void alDespertar();

    // Heartbeat and watchdog.
    void latir();
    void vuelta();
    // Rest: the beat stops until the engine sounds again (or encender); a slow watch keeps the
    // watchdog and the rules' revision going meanwhile.
    void reposar();
    void despertar();
    void vigiliaEnReposo();
    void vigilarElMotor();
    // The earliest moment the watchdog may restart a stalled engine (stall limit and back-off).
    Instante vencimientoDelVigia() const;
    // At rest, a restart falling due gets its own look at that moment.
    void vigilarAlVencer();
    // The process list changed: a stalled engine counts from the moment something plays.
    void alCambiarLoQueSuena();
    bool algoSuena() const;

    // Following the output.
    void publicarLaLista();
    void publicarLaSalida();
    void conocerSalidas();
    void anotarLasApps();
    void cambioDeSalida(std::optional<SalidasDeAudio::Salida> nueva);
    // Notes a switch of the output list's current one (salidaAnterior_, salidaCambiadaEn_).
    void verSalida(IdDeObjeto actual);
    void alCambiarElVolumen(double volumen);

    // The mix and the routing.
    std::vector<ProcesosDeAudio::Proceso> procesosConEdadParaTap();
    Reparto repartirPorSalida();
    void aplicarLasRutas(const Reparto& reparto);
    void avisarSiSeFueUnaRuta(const std::map<std::string, std::string>& destinos);
    // The call ducking of one application key (1 when exempt or without ducking).
    float factorDe(const std::string& clave, const std::set<std::string>& exentas) const;
    // The keys never ducked now: those recording, the call's own application and the user's list.
    std::set<std::string> clavesExentas() const;

    // Rules and calls.
    void atenderLaLlamada();
    void ponerPerfil(const Perfil& perfil, const std::string& razon);
    // The playing processes ducked during a call: the first of each key, in list order.
    std::vector<ProcesosDeAudio::Proceso> bajadas(const std::optional<ProcesosDeAudio::Proceso>& llamada) const;
    void terminarLaRampa();

    // Meetings.
    double topeDeSilencio(const std::string& entrada) const;
    bool revisarSiCambioLaReunion();
    // The meeting-application entry of a bundle identifier.
    std::optional<std::string> entradaDeReunion(const std::string& paquete) const;

    // The microphone watcher.
    void ponerElVigiaDelMicrofono();
    // The watcher's loop, on its own queue; touches only the shared box, never the coordinator.
    static void vigilarElMicrofono(const QPointer<Sistema>& debil, const std::shared_ptr<Vigia>& vigia, Reloj& reloj,
                                   const std::stop_token& alto);
    // The watcher's block, on the main thread.
    void alContestarAlVigia(const std::set<std::string>& graban);
    void micSegunElVigia(const std::set<std::string>& graban);
    void aplicarLosMics(const std::set<std::string>& ahora);
    void guardarLosMics();
    void recuperarLosMics(const std::set<std::string>& conMic);

    QPointer<ZunarFacade> facade_;
    Almacen& almacen_;

    std::unique_ptr<SalidasDeAudio> salidas_;
    std::unique_ptr<ProcesosDeAudio> procesos_;
    std::shared_ptr<MotorDeAudio> motor_;
    std::unique_ptr<RutasDeSalida> rutas_;
    const bool forzado_;
    Reloj::Id reloj_ = 0;
    bool enReposo_ = false;
    Reloj::Id alVencer_ = 0;
    bool conAvisoDeSonido_ = false;
    bool algoSonaba_ = false;
    std::optional<ReglasDeCambio::Decision> ultimaDecision_;
    std::optional<Perfil> perfilAntesDeLaLlamada_;
    std::map<std::string, Ruido> ruidoDeReunion_;
    double huecoVivo_ = 3.0;
    Instante ultimaMedida_;
    IdDeObjeto salidaVista_ = 0;
    IdDeObjeto salidaAnterior_ = 0;  // the one before the last change, and when it changed
    Instante salidaCambiadaEn_{};
    bool habiaReunion_ = false;
    Instante ultimaAnotacion_;
    std::map<std::string, Memoria> memoriaDeApp_;
    std::optional<std::set<std::string>> micAntes_;
    std::map<std::string, Instante> micTomadoEn_;
    bool recuperado_ = false;
    std::set<std::string> micDelVigia_;
    std::shared_ptr<Vigia> vigia_;
    // Ends the watcher's loop (its sleep too) when the coordinator goes.
    std::stop_source altoDelVigia_;
    std::unique_ptr<ColaSerial> colaDelVigia_;
    bool vigiaPuesto_ = false;
    // The output list arrives after the construction: the name is published with its first read.
    bool salidaPublicada_ = false;
    bool arreglando_ = false;
    std::optional<float> compensacionDeComparar_;
    std::set<IdDeObjeto> conTapPegajoso_;
    std::map<IdDeObjeto, Instante> sonandoDesde_;
    std::optional<std::set<IdDeObjeto>> presentesAlArrancar_;
    Reloj::Id revisionDeJovenes_ = 0;
    double factorDeLlamada_ = 1.0;
    Reloj::Id rampaDeLlamada_ = 0;
    bool enLlamadaAntes_ = false;
    bool avisoDeLlamadaMostrado_ = false;
    int ultimoRecorte_ = -1000;
    std::uint64_t vueltasDelMotorAlRecortar_ = 0;  // the engine's cycles at the last clipping check
    std::optional<Energia::Ficha> despierto_;
    // Each hang-up's ramp and landing know which hang-up they belong to.
    std::uint64_t colgadas_ = 0;
    int vueltas_ = 0;
    Instante ultimaRevision_;
    std::uint64_t ultimasVueltasDelMotor_ = 0;
    Instante cuandoSeMovioElMotor_;
    Instante ultimoIntentoDeResucitar_;
    int intentosDeResucitar_ = 0;
    bool macDormida_ = false;
    std::optional<Instante> remontandoDesde_;
    bool yaSeOfrecioReiniciar_ = false;
    const Instante nacio_;
    Mezcla ultimaMezcla_;
    std::vector<MotorDeAudio::AppEnLaMezcla> mezcla_;
    Reparto ultimoReparto_;
};

}  // namespace zunar
