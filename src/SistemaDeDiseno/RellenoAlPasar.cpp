/*
 * Fades a rounded fill in and out: hover and active changes both go through seguir, which sets the
 * target level that relleno turns into a colour.
 */
#include "SistemaDeDiseno/RellenoAlPasar.h"

#include <QPainter>
#include <QPainterPath>

namespace zunar {

// seguir is not called here, since conActivo is pure virtual and cannot be called during
// construction.
RellenoAlPasar::RellenoAlPasar(QWidget* widget, double radio, bool activo, const Fichas::Animacion& curva)
    : Modificador(widget), radio_(radio), activo_(activo), nivel_(curva, widget) {}

void RellenoAlPasar::fijarActivo(bool activo) {
    activo_ = activo;
    seguir();
}

void RellenoAlPasar::alPasar(bool encima) {
    Modificador::alPasar(encima);
    seguir();
}

void RellenoAlPasar::seguir() { nivel_.ir(encima() && conActivo(activo_) ? 1.0 : 0.0); }

QColor RellenoAlPasar::relleno() const { return mezclar(QColor(0, 0, 0, 0), lleno(), nivel_.valor()); }

void RellenoAlPasar::pintarDetras(QPainter& p) {
    const QColor c = relleno();
    if (c.alpha() == 0) return;
    p.fillPath(rectanguloRedondeado(QRectF(widget()->rect()), radio_), c);
}

}  // namespace zunar
