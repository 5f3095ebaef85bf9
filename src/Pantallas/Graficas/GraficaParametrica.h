#pragma once
#include "Dominio/Filtro.h"
#include "Dominio/Uuid.h"

#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace zunar {

class Analizador;
class RitmoALaVista;

// The parametric graph: the summed response of the filters over a log-frequency grid, with one
// handle per filter. Dragging a handle reports the changed filter; a double click asks to open it.
class GraficaParametrica : public QWidget {
public:
    using Fila = std::vector<double>;
    struct Campos {
        std::vector<Filtro> filtros;
        std::function<std::optional<Uuid>()> activo;
        std::function<void(std::optional<Uuid>)> fijarActivo;
        bool apagada = false;
        std::optional<std::vector<Fila>> espectro;
        Analizador* fuente = nullptr;
        std::function<void(const Filtro&)> alCambiar;
        std::function<void(const Filtro&)> alEditar;
    };
    static constexpr double kRango = 12;

    explicit GraficaParametrica(Campos campos, QWidget* padre = nullptr);
    void fijar(Campos campos);
    const Campos& campos() const { return campos_; }

    QPointF punto(double hz, double dB) const;
    double hzEn(double x) const;
    double dBEn(double y) const;
    // The filter whose handle is under the point.
    std::optional<Filtro> filtroEn(QPointF punto) const;
    // The source may move again (the controller's spectrum changed): a resting tick runs again.
    void despertar();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;

private:
    QRectF area() const;
    // A live tick: repaints the plot when the spectrum moved, nothing otherwise; after a second
    // without a visible change it rests until despertar().
    void latir();

    Campos campos_;
    std::optional<Filtro> arrastrando_;
    RitmoALaVista* vivo_ = nullptr;
    std::vector<double> espectroPintado_;
    int ticsQuietos_ = 0;
};

}  // namespace zunar
