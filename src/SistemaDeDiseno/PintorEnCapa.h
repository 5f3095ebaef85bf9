#pragma once
#include <QImage>
#include <QPainter>

class QWidget;

namespace zunar {

// A painter for a widget that is dimmed whole: below full opacity it paints onto a layer at the
// widget's pixel ratio and lays that layer down once at the opacity when it ends, so pieces drawn
// over one another fade as one picture instead of adding up. At full opacity it paints straight on.
class PintorEnCapa {
public:
    PintorEnCapa(QWidget* widget, double opacidad);
    ~PintorEnCapa();
    PintorEnCapa(const PintorEnCapa&) = delete;
    PintorEnCapa& operator=(const PintorEnCapa&) = delete;

    QPainter& pintor() { return pintor_; }

private:
    QWidget* widget_;
    double opacidad_;
    QPainter pantalla_;  // on the widget; only while a layer is used
    QImage capa_;
    QPainter pintor_;
};

}  // namespace zunar
