#pragma once
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/Medicion/Medicion.h"
#include "Nucleo/Permisos.h"
#include "Nucleo/ProcesosDeAudio.h"
#include "Nucleo/Reproductores.h"
#include "Nucleo/SalidasDeAudio.h"
#include "Pantallas/Autoajuste/EqMedicion.h"
#include "Pantallas/Autoajuste/EscenaDeMedicion.h"
#include "Plataforma/Reloj.h"
#include "SistemaDeDiseno/Color.h"
#include "SistemaDeDiseno/EqLed.h"
#include "SistemaDeDiseno/EqPill.h"
#include "Dominio/Icono.h"
#include "SistemaDeDiseno/RitmoALaVista.h"

#include <QPointer>
#include <QRectF>

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class QStackedLayout;
class QVBoxLayout;

namespace zunar {

class EqBoton;
class EscuchaDelMicrofono;
class Ilustracion;

// The auto-adjust tab: a four-step wizard in front of the room measurement, the run's own
// screens and the result. It owns the tab's measurement and microphone monitor, follows the
// measurement into its screen and keeps every piece of the tab's state; a new entry screen from
// the main window builds a new tab.
class SeccionAutoajuste : public QWidget {
public:
    // The screen of the tab: its case and the case's values.
    struct Paso {
        enum class Caso { midiendo, cambiaPosicion, hayAlgoSonando, fallo, antes, resultado };
        Caso caso = Caso::antes;
        int posicion = 0;  // midiendo, cambiaPosicion
        QString quien;     // hayAlgoSonando
        Medicion::Motivo motivo = Medicion::Motivo::sinMicrofono;  // fallo
        QString texto;                                             // fallo

        static const Paso antes;
        static const Paso resultado;
        static Paso de(Caso caso, int posicion = 0);
        static Paso midiendo(int posicion);
        static Paso cambiaPosicion(int siguiente);
        static Paso hayAlgoSonando(QString quien);
        static Paso fallo(Medicion::Motivo motivo, QString texto);
        bool operator==(const Paso&) const = default;
    };
    // "antes", "resultado", "midiendo(2)", …
    static QString texto(const Paso& paso);

    static constexpr const char* kClaveDePasosVistos = "zunar.pasosDeMedicionVistos";
    static constexpr int kAnchoDelRiel = 236;
    static constexpr int kCanaleta = 22;

    // The live meters of the first two steps, 0 to 1.
    struct Medidores {
        double microfono = 0;
        double grave = 0;
        double agudo = 0;
        std::array<double, 6> barras{};
        bool operator==(const Medidores&) const = default;
    };

    // One row of the saved-measurements rail: the unnamed stored measurement ("sin-nombre") or a
    // measured preset (its UUID).
    struct FilaDeMedicion {
        QString id;
        QString nombre;
        QString detalle;
        QString cifra;
        QString antes;
        bool puesta = false;
        std::optional<Almacen::Preset> preset;
        bool operator==(const FilaDeMedicion&) const = default;
    };
    static constexpr const char* kSinNombre = "sin-nombre";
    // A row's small icon button: its tooltip is also its accessible name.
    struct AccionDeFila {
        Icono icono;
        QString ayuda;
        bool peligro = false;
        std::function<void()> accion;
    };
    static constexpr int kAnchoDelMenuDeTodos = 320;

    // The equipment step: which of its two lists is meant, and the class of a microphone.
    enum class Desplegable { salida, microfono };
    enum class ClaseDeMicro { camara = 0, integrado = 1, usb = 2, medicion = 3 };
    // No input counts as built in.
    static ClaseDeMicro clase(const std::optional<SalidasDeAudio::Salida>& de);
    static QString etiquetaDe(ClaseDeMicro c);
    static QString notaDe(ClaseDeMicro c);
    // One segment of the microphone's class scale, in the order camara, integrado, usb, medicion.
    struct SegmentoDeEscala {
        QString etiqueta;
        Color barra;
        Color texto;
        bool operator==(const SegmentoDeEscala&) const = default;
    };
    static std::array<SegmentoDeEscala, 4> escalaDelMicrofono(ClaseDeMicro actual);
    // The saved curve an output is known by: its latest measured preset, else a headphone curve.
    struct CurvaDeSalida {
        std::optional<std::vector<double>> ganancias;
        QString texto;
    };
    static CurvaDeSalida curvaDe(const Almacen& almacen, const std::string& nombre,
                                 std::optional<Almacen::Fecha> ahora = std::nullopt);
    // What a selector shows.
    struct CaraDeSelector {
        Icono icono = Icono::spk;
        QString titulo;
        QString detalle;
        std::optional<EqLed::Tono> led;
    };
    CaraDeSelector caraDe(Desplegable d) const;
    // "1 conectada", "3 entradas", …
    QString cuentaDe(Desplegable d) const;
    // One row of a list.
    struct FilaDeLista {
        std::uint32_t id = 0;
        Icono icono = Icono::spk;
        QString titulo;
        QString detalle;
        bool activa = false;
        bool apagada = false;
        std::optional<QString> insignia;
    };
    std::vector<FilaDeLista> filasDe(Desplegable d) const;
    // A row picked: the output becomes the system's, the input the measurement's; the list closes.
    void elegirFila(Desplegable d, std::uint32_t id);
    // The output list's footer: the settings window on its outputs section.
    void todasLasSalidas();
    // The stored measurement of the output in use, as its line shows it.
    struct LineaGuardada {
        std::vector<double> ganancias;
        bool apagada = true;
        QString titulo;
        QString detalle;
    };
    LineaGuardada lineaGuardada() const;

    const std::optional<Desplegable>& desplegable() const { return desplegable_; }
    void fijarDesplegable(std::optional<Desplegable> d);
    const std::map<Desplegable, QRectF>& marcosDeSelector() const { return marcosDeSelector_; }
    double altoDelDesplegable() const { return altoDelDesplegable_; }
    double desplazamientoDelDesplegable() const { return desplazamientoDelDesplegable_; }
    // Where a list of `contenido` height opens beside a selector at `selector` in a card `alto` high.
    struct Colocacion {
        QRectF marco;
        bool abajo = true;
    };
    static Colocacion colocar(const QRectF& selector, double alto, double contenido);
    // The scroll thumb of a panel `ancho` wide showing `visible` of `contenido`; none when it all fits.
    static std::optional<QRectF> pulgar(double ancho, double visible, double contenido, double desplazamiento);

    // The permissions step: its three stations and the state row of each.
    // Pausing the players asks for nothing: the session bus needs no right.
    enum class Estacion { microfono, audioDelSistema };
    struct EstadoDeEstacion {
        EqLed::Tono led = EqLed::Tono::apagado;
        QString etiqueta;
        std::optional<QString> accion;  // the link's title
        bool operator==(const EstadoDeEstacion&) const = default;
    };
    static EstadoDeEstacion estadoDeEstacion(Estacion e, Permisos::Estado estado);
    // The system-audio state as shown: granted while the engine runs.
    static Permisos::Estado audioMostrado(Permisos::Estado estado, bool motorAndando);
    Permisos::Estado audioMostrado() const;
    Permisos::Estado estadoDe(Estacion e) const;
    // What a station's link does.
    void accionDeEstacion(Estacion e);
    // A compact permission pill of the ready screen.
    struct Pastilla {
        EqLed::Tono led = EqLed::Tono::apagado;
        EqPill::Tono tono = EqPill::Tono::neutro;
        double opacidad = 1;
        bool operator==(const Pastilla&) const = default;
    };
    static Pastilla pastillaDePermiso(Permisos::Estado estado, bool opcional);
    static QWidget* pastillaDePermiso(const QString& texto, Permisos::Estado estado, bool opcional, QWidget* padre);

    // The playing processes (by pid) whose media player was found: these pause themselves.
    const std::set<std::int32_t>& sePausanSolas() const { return sePausanSolas_; }
    // The note of "Nada más sonando": `sonando` is none without a coordinator.
    static QString notaDeLoQueSuena(const std::optional<std::vector<ProcesosDeAudio::Proceso>>& sonando,
                                    const std::set<std::int32_t>& solas);
    QString notaDeLoQueSuena() const;
    // What plays now, in list order; none without a coordinator.
    std::optional<std::vector<ProcesosDeAudio::Proceso>> loQueSuena() const;
    // The run's timeline: four segments.
    struct Tramo {
        int numero = 0;
        QString titulo;
        QString detalle;
        bool acento = false;
        bool operator==(const Tramo&) const = default;
    };
    static std::array<Tramo, 4> tramos(double tope);
    // A cap in whole percent, truncated (0.57 reads 57, 0.559 reads 55).
    static long long porciento(double fraccion);
    // The impulse block.
    struct Impulso {
        bool puesto = false;
        QString titulo;
        QString detalle;
        QString boton;
        std::optional<QString> falla;
        bool operator==(const Impulso&) const = default;
    };
    static Impulso impulsoDe(bool puesto, const std::string& nombre, long long coeficientes, double muestreo,
                             const std::optional<std::string>& falla);
    Impulso impulso() const;

    // The start request of the ready screen's button.
    void empezar();

    // The something-playing screen: one playing process's note.
    struct Destino {
        QString texto;
        Color color;
        bool operator==(const Destino&) const = default;
    };
    static Destino destino(const ProcesosDeAudio::Proceso& proceso, const std::set<std::int32_t>& solas);
    // What the something-playing screen shows for the name the step carries and what plays.
    struct Sonando {
        QString titulo;
        QString detalle;
        QString pie;
        QString boton;
        bool botonActivo = true;
        QString volumen;
        bool operator==(const Sonando&) const = default;
    };
    // `quien`: the first that plays; `solas`: how many of the `cuantas` pause themselves, `sola`
    // the first of those (empty when none does).
    static Sonando sonandoDe(const QString& quien, const QString& sola, std::size_t cuantas, std::size_t solas,
                             std::optional<int> cuentaAtras, bool sigueSonando, double volumen);
    // The pause button: the players paused and the countdown.
    void pausarYMedir();
    // One step of the countdown.
    void contar();
    // Pauses the players of what plays now, off the main thread, and keeps those it paused for
    // after the run (replaced by tests that count it).
    std::function<void()> alternarReproduccion;
    // The players paused for the run, resumed when it ends, is cancelled or the tab goes.
    const std::vector<Reproductores::Reproductor>& pausados() const { return pausados_; }
    // Whether a run is waiting for silence or under way: the tab is then kept when left.
    bool enCurso() const;
    const std::optional<int>& cuentaAtras() const { return cuentaAtras_; }
    bool sigueSonando() const { return sigueSonando_; }
    // The 1 s look for silence while the something-playing screen shows.
    void sondearElSilencio();

    // The run screens' read-outs.
    static std::optional<double> margenAhora(const Medicion::Estado& estado, double margenLogrado);
    static double volumenAhora(const Medicion::Estado& estado, double volumenDeMedicion, double volumenDelControlador);
    struct Instrumentos {
        QString fase;
        Color tonoDeFase;
        QString margen;
        Color tonoDelMargen;
        double barra = 0;  // 0 to 1
        QString volumen;
        std::optional<QString> nota;
        bool operator==(const Instrumentos&) const = default;
    };
    // What a run screen reads of the measurement and the controller.
    struct LecturaDeLaCorrida {
        Medicion::Estado estado;
        double margenLogrado = 0;
        double volumenDeMedicion = 0;
        double volumen = 0;  // the controller's
        double tope = 0.55;
        bool conRuido = false;
        QString salida;
        std::optional<QString> microfono;
    };
    LecturaDeLaCorrida lecturaDeLaCorrida() const;
    // A run screen: midiendo, cambiaPosicion or fallo.
    struct Corrida {
        QString titulo;
        QString detalle;
        int activa = 1;
        int hechas = 0;
        int posicion = 1;
        EscenaDeMedicion::Estado escena = EscenaDeMedicion::Estado::quieta;
        std::optional<int> anterior;
        Instrumentos instrumentos;
        QString pie;
        std::vector<QString> botones;
    };
    static Corrida corridaDe(const Paso& paso, const LecturaDeLaCorrida& l);
    // The instruments row's three groups (phase, room, volume) in a row `ancho` wide.
    static std::array<QRectF, 3> gruposDeInstrumentos(double ancho, const Instrumentos& i);

    // The result screen's reading: the room's response per band and its correction.
    struct Lectura {
        std::vector<double> medido;      // dB per band
        std::vector<double> correccion;  // dB per band
        double pasoAltosHz = 0;          // 0: none
        double antes = 0;
        double despues = 0;
        int posiciones = 0;
        std::vector<int> sinMedir;
        bool real = false;  // false: the sample
        static Lectura muestra();
        bool operator==(const Lectura&) const = default;
    };
    // One finding card.
    struct Hallazgo {
        Color tono;
        QString cap;
        QString titulo;
        QString detalle;
        bool operator==(const Hallazgo&) const = default;
    };
    struct Curvas {
        std::vector<EqMedicion::Punto> medido;
        std::vector<EqMedicion::Punto> con;
        std::vector<EqMedicion::Punto> objetivo;
    };
    struct Extremos {
        std::optional<int> sube;
        std::optional<int> hoyo;
        bool operator==(const Extremos&) const = default;
    };
    // A finished run's result, else a stored curve with a measured response as long as its gains,
    // else the sample; at most 32 bands, and never more responses than corrections.
    static Lectura lecturaDe(const std::optional<Medicion::Resultado>& resultado,
                             const std::optional<Almacen::CurvaDeAparato>& guardada);
    Lectura lectura() const;
    // The target: 0 dB from 200 Hz up, rising on a log axis to +2 dB at 80 Hz, flat below.
    static double objetivo(double hz);
    static Curvas curvas(const Lectura& l);
    // "los graves" (bands 0–12), "los medios" (13–24), "los agudos".
    static QString zona(int banda);
    // The band of the largest peak and of the deepest dip beyond ±2 dB of the target.
    static Extremos extremos(const Lectura& l);
    static QString titulo(const Lectura& l);
    static QString subtitulo(const Lectura& l);
    // The three cards; `salida` names the output in the speaker-limit card.
    static std::array<Hallazgo, 3> hallazgos(const Lectura& l, const QString& salida);
    static std::vector<EqMedicion::Marca> marcas(const Lectura& l);
    // The footer's text.
    static QString informacion(const Lectura& l);
    // The compare button's title while comparing or not.
    static QString tituloDeComparar(bool comparando);

    SeccionAutoajuste(ZunarFacade& facade, Paso paso, QWidget* padre = nullptr);
    ~SeccionAutoajuste() override;

    const Paso& paso() const { return paso_; }
    void fijarPaso(const Paso& paso);
    int pasoDelAsistente() const { return pasoDelAsistente_; }
    void fijarPasoDelAsistente(int n);
    bool pasosVistos() const { return pasosVistos_; }
    Medicion& medidor() { return *medidor_; }
    const Medidores& medidores() const { return medidores_; }
    std::optional<SistemaDeAudio::IdDeObjeto> oyendo() const { return oyendo_; }

    // Follows the measurement into the tab's screen.
    void seguirAlMedidor(const Medicion::Estado& estado);
    // The finished result becomes the stored room correction of the output it measured, and its
    // correction the gains in use.
    void aplicarLoMedido();
    // That correction thrown away: the stored curve removed, the profile's gains back.
    void descartarLoMedido();
    // The age of a measurement: "hoy 14:05", "ayer 09:30", "hace 3 días", "hace 2 meses"; with the
    // prefix "medida": "medida hoy", "medida ayer", "medida hace 5 días", …
    static QString cuando(const std::optional<Almacen::Fecha>& fecha, const QString& prefijo,
                          std::optional<Almacen::Fecha> ahora = std::nullopt);

    // The rail's rows: the unnamed stored measurement `curva` of the output in use first, then the
    // measured presets of that output (or of none), newest first.
    static std::vector<FilaDeMedicion> mediciones(const ZunarFacade& facade,
                                                  const std::optional<Almacen::CurvaDeAparato>& curva,
                                                  std::optional<Almacen::Fecha> ahora = std::nullopt);
    std::vector<FilaDeMedicion> mediciones() const;
    // What a row's buttons do, in order.
    std::vector<AccionDeFila> accionesDe(const FilaDeMedicion& fila);
    const std::optional<QString>& filaEncima() const { return filaEncima_; }
    void fijarFilaEncima(const std::optional<QString>& id);
    // "Todos los presets": the preset search beside the button (only the menu's record while the
    // button has not been placed on the screen yet).
    void todosLosPresets();
    const QRectF& anclaDeTodos() const { return anclaDeTodos_; }

    // The microphone in use: the chosen one while it is there, else the best input.
    std::optional<SalidasDeAudio::Salida> microfonoElegido() const;
    // The output every run measures: the listed output named like the controller's, else the
    // default output, else 0.
    SistemaDeAudio::IdDeObjeto salidaActual() const;

    // The microphone monitor: runs the listener only on steps 1 and 2 of the wizard with the
    // microphone granted and an input there.
    void abrirElOido();
    void cerrarElOido();
    // One tick of the meters (1/30 s).
    void latir();
    // The meters' rule, pure: the microphone's linear peak and, with the engine running, its
    // analyser's band levels.
    static void latirCon(Medidores& m, double pico, const std::optional<std::vector<double>>& bandas);

    // The name a stored measurement shows under: the first preset carrying its date.
    static std::optional<QString> nombreDeLaMedicion(const Almacen& almacen, const Almacen::CurvaDeAparato& curva);

    static const std::array<QString, 4>& nombresDeLosPasos();
    static const std::array<QString, 3>& posiciones();
    // The failure screen's title for a reason.
    static QString tituloDeFallo(Medicion::Motivo motivo);

    // Card patterns the step and run screens share.
    static QWidget* cabecera(const QString& titulo, const QString& detalle, QWidget* extra, QWidget* padre);
    static QWidget* pie(const QString& texto, const std::optional<Color>& tono, std::optional<EqLed::Tono> led,
                        const std::vector<QWidget*>& botones, QWidget* padre);
    static QWidget* rotulo(const QString& titulo, const QString& valor, bool ambar, QWidget* padre);
    static QWidget* lineaDePosiciones(int activa, int hechas, QWidget* padre);

protected:
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construir();
    void construirLineaDePasos(QVBoxLayout* caja);
    void actualizarLineaDePasos();
    void mostrarTarjeta();
    QWidget* pantallaDelPaso();
    QWidget* equipo();
    QWidget* columnaDelEquipo(Desplegable d, QWidget* padre);
    QWidget* selector(Desplegable d, QWidget* padre);
    QWidget* lineaDeLaMedicion(QWidget* padre);
    QWidget* permisos();
    QWidget* estacionDePermiso(Estacion e, const QString& titulo, const std::optional<QString>& etiqueta,
                               const QString& descripcion, QWidget* padre);
    QWidget* comoSeMide();
    QWidget* listoParaMedir();
    QWidget* bloqueDelMicrofono(QWidget* padre);
    QWidget* requisito(const QString& titulo, const QString& nota, QWidget* padre);
    static QWidget* tramo(const Tramo& t, QWidget* padre);
    QWidget* bloqueDelImpulso(QWidget* padre);
    // The run on the output in use.
    void arrancarLaMedicion();
    QWidget* sonando();
    QWidget* corrida();
    // The result screen, made anew whenever what it reads changes.
    QWidget* resultado();
    void mostrarResultado();
    static QWidget* leyenda(const Color& color, const QString& texto, bool atenuado, QWidget* padre);
    static QWidget* hallazgo(const Color& tono, const QString& cap, const QString& titulo, const QString& detalle,
                             bool primera, QWidget* padre);
    // The live parts of a run screen follow the measurement without a rebuild.
    void seguirLaCorrida();
    // The poll runs while the something-playing screen shows.
    void ajustarElSondeo();
    // The wizard's screen made again when what it shows changed.
    void refrescarPaso(std::initializer_list<int> pasos);
    // The open list over the card, placed by its selector's frame.
    void colocarDesplegable();
    void medirSelectores();
    void refrescarEquipo();
    void cambiosDeEstado();
    void construirRiel();
    void actualizarRiel();
    QWidget* filaDeMedicion(const FilaDeMedicion& fila, QWidget* padre);
    // The wizard on equipment or permissions: where the monitor and the meters run.
    bool enLosPrimerosPasos() const;
    // The listed output a run measured (else the one in use) and its device UID, when readable.
    std::optional<std::pair<ZunarFacade::SalidaVisible, std::string>> salidaDeLoMedido() const;
    // Looks, off the main thread, for the players of what plays; redraws what names them.
    void buscarReproductores();
    // The paused players play again.
    void reanudarLoPausado();

    ZunarFacade& facade_;
    Paso paso_;
    std::unique_ptr<Medicion> medidor_;
    bool pasosVistos_ = false;
    int pasoDelAsistente_ = 1;
    std::unique_ptr<EscuchaDelMicrofono> oido_;
    std::optional<SistemaDeAudio::IdDeObjeto> oyendo_;
    Medidores medidores_;
    // The meters' tick, while the tab can be seen.
    QPointer<RitmoALaVista> latido_;

    QWidget* asistente_ = nullptr;
    QWidget* lineaDePasos_ = nullptr;
    QWidget* tarjeta_ = nullptr;
    QVBoxLayout* cajaDeTarjeta_ = nullptr;
    QWidget* pantalla_ = nullptr;
    QWidget* riel_ = nullptr;
    QWidget* resultado_ = nullptr;
    QStackedLayout* pila_ = nullptr;
    QWidget* listaDelRiel_ = nullptr;
    QWidget* papelera_ = nullptr;
    std::optional<std::vector<FilaDeMedicion>> filasMostradas_;
    std::optional<QString> filaEncima_;
    QRectF anclaDeTodos_;

    std::optional<Desplegable> desplegable_;
    std::map<Desplegable, QRectF> marcosDeSelector_;
    double altoDelDesplegable_ = 0;
    double desplazamientoDelDesplegable_ = 0;
    std::map<Desplegable, QPointer<QWidget>> selectores_;
    QPointer<QWidget> capaDelDesplegable_;
    QPointer<Ilustracion> bocina_;
    QPointer<Ilustracion> microfono_;
    QPointer<Ilustracion> audio_;
    std::optional<int> cuentaAtras_;
    bool sigueSonando_ = false;
    Reloj::Id sondeo_ = 0;
    Reloj::Id pendiente_ = 0;
    QPointer<QWidget> instrumentos_;
    QPointer<QWidget> escena_;
    QPointer<QWidget> pantallaDelResultado_;
    QPointer<EqBoton> comparar_;
    std::set<std::int32_t> sePausanSolas_;
    std::vector<Reproductores::Reproductor> pausados_;
    // Shared with the queue's work: it answers only while the tab lives.
    std::shared_ptr<bool> vivo_ = std::make_shared<bool>(true);
};

}  // namespace zunar
