#include "SistemaDeDiseno/BarraVerticalDeDesplazamiento.h"

#include "SistemaDeDiseno/DesplazadorDeTira.h"
#include "SistemaDeDiseno/Fichas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace zunar {

BarraVerticalDeDesplazamiento::BarraVerticalDeDesplazamiento(DesplazadorDeTira& desplazador, double margenDerecho,
                                                             QWidget* padre)
    : QWidget(padre), desplazador_(&desplazador), margen_(margenDerecho) {
    setAccessibleName(tr("Desplazar la lista"));
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    const auto leer = [this] {
        if (!desplazador_) return;
        posicion_ = desplazador_->posicion();
        fraccion_ = desplazador_->fraccionVisible();
        update();
    };
    connect(&desplazador, &DesplazadorDeTira::cambio, this, leer);
    leer();
}

double BarraVerticalDeDesplazamiento::largoDelPulgar(double alto, double fraccion) {
    return std::max(alto * fraccion, 24.0);
}

double BarraVerticalDeDesplazamiento::arribaDelPulgar(double alto, double fraccion, double posicion) {
    return posicion * (alto - largoDelPulgar(alto, fraccion));
}

void BarraVerticalDeDesplazamiento::enterEvent(QEnterEvent*) {
    encima_ = true;
    update();
}

void BarraVerticalDeDesplazamiento::leaveEvent(QEvent*) {
    encima_ = false;
    update();
}

void BarraVerticalDeDesplazamiento::mousePressEvent(QMouseEvent* evento) {
    if (evento->button() != Qt::LeftButton) return;
    const double h = height();
    const double l = largoDelPulgar(h, fraccion_), y = arribaDelPulgar(h, fraccion_, posicion_);
    const double py = evento->position().y();
    // Taken on the thumb it stays held where it was taken; elsewhere it jumps to centre on the click.
    agarre_ = py >= y && py <= y + l ? py - y : l / 2;
    arrastrando_ = true;
    update();
    llevar(py);
}

void BarraVerticalDeDesplazamiento::mouseMoveEvent(QMouseEvent* evento) {
    if (arrastrando_) llevar(evento->position().y());
}

void BarraVerticalDeDesplazamiento::mouseReleaseEvent(QMouseEvent*) {
    arrastrando_ = false;
    agarre_.reset();
    update();
}

void BarraVerticalDeDesplazamiento::llevar(double py) {
    if (!desplazador_) return;
    const double h = height();
    const double l = largoDelPulgar(h, fraccion_);
    desplazador_->ir((py - agarre_.value_or(l / 2)) / std::max(h - l, 1.0));
}

void BarraVerticalDeDesplazamiento::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool activa = encima_ || arrastrando_;
    const double t = activa ? 5 : 3;
    const double w = width(), h = height();
    const double x = w - margen_ - t;
    const auto rellenar = [&](QRectF r, QColor c) {
        QPainterPath forma;
        forma.addRoundedRect(r, t / 2, t / 2);
        p.fillPath(forma, c);
    };
    rellenar(QRectF(x, 0, t, h), Fichas::control2.conOpacidad(activa ? 0.9 : 0.6).en(this));
    const double l = largoDelPulgar(h, fraccion_);
    rellenar(QRectF(x, arribaDelPulgar(h, fraccion_, posicion_), t, l),
             (activa ? Fichas::texto2 : Fichas::texto3).en(this));
}

}  // namespace zunar
