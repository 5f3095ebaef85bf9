#pragma once
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QTransform>
#include <QVector>
#include <QWidget>

#include <optional>
#include <vector>

#include "SistemaDeDiseno/Color.h"

class QPainter;

namespace zunar {

// The desk seen from above that the auto-adjust tab shows while it prepares a room measurement:
// the screen and two speakers at the back, three listening positions 50 cm apart, the head with
// the microphone at the current one, the speakers' waves and, right after a move, a dashed arrow
// from the previous position. Drawn in a 420 x 200 design space, scaled uniformly and centred.
class EscenaDeMedicion : public QWidget {
    Q_OBJECT
public:
    // What the speakers are doing: no waves, idle, live, or the test noise playing (amber).
    enum class Estado { quieta, enReposo, viva, sonando };

    // One layer of the scene in design units: a shape filled and/or stroked, or a text centred on
    // `centro`. `recorte`, when set, clips the shape to that band.
    struct Capa {
        QPainterPath camino;
        std::optional<Color> relleno;
        std::optional<Color> linea;
        double grosor = 1;
        QVector<qreal> guiones;  // on and off lengths in design units; empty: solid
        Qt::PenCapStyle remate = Qt::FlatCap;
        std::optional<QRectF> recorte;
        QString texto;
        QPointF centro;
        double tamano = 0;
        int peso = 400;
    };

    static constexpr double kAncho = 420;
    static constexpr double kAlto = 200;

    explicit EscenaDeMedicion(int posicion = 1, Estado estado = Estado::quieta, std::optional<int> anterior = std::nullopt,
                              QWidget* padre = nullptr);

    void fijar(int posicion, Estado estado, std::optional<int> anterior);
    int posicion() const { return posicion_; }
    Estado estado() const { return estado_; }

    // The x of a position: 1 the centre, 2 left, 3 right; any other is drawn at the centre.
    static double xDePosicion(int posicion);
    // The layers in painting order.
    static std::vector<Capa> construir(int posicion, Estado estado, std::optional<int> anterior);
    // Design space to a canvas: scale min(h/200, w/420), centred.
    static QTransform encaje(const QSizeF& lienzo);
    static void pintar(QPainter& pintor, const std::vector<Capa>& capas, const QSizeF& lienzo, Aspecto aspecto);

    QSize sizeHint() const override { return {420, 200}; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    int posicion_;
    Estado estado_;
    std::optional<int> anterior_;
};

}  // namespace zunar
