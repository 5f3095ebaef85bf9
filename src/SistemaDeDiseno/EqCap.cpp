#include "SistemaDeDiseno/EqCap.h"

#include <QPainter>

namespace zunar {

EqCap::EqCap(Campos campos, QWidget* padre) : QWidget(padre), campos_(std::move(campos)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

LineaDeTexto EqCap::modelo(const Campos& c) {
    return {c.mayusculas ? c.texto.toUpper() : c.texto,
            conInterletra(Fichas::Tipo::texto(c.tamano, Fichas::Tipo::Peso::semi), c.tamano * c.interletra), c.color};
}

void EqCap::paintEvent(QPaintEvent*) {
    QPainter p(this);
    modelo(campos_).pintar(p, QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter, this);
}

}  // namespace zunar
