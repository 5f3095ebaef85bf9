#include "SistemaDeDiseno/PinturaGuardada.h"

#include "Dominio/Huella.h"
#include "SistemaDeDiseno/RellenoEnFranjas.h"

#include <QPainter>
#include <QRectF>
#include <QWidget>

#include <cmath>
#include <functional>

namespace zunar {

void PinturaGuardada::pintar(QWidget& widget, std::size_t firma, const std::function<void(QPainter&)>& pintar) {
    QPainter p(&widget);
    this->pintar(p, widget, firma, pintar);
}

void PinturaGuardada::pintar(QPainter& destino, const QWidget& widget, std::size_t firma,
                             const std::function<void(QPainter&)>& pintar) {
    const qreal escala = widget.devicePixelRatioF();
    std::size_t h = firma;
    mezclarEnHuella(h, static_cast<std::size_t>(widget.width()));
    mezclarEnHuella(h, static_cast<std::size_t>(widget.height()));
    mezclarEnHuella(h, std::hash<double>{}(escala));
    if (!hay_ || h != firma_) {
        imagen_ = QImage(static_cast<int>(std::ceil(widget.width() * escala)),
                         static_cast<int>(std::ceil(widget.height() * escala)), QImage::Format_ARGB32_Premultiplied);
        imagen_.setDevicePixelRatio(escala);
        imagen_.fill(Qt::transparent);
        QPainter p(&imagen_);
        pintar(p);
        firma_ = h;
        hay_ = true;
        ++dibujos_;
    }
    copiarEnFranjas(destino, widget.rect(), imagen_);
}

}  // namespace zunar
