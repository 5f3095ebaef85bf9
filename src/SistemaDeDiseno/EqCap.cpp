/*
 * Draws a one-line caption, laying out its text on the first paint and again only when the
 * widget's size changes.
 */
#include "SistemaDeDiseno/EqCap.h"

#include <QPainter>

namespace zunar {

// Each member is built from the one before, so `campos_`, `linea_` and `tamano_` must stay
// declared in this order.
EqCap::EqCap(Campos campos, QWidget* padre)
    : QWidget(padre), campos_(std::move(campos)), linea_(modelo(campos_)), tamano_(linea_.tamano()) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

LineaDeTexto EqCap::modelo(const Campos& c) {
    return {c.mayusculas ? c.texto.toUpper() : c.texto,
            conInterletra(Fichas::Tipo::texto(c.tamano, Fichas::Tipo::Peso::semi), c.tamano * c.interletra), c.color};
}

void EqCap::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!disposicion_ || dispuestaEn_ != size()) {
        disposicion_ = linea_.disponer(QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter);
        dispuestaEn_ = size();
    }
    linea_.pintar(p, *disposicion_, this);
}

}  // namespace zunar
