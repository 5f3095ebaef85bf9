#pragma once
#include <QBrush>
#include <QPainterPath>
#include <QPen>
#include <QWidget>

#include <vector>

#include "Dominio/Icono.h"

class QPainter;

namespace zunar {

// One icon at a side length of `lado` points, painted in the widget's foreground colour
// (QPalette::WindowText unless the caller sets another foreground role); it has no colour of its own.
class EqIcono : public QWidget {
    Q_OBJECT
public:
    EqIcono(Icono icono, double lado, QWidget* padre = nullptr);

    Icono icono() const { return icono_; }
    double lado() const { return lado_; }
    void fijarIcono(Icono icono);

    // One stroke made ready to paint in a lado x lado square at the origin.
    struct Capa {
        QPainterPath camino;  // fill rule already set for fills
        bool relleno = false;
        QPen pluma;  // for lines: width, cap, join and miter limit, colourless
    };
    // The icon's strokes in drawing order, parsed anew at every call.
    static std::vector<Capa> capas(Icono icono, double lado);
    // Paints the icon with `color`, its lado x lado square centred in `caja`.
    static void pintar(QPainter& pintor, Icono icono, const QRectF& caja, double lado, const QBrush& color);
    // The same with layers made beforehand by capas(icono, lado).
    static void pintar(QPainter& pintor, std::vector<Capa> capas, const QRectF& caja, double lado, const QBrush& color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    Icono icono_;
    double lado_;
};

}  // namespace zunar
