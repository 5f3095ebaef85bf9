#pragma once
#include <QLineF>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

#include "Dominio/Banda.h"
#include "Negocio/Apariencia.h"
#include "SistemaDeDiseno/Color.h"

namespace zunar {

class Analizador;
class EqCordillera;

// The room measurement chart: a log frequency axis from 16 Hz to 20 kHz with the measured
// response, the target, the corrected response coloured by zone, the region the speakers do not
// reach, marked points, spectrum ridges behind and the axis labels. The thumbnail keeps only the
// zero line, the speakers' region, the target, the measured line and thin zone lines.
class EqMedicion : public QWidget {
public:
    using Punto = std::pair<double, double>;  // Hz, dB

    struct Marca {
        double hz = 0;
        double db = 0;
        Color color;
    };

    struct Datos {
        double rango = 15;
        QPointF pad{22, 0};
        std::vector<Punto> medido;
        std::vector<Punto> con;
        std::vector<Punto> objetivo;
        double limiteBocina = 0;  // 16 or less: no limit shown
        std::vector<Marca> marcas;
        bool miniatura = false;
        Analizador* fuente = nullptr;  // not owned
        std::optional<std::vector<std::vector<double>>> crestas;
    };

    // The axes for a view size.
    struct Geometria {
        QSizeF tam;
        QPointF pad;
        double rango = 15;
        bool miniatura = false;

        double alto() const;  // the plot height P
        double x(double hz) const;
        double y(double db) const;
    };

    struct Rotulo {
        QString texto;
        QPointF donde;  // its centre
    };

    // The layers, bottom to top.
    struct Capas {
        struct Zona {
            Banda::Zona zona{};
            double x0 = 0;
            double x1 = 0;
            bool rotulo = false;
        };
        struct Bocina {
            QRectF sombra;
            QLineF linea;
            std::optional<QPointF> rotulo;  // the top left of "No llegan"
        };
        struct LineaDeZona {
            Banda::Zona zona{};
            QPainterPath camino;
            bool brillo = false;
            double grosor = 2.4;
        };
        std::vector<Zona> zonas;
        std::optional<QPainterPath> rejilla;
        QPainterPath cero;
        std::optional<QRectF> cordillera;
        std::optional<Bocina> bocina;
        QPainterPath objetivo;
        QPainterPath medido;
        double grosor = 1.5;  // of the target and the measured line
        std::vector<LineaDeZona> con;
        std::vector<std::pair<QPointF, Color>> marcas;
        std::vector<Rotulo> octavas;
        std::vector<Rotulo> niveles;
    };

    static const std::vector<std::pair<double, QString>>& octavas();

    explicit EqMedicion(Datos datos, QWidget* padre = nullptr);
    void fijar(Datos datos);
    const Datos& datos() const { return datos_; }

    // The smoothed line through the points.
    static QPainterPath ruta(const std::vector<Punto>& puntos, const Geometria& g);
    // The points of one zone with one neighbour on each side, so the zone lines meet.
    static std::vector<Punto> tramo(const std::vector<Punto>& puntos, Banda::Zona zona);
    static Capas construir(const Datos& datos, QSizeF tam, Apariencia::Cordillera cordillera);
    // A marked point: a 9-wide inset dot with a 1.5 ring of its colour inside its edge.
    static void marca(QPainter& p, QPointF centro, const Color& color, const QWidget* widget);

    QSize sizeHint() const override { return {600, 300}; }

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    class Encima;
    void colocar();
    void pintarDebajo(QPainter& p, const Capas& c) const;
    void pintarEncima(QPainter& p, const Capas& c) const;

    Datos datos_;
    EqCordillera* cordillera_ = nullptr;
    Encima* encima_ = nullptr;
};

}  // namespace zunar
