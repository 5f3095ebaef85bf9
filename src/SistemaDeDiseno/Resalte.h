#pragma once
#include "SistemaDeDiseno/RellenoAlPasar.h"

namespace zunar {

// A `texto` fill at opacity `fuerza` behind a pressable surface while the pointer is over it and
// it is active; it changes with Movimiento::hundido. The whole rounded area takes the pointer.
class Resalte : public RellenoAlPasar {
public:
    Resalte(QWidget* widget, double radio, double fuerza, bool activo)
        : RellenoAlPasar(widget, radio, activo, Fichas::Movimiento::hundido), fuerza_(fuerza) {}

protected:
    bool conActivo(bool activo) const override { return activo; }
    QColor lleno() const override { return Fichas::texto.conOpacidad(fuerza_).en(widget()); }

private:
    double fuerza_;
};

Resalte* resalte(QWidget* widget, double radio, double fuerza, bool activo);

}  // namespace zunar
