#pragma once
#include "Negocio/Apariencia.h"
#include "SistemaDeDiseno/Color.h"
#include "SistemaDeDiseno/FormaCurva.h"

#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

class QPainter;

namespace zunar {

class Analizador;
class VistaDeCordillera;

// Spectrum ridges behind a curve: thin lines stacked back to front, each further one higher and
// fainter. Given rows draw the spectrum (front row first); without rows a seeded landscape
// decorates; with a live analyzer the live view draws it. Never takes a click.
class EqCordillera : public QWidget {
public:
    struct Campos {
        int capas = 9;
        std::uint32_t semilla = 7;
        std::optional<std::vector<std::vector<double>>> crestas;  // none: the landscape
        std::optional<std::vector<double>> frecuencias;          // Hz of each value of a row
        Analizador* fuente = nullptr;                             // live when set (not owned)
        double intensidad = 1.0;
    };
    // One ridge line and its opacity.
    struct Trazo {
        QPainterPath camino;
        double opacidad = 1;
    };
    // The same line as its cubic stretches.
    struct Linea {
        std::vector<Suave::Tramo> tramos;
        double opacidad = 1;
    };

    explicit EqCordillera(Campos campos, QWidget* padre = nullptr);
    void fijar(Campos campos);
    const Campos& campos() const { return campos_; }
    VistaDeCordillera* vistaViva() const { return viva_; }

    // The lines for a rectangle (only its size counts), back to front.
    static std::vector<Trazo> trazos(const Campos& campos, const QRectF& rect, QPointF pad);
    static std::vector<Linea> lineas(const Campos& campos, const QRectF& rect, QPointF pad);
    // The same into `destino`, reusing the room its lines already have: nothing is allocated once
    // a live view's lines have reached their length.
    static void lineas(const Campos& campos, const QRectF& rect, QPointF pad, std::vector<Linea>& destino);
    // How strongly the ridges are drawn for the appearance setting; none while it is off.
    static std::optional<double> intensidadDe(Apariencia::Cordillera cordillera);
    // The static drawing: 1.25 pt lines in the accent at intensidad × 0.45 × each line's opacity.
    static void pintar(QPainter& p, const QRectF& rect, const Campos& campos, const QWidget* widget);
    // The colour of a line: the accent at intensidad × 0.45 × its opacity.
    static Color color(double intensidad, double opacidad);
    // The pen of a line drawn that way.
    static QPen pluma(double intensidad, double opacidad, Qt::PenCapStyle remate, const QWidget* widget);
    // Strokes lines that way (the live view with round caps).
    static void trazar(QPainter& p, const std::vector<Trazo>& lineas, double intensidad, Qt::PenCapStyle remate,
                       const QWidget* widget);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    Campos campos_;
    VistaDeCordillera* viva_ = nullptr;
};

}  // namespace zunar
