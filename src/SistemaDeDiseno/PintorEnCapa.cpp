#include "SistemaDeDiseno/PintorEnCapa.h"

#include <QPaintEngine>
#include <QWidget>

namespace zunar {

PintorEnCapa::PintorEnCapa(QWidget* widget, double opacidad) : widget_(widget), opacidad_(opacidad) {
    if (opacidad_ >= 1.0) {
        pintor_.begin(widget_);
        return;
    }
    pantalla_.begin(widget_);
    // The layer at the pixel ratio of what is really painted on: a widget rendered into a 2×
    // picture paints there, not on its screen.
    const QPaintEngine* motor = pantalla_.paintEngine();
    const qreal dpr = motor != nullptr && motor->paintDevice() != nullptr ? motor->paintDevice()->devicePixelRatioF()
                                                                           : widget_->devicePixelRatioF();
    capa_ = QImage((QSizeF(widget_->size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    capa_.setDevicePixelRatio(dpr);
    capa_.fill(Qt::transparent);
    pintor_.begin(&capa_);
}

PintorEnCapa::~PintorEnCapa() {
    pintor_.end();
    if (capa_.isNull()) return;
    pantalla_.setOpacity(opacidad_);
    pantalla_.drawImage(QPointF(0, 0), capa_);
    pantalla_.end();
}

}  // namespace zunar
