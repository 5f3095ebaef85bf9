#pragma once
#include "Dominio/Filtro.h"
#include "Dominio/GrupoDeCanales.h"
#include "Dominio/Perfil.h"
#include "Dominio/Uuid.h"
#include "Negocio/Navegacion.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "Pantallas/Graficas/GraficaDeBandas.h"

#include <QAbstractButton>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QShortcut;

namespace zunar {

class Color;
class EqPerilla;
class GraficaParametrica;
class TarjetasDeFiltros;
class Transicion;
class ZunarFacade;

// The equalizer tab of the main window's complete form: the header (profile combo, reason, preset
// search, compare, show-rail and save), the band or parametric graph with its view switch and the
// filter cards, and the side rail's column. Every change goes to the controller.
class SeccionEcualizador : public QWidget {
public:
    static constexpr const char* kRielPlegado = "zunar.rielPlegado";
    static constexpr int kAnchoDelRiel = 236;

    // What the graph area calls on the controller.
    struct Operaciones {
        std::function<void(int, double)> mover;
        std::function<void(std::vector<double>)> fijarGanancias;
        std::function<std::vector<Filtro>()> filtrosVisibles;
        std::function<std::vector<GraficaDeBandas::Referencia>()> referenciasDeGrupos;
        std::function<void(const Filtro&)> actualizar;
        std::function<void(const Uuid&)> quitar;
        std::function<void(Menu::Cual, const QRectF&, ZunarFacade&, MenuFlotante::Lado, bool)> abrirMenu;
    };
    static Operaciones operacionesDelPrograma(ZunarFacade& facade);

    SeccionEcualizador(ZunarFacade& facade, int vista, double canaleta, QWidget* padre = nullptr);
    SeccionEcualizador(ZunarFacade& facade, int vista, double canaleta, Operaciones operaciones,
                       QWidget* padre = nullptr);
    ~SeccionEcualizador() override;

    int vista() const { return vista_; }
    void fijarVista(int vista);
    double canaleta() const { return canaleta_; }
    static bool rielPlegado();
    void fijarRielPlegado(bool plegado);
    const std::map<QString, QRectF>& anclas() const { return anclas_; }
    void fijarAncla(const QString& clave, const QRectF& r) { anclas_[clave] = r; }

    // Opens a floating menu under the anchor of that key; without the anchor only `menu` is set.
    void abrirMenu(Menu::Cual cual, const QString& clave);
    // Records the control's screen rectangle under the key (nothing while pictures are taken).
    void ancla(QWidget* control, const QString& clave);
    // Opens a filter: a measured one jumps to the measurement's result, any other to its editor.
    void abrir(const Filtro& filtro);

    // The search field: its size and whether "Buscar" and the key text fit in it whole.
    static constexpr int kAnchoDelCampo = 128;
    static QString textoDeLaTecla();
    static bool cabeElCampo();
    static double anchoDelCampoNecesario();

    // The side rail (SeccionEcualizador+Riel.cpp): its content, one section's frame, the output
    // selector, one knob column with its live value text, caption and tone, the range module and meter.
    QWidget* riel();
    static QWidget* seccion(int abajo, const std::vector<QWidget*>& contenido, int arriba = 12);
    QWidget* selectorDeSalida();
    static QWidget* perilla(EqPerilla* perilla, std::function<QString()> valor, std::function<QString()> rotulo,
                            std::function<std::optional<Color>()> tono);
    QWidget* moduloDeRango();
    QWidget* medidorDeRango();

    // What each graph is given now.
    GraficaDeBandas::Campos camposDeBandas();

    // ---- Preset chips (SeccionEcualizador+Fichas.cpp) -----------------------------------------
    class Ficha;
    // How many chips of the strip fit in `ancho`, leaving room for the overflow chip while some
    // of the `total` profiles are left out; `medida` tells which profiles carry the LED.
    static int fichasQueCaben(const std::vector<Perfil>& tira, double ancho, int total,
                              const std::function<bool(const Perfil&)>& medida);
    // The same for chips of any metrics: each chip's width, and the overflow chip's room.
    static int fichasQueCaben(const std::vector<Perfil>& tira, double ancho, int total, double reserva,
                              const std::function<double(const Perfil&)>& anchoDeFicha);
    int fichasQueCaben(const std::vector<Perfil>& tira, double ancho, int total) const;
    // The output's name made short for the footer's caption.
    static QString salidaCorta(const QString& salida);
    QString salidaCorta() const;
    // The profile is a stored preset made from a room measurement.
    bool medida(const Perfil& perfil) const;
    // The number of profiles there are: built-ins and stored presets.
    int totalDePerfiles() const;
    QWidget* pie() const { return pie_; }

    // ---- Channel-group switch (SeccionEcualizador+Canales.cpp) -------------------------------
    QWidget* conmutador() const { return canales_; }

    GraficaDeBandas* grafica() const { return grafica_; }
    GraficaParametrica* graficaParametrico() const { return parametrica_; }
    TarjetasDeFiltros* tablaDeFiltros() const { return tarjetas_; }
    QShortcut* teclaDeBusqueda() const { return buscar_; }

private:
    void construir();
    void construirCabecera();
    void construirArea();
    void refrescarArea();
    QWidget* conmutadorDeVista(QWidget* padre);
    void alCambiar(int campo);
    QWidget* pieDeFichas(QWidget* padre);
    void llenarFichas();
    QAbstractButton* ficha(const Perfil& perfil, QWidget* padre);
    QAbstractButton* fichaDeMas(int cuantos, QWidget* padre);
    void alCambiarFichas(int campo);
    QWidget* conmutadorDeCanal(QWidget* padre);
    QAbstractButton* grupo(std::optional<GrupoDeCanales> grupo, const QString& texto, QWidget* padre);
    void refrescarCanales();

    ZunarFacade& facade_;
    int vista_;
    const double canaleta_;
    Operaciones ops_;
    std::map<QString, QRectF> anclas_;

    QWidget* columna_ = nullptr;
    QPointer<QWidget> cabecera_;
    QPointer<QWidget> area_;
    QPointer<QWidget> riel_;
    GraficaDeBandas* grafica_ = nullptr;
    GraficaParametrica* parametrica_ = nullptr;
    TarjetasDeFiltros* tarjetas_ = nullptr;
    QShortcut* buscar_ = nullptr;
    QPointer<QWidget> pie_;
    QPointer<QWidget> tira_;
    QString firmaDeLaTira_;
    QPointer<QWidget> canales_;
};

// The preset chip: the name in the chip face (an accent LED before it for a measured preset),
// lit while its profile is in use unedited or while hovered. Its painting and measure are shared
// with every row of chips.
class SeccionEcualizador::Ficha : public QAbstractButton {
public:
    Ficha(QString nombre, bool activa, bool medida, std::function<void()> accion, QWidget* padre = nullptr);
    ~Ficha() override;
    Ficha(const Ficha&) = delete;
    Ficha& operator=(const Ficha&) = delete;

    const QString& nombre() const { return nombre_; }
    bool activa() const { return activa_; }
    bool medida() const { return medida_; }
    bool encima() const { return encima_; }
    bool encendida() const { return activa_ || encima_; }

    static constexpr int kAlto = 26;
    static constexpr int kHueco = 6;  // between chips in a row
    // The face chips are drawn and measured in: Archivo 11 semibold, tracking 0.22.
    static QFont fuente();
    // A chip's room in a row, its gap after it included; the chip itself is this less kHueco.
    static double anchoDe(const QString& nombre, bool led);
    // Paints a chip's background, border and name into `marco`, `luz` of the way from plain (0)
    // to lit (1); `led` leaves the LED's room before the name.
    static void pintar(QPainter& p, const QRectF& marco, const QString& nombre, bool led, double luz, const QWidget* w);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QString nombre_;
    bool activa_;
    bool medida_;
    std::function<void()> accion_;
    bool encima_ = false;
    std::unique_ptr<Transicion> luz_;
};

}  // namespace zunar
