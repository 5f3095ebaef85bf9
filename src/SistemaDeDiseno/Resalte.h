#pragma once
#include "SistemaDeDiseno/Modificador.h"
#include "SistemaDeDiseno/Transicion.h"

namespace zunar {

// A `texto` fill at opacity `fuerza` behind a pressable surface while the pointer is over it and
// it is active; it changes with Movimiento::hundido. The whole rounded area takes the pointer.
class Resalte : public Modificador {
public:
    Resalte(QWidget* widget, double radio, double fuerza, bool activo);

    void fijarActivo(bool activo);
    QColor relleno() const;

protected:
    void alPasar(bool encima) override;
    void pintarDetras(QPainter& p) override;
    bool pintaDetras() const override { return true; }

private:
    void seguir();
    double radio_;
    double fuerza_;
    bool activo_;
    Transicion nivel_;
};

Resalte* resalte(QWidget* widget, double radio, double fuerza, bool activo);

}  // namespace zunar
