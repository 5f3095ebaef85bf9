#pragma once
#include "SistemaDeDiseno/Transicion.h"

#include <QPolygonF>
#include <QSizeF>
#include <QWidget>

namespace zunar {

// The ducking drawing beside the call settings: the other audio at full level, down to `baja`
// while the call lasts, and back up after it, as a long slope when `suave` (the hang-up ramp) or
// a short step when not. A new level or ramp glides there from what is drawn.
class CurvaDeLaLlamada : public QWidget {
public:
    CurvaDeLaLlamada(double baja, bool suave, QWidget* padre = nullptr);

    // The dip's height on a canvas `alto` high (y down): the bottom margin at 0, the top line at 1.
    static double yDelValle(double alto, double baja);
    // The ducking line through its six points; `rampa` runs from the short step (0) to the long
    // slope (1).
    static QPolygonF linea(QSizeF tamano, double baja, double rampa);

    // Starts from what `antes` draws at this moment and moves to this drawing's own values (the
    // block is rebuilt on every change).
    void seguirA(const CurvaDeLaLlamada& antes);
    // What is drawn now.
    double baja() const { return baja_.valor(); }
    double rampa() const { return rampa_.valor(); }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    Transicion baja_;
    Transicion rampa_;
};

}  // namespace zunar
