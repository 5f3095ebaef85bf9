#pragma once
#include "Dominio/Icono.h"
#include "Negocio/Navegacion.h"
#include "Nucleo/Permisos.h"
#include "SistemaDeDiseno/Color.h"
#include "SistemaDeDiseno/EqLed.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QScrollArea;

namespace zunar {

class BarraVerticalDeDesplazamiento;
class DesplazadorDeTira;

class Almacen;
class ZunarFacade;
class ControladorDeActualizaciones;

// The settings window's root view: a title bar, a strip of seven tabs (Ctrl+1 … Ctrl+7) and the
// page of the chosen section below them. It holds the state the pages share, takes the
// controller's request for a section (and clears it), and presents the report preview card over
// the page. The page builders below make every page look and measure alike.
class VistaDeAjustes : public QWidget {
    Q_OBJECT
public:
    using Seccion = VentanaAjustes::Seccion;

    static constexpr int kAltoDeBarra = 52;
    static constexpr QSize kPestana{88, 58};
    static constexpr int kEntrePestanas = 4;
    static constexpr QSize kHoja{640, 480};
    static constexpr int kAltoMinimoDeFila = 50;

    // What the pages share, each initial value read once when the view is made.
    struct Estado {
        bool arranqueAlIniciar = false;
        Permisos* permisosVivos = nullptr;
        QString buscarSalida;
        bool idiomaCambiado = false;
        bool informesActivos = false;
        bool verInformes = false;
        bool presenciaActiva = false;
        bool hojaDePresencia = false;
        Seccion seccion = Seccion::general;
    };

    explicit VistaDeAjustes(ZunarFacade& facade, QWidget* padre = nullptr, Seccion inicial = Seccion::general);
    ZunarFacade& facade() const { return facade_; }
    Estado& estado() { return estado_; }

    Seccion seccion() const { return estado_.seccion; }
    // Shows the section's page at once (the same section again changes nothing).
    void fijarSeccion(Seccion s);
    // Opens or closes the report preview card over the page.
    void fijarVerInformes(bool ver);

    QWidget* pagina() const { return pagina_; }
    QWidget* pestana(Seccion s) const { return pestanas_[static_cast<std::size_t>(s)]; }
    QWidget* hoja() const { return hoja_; }

    // ---- The sections and the tab strip (pure) --------------------------------------------------
    static constexpr std::array<Seccion, 7> kSecciones{Seccion::general, Seccion::apariencia, Seccion::atajos,
                                                       Seccion::salidas, Seccion::sonido,     Seccion::widgets,
                                                       Seccion::acercaDe};
    // The raw value, which is also the key of the section's localised name.
    static QString crudo(Seccion s);
    // Exactly the seven raw values give a section.
    static std::optional<Seccion> seccionDe(const QString& crudo);
    // 1 for the first tab; the tab's key is Ctrl and this digit.
    static int posicion(Seccion s) { return static_cast<int>(s) + 1; }
    static QString nombre(Seccion s);
    static Icono icono(Seccion s);
    // The key hint under a tab's name: "Ctrl+1" for the first.
    static QString pista(int posicion);
    static std::optional<Color> fondoDePestana(bool activa, bool encima);
    static Color colorDeIcono(bool activa);

    // ---- The rows every page is made of ---------------------------------------------------------
    // The page header: the title, then the subtitle on one line cut with an ellipsis.
    static QWidget* encabezado(const QString& titulo, const QString& detalle);
    // A captioned card of rows.
    static QWidget* grupo(const QString& titulo, const std::vector<QWidget*>& filas);
    // One row: a hairline above unless `primera`, title and wrapping detail, the control at the end.
    static QWidget* fila(const QString& titulo, const QString& detalle, bool primera, QWidget* control);
    // The closed look of a drop-down: its text and a chevron.
    static QWidget* combo(const QString& texto);
    // A row whose control is a size line in the mono face, shown as given.
    static QWidget* widget(const QString& titulo, const QString& detalle, const QString& tamanos, bool primera);
    // Replaces the detail of a row made by fila().
    static void fijarDetalle(QWidget* fila, const QString& detalle);

    // A state word beside its light.
    struct Estatus {
        EqLed::Tono tono;
        QString palabra;  // as localised, shown in capitals
        Color color;
    };
    static QWidget* etiquetaDeEstado(const Estatus& estatus);
    // What a permission row shows for a state: the status and, when there is one, the link.
    struct ModeloDePermiso {
        Estatus estatus;
        std::optional<QString> enlace;
        Color colorDelEnlace;
    };
    static ModeloDePermiso modeloDePermiso(Permisos::Estado estado);
    // A permission row for the state given; "Dar permiso" runs `pedir`, "Abrir Ajustes del
    // Sistema" asks Permisos to open the pane.
    static QWidget* permiso(const QString& titulo, const QString& detalle, Permisos::Estado estado,
                            Permisos::Panel panel, bool primera, std::function<void()> pedir);
    // The same row kept up to date with `permisos` while it lives.
    static QWidget* permisoVivo(const QString& titulo, const QString& detalle, Permisos& permisos,
                                Permisos::Panel panel, bool primera, std::function<void()> pedir);

    // A line of text in a colour token, cut with an ellipsis when `recortable`; fijarTexto() changes it.
    static QWidget* linea(const QString& texto, const QFont& fuente, Color color, bool recortable = false);
    static void fijarTexto(QWidget* linea, const QString& texto);
    // The static key cap: a fixed text in the mono face on a rounded control fill.
    static QWidget* tecla(const QString& texto);

    // ---- Pages ------------------------------------------------------------------------------------
    // General: permissions, login, crossfade, language, the two consents (VistaDeAjustes+General.cpp).
    QWidget* general();
    struct Idioma {
        std::optional<QString> codigo;  // none: follow the system
        QString nombre;
    };
    static const std::vector<Idioma>& idiomas();
    // The name the list shows: `nombre`, or its Latin spelling when no installed font can draw it
    // (a machine without CJK fonts would show empty boxes).
    static QString nombreVisible(const Idioma& idioma);
    // Whether some installed font draws every character of a CJK name (tests replace it).
    static std::function<bool(const QString&)>& sePuedeDibujar();
    static constexpr std::array<std::int64_t, 3> kCruces{100, 200, 400};
    // The chosen crossfade segment for a stored value (any odd value reads "200 ms").
    static int indiceDeCruce(std::int64_t ms);
    // Stores the i-th crossfade (again when equal) and pushes the controls when there is a coordinator.
    void elegirCruce(int indice);
    // The drop-down's id of the stored language ("sistema" for none); none when it is not in the list.
    static std::optional<QString> idDeIdioma(const std::optional<std::string>& idioma);
    static QString etiquetaDeIdioma(const std::optional<std::string>& idioma);
    void elegirIdioma(const QString& id);
    void fijarArranqueAlIniciar(bool activo);
    void fijarInformesActivos(bool activo);
    void fijarPresenciaActiva(bool activa);
    static QString detalleDeInformes(bool activos);
    static QString detalleDePresencia(bool activa);
    // Starts a new copy of the program and ends this one. The lock on the single copy is given up
    // first; when the new copy does not start it is taken back and this copy stays.
    struct Relanzamiento {
        std::function<void()> soltar = [] {};
        std::function<bool()> lanzar;
        std::function<void()> retomar = [] {};
        std::function<void()> salir;
    };
    static Relanzamiento& relanzamiento();
    // True when the new copy started (and this one is quitting).
    static bool reabrir();
    // The preview card's content and its text (crash report, or the usage count).
    QWidget* hojaDeLosInformes();
    static QString textoDeLaHoja(bool presencia);
    static QString subtituloDeLaHoja(bool presencia);

    // Sound: loudness compensation, night mode, crossfeed (VistaDeAjustes+Sonido.cpp).
    QWidget* sonido();
    static constexpr double kUmbralDeEfecto = 0.02;
    static bool efectoPrendido(double cantidad) { return cantidad > kUmbralDeEfecto; }
    static QString porciento(double cantidad);
    static QString detalleDeSonoridad(bool prendida);
    static QString detalleDeCrossfeed(bool prendido);

    // Appearance: theme, accent, status icon, notice, ridge (VistaDeAjustes+Apariencia.cpp).
    QWidget* aparienciaPanel();
    static constexpr std::array<const char*, 3> kIconosDeBarra{"curva", "perfil", "marca"};
    static int indiceDeIconoDeBarra(const std::string& icono);

    // Outputs: the known ones, how each is equalized, search, forget, volume keys
    // (VistaDeAjustes+Salidas.cpp).
    QWidget* salidas();
    // A group caption's face, for captions that change.
    static QFont fuenteDeRotulo();
    struct SalidaVista {
        std::string id;
        Icono icono = Icono::spk;
        std::string nombre;
        QString como;
        std::string conexion;
        bool activa = false;
        bool conectada = false;
    };
    std::vector<SalidaVista> salidasVistas() const;
    static QString comoSeEcualiza(const Almacen& almacen, const std::string& uid, const std::string& nombre);
    static std::vector<SalidaVista> filtrarSalidas(const std::vector<SalidaVista>& todas, const QString& busqueda);
    static QString textoSinSalidas(const QString& busqueda);
    static QString encabezadoDeSalidas(std::size_t cuantas);
    static QString rotuloDeSalidas(std::size_t sinConectar);
    static QString pieDeSalidas(std::size_t sinConectar);
    QString detalleDeTeclasDeVolumen() const;
    void fijarTeclasDeVolumen(bool activas);

    // Shortcuts: the five recorder rows and the window's own keys (VistaDeAjustes+Atajos.cpp).
    QWidget* atajos();
    static QString subtituloDeAtajos(bool globales);

private:
    QWidget* filaSalida(const SalidaVista& s);

public:
    // Widgets: where they are, the four, and whether their buttons may change anything.
    QWidget* widgets();
    QWidget* enlaceAWidgets();
    static QString detalleDeWidgets(bool puedenCambiar);
    // About: version and build, update checks, how it works, the links out.
    QWidget* acercaDe();
    // The update row's line: how the last check ended (or what it does while none has).
    static QString detalleDeActualizaciones(const ControladorDeActualizaciones& actualizador);
    // Names the audio system in use: PipeWire, or the simulated one.
    static QString subtituloDeAcercaDe(const QString& version, const QString& compilacion, bool simulado);
    static bool sobreElSimulado();
    // The addresses the About page opens.
    static QUrl direccionDeNovedades();
    static QUrl direccionDeLicencias();
    static QUrl direccionDeSoporte();
    // How an address is opened (the desktop's handler; tests replace it). False: it could not be.
    static std::function<bool(const QUrl&)>& abrirDireccion();
    // The program's version and build as this build names them ("" when the build has none).
    static QString version();
    static QString compilacion();

signals:
    void seccionCambiada(zunar::VentanaAjustes::Seccion seccion);

protected:
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    // Escape that no control took closes the window, as Ctrl+W does.
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void tomarPedido();
    void colocarBarra();
    void ponerPagina();
    void empujarSiHaySistema();
    QWidget* construirPagina(Seccion s);
    QWidget* construirBarra();
    QWidget* construirPestanas();

    ZunarFacade& facade_;
    Estado estado_;
    std::array<QWidget*, kSecciones.size()> pestanas_{};
    QWidget* area_ = nullptr;
    // A page taller than the window scrolls; a shorter one stretches to its bottom.
    QScrollArea* desplazamiento_ = nullptr;
    // Its thin bar at the right, shown while the page runs past the bottom.
    DesplazadorDeTira* desplazador_ = nullptr;
    BarraVerticalDeDesplazamiento* barra_ = nullptr;
    QWidget* pagina_ = nullptr;
    QWidget* hoja_ = nullptr;
    QPointer<QWidget> abridor_;  // where the focus was when the sheet opened
};

}  // namespace zunar
