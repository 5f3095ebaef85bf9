#include "SistemaDeDiseno/PinturaGuardada.h"

#include "Dominio/Huella.h"

#include <QPainter>
#include <QRectF>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>

namespace zunar {

void PinturaGuardada::pintar(QWidget& widget, std::size_t firma, const std::function<void(QPainter&)>& pintar) {
    const qreal escala = widget.devicePixelRatioF();
    std::size_t h = firma;
    mezclarEnHuella(h, static_cast<std::size_t>(widget.width()));
    mezclarEnHuella(h, static_cast<std::size_t>(widget.height()));
    mezclarEnHuella(h, std::hash<double>{}(escala));
    if (!hay_ || h != firma_) {
        imagen_ = QPixmap(static_cast<int>(std::ceil(widget.width() * escala)),
                          static_cast<int>(std::ceil(widget.height() * escala)));
        imagen_.setDevicePixelRatio(escala);
        imagen_.fill(Qt::transparent);
        QPainter p(&imagen_);
        pintar(p);
        firma_ = h;
        hay_ = true;
        ++dibujos_;
    }
    // Copied in slices of 64 device rows: Qt's raster engine hands a taller translucent copy to its
    // thread pool and waits for it, thread wake-ups that cost more than the copy (see RellenoEnFranjas).
    QPainter p(&widget);
    const int alto = imagen_.height();
    for (int fila = 0; fila < alto; fila += 64) {
        const int filas = std::min(64, alto - fila);
        p.drawPixmap(QRectF(0, fila / escala, imagen_.width() / escala, filas / escala), imagen_,
                     QRectF(0, fila, imagen_.width(), filas));
    }
}

}  // namespace zunar
