/*
 * Declares an icon tile whose look depends only on two flags: modelo maps them to measures and
 * colours, and the instance methods recompute it on demand, so there is no cached copy to keep in
 * step.
 */
#pragma once
#include "Dominio/Icono.h"
#include "SistemaDeDiseno/Superficie.h"

namespace zunar {

// A square icon tile: 32 pt (26 when `chico`).
class EqTile : public Superficie {
public:
    struct Modelo {
        double lado = 0;
        double ladoDelIcono = 0;
        Color colorDelIcono;
        Capas capas;
    };

    EqTile(Icono icono, bool acentuado, bool chico, QWidget* padre = nullptr);

    static Modelo modelo(bool acentuado, bool chico);
    Capas capas() const override { return modelo(acentuado_, chico_).capas; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    Icono icono_;
    bool acentuado_;
    bool chico_;
};

}  // namespace zunar
