#pragma once
#include <QPolygonF>
#include <QSizeF>
#include <QWidget>

namespace zunar {

// The ducking drawing beside the call settings: the other audio at full level, down to `baja`
// while the call lasts, and back up after it, as a long slope when `suave` (the hang-up ramp) or
// a short step when not. It keeps no state of its own.
class CurvaDeLaLlamada : public QWidget {
public:
    CurvaDeLaLlamada(double baja, bool suave, QWidget* padre = nullptr);

    // The dip's height on a canvas `alto` high (y down): the bottom margin at 0, the top line at 1.
    static double yDelValle(double alto, double baja);
    // The ducking line through its six points.
    static QPolygonF linea(QSizeF tamano, double baja, bool suave);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    double baja_;
    bool suave_;
};

}  // namespace zunar
