#include "SistemaDeDiseno/Superficie.h"

#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/RellenoEnFranjas.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace zunar {

void pintarCapas(QPainter& p, const QRectF& marco, const Capas& capas, const QWidget* widget) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(capas.fondo.en(widget));
    p.drawRoundedRect(marco, capas.radio, capas.radio);
    // The 1 pt border lies inside the edge: its centre line runs half a point in.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(capas.borde.en(widget), 1.0));
    const double r = std::max(0.0, capas.radio - 0.5);
    p.drawRoundedRect(marco.adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    p.restore();
}

Superficie::Superficie(QWidget* padre) : QWidget(padre), halo_(new Halo(this)) {}

bool Superficie::event(QEvent* evento) {
    if (evento->type() == AspectoDeVentana::evento() || evento->type() == QEvent::Polish) refrescar();
    return QWidget::event(evento);
}

void Superficie::refrescar() {
    const Capas c = capas();
    halo_->fijar(c.resplandor ? std::vector<Halo::Sombra>{*c.resplandor} : std::vector<Halo::Sombra>{});
    update();
}

void Superficie::paintEvent(QPaintEvent* evento) {
    QPainter p(this);
    const Capas c = capas();
    // Painted again under a live drawing or a meter, at every frame: a piece clear of the border and
    // of the rounded corners is only the fill, and a fill in slices stays on this thread where Qt's
    // raster engine hands a rounded fill of a hundred rows or more to its thread pool.
    const QRect zona = evento->region().boundingRect();
    const int libre = static_cast<int>(std::ceil(c.radio)) + 1;
    const QRect sinBorde = rect().adjusted(1, 1, -1, -1);
    const bool lejosDeLasEsquinas = (zona.top() >= libre && zona.bottom() < height() - libre) ||
                                    (zona.left() >= libre && zona.right() < width() - libre);
    if (sinBorde.contains(zona) && lejosDeLasEsquinas) {
        rellenarEnFranjas(p, QRectF(zona), c.fondo.en(this));
        return;
    }
    pintarCapas(p, QRectF(rect()), c, this);
}

}  // namespace zunar
