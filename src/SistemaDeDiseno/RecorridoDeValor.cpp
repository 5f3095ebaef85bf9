/*
 * Turns pointer positions, drags, keys and wheel turns into values or changes of value along a
 * track, flipping the direction when it grows upwards. The conversions keep no state; Arrastre
 * does, from presionar through mover to soltar.
 */
#include "SistemaDeDiseno/RecorridoDeValor.h"

#include <algorithm>
#include <cmath>

namespace zunar {

double RecorridoDeValor::valorEn(double posicion) const {
    // At 50 pt of a 200 pt track this gives 0.25, or 0.75 when it grows upwards.
    const double v = posicion / std::max(largo, 1.0);
    return haciaArriba ? 1.0 - v : v;
}

double RecorridoDeValor::posicionDe(double fraccion) const {
    return haciaArriba ? largo - largo * fraccion : largo * fraccion;
}

double RecorridoDeValor::desde(double inicio, double traslado) const {
    return haciaArriba ? inicio - traslado / largo : inicio + traslado / largo;
}

std::optional<double> RecorridoDeValor::cambioDeTecla(int tecla, double paso) {
    switch (tecla) {
        case Qt::Key_Left:
        case Qt::Key_Down: return -paso;
        case Qt::Key_Right:
        case Qt::Key_Up: return paso;
        case Qt::Key_PageDown: return -2 * paso;
        case Qt::Key_PageUp: return 2 * paso;
        case Qt::Key_Home: return -1.0;
        case Qt::Key_End: return 1.0;
        default: return std::nullopt;
    }
}

std::optional<double> RecorridoDeValor::cambioDeRueda(QPoint giro, double paso) {
    // The axis that turned more counts, the vertical one on a tie. A delta of 60 with a `paso` of
    // 0.1 gives 0.05.
    const int delta = std::abs(giro.y()) >= std::abs(giro.x()) ? giro.y() : -giro.x();
    if (delta == 0) return std::nullopt;
    return paso * delta / 120.0;
}

bool RecorridoDeValor::Arrastre::presionar(const QMouseEvent& e) {
    if (e.button() != Qt::LeftButton) return false;
    presion_ = e.position();
    empezado_ = false;
    return true;
}

std::optional<QPointF> RecorridoDeValor::Arrastre::mover(const QMouseEvent& e) {
    if (!presion_ || !(e.buttons() & Qt::LeftButton)) return std::nullopt;
    const QPointF traslado = e.position() - *presion_;
    // The threshold only holds back the start: once passed, moves back near the press are still
    // reported.
    if (!empezado_ && std::hypot(traslado.x(), traslado.y()) < umbral_) return std::nullopt;
    empezado_ = true;
    return traslado;
}

bool RecorridoDeValor::Arrastre::soltar(const QMouseEvent& e) {
    if (e.button() != Qt::LeftButton || !presion_) return false;
    presion_.reset();
    empezado_ = false;
    return true;
}

}  // namespace zunar
