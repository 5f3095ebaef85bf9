#pragma once
#include "Dominio/Icono.h"
#include "Dominio/Perfil.h"
#include "Dominio/ReglasDeCambio.h"
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zunar {

// What the rules tab shows, built from plain inputs: the store, the output in use, what plays now
// and the clock. Nothing here writes anything; the widget (SeccionReglas) paints what these give
// and turns clicks into screen actions.
class ModeloDeReglas {
public:
    ModeloDeReglas() = delete;

    // ---- Live state -------------------------------------------------------------------------
    struct Sonando {
        std::string paquete;
        std::string nombre;
        std::int32_t pid = 0;
        bool operator==(const Sonando&) const = default;
    };
    // The coordinator's view of the moment; without a coordinator nothing plays and nobody calls.
    struct Vivo {
        bool hayCoordinador = false;
        std::vector<Sonando> sonando;
        std::optional<std::string> enLlamada;  // the display name of the process in a call
        Almacen::Fecha ahora;
        // dB the meeting voice repair takes off the loudest peaks now; 0 when it repairs nothing.
        double reduccionDeLaJunta = 0;
        // The process in a call: its bundle identifier and process id.
        std::string paqueteEnLlamada;
        std::int32_t pidEnLlamada = 0;
        // The device UID of the output in use, when the coordinator could read it.
        std::optional<std::string> uidEnUso;
    };
    // What the controller says of the output and its profiles.
    struct Controlador {
        std::string salida;                      // the output in use, by name
        Icono icono = Icono::spk;                // its icon in the output list, else spk
        std::optional<Perfil> perfilBase;
        Perfil perfil = Perfil::plano();         // the current profile
    };

    // ---- The card's frame -------------------------------------------------------------------
    static constexpr double kAnchoDelRiel = 236;
    static constexpr double kHuecoDelRiel = 12;
    static constexpr double kAnchoMinimoConRiel = 900;
    // The rail shows once the measured row is at least 900 wide.
    static bool hayRiel(double anchoDeLaSeccion) { return anchoDeLaSeccion >= kAnchoMinimoConRiel; }
    // The short uppercase tag of an output name: its first word's first 7 characters, or the last
    // "-" piece of its shortest word holding a digit.
    static QString notaCorta(const std::optional<std::string>& nombre);
    // The footer's one line: the first group's rule (or the base), the call, the hang-up.
    static QString resumenDelPie(const Almacen& almacen, const std::string& salida, const std::optional<Perfil>& base);
    // The help bubble's top-left corner in the card, from the help icon's frame in the card's body.
    static QPointF posicionDeLaBurbuja(const QRectF& marcoDeLaAyuda);
    static constexpr double kAnchoDeLaBurbuja = 240;
    static QString textoDeAyuda(const QString& clave);  // empty for a key without help

    // ---- Rows and the live winner -----------------------------------------------------------
    struct Fila {
        enum class Tipo { grupo, llamada, noche };
        Tipo tipo = Tipo::llamada;
        Almacen::GrupoDeReglas grupo;  // only for a group row
        std::string id() const;
        bool operator==(const Fila&) const = default;
    };
    static std::vector<Fila> filas(const Almacen& almacen);
    static std::optional<ReglasDeCambio::Decision> decision(const Almacen& almacen, const Vivo& vivo);
    // The same layers over given inputs: a caller, the applications playing, the night.
    static std::optional<ReglasDeCambio::Decision> decidir(const Almacen& almacen, const std::optional<std::string>& llamante,
                                                           const std::vector<Sonando>& sonando, bool noche);
    static std::optional<std::string> grupoQueManda(const Almacen& almacen, const Vivo& vivo,
                                                    const std::optional<ReglasDeCambio::Decision>& decision);
    static std::string nombreDePerfil(const Almacen& almacen, const std::string& id);
    static std::vector<double> gananciasDePerfil(const Almacen& almacen, const std::string& id);
    // The built-in call applications that are installed (a desktop entry names them), sorted.
    static std::vector<std::string> appsDeLlamada();

    struct PilaDeApps {
        std::vector<std::string> iconos;  // shown, in order
        int resto = 0;                    // the badge's "+n"; 0: no badge
        double ancho = 26;
        bool operator==(const PilaDeApps&) const = default;
    };
    static PilaDeApps pilaDeApps(const std::vector<std::string>& paquetes);

    // One group row's texts and state.
    struct VistaDeGrupo {
        std::vector<std::string> paquetes;
        std::string nombres;
        std::string detalle;
        std::string perfilId;
        std::string estado;
        bool manda = false;
        bool activa = false;   // any rule on: the switch, and opacity 1 (else 0.55)
        bool deFabrica = false;  // a switch; otherwise the remove button
    };
    static VistaDeGrupo vistaDeGrupo(const Almacen::GrupoDeReglas& grupo, const std::vector<Sonando>& sonando,
                                     const std::optional<std::string>& queManda, Almacen::Fecha ahora);
    struct VistaDeNoche {
        Almacen::HorarioNoche horario;
        std::string perfilId;
        std::string estado;
        bool manda = false;
    };
    static VistaDeNoche vistaDeNoche(const Almacen& almacen, const std::optional<ReglasDeCambio::Decision>& decision,
                                     Almacen::Fecha ahora);
    // The call row decides: a coordinator, a call, and a decision.
    static bool llamadaManda(const Vivo& vivo, const std::optional<ReglasDeCambio::Decision>& decision);

    // ---- Dragging a group row -----------------------------------------------------------------
    static constexpr double kPaso = 49;
    struct Arrastre {
        std::string clave;
        double dy = 0;
    };
    // The row's vertical offset while `arrastre` is under way.
    static double corrimiento(const std::vector<Fila>& filas, const std::optional<Arrastre>& arrastre,
                              const std::string& id);
    // Where the dragged group lands among the groups; none when it is not among them.
    static std::optional<int> destino(const std::vector<Fila>& filas, const Arrastre& arrastre);
    // Its index among the groups now; none when it is not there.
    static std::optional<int> indiceDeGrupo(const std::vector<Fila>& filas, const std::string& clave);

    // ---- Base of each output ------------------------------------------------------------------
    struct BaseVisible {
        std::string id;
        std::optional<std::string> uid;
        std::string nombre;
        Icono icono = Icono::spk;
        bool enUso = false;
        Almacen::BaseDeSalida base;
    };
    // `base` may move a base kept under a model key to the UID key (the store saves): call it
    // before painting, never while.
    static std::vector<BaseVisible> bases(Almacen& almacen, const std::string& salida);
    // "EN USO" lit: the output in use, no decision, the base on and not "No cambiar".
    static bool baseManda(const BaseVisible& fila, bool hayDecision);
    struct EtiquetaDeCombo {
        std::optional<std::vector<double>> curva;
        std::string titulo;
    };
    static EtiquetaDeCombo etiquetaDeBase(const Almacen& almacen, const BaseVisible& fila);

    // ---- The tab's menus --------------------------------------------------------------------------
    struct FilaDeMenu {
        enum class Tipo { modo, perfil, divisor, app };
        Tipo tipo = Tipo::perfil;
        std::string titulo;
        std::string detalle;
        std::vector<double> ganancias;
        bool activa = false;
        bool apagada = false;
        bool medido = false;
        // What picking it passes on: a base mode or a profile id.
        std::optional<Almacen::BaseDeSalida::Modo> modo;
        std::string perfilId;  // an application row: the application's key
    };
    struct Menu {
        std::string titulo;
        std::string detalle;
        std::vector<FilaDeMenu> filas;
        double estimado = 0;
    };
    static constexpr double kAnchoDelMenu = 300;
    static constexpr double kAltoDeModo = 38, kAltoDePerfil = 32, kAltoDeDivisor = 13;
    static constexpr double kCabeza = 27, kCaja = 12;
    static double alto(const FilaDeMenu& fila);
    static Menu menuDeBase(const Almacen& almacen, const BaseVisible& fila);
    // The current profile id of a rule key ("noche", "llamada" or a group key).
    static std::string perfilActual(const Almacen& almacen, const std::string& clave);
    static Menu menuDePerfil(const Almacen& almacen, const std::string& clave);
    static std::string detalleDePreset(const Almacen::Preset& preset);

    // Where a panel goes: the recipe every pick list of the tab opens with (screen y down).
    struct Colocacion {
        QRectF panel;
        std::optional<double> altoDeLaLista;  // the rows scroll in a list this high
        bool debajo = true;
    };
    static Colocacion colocar(const QRectF& ancla, const QRectF& pantalla, double estimado, MenuFlotante::Lado lado,
                              double ancho = kAnchoDelMenu);

    // ---- The call rule and its block ------------------------------------------------------------
    // The call row's second line, from the installed call applications.
    static std::string detalleDeLlamada(const std::vector<std::string>& apps);
    struct Opcion {
        double valor;
        const char* etiqueta;
        const char* leyenda;
    };
    static constexpr std::array<Opcion, 3> kBajadas{{{0.0, "0 %", QT_TRANSLATE_NOOP("ModeloDeReglas", "silencio")},
                                                     {0.2, "20 %", QT_TRANSLATE_NOOP("ModeloDeReglas", "susurro")},
                                                     {0.4, "40 %", QT_TRANSLATE_NOOP("ModeloDeReglas", "de fondo")}}};
    static constexpr std::array<Opcion, 3> kVoces{
        {{0, QT_TRANSLATE_NOOP("ModeloDeReglas", "No"), QT_TRANSLATE_NOOP("ModeloDeReglas", "la voz tal cual")},
         {1, QT_TRANSLATE_NOOP("ModeloDeReglas", "Normal"),
          QT_TRANSLATE_NOOP("ModeloDeReglas", "compresión y presencia")},
         {2, QT_TRANSLATE_NOOP("ModeloDeReglas", "A fondo"),
          QT_TRANSLATE_NOOP("ModeloDeReglas", "y rellena los agudos")}}};
    // The segment of a stored ducking level: the one within 0.01, else the middle.
    static int indiceDeBajada(double nivel);
    static int indiceDeVoz(std::int64_t voz);
    // The voice row's caption: the live reading (with its led) in a call with the repair on,
    // else the caption of the level.
    struct LecturaDeVoz {
        std::string texto;
        bool viva = false;
        bool operator==(const LecturaDeVoz&) const = default;
    };
    static LecturaDeVoz lecturaDeVoz(bool enLlamada, std::int64_t voz, double reduccion);
    static std::string leyendaDeSalidaDeReunion(const std::string& perfil, bool haySalida);
    static std::string leyendaAlColgar(bool subir);
    // The side column (curve and note) shows from a block this wide.
    static constexpr double kAnchoConCurva = 680;
    static bool hayColumnaDeLaLlamada(double anchoDelDetalle) { return anchoDelDetalle >= kAnchoConCurva; }
    // The meeting output shown: the eligible output of the stored UID, if still eligible.
    static std::optional<ZunarFacade::SalidaVisible> salidaDeReunion(
        const std::vector<ZunarFacade::SalidaVisible>& elegibles, const std::optional<std::string>& uid);
    // The meeting-applications menu: the ticked applications, then, below a divider, the remembered
    // ones that could count (and the built-ins the user unticked). Each row's `perfilId` is its key.
    static Menu menuDeReuniones(const Almacen& almacen);

    // ---- The live trace rail -------------------------------------------------------------------
    struct Traza {
        std::string id;
        std::optional<std::string> paquete;
        std::int32_t pid = 0;
        bool luna = false;
        bool salida = false;
        bool microfono = false;
        std::string titulo;
        std::string detalle;
        std::string etiqueta;
        bool gano = false;
        bool operator==(const Traza&) const = default;
    };
    // Base, playing applications, night (while it applies), call: top to bottom.
    static std::vector<Traza> trazas(Almacen& almacen, const Vivo& vivo, const Controlador& controlador);

    // ---- The what-if simulator ------------------------------------------------------------------
    struct Condicion {
        enum class Clase { salida, llamada, app, noche };
        std::string id;
        std::string titulo;
        std::optional<std::string> paquete;
        std::string nombre;
        Clase clase = Clase::noche;
        bool operator==(const Condicion&) const = default;
    };
    using Caso = std::map<std::string, bool>;
    // The headphones output of a case: the first base row with headphones and a saved curve.
    static std::optional<BaseVisible> audifonoDelCaso(const Almacen& almacen, const std::vector<BaseVisible>& bases);
    static std::vector<Condicion> condiciones(const Almacen& almacen, const Vivo& vivo,
                                              const std::optional<BaseVisible>& audifono,
                                              const std::vector<std::string>& appsDeLlamada);
    // The user's flip when there is one, else the live state.
    static bool encendida(const Condicion& c, const Caso& caso, const Almacen& almacen, const Vivo& vivo,
                          const std::string& salida);
    struct Veredicto {
        std::optional<ReglasDeCambio::Decision> decision;
        std::optional<Perfil> base;
        Perfil perfil = Perfil::plano();  // shown: the decision's, else the base, else the current one
        std::string texto;
    };
    // `bases` as the tab shows them (the store's lookups may move a model key: see `bases`).
    static Veredicto veredicto(Almacen& almacen, const std::vector<Condicion>& condiciones, const Caso& caso,
                               const Vivo& vivo, const Controlador& controlador, const std::vector<BaseVisible>& bases);

    // The night row's hour pickers.
    static QString hora(std::int64_t h);
};

}  // namespace zunar
