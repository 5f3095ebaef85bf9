/*
 * Paints a small disc whose colour and glow blend from the previous tone to the current one.
 * fijarTono() records both tones and restarts the blend, which runs from 0 (previous) to 1
 * (current). Painting reads that one value for the disc and for the halo, so they change together.
 */
#include "SistemaDeDiseno/EqLed.h"

#include "SistemaDeDiseno/AspectoDeVentana.h"

#include <QPainter>

namespace zunar {

// Both tones start equal and the blend starts at 1, so a new light shows its tone at once.
EqLed::EqLed(Tono tono, QWidget* padre)
    : QWidget(padre), tono_(tono), anterior_(tono), mezcla_(Fichas::Movimiento::color, this, 1), halo_(new Halo(this)) {
    setFixedSize(lado, lado);
    seguirAlHalo();
}

EqLed::Modelo EqLed::modelo(Tono tono) {
    Modelo m;
    switch (tono) {
        case Tono::acento: m.color = Fichas::acento(); break;
        case Tono::apagado: m.color = Fichas::texto3; break;
        case Tono::ambar: m.color = Fichas::ambar; break;
    }
    if (tono != Tono::apagado) {
        Halo::Sombra s;
        s.color = m.color;
        s.radio = 4;
        s.circulo = true;
        m.resplandor = s;
    }
    return m;
}

void EqLed::fijarTono(Tono tono) {
    if (tono == tono_) return;
    // The old tone must be saved before it is overwritten, or there would be nothing to fade from.
    anterior_ = tono_;
    tono_ = tono;
    mezcla_.saltar(0);
    mezcla_.ir(1);
}

// The two glows fade into each other with the colour.
void EqLed::seguirAlHalo() {
    const double t = mezcla_.valor();
    std::vector<Halo::Sombra> sombras;
    auto poner = [&](Tono tono, double peso) {
        // The off tone has no glow and adds nothing. With t = 0.25 from amber to accent, the amber
        // glow has weight 0.75 and the accent glow 0.25.
        if (auto s = modelo(tono).resplandor; s && peso > 0) {
            s->color = s->color.conOpacidad(peso);
            sombras.push_back(*s);
        }
    };
    if (t < 1) poner(anterior_, 1 - t);
    poner(tono_, t);
    halo_->fijar(std::move(sombras));
}

bool EqLed::event(QEvent* evento) {
    if (evento->type() == AspectoDeVentana::evento()) seguirAlHalo();
    return QWidget::event(evento);
}

void EqLed::paintEvent(QPaintEvent*) {
    seguirAlHalo();
    const double t = mezcla_.valor();
    const QColor color = mezclar(modelo(anterior_).color.en(this), modelo(tono_).color.en(this), t);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(rect()));
}

}  // namespace zunar
