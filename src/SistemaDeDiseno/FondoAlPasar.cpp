#include "SistemaDeDiseno/FondoAlPasar.h"

#include <QPainter>
#include <QPainterPath>

namespace zunar {

FondoAlPasar::FondoAlPasar(QWidget* widget, double radio, bool activo)
    : Modificador(widget), radio_(radio), activo_(activo), nivel_(Fichas::Movimiento::color, widget) {}

void FondoAlPasar::fijarActivo(bool activo) {
    activo_ = activo;
    seguir();
}

void FondoAlPasar::alPasar(bool encima) {
    Modificador::alPasar(encima);
    seguir();
}

void FondoAlPasar::seguir() { nivel_.ir(encima() && !activo_ ? 1.0 : 0.0); }

QColor FondoAlPasar::relleno() const {
    return mezclar(QColor(0, 0, 0, 0), Fichas::control.en(widget()), nivel_.valor());
}

void FondoAlPasar::pintarDetras(QPainter& p) {
    const QColor c = relleno();
    if (c.alpha() == 0) return;
    p.fillPath(rectanguloRedondeado(QRectF(widget()->rect()), radio_), c);
}

FondoAlPasar* fondoAlPasar(QWidget* widget, double radio, bool activo) {
    return new FondoAlPasar(widget, radio, activo);
}

}  // namespace zunar
