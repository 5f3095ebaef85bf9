#pragma once
#include "Dominio/Filtro.h"
#include "Dominio/Uuid.h"
#include "Negocio/Navegacion.h"
#include "Pantallas/GraficaDeBandas.h"
#include "Pantallas/MenuFlotante.h"

#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QShortcut;

namespace zunar {

class Color;
class EqPerilla;
class GraficaParametrica;
class TarjetasDeFiltros;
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
    static QWidget* seccion(int abajo, const std::vector<QWidget*>& contenido);
    QWidget* selectorDeSalida();
    static QWidget* perilla(EqPerilla* perilla, std::function<QString()> valor, std::function<QString()> rotulo,
                            std::function<std::optional<Color>()> tono);
    QWidget* moduloDeRango();
    QWidget* medidorDeRango();

    // What each graph is given now.
    GraficaDeBandas::Campos camposDeBandas();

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
};

}  // namespace zunar
