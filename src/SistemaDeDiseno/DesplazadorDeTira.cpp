/*
 * Keeps a relative position and a visible fraction in step with a scroll area, and scrolls that
 * area on request. Both signals of the bar on the chosen axis lead to a measurement, which emits
 * cambio only when a figure has changed. Scrolling just moves the bar's value, so the new position
 * comes back by that same path. The area is held by a guarded pointer, and the methods check it
 * because it may be unset or already destroyed.
 */
#include "SistemaDeDiseno/DesplazadorDeTira.h"

#include <QEasingCurve>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace zunar {

DesplazadorDeTira::DesplazadorDeTira(bool vertical, QObject* padre) : QObject(padre), vertical_(vertical) {}

void DesplazadorDeTira::fijarScroll(QScrollArea* scroll) {
    scroll_ = scroll;
    vigilar();
}

void DesplazadorDeTira::fijarAnchoDeBanda(double ancho) {
    if (ancho == anchoDeBanda_) return;
    anchoDeBanda_ = ancho;
    emit cambio();
}

QScrollBar* DesplazadorDeTira::barra() const {
    if (!scroll_) return nullptr;
    return vertical_ ? scroll_->verticalScrollBar() : scroll_->horizontalScrollBar();
}

void DesplazadorDeTira::vigilar() {
    // Dropping the old connections first keeps a replaced area from triggering measurements, and
    // the same area set twice from measuring twice per change.
    disconnect(valor_);
    disconnect(rango_);
    QScrollBar* b = barra();
    if (b == nullptr) return;
    // A wider or narrower document moves the range, not the value: both re-measure.
    valor_ = connect(b, &QScrollBar::valueChanged, this, [this] { medir(); });
    rango_ = connect(b, &QScrollBar::rangeChanged, this, [this] { medir(); });
    // The signals report only later changes, so the present state is read once here.
    medir();
}

double DesplazadorDeTira::largoDelContenido() const {
    if (!scroll_ || scroll_->widget() == nullptr) return 0;
    return vertical_ ? scroll_->widget()->height() : scroll_->widget()->width();
}

double DesplazadorDeTira::largoVisible() const {
    if (!scroll_) return 0;
    return vertical_ ? scroll_->viewport()->height() : scroll_->viewport()->width();
}

double DesplazadorDeTira::desplazamiento() const {
    const QScrollBar* b = barra();
    return b == nullptr ? 0 : b->value();
}

void DesplazadorDeTira::medir() {
    const double contenido = largoDelContenido(), visible = largoVisible();
    // Until both lengths are positive the last figures stand.
    if (!scroll_ || scroll_->widget() == nullptr || contenido <= 0 || visible <= 0) return;
    // Content 1000, visible 250 and offset 300 give position 300 / 750 = 0.4 and fraction 0.25.
    // The floor of 1 avoids dividing by zero when the content fits exactly.
    const double posicion = std::clamp(desplazamiento() / std::max(contenido - visible, 1.0), 0.0, 1.0);
    const double fraccion = std::clamp(visible / contenido, 0.05, 1.0);
    if (posicion == posicion_ && fraccion == fraccionVisible_) return;
    posicion_ = posicion;
    fraccionVisible_ = fraccion;
    emit cambio();
}

void DesplazadorDeTira::ir(double fraccion) {
    if (!scroll_ || scroll_->widget() == nullptr) return;
    // The fraction is of the hidden length, not of the content: 0.5 of 1000 with 250 visible
    // scrolls to 375.
    ir(std::clamp(fraccion, 0.0, 1.0) * std::max(largoDelContenido() - largoVisible(), 0.0), false);
}

void DesplazadorDeTira::ir(double a, bool animado) {
    QScrollBar* b = barra();
    if (b == nullptr || scroll_->widget() == nullptr) return;
    const double limite = std::max(largoDelContenido() - largoVisible(), 0.0);
    const int destino = static_cast<int>(std::lround(std::min(limite, std::max(a, 0.0))));
    // A new target replaces a scroll still on its way.
    if (animacion_) animacion_->stop();
    if (!animado) {
        b->setValue(destino);
        return;
    }
    // The bar owns the animation, which also deletes itself on stopping; animacion_ is a QPointer
    // and so becomes null rather than dangling.
    auto* animacion = new QPropertyAnimation(b, "value", b);
    animacion_ = animacion;
    QEasingCurve salida(QEasingCurve::BezierSpline);
    salida.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    animacion->setEasingCurve(salida);
    animacion->setDuration(280);
    animacion->setEndValue(destino);
    animacion->start(QAbstractAnimation::DeleteWhenStopped);
}

void DesplazadorDeTira::centrar(double x, bool animado, int intento) {
    // Always by widths: only horizontal strips are centred. A strip that fits is never scrolled.
    const double visible = scroll_ ? scroll_->viewport()->width() : 0;
    const double contenido = scroll_ && scroll_->widget() != nullptr ? scroll_->widget()->width() : 0;
    if (scroll_ && visible > 1 && contenido > visible) {
        // With 250 visible, x = 600 asks for offset 475; near either end the clamp in ir stops the
        // strip at its edge, so x is then off centre.
        ir(x - visible / 2, animado);
        return;
    }
    // Attempts 0 to 19 each schedule another, so the retries end after 20 waits of 50 ms, about a
    // second.
    if (intento > 19) return;
    QPointer<DesplazadorDeTira> yo(this);
    QTimer::singleShot(50, this, [yo, x, animado, intento] {
        if (yo) yo->centrar(x, animado, intento + 1);
    });
}

}  // namespace zunar
