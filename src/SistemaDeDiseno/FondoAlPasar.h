#pragma once
#include "SistemaDeDiseno/RellenoAlPasar.h"

namespace zunar {

// A faint `control` fill behind the widget while the pointer is over it, unless the element is
// already active; it fades with Movimiento::color.
class FondoAlPasar : public RellenoAlPasar {
public:
    FondoAlPasar(QWidget* widget, double radio, bool activo)
        : RellenoAlPasar(widget, radio, activo, Fichas::Movimiento::color) {}

protected:
    bool conActivo(bool activo) const override { return !activo; }
    QColor lleno() const override { return Fichas::control.en(widget()); }
};

FondoAlPasar* fondoAlPasar(QWidget* widget, double radio, bool activo);

}  // namespace zunar
