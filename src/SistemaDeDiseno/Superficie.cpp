#include "SistemaDeDiseno/Superficie.h"

#include "SistemaDeDiseno/AspectoDeVentana.h"

#include <QEvent>
#include <QPainter>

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

void Superficie::paintEvent(QPaintEvent*) {
    QPainter p(this);
    pintarCapas(p, QRectF(rect()), capas(), this);
}

}  // namespace zunar
