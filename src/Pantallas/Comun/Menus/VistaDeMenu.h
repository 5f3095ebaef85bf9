#pragma once
#include "Dominio/GrupoDeCanales.h"
#include "Dominio/Icono.h"
#include "Dominio/Perfil.h"
#include "Dominio/Uuid.h"
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Navegacion.h"
#include "Pantallas/Comun/Acciones.h"
#include "Pantallas/Comun/Entorno.h"
#include "Pantallas/Comun/Ficha.h"
#include "SistemaDeDiseno/EqCurva.h"
#include "Pantallas/Comun/Menus/PunteroEnFilas.h"
#include "SistemaDeDiseno/Transicion.h"

#include <QFont>
#include <QLineEdit>
#include <QScrollArea>
#include <QPainter>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zunar {

class BarraVerticalDeDesplazamiento;
class DesplazadorDeTira;
class ZunarFacade;

// The card that fills the floating menu panel: one of the menu kinds drawn from a small set of
// blocks (header, row, divider, footer command, command row) inside a rounded frame whose width
// depends on the kind. The card changes nothing itself: every click becomes an action id that
// `ejecutar` turns into a call on the screen actions or on what the opener gave it.
class VistaDeMenu : public QWidget {
public:
    // What a click does.
    struct Accion {
        enum class Tipo {
            nada,             // a sample row: it shows, and does nothing
            elegir,           // the opener's pick of a profile
            todasLasSalidas,  // the opener's outputs footer
            elegirSalida,     // the coordinator's output choice, then no menu recorded
            seguirAlGlobal,   // the group back on the global curve, then the panel closes
            pedirHoja,        // no menu recorded, then the sheet asked for
            importarCurva,    // no menu recorded, the panel closed, then the file import
            elegirUid,        // the output picker's choice (none: its "none" row)
            usarPerfil,       // a preset chosen from its own menu, then no menu recorded
            renombrarPreset,  // the rename sheet, then no menu recorded
            duplicarPreset,   // a copy stored, then no menu recorded
            exportarPreset,   // no menu recorded, the panel closed, then the save dialog
            borrarPreset,     // the delete confirmation sheet, then no menu recorded
            usarAudifono,     // the headphone curve chosen, then no menu recorded
            verAudifono,      // the saved-curve sheet, then no menu recorded
            olvidarAudifono,  // the curve forgotten, then no menu recorded
            soloBorrarMenu,   // the menu's item is gone: only no menu recorded
        };
        Tipo tipo = Tipo::elegir;
        std::optional<Perfil> perfil;               // elegir
        std::uint32_t salida = 0;                   // elegirSalida
        std::optional<GrupoDeCanales> grupo;        // seguirAlGlobal
        std::optional<Hoja::Cual> hoja;             // pedirHoja
        std::optional<std::string> uid;             // elegirUid
        std::optional<Uuid> id;                     // the preset or headphone curve acted on
        std::optional<Almacen::Audifono> audifono;  // usarAudifono
        bool operator==(const Accion&) const = default;

        static Accion de(Tipo tipo) {
            Accion a;
            a.tipo = tipo;
            return a;
        }
        static Accion ninguna() { return de(Tipo::nada); }
        static Accion elegirPerfil(Perfil p) {
            Accion a = de(Tipo::elegir);
            a.perfil = std::move(p);
            return a;
        }
        static Accion irATodasLasSalidas() { return de(Tipo::todasLasSalidas); }
        static Accion elegirLaSalida(std::uint32_t id) {
            Accion a = de(Tipo::elegirSalida);
            a.salida = id;
            return a;
        }
        static Accion seguirAlGlobalEn(GrupoDeCanales g) {
            Accion a = de(Tipo::seguirAlGlobal);
            a.grupo = g;
            return a;
        }
        static Accion pedir(Hoja::Cual h) {
            Accion a = de(Tipo::pedirHoja);
            a.hoja = h;
            return a;
        }
        static Accion importar() { return de(Tipo::importarCurva); }
        static Accion usar(Perfil p) {
            Accion a = de(Tipo::usarPerfil);
            a.perfil = std::move(p);
            return a;
        }
        static Accion conId(Tipo tipo, const Uuid& id) {
            Accion a = de(tipo);
            a.id = id;
            return a;
        }
        static Accion elegirElUid(std::optional<std::string> u) {
            Accion a = de(Tipo::elegirUid);
            a.uid = std::move(u);
            return a;
        }
    };

    // The blocks a kind is built from, with the values each kind passes.
    struct Cabecera {
        QString titulo;
        QString detalle;
    };
    struct Fila {
        double alto = 44;
        bool activa = false;
        bool apagada = false;
        std::optional<Icono> icono;
        bool marcaIzquierda = false;
        QString titulo;
        QString detalle;
        std::vector<double> ganancias;
        Accion accion;
        double espacioDebajo = 0;  // room left under the row
        double opacidad = 1;       // the whole row's
    };
    struct Separador {};
    struct Pie {
        Icono icono = Icono::salidas;
        QString texto;
        bool conFlecha = false;
        Accion accion;
    };
    // A command row (`accion` / `contenidoDeAccion`).
    struct Comando {
        Icono icono = Icono::edit;
        QString texto;
        std::optional<QString> atajo;
        bool peligro = false;
        Accion accion;
    };
    // The preset search: its field (what was typed), its result list and its footer hint.
    struct FilaDeBusqueda {
        QString texto;
    };
    struct Lista {
        std::vector<Fila> filas;        // the first 12 matches
        int coincidencias = 0;          // all of them
        std::optional<Perfil> primera;  // what Return picks
    };
    struct Pista {
        QString texto;
    };
    using Bloque = std::variant<Cabecera, Fila, Separador, Pie, Comando, FilaDeBusqueda, Lista, Pista>;

    // What the card reads. The kinds fill `bloques` from the controller; without one
    // (`conControlador` false) they give their sample content and no action reaches anything.
    struct Entrada {
        Menu::Cual cual = Menu::Cual::perfil;
        bool conControlador = false;
        std::vector<Bloque> bloques;
        // The preset or headphone curve the kind is about is missing (presetPropio, audifono).
        bool sinElemento = false;
    };
    // Filled from the controller (null: the no-controller case); `ahora` dates the measurements.
    static Entrada entradaDe(Menu::Cual cual, const ZunarFacade* facade);
    static Entrada entradaDe(Menu::Cual cual, const ZunarFacade* facade, Almacen::Fecha ahora);

    // ---- The preset search --------------------------------------------------------------------
    // One searchable entry: the profile, where it comes from, and whether it was made for another
    // output than the one in use.
    struct Resultado {
        Perfil perfil;
        QString detalle;
        bool ajena = false;
    };
    // The built-in profiles, then the stored presets of `almacen` (the controller's when given).
    static std::vector<Resultado> resultados(const ZunarFacade* facade, const Almacen& almacen);
    // The query: trimmed of spaces and tabs, lower-cased by the Unicode default mapping, composed.
    static QString consulta(const QString& busqueda);
    // The entries whose lower-cased name holds the query, in entry order; all for an empty query.
    static std::vector<Resultado> coincidencias(const std::vector<Resultado>& todos, const QString& busqueda);
    // The search card for `busqueda`; without a controller, from `almacen` (the shared store when null).
    static Entrada entradaDeBuscarPreset(const ZunarFacade* facade, const QString& busqueda,
                                         const Almacen* almacen = nullptr);
    static constexpr int kFilasMaximas = 12;
    static constexpr int kFilasVisibles = 6;
    static constexpr double kAltoDeResultado = 44;

    // The curve the program holds for an output name, and how it got it ("medida hoy", "curva
    // del modelo", "sin medir", …): the latest measured preset for that output (the first in
    // store order on a tie), else its saved headphone curve, else nothing.
    struct CurvaDeSalida {
        std::optional<std::vector<double>> ganancias;
        QString estado;
        bool operator==(const CurvaDeSalida&) const = default;
    };
    // A stored preset as a profile: its UUID in upper case, its name and gains, its range (`sin`
    // when missing or unknown).
    static Perfil perfilDe(const Almacen::Preset& preset);

    static CurvaDeSalida curvaDe(const std::string& salida, const Almacen& almacen, Almacen::Fecha ahora);

    // What the opener supplies: the pick of a profile, the outputs footer, and how the panel
    // closes (none: the shared floating panel's own close).
    struct Abridor {
        std::function<void(const Perfil&)> elegir;
        std::function<void()> todasLasSalidas;
        std::function<void()> cerrar = nullptr;
    };

    // ---- The model -------------------------------------------------------------------------
    struct Texto {
        QString texto;
        QFont fuente;
        Ficha color = Ficha::texto;
        QRectF marco;
        bool alaDerecha = false;
    };
    struct IconoEn {
        Icono icono = Icono::check;
        double lado = 14;
        Ficha color = Ficha::texto3;
        QRectF marco;
    };
    struct Tile {
        Icono icono = Icono::zunar;
        bool acentuado = false;
        QRectF marco;
    };
    struct Curva {
        QRectF marco;
        EqCurva::Campos campos;
    };
    struct Sombra {
        Ficha color = Ficha::acento;
        double opacidad = 0;
        double radio = 0;
        bool operator==(const Sombra&) const = default;
    };
    enum class Tipo { cabecera, fila, separador, pie, comando, busqueda, lista, pista };
    struct Elemento {
        Tipo tipo = Tipo::fila;
        QRectF marco;  // in the card's coordinates
        double radio = 8;
        Ficha fondo = Ficha::claro;
        Ficha borde = Ficha::claro;
        std::optional<Sombra> sombra;
        bool encendible = false;  // takes the hover fill
        bool encima = false;      // the pointer is over it
        Ficha rellenoAlPasar = Ficha::claro;
        std::optional<Accion> accion;
        bool manita = false;
        bool seleccionado = false;  // for accessibility
        std::vector<Texto> textos;
        std::vector<IconoEn> iconos;
        std::optional<Tile> tile;
        std::optional<Curva> curva;
        std::optional<QRectF> filete;
        double espacioDebajo = 0;
        double opacidad = 1;
        std::optional<QRectF> campo;  // where the search field's text goes
    };
    // The result list: its scroll area in the card, the rows in the content's own coordinates.
    struct ModeloDeLista {
        QRectF area;
        std::vector<Elemento> filas;
        double altoDelContenido = 0;
        std::optional<QRectF> barra;  // only past 6 matches
        std::optional<Texto> vacia;   // "Nada se llama así."
    };
    struct Modelo {
        double ancho = 0;
        double alto = 0;
        double radio = 12;
        double relleno = 8;
        Ficha fondo = Ficha::ventanaSolida;
        Ficha borde = Ficha::ventanaBorde;
        bool conControlador = false;
        std::vector<Elemento> elementos;
        std::optional<ModeloDeLista> lista;
    };

    // The card's measures, shared by every builder of its rows.
    static constexpr double kRelleno = 8;  // the card's padding
    static constexpr double kLados = 8;    // each block's own horizontal padding
    static constexpr double kHueco = 10;   // between the elements of a row
    static constexpr double kRanura = 18;  // a check mark's slot
    static constexpr double kCheck = 14;
    // A text line of a row, from x, vertically centred on `centro`.
    static Texto linea(QString texto, const QFont& fuente, Ficha color, double x, double ancho, double centro);
    // A menu text in the reader's language.
    static QString traducir(const char* texto);
    // A plural text: "%n" is the count, the form the language's for it.
    static QString traducir(const char* texto, const char* desambiguacion, int n);

    // The card's width for a kind.
    static double ancho(Menu::Cual cual);
    // `encima`: the index of the block under the pointer.
    static Modelo construir(const Entrada& entrada, const Entorno& entorno, std::optional<int> encima = std::nullopt);
    // One block laid out from `y` in a card of inner width `ancho`.
    static Elemento elementoDe(const Bloque& bloque, double y, double ancho, const Entorno& entorno);
    static ModeloDeLista listaDe(const Lista& lista, double y, double ancho, const Entorno& entorno);
    // Paints a card; `nivel` gives each element's hover level (0 to 1).
    static void pintar(QPainter& p, const Modelo& modelo, const QWidget* vista,
                       const std::function<double(int)>& nivel);
    static void pintarElemento(QPainter& p, const Elemento& e, const QWidget* vista, double nivel);
    // The element with an action under a point of the card.
    static std::optional<int> elementoEn(const Modelo& modelo, QPointF punto);
    // Runs a click's action once. Without a controller only the opener's own actions run.
    static void ejecutar(const Accion& accion, Acciones& acciones, const Abridor& abridor, bool conControlador = true);

    VistaDeMenu(Entrada entrada, Acciones& acciones, Abridor abridor, QWidget* padre = nullptr);
    ~VistaDeMenu() override;

    // Rebuilds the content from the controller whenever it changes.
    void seguir(ZunarFacade* facade);
    void fijarEntrada(Entrada entrada);
    const Modelo& modelo() const { return modelo_; }
    const Entrada& entrada() const { return entrada_; }
    // The preset search's view state.
    const QString& busqueda() const { return busqueda_; }
    void fijarBusqueda(const QString& texto);
    bool campoEnfocado() const { return campoEnfocado_; }
    QLineEdit* campo() const { return campo_; }
    DesplazadorDeTira* desplazadorDeLista() const { return desplazador_; }
    // Return in the search field: the row the arrows chose, else the first match, when there is one.
    void usarLaPrimera();
    // The arrows in the search field: the row they chose, shown lit.
    std::optional<int> elegida() const { return elegida_; }
    void moverSeleccion(int paso);
    // The cancel command: no menu recorded.
    void salir();
    // The keyboard in a menu without a field: the arrows light the next or previous row that
    // does something, Return runs the lit one. False for a key it leaves alone.
    bool tecla(int tecla);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void leaveEvent(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The content of each kind.
    static Entrada entradaDeSalida(const ZunarFacade* facade, Almacen::Fecha ahora);
    static Entrada entradaDePerfil(const ZunarFacade* facade);
    static Entrada entradaDePresetPropio(const ZunarFacade* facade);
    static Entrada entradaDeAudifono(const ZunarFacade* facade);
    void construirBusqueda();
    void colocarBusqueda();

    void fijarEncima(std::optional<int> i);
    void reconstruir();

    Entrada entrada_;
    Acciones& acciones_;
    Abridor abridor_;
    Modelo modelo_;
    PunteroEnFilas puntero_{this};
    QMetaObject::Connection conexion_;
    QMetaObject::Connection conexionDelAlmacen_;
    QPointer<ZunarFacade> facade_;
    QString busqueda_;
    std::optional<int> elegida_;
    bool campoEnfocado_ = false;
    bool enfocarAlMostrar_ = true;
    QLineEdit* campo_ = nullptr;
    QScrollArea* area_ = nullptr;
    QWidget* contenido_ = nullptr;
    BarraVerticalDeDesplazamiento* barra_ = nullptr;
    DesplazadorDeTira* desplazador_ = nullptr;
};

}  // namespace zunar
