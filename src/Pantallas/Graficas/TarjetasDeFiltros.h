#pragma once
#include "Dominio/Filtro.h"
#include "Dominio/Uuid.h"
#include "SistemaDeDiseno/DesplazadorDeTira.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QScrollArea;

namespace zunar {

class BarraDeDesplazamiento;

// The strip of filter cards under the parametric graph: one numbered card per filter in the
// zone colour of its frequency, then a dashed square that adds one. A click on a card selects it
// (a measured one opens instead), a double click opens it, its × removes it. When the cards do not
// fit the width the strip scrolls with its own thin bar. It never changes the list itself.
class TarjetasDeFiltros : public QWidget {
public:
    struct Campos {
        std::vector<Filtro> filtros;
        std::function<std::optional<Uuid>()> activo;
        std::function<void(std::optional<Uuid>)> fijarActivo;
        bool puedeAgregar = true;
        std::function<void(const Filtro&)> alQuitar;
        std::function<void(const Filtro&)> alAbrir;
        std::function<void()> alAgregar;
        double hueco = 8;
        double anchoMinimo = 140;
    };
    static constexpr int kAlto = 60;
    static constexpr int kCuadro = 60;  // the add square's side

    explicit TarjetasDeFiltros(Campos campos, QWidget* padre = nullptr);
    void fijar(Campos campos);
    const Campos& campos() const { return campos_; }

    // The card width for a strip `ancho` wide: the width shared out, never below the minimum.
    static double anchoDeTarjeta(double ancho, int filtros, double hueco, double anchoMinimo);
    // Whether cards of that width, their gaps and the add square fit (half a point of rounding).
    static bool cabe(double ancho, int filtros, double hueco, double anchoDeTarjeta);

    // The scroll area while the cards do not fit, else null; its bar along the bottom.
    QScrollArea* area() const { return area_; }
    BarraDeDesplazamiento* barra() const { return barra_; }
    DesplazadorDeTira& desplazador() { return desplazador_; }
    // The cards in order and the add square.
    std::vector<QWidget*> tarjetas() const { return tarjetas_; }
    QWidget* nueva() const { return nueva_; }

    // A card has painted its number and summary: once every card has, the strip traces
    // "tarjetas: <number> <summary> · …", which tests of the running program read.
    void anotarPintada(int indice, const QString& texto) const;

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void construir();
    void colocar();

    Campos campos_;
    DesplazadorDeTira desplazador_;
    QWidget* fila_ = nullptr;
    QScrollArea* area_ = nullptr;
    BarraDeDesplazamiento* barra_ = nullptr;
    std::vector<QWidget*> tarjetas_;
    QWidget* nueva_ = nullptr;
    bool conScroll_ = false;
    mutable std::vector<QString> pintadas_;
    mutable QString trazada_;
};

}  // namespace zunar
