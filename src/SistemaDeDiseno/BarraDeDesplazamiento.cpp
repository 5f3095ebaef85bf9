/*
 * Draws a thin track and thumb from the controller's position and visible fraction, and turns
 * presses and drags into new positions. Data goes round in a loop: the mouse handlers call
 * llevar(), which asks the controller to move, and the controller's change signal refreshes the
 * copies kept here and repaints. Both orientations share this path, with eje() reducing the
 * geometry to one axis for drawing and dragging alike.
 */
#include "SistemaDeDiseno/BarraDeDesplazamiento.h"

#include "SistemaDeDiseno/BarraVerticalDeDesplazamiento.h"
#include "SistemaDeDiseno/DesplazadorDeTira.h"
#include "SistemaDeDiseno/Fichas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace zunar {

BarraDeDesplazamiento::BarraDeDesplazamiento(DesplazadorDeTira& desplazador, double margen, QWidget* padre)
    : BarraDeDesplazamiento(desplazador, margen, false, padre) {}

BarraDeDesplazamiento::BarraDeDesplazamiento(DesplazadorDeTira& desplazador, double margen, bool vertical,
                                             QWidget* padre)
    : QWidget(padre), desplazador_(&desplazador), vertical_(vertical), margen_(margen) {
    setAccessibleName(vertical ? tr("Desplazar la lista") : tr("Desplazar las bandas"));
    setCursor(Qt::PointingHandCursor);
    if (!vertical) setFixedHeight(kAlto);
    // The values are copied, so the bar can still paint with the last ones after the controller is
    // gone.
    const auto leer = [this] {
        if (!desplazador_) return;
        posicion_ = desplazador_->posicion();
        fraccion_ = desplazador_->fraccionVisible();
        update();
    };
    connect(&desplazador, &DesplazadorDeTira::cambio, this, leer);
    leer();
}

double BarraDeDesplazamiento::largoDelPulgar(double ancho, double margen, double fraccion) {
    // The minimum of 28 keeps the thumb easy to grab. For a width of 300 and a margin of 14, a
    // fraction of 0.5 gives 272 * 0.5 = 136, while 0.05 gives 13.6 and so 28.
    return std::max((ancho - 2 * margen) * fraccion, 28.0);
}

double BarraDeDesplazamiento::izquierdaDelPulgar(double ancho, double margen, double fraccion, double posicion) {
    // The position is a share of the free travel, not of the track: with the same bar and a thumb
    // of 136, position 0.5 gives 14 + 0.5 * (272 - 136) = 82.
    return margen + posicion * (ancho - 2 * margen - largoDelPulgar(ancho, margen, fraccion));
}

BarraDeDesplazamiento::Eje BarraDeDesplazamiento::eje() const {
    if (vertical_) {
        // The vertical track runs the full height from 0; there margen_ is the gap to the right
        // edge, as pista() shows.
        const double h = height();
        return {0, h, BarraVerticalDeDesplazamiento::largoDelPulgar(h, fraccion_),
                BarraVerticalDeDesplazamiento::arribaDelPulgar(h, fraccion_, posicion_)};
    }
    const double w = width();
    return {margen_, w - 2 * margen_, largoDelPulgar(w, margen_, fraccion_),
            izquierdaDelPulgar(w, margen_, fraccion_, posicion_)};
}

QRectF BarraDeDesplazamiento::pista() const {
    const double t = grosor();
    if (vertical_) return {width() - margen_ - t, 0, t, static_cast<double>(height())};
    // The centre line lies 5 pt above the bottom edge.
    return {margen_, height() - 5 - t / 2, width() - 2 * margen_, t};
}

QRectF BarraDeDesplazamiento::pulgar() const {
    const Eje e = eje();
    const QRectF p = pista();
    if (vertical_) return {p.x(), e.desde, p.width(), e.pulgar};
    return {e.desde, p.y(), e.pulgar, p.height()};
}

void BarraDeDesplazamiento::enterEvent(QEnterEvent*) {
    encima_ = true;
    update();
}

void BarraDeDesplazamiento::leaveEvent(QEvent*) {
    encima_ = false;
    update();
}

void BarraDeDesplazamiento::mousePressEvent(QMouseEvent* evento) {
    if (evento->button() != Qt::LeftButton) return;
    const Eje e = eje();
    const double p = aLoLargo(evento->position());
    // Taken on the thumb it stays held where it was taken; elsewhere it jumps to centre on the click.
    agarre_ = p >= e.desde && p <= e.desde + e.pulgar ? p - e.desde : e.pulgar / 2;
    arrastrando_ = true;
    update();
    // A press acts at once: off the thumb it already moves the strip, before any drag.
    llevar(p);
}

void BarraDeDesplazamiento::mouseMoveEvent(QMouseEvent* evento) {
    if (arrastrando_) llevar(aLoLargo(evento->position()));
}

void BarraDeDesplazamiento::mouseReleaseEvent(QMouseEvent*) {
    arrastrando_ = false;
    agarre_.reset();
    update();
}

void BarraDeDesplazamiento::llevar(double donde) {
    if (!desplazador_) return;
    const Eje e = eje();
    // Inverse of the thumb placement. With a track from 14, 272 long, and a thumb of 136, a click
    // at 200 off the thumb gives (200 - 68 - 14) / 136, about 0.87. The floor of 1 avoids dividing
    // by zero when the thumb fills the track. Pulling past an end gives values below 0 or above 1,
    // which are passed to ir() as they are.
    desplazador_->ir((donde - agarre_.value_or(e.pulgar / 2) - e.inicio) / std::max(e.largo - e.pulgar, 1.0));
}

void BarraDeDesplazamiento::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool activa = encima_ || arrastrando_;
    const double t = grosor();
    const auto rellenar = [&](const QRectF& r, const QColor& c) {
        QPainterPath forma;
        forma.addRoundedRect(r, t / 2, t / 2);
        p.fillPath(forma, c);
    };
    rellenar(pista(), Fichas::control2.conOpacidad(activa ? 0.9 : 0.6).en(this));
    rellenar(pulgar(), (activa ? Fichas::texto2 : Fichas::texto3).en(this));
}

}  // namespace zunar
