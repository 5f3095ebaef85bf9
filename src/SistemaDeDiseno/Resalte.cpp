#include "SistemaDeDiseno/Resalte.h"

#include <QPainter>
#include <QPainterPath>

namespace zunar {

Resalte::Resalte(QWidget* widget, double radio, double fuerza, bool activo)
    : Modificador(widget),
      radio_(radio),
      fuerza_(fuerza),
      activo_(activo),
      nivel_(Fichas::Movimiento::hundido, widget) {}

void Resalte::fijarActivo(bool activo) {
    activo_ = activo;
    seguir();
}

void Resalte::alPasar(bool encima) {
    Modificador::alPasar(encima);
    seguir();
}

void Resalte::seguir() { nivel_.ir(encima() && activo_ ? 1.0 : 0.0); }

QColor Resalte::relleno() const {
    return mezclar(QColor(0, 0, 0, 0), Fichas::texto.conOpacidad(fuerza_).en(widget()), nivel_.valor());
}

void Resalte::pintarDetras(QPainter& p) {
    const QColor c = relleno();
    if (c.alpha() == 0) return;
    p.fillPath(rectanguloRedondeado(QRectF(widget()->rect()), radio_), c);
}

Resalte* resalte(QWidget* widget, double radio, double fuerza, bool activo) {
    return new Resalte(widget, radio, fuerza, activo);
}

}  // namespace zunar
