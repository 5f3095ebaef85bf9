#pragma once
#include "SistemaDeDiseno/Modificador.h"
#include "SistemaDeDiseno/Transicion.h"

namespace zunar {

// A faint `control` fill behind the widget while the pointer is over it, unless the element is
// already active; it fades with Movimiento::color.
class FondoAlPasar : public Modificador {
public:
    FondoAlPasar(QWidget* widget, double radio, bool activo);

    void fijarActivo(bool activo);
    // The fill at this moment, in the widget's appearance (clear when none).
    QColor relleno() const;

protected:
    void alPasar(bool encima) override;
    void pintarDetras(QPainter& p) override;
    bool pintaDetras() const override { return true; }

private:
    void seguir();
    double radio_;
    bool activo_;
    Transicion nivel_;
};

FondoAlPasar* fondoAlPasar(QWidget* widget, double radio, bool activo);

}  // namespace zunar
