#pragma once
#include "Dominio/Filtro.h"
#include "Dominio/Perfil.h"
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Navegacion.h"
#include "Nucleo/BaseDeAudifonos.h"
#include "Nucleo/ProcesosDeAudio.h"
#include "Pantallas/Comun/TarjetaSobreCapa.h"
#include "SistemaDeDiseno/Color.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPainter;
class QLineEdit;
class QVBoxLayout;

namespace zunar {

class ZunarFacade;

// The sheet shown over the main window: a card of its kind's width holding that kind's content.
// Without a controller (the portraits) it shows sample values and its buttons only call the two
// actions. It keeps only view state; every change goes through the controller or the store.
class VistaDeHoja : public TarjetaSobreCapa {
public:
    VistaDeHoja(Hoja::Cual cual, ZunarFacade* facade, std::function<void()> cerrar, std::function<void()> confirmar,
                QWidget* padre = nullptr);
    const Hoja::Cual& cual() const { return cual_; }
    // The heading of the kinds whose content is still a plain card.
    static QString nombre(const Hoja::Cual& cual);

    // A field's caption as drawn: in capitals but for a unit in brackets at its end, which keeps
    // its case ("GANANCIA (dB)").
    static QString textoDeRotulo(const QString& rotulo);

    // ---- The frame --------------------------------------------------------------------------
    static int anchoDeTarjeta(Hoja::Cual::Tipo tipo);
    static QMargins margenes(Hoja::Cual::Tipo tipo);
    // The sample names the portraits show.
    static QString altavozDeMuestra() { return QStringLiteral("Altavoces integrados"); }
    static QString appDeMuestra() { return QStringLiteral("Spotify"); }
    static QString pantallaDeMuestra() { return QStringLiteral("Pantalla Dell U2720Q"); }

    // ---- Save preset ------------------------------------------------------------------------
    struct Guardado {
        std::vector<std::vector<double>> curvas;  // drawn over each other; filled when only one
        QString perfil;
        QString base() const;  // "Basado en …"
    };
    static Guardado guardado(const ZunarFacade* facade);

    // ---- Filter editor ----------------------------------------------------------------------
    struct TextosDeFiltro {
        QString hz, dB, q;
        friend bool operator==(const TextosDeFiltro&, const TextosDeFiltro&) = default;
    };
    static TextosDeFiltro textosDe(const Filtro& filtro);
    // A typed number, whatever the locale: "," reads as ".", "−" as "-", spaces and tabs around it
    // are dropped; the rest must be a whole C number (NaN is unreadable).
    static std::optional<double> leerNumero(const QString& texto);
    // The filter the texts give, within the editor's limits; an unreadable text keeps the value.
    static Filtro leido(Filtro base, const TextosDeFiltro& textos);

    // ---- New rule ---------------------------------------------------------------------------
    struct AppDeRegla {
        std::string paquete;
        std::string nombre;
        friend bool operator==(const AppDeRegla&, const AppDeRegla&) = default;
    };
    // The applications playing or recording and those with a rule, once each, sorted by name in
    // lower case (equal names by key). A process's name wins over a rule's.
    static std::vector<AppDeRegla> appsParaRegla(const std::vector<ProcesosDeAudio::Proceso>& procesos,
                                                 const std::vector<Almacen::Regla>& reglas);
    // The one application the sheet without a controller offers.
    static AppDeRegla appDeReglaDeMuestra() { return {"com.tinyspeck.slackmacgap", "Slack"}; }
    // The built-ins, then the presets newest first (no range carried).
    static std::vector<Perfil> perfilesParaRegla(const std::vector<Almacen::Preset>& presets);
    static QString nombreDePerfil(const std::vector<Perfil>& perfiles, const std::string& id);
    // The notice over an application that already has a rule.
    static QString avisoDeRegla(const QString& app, const QString& perfil, bool deFabrica);

    // ---- Headphone sheets ---------------------------------------------------------------------
    using Familia = BaseDeAudifonos::Familia;
    using ModeloDeAudifono = BaseDeAudifonos::Modelo;
    using MedicionDeAudifono = BaseDeAudifonos::Medicion;
    static constexpr std::array<int, 3> intensidades{100, 70, 40};  // percent, in index order
    static constexpr std::size_t familiasPorBusqueda = 8;
    // What the headphone sheet shows without a controller: four families of five sources, and
    // one measurement for every curve.
    static const std::vector<Familia>& muestra();
    static const MedicionDeAudifono& medicionDeMuestra();
    // "1 modelo · 3 mediciones"; empty for no families.
    static QString conteoDeResultados(const std::vector<Familia>& familias);
    static QString modelosMedidos(const BaseDeAudifonos* base);
    // The detail page's texts.
    static QString lineaDeDetalle(const Familia& familia, const ModeloDeAudifono& elegida);
    static QString notaDeMedicion(const ModeloDeAudifono& modelo);
    static QString notaDeObjetivo(int objetivo);
    static QString notaDeIntensidad(int intensidad);
    // The correction previewed for some curves: the gains, the peak before and after, the readout.
    struct Previa {
        std::vector<double> ganancias;
        double antes = 0;
        double despues = 0;
        QString lecturaAntes;   // "±6.0 dB → "
        QString lecturaDespues; // "±0.6"
    };
    static Previa previa(const MedicionDeAudifono& curvas, int objetivo, int intensidad);
    // Minus the larger of 0 and the largest gain (negative zero when nothing is boosted).
    static double preampPara(const std::vector<double>& ganancias);

    // The browser's and the detail page's view state.
    struct EstadoDeAudifonos {
        QString busqueda;
        int seleccion = 0;
        std::optional<Familia> familiaAbierta;
        int medicionElegida = 0;
        int objetivo = 0;
        int intensidad = 0;
        bool alConectar = true;
        std::optional<MedicionDeAudifono> medicion;
        std::optional<QString> fallaDeMedicion;
    };
    const EstadoDeAudifonos& estadoDeAudifonos() const { return audifonos_; }
    // The catalogue the headphone sheet reads (the shared one unless a test gives its own).
    void usarBaseDeAudifonos(BaseDeAudifonos& base);
    // Shows the sample detail while no family is open (the portraits).
    void fijarDetalleDeMuestra(bool si);
    // Opens a model on the detail page, with the choices saved for it before.
    void abrir(const Familia& familia);
    // Fetches one measurement into the state; only the one asked last lands.
    void pedir(const ModeloDeAudifono& modelo);

protected:
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    // Builds the content again from the view state (queued: a control may be calling).
    void rehacer();
    void construir();
    void ajustarAlto();
    void enfocar();

    // Shared builders.
    QWidget* titulo(const QString& titulo, const QString& mensaje);
    QWidget* rotulo(const QString& texto);
    QWidget* pie(const QString& confirmar, bool ambar, std::function<void()> hacer, bool activo = true,
                 const QString& cancelar = {});
    QWidget* confirmacion(const QString& titulo, const QString& mensaje, const QString& boton,
                          std::function<void()> hacer);
    // The caption over a field.
    QWidget* conRotulo(const QString& rotulo, QWidget* campo);
    // A text field bound to `estado`; unbound, it shows only its placeholder.
    static QWidget* campoDeTexto(const QString& placeholder, QString* estado, bool atado, const QString& nombre);

    // Contents.
    void guardarPreset();
    QWidget* opcion(const QString& titulo, const QString& detalle, bool* estado, const QString& nombre);
    void renombrarPreset();
    void nombrarMedicion();
    void filtro(bool nuevo);
    void cargarElFiltro();
    void guardarElFiltro();
    QWidget* campoNumerico(const QString& rotulo, QString* texto, bool apagado, const QString& nombre);
    void nuevaRegla();
    std::vector<AppDeRegla> apps() const;
    QWidget* desplegable(const std::vector<std::pair<QString, QString>>& opciones, const QString& elegido,
                         std::function<void(QString)> elegir, QWidget* etiqueta, const QString& nombre);

    // Headphone sheets.
    void buscarAudifonos();
    std::vector<Familia> resultados() const;
    QWidget* cabeceraDeHoja(const std::vector<QWidget*>& items);
    QWidget* pieDeHoja(const QString& nota, const std::vector<QWidget*>& botones);
    QWidget* campoDeBusqueda();
    QWidget* cuerpoDeBusqueda(const std::vector<Familia>& familias);
    QWidget* filaDeFamilia(const Familia& familia, bool primera, bool elegida, bool guardada);
    QWidget* chipDeFuente(const QString& fuente, bool mejor);
    QWidget* filaGuardada(const Almacen::Audifono& audifono, bool primera);
    void refrescarBusqueda();
    bool teclaDeAudifonos(int tecla);
    void volverALaLista();
    void detalleDeAudifono(const Familia& familia);
    QWidget* decision(const QString& titulo, const QString& nota, bool primera, QWidget* control);
    QWidget* leyenda(const Color& color, const QString& texto, bool punteada);
    void curvaDeAudifono();
    // A label in one of the design system's fonts and colour tokens.
    QLabel* etiqueta(const QString& texto, const QFont& fuente, const Color& color, const QString& nombre = {});
    // A rectangle that runs `accion` on a click anywhere in it; `pintar`, when given, draws its face.
    static QWidget* pulsable(std::function<void()> accion, std::function<void(QPainter&, const QWidget&)> pintar = {});

    Hoja::Cual cual_;
    QPointer<ZunarFacade> facade_;
    std::function<void()> cerrar_;
    std::function<void()> confirmar_;
    QWidget* contenido_ = nullptr;
    QVBoxLayout* columna_ = nullptr;
    bool rehaciendo_ = false;
    // The named control that held the focus before a rebuild; it gets it back after.
    QString focoAntes_;

    // View state, kept across rebuilds.
    QString nombreDelPreset_;
    bool conLaSalida_ = true;
    bool usarloAhora_ = true;
    QString nombreDeMedicion_;
    std::optional<std::string> paqueteDeRegla_;
    std::optional<std::string> perfilDeRegla_;
    Filtro filtroEnEdicion_;
    EstadoDeAudifonos audifonos_;
    bool detalleDeMuestra_ = false;
    QPointer<BaseDeAudifonos> base_;
    unsigned turnoDePedido_ = 0;
    bool enLaLista_ = false;
    QLineEdit* editorDeBusqueda_ = nullptr;
    QWidget* marcoDeBusqueda_ = nullptr;
    QLabel* cuentaDeBusqueda_ = nullptr;
    QLabel* modelosMedidos_ = nullptr;  // the header's model count
    QVBoxLayout* cuerpoDeBusqueda_ = nullptr;
    TextosDeFiltro textosDeFiltro_{QStringLiteral("1000"), QStringLiteral("0"), QStringLiteral("1.0")};
};

}  // namespace zunar
