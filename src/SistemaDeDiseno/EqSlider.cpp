/*
 * Turns pointer, keyboard and wheel input into writes to the valor_ binding and paints the track,
 * fill and thumb from what the binding returns. Pointer input goes through arrastre_, which
 * decides whether an event counts, and then escribir; keys and wheel add a step through mover.
 * Hover and dragging together make the slider active, and nivel_ animates between the resting and
 * active looks that modelo describes.
 */
#include "SistemaDeDiseno/EqSlider.h"

#include "SistemaDeDiseno/AccesibleDeValor.h"
#include "SistemaDeDiseno/CursorAlPasar.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/RecorridoDeValor.h"

#include <cmath>

#include <QEvent>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QMouseEvent>
#include <QPainter>

namespace zunar {

EqSlider::EqSlider(Atadura<double> valor, const QString& etiqueta, QWidget* padre)
    : QWidget(padre), valor_(std::move(valor)), nivel_(Fichas::Movimiento::color, this) {
    setFixedHeight(18);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    instalarAccesibleDeValor();
    setAccessibleName(etiqueta);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    new CursorAlPasar(this, QCursor(Qt::SizeHorCursor));
}

EqSlider::Modelo EqSlider::modelo(double valor, double ancho, bool activo) {
    const double v = fraccionSegura(valor);
    const double relleno = RecorridoDeValor{ancho}.posicionDe(v);
    const double w = activo ? 12 : 10;
    // The thumb is centred on the end of the fill: with a fill of 60 it spans 55 to 65 at rest and
    // 54 to 66 when active.
    return {relleno,
            QRectF(relleno - w / 2, 0, w, 18),
            activo ? 0.75 : 0.5,
            activo ? 6.0 : 4.0,
            activo ? 0.75 : 0.6,
            activo ? 4.0 : 3.0};
}

double EqSlider::valorEn(double x, double ancho) { return fraccionSegura(RecorridoDeValor{ancho}.valorEn(x)); }

bool EqSlider::event(QEvent* evento) {
    switch (evento->type()) {
        case QEvent::Enter: encima_ = true; break;
        case QEvent::Leave:
        // Hiding also ends the hover, so the slider does not come back still marked as hovered.
        case QEvent::Hide: encima_ = false; break;
        default: break;
    }
    // Runs after the switch so that activo() already sees the new hover flag.
    nivel_.ir(activo() ? 1 : 0);
    return QWidget::event(evento);
}

void EqSlider::escribir(double x) {
    arrastrando_ = true;
    nivel_.ir(1);
    valor_(valorEn(x, width()));
    update();
}

void EqSlider::mousePressEvent(QMouseEvent* e) {
    if (arrastre_.presionar(*e)) escribir(e->position().x());
}
void EqSlider::mouseMoveEvent(QMouseEvent* e) {
    if (arrastre_.mover(*e)) escribir(e->position().x());
}
void EqSlider::mouseReleaseEvent(QMouseEvent* e) {
    if (!arrastre_.soltar(*e)) return;
    arrastrando_ = false;
    // The look stays active if the pointer is still over the slider when the drag ends.
    nivel_.ir(activo() ? 1 : 0);
}

void EqSlider::mover(double cuanto) {
    // The sum passes through the same filter as pointer writes, after the step is added to the
    // bound value.
    valor_(fraccionSegura(valor_() + cuanto));
    update();
}

void EqSlider::keyPressEvent(QKeyEvent* e) {
    if (const auto cambio = RecorridoDeValor::cambioDeTecla(e->key(), paso))
        mover(*cambio);
    else
        QWidget::keyPressEvent(e);
}

void EqSlider::wheelEvent(QWheelEvent* e) {
    const auto cambio = RecorridoDeValor::cambioDeRueda(e->angleDelta(), paso);
    if (!cambio) {
        // Ignoring the event lets a parent, such as a scroll area, handle it.
        e->ignore();
        return;
    }
    mover(*cambio);
    e->accept();
}

void EqSlider::paintEvent(QPaintEvent*) {
    const double a = nivel_.valor();
    const Modelo reposo = modelo(valor_(), width(), false), vivo = modelo(valor_(), width(), true);
    auto mezcla = [a](double x, double y) { return x + (y - x) * a; };
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const double y = (18 - 4) / 2.0;
    p.setBrush(Fichas::control2.en(this));
    p.drawRoundedRect(QRectF(0, y, width(), 4), 2, 2);
    // With no fill the glow is skipped too; its widening would otherwise paint a spot around an
    // empty bar.
    if (reposo.relleno > 0) {
        const QRectF relleno(0, y, reposo.relleno, 4);
        const QColor acento = Fichas::acento().en(this);
        // The glow: a few widening strokes of the accent under the fill.
        const double radio = mezcla(reposo.brilloRadio, vivo.brilloRadio);
        QColor brillo = acento;
        // Goes from the widest layer to the narrowest, so the overlap is strongest near the fill.
        // At rest the radius is 4 and the first layer reaches 2 beyond the fill on each side, with
        // opacity 0.5 * 0.12 = 0.06.
        for (int i = 3; i >= 1; --i) {
            brillo.setAlphaF(static_cast<float>(mezcla(reposo.brilloOpacidad, vivo.brilloOpacidad) * 0.12));
            p.setBrush(brillo);
            const double crece = radio * i / 3.0;
            p.drawRoundedRect(relleno.adjusted(-crece / 2, -crece / 2, crece / 2, crece / 2), 2 + crece / 2,
                              2 + crece / 2);
        }
        p.setBrush(acento);
        p.drawRoundedRect(relleno, 2, 2);
    }
    // The width is blended and the thumb centred again: halfway through the animation it is 11
    // wide.
    const double w = mezcla(reposo.pulgar.width(), vivo.pulgar.width());
    const QRectF pulgar(reposo.relleno - w / 2, 0, w, 18);
    p.setBrush(colorRGB(0x000000, mezcla(reposo.sombraOpacidad, vivo.sombraOpacidad) * 0.35));
    p.drawRoundedRect(pulgar.translated(0, 2), 3, 3);
    p.setBrush(Fichas::texto.en(this));
    p.drawRoundedRect(pulgar, 3, 3);
}

}  // namespace zunar
