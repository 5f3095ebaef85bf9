#pragma once
#include "Negocio/Apariencia.h"
#include "SistemaDeDiseno/Color.h"
#include "SistemaDeDiseno/Transicion.h"
#include "SistemaDeDiseno/VectorAnimable.h"

#include <QPainterPath>
#include <QPointF>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

class QPainter;

namespace zunar {

// The small curve view: a list of gains as a smoothed line, with an optional grid, filled area,
// glow, spectrum ridges, dashed ghost curve and dots. It has no actions; the caller gives every input. Gain changes
// animate over 0.2 s (ease in and out); other changes show at once.
class EqCurva : public QWidget {
public:
    struct Campos {
        std::vector<double> ganancias;
        double rango = 12;
        QPointF pad;
        bool rejilla = false;
        bool area = false;
        bool puntos = false;
        double radioPunto = 4;
        std::optional<int> activo;
        std::optional<int> cordillera;  // ridge layers behind the curve; none: no ridges
        std::optional<std::vector<std::vector<double>>> crestas;  // none: the built-in landscape
        std::optional<std::vector<double>> frecuenciasDeCrestas;
        std::uint32_t semilla = 7;
        bool apagada = false;
        std::optional<std::vector<double>> fantasma;
        double grosor = 1.6;
    };

    // One layer, bottom to top: a path filled and/or stroked.
    struct Capa {
        QPainterPath camino;
        std::optional<Color> relleno;
        std::optional<Color> trazo;
        double grosor = 0;
        Qt::PenCapStyle remate = Qt::FlatCap;
        std::vector<double> guiones;  // dash pattern in points; empty is solid
    };

    explicit EqCurva(Campos campos, QWidget* padre = nullptr);

    // Gains that differ start the animation from what is shown now.
    void fijar(Campos campos);
    const Campos& campos() const { return campos_; }
    // The gains shown at this moment (between the old and the new ones while animating).
    std::vector<double> gananciasVisibles() const;

    static Color colorPrincipal(bool apagada);
    // The layers for a view of that size; the ridges as the appearance setting draws them.
    static std::vector<Capa> capas(const Campos& campos, const QSizeF& tamano,
                                   Apariencia::Cordillera cordillera = Apariencia::compartida().cordillera());
    // Paints the layers with the rectangle's origin as the view's origin.
    static void pintar(QPainter& p, const QRectF& rect, const Campos& campos, Aspecto aspecto);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    Campos campos_;
    VectorAnimable desde_;
    Transicion progreso_;
};

}  // namespace zunar
