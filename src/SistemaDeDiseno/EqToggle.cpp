/*
 * Draws a two-state switch whose truth lives in the prendido_ binding, not in the button's checked
 * flag. A click writes the opposite value and calls seguir, which reads the binding back, aims the
 * spring at it and copies it to the checked flag. Painting calls seguir as well, then blends the
 * off and on models by the thumb's progress.
 */
#include "SistemaDeDiseno/EqToggle.h"

#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqPiezaDeVidrio.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Superficie.h"
#include "SistemaDeDiseno/Halo.h"
#include "SistemaDeDiseno/Resalte.h"

#include <QLinearGradient>
#include <QPainter>

namespace zunar {

EqToggle::EqToggle(Atadura<bool> prendido, const QString& etiqueta, bool accionable, QWidget* padre)
    : QAbstractButton(padre),
      prendido_(std::move(prendido)),
      accionable_(accionable),
      posicion_(Fichas::Movimiento::pulgar, this, prendido_() ? 1 : 0),
      presion_(Fichas::Movimiento::hundido, this) {
    setFixedSize(sizeHint());
    setAccessibleName(etiqueta);
    // Checked mirrors the binding, so accessibility reports the state; a click never flips it.
    setCheckable(true);
    setChecked(prendido_());
    resalte(this, 5, 0.04, true);
    presionable(this, [this](bool p) { presion_.ir(p ? 1 : 0); });
    connect(this, &QAbstractButton::clicked, this, [this] {
        // A switch that is not accionable_ leaves the binding untouched when clicked.
        if (!accionable_) return;
        prendido_(!prendido_());
        seguir();
    });
}

EqToggle::Modelo EqToggle::modelo(bool prendido) {
    // The margin is (22 - 14) / 2 = 4, used at the sides too, so the thumb rests at x = 4 when off
    // and at 40 - 4 - 16 = 20 when on.
    const double margen = (alto - pastillaAlto) / 2;
    if (prendido)
        return {ancho - margen - pastillaAncho, Fichas::acento().conOpacidad(0.92),
                Fichas::acentoClaro().conOpacidad(0.85), Fichas::acentoClaro().conOpacidad(0.35),
                Fichas::acento().conOpacidad(0.45)};
    return {margen, Fichas::texto3.conOpacidad(0.92), Fichas::texto.conOpacidad(0.22), Fichas::texto.conOpacidad(0.06),
            std::nullopt};
}

// A state written from outside slides the thumb the same way as a click.
void EqToggle::seguir() {
    const bool prendido = prendido_();
    posicion_.ir(prendido ? 1 : 0);
    if (isChecked() != prendido) setChecked(prendido);
}

double EqToggle::xPastilla() const {
    const double apagado = modelo(false).xPastilla, prendido = modelo(true).xPastilla;
    // Halfway the thumb is at 12. The progress is not clamped here, so 1.05 puts it at 20.8, past
    // its resting place; the colours in paintEvent do use a clamped progress.
    return apagado + (prendido - apagado) * posicion_.valor();
}

double EqToggle::escala() const { return 1 - 0.03 * presion_.valor(); }

void EqToggle::paintEvent(QPaintEvent*) {
    // Reading the binding on each paint is how a change made elsewhere reaches the thumb and the
    // checked flag.
    seguir();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF marco(0, 0, ancho, alto);
    const double s = escala();
    p.translate(marco.center());
    p.scale(s, s);
    p.translate(-marco.center());
    pintarCapas(p, marco, {Fichas::inset, Fichas::filete2, 5, std::nullopt}, this);

    // Colours cross over with the thumb's travel.
    const double t = std::clamp(posicion_.valor(), 0.0, 1.0);
    const Modelo a = modelo(false), b = modelo(true);
    const QRectF pastilla(xPastilla(), (alto - pastillaAlto) / 2, pastillaAncho, pastillaAlto);
    // Only the on model has a glow, so it is drawn once the thumb has left the off position.
    if (b.resplandor && t > 0) {
        Halo::pintarDifuminado(p, pastilla, 3, 3, b.resplandor->conOpacidad(t).en(this));
    }
    // Both tints are resolved for this widget before they are mixed. The result is wrapped as a
    // fixed colour below, with the alpha passed apart because the mask keeps only the red, green
    // and blue bytes.
    const QColor tinte = mezclar(a.tinte.en(this), b.tinte.en(this), t);
    EqPiezaDeVidrio::pintar(p, pastilla,
                            {Figura::redondeada(3), Material::hudWindow, 0.3,
                             Color::fijo(static_cast<std::uint32_t>(tinte.rgb() & 0xFFFFFF), tinte.alphaF()), 0, false},
                            this);
    QLinearGradient borde(pastilla.topLeft(), pastilla.bottomLeft());
    borde.setColorAt(0, mezclar(a.bordeArriba.en(this), b.bordeArriba.en(this), t));
    borde.setColorAt(1, mezclar(a.bordeAbajo.en(this), b.bordeAbajo.en(this), t));
    // The inset of 0.5 keeps the 1-wide border inside the thumb, whose radius 3 becomes 2.5.
    p.setPen(QPen(QBrush(borde), 1));
    p.drawRoundedRect(pastilla.adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
}

}  // namespace zunar
