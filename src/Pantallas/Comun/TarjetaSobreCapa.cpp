/*
 * Paints the card's frame and handles Return, Tab and mouse presses at the level of the card.
 */
#include "Pantallas/Comun/TarjetaSobreCapa.h"

#include "SistemaDeDiseno/AnilloDeFoco.h"
#include "SistemaDeDiseno/Fichas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace zunar {

void TarjetaSobreCapa::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Fichas::ventanaBorde.en(this), 1));
    p.setBrush(Fichas::ventanaSolida.en(this));
    // The 1-wide pen is centred on its path, so the half-unit inset keeps the whole stroke inside
    // the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

// A focused button presses itself; from anywhere else Return presses the main one.
void TarjetaSobreCapa::keyPressEvent(QKeyEvent* evento) {
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && pulsarPorDefecto(this)) return;
    QWidget::keyPressEvent(evento);
}

bool TarjetaSobreCapa::focusNextPrevChild(bool adelante) { return moverFocoDentro(this, adelante); }

// Accepting the press stops Qt from passing it on to the parent widget.
void TarjetaSobreCapa::mousePressEvent(QMouseEvent* evento) { evento->accept(); }

}  // namespace zunar
