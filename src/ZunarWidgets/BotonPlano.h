#pragma once
#include <QAbstractButton>
#include <QColor>
#include <QRectF>

#include <functional>

class QPainter;

namespace zunar {

// A button of the widgets: only what it paints shows, no system chrome. A click runs its action;
// a disabled one takes no click.
class BotonPlano : public QAbstractButton {
public:
    BotonPlano(std::function<void()> accion, bool activo, QWidget* padre = nullptr);

    // A rounded face filled with `relleno` and stroked inside its edge with a 1 pt `borde` line.
    static void pintarCara(QPainter& p, const QRectF& caja, double radio, const QColor& relleno, const QColor& borde);

protected:
    QSize sizeHint() const override { return minimumSize(); }
};

}  // namespace zunar
