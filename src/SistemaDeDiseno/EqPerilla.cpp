/*
 * Edits a bound value by drag, keys or accessibility steps and paints it as an arc with a pointer.
 * The value itself is read and written through valor_, so painting and editing start from what the
 * binding returns. A drag goes through press, move and release: alEmpezar_ holds the value at its
 * start and also tells whether a drag is under way. Two animated levels, one for hover and one for
 * dragging, feed the enlargement and the glow in paintEvent().
 */
#include "SistemaDeDiseno/EqPerilla.h"

#include "SistemaDeDiseno/AccesibleDeValor.h"
#include "SistemaDeDiseno/CursorAlPasar.h"
#include "SistemaDeDiseno/EqPiezaDeVidrio.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/RecorridoDeValor.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace zunar {

namespace {
constexpr Fichas::Animacion arrastreDeLaPerilla{Fichas::Animacion::Forma::salida, 0.12, 0};

QPointF enDireccion(QPointF centro, double grados, double distancia) {
    const double r = grados * std::numbers::pi / 180;
    return centro + QPointF(std::cos(r), std::sin(r)) * distancia;
}

// The arc from `desde` to `hasta` degrees, growing clockwise on screen (y down).
QPainterPath arco(QPointF centro, double radio, double desde, double hasta) {
    QPainterPath camino;
    const QRectF caja(centro.x() - radio, centro.y() - radio, 2 * radio, 2 * radio);
    // Qt's angles grow counter-clockwise with y up, so screen-clockwise degrees are negated.
    camino.arcMoveTo(caja, -desde);
    // The sweep is negated like the start: from 135 to 405 degrees Qt gets a start of -135 and a
    // sweep of -270.
    camino.arcTo(caja, -desde, -(hasta - desde));
    return camino;
}
}  // namespace

EqPerilla::EqPerilla(Atadura<double> valor, bool apagada, double lado, const QString& etiqueta,
                     std::function<void()> alRestablecer, std::function<void()> alGirar, QWidget* padre)
    : QWidget(padre),
      valor_(std::move(valor)),
      apagada_(apagada),
      lado_(lado),
      alRestablecer_(std::move(alRestablecer)),
      alGirar_(std::move(alGirar)),
      nivelEncima_(Fichas::Movimiento::color, this),
      nivelArrastre_(arrastreDeLaPerilla, this) {
    setFixedSize(sizeHint());
    instalarAccesibleDeValor();
    setAccessibleName(etiqueta);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    new CursorAlPasar(this, QCursor(Qt::SizeVerCursor));
}

QSize EqPerilla::sizeHint() const {
    const int n = static_cast<int>(std::ceil(lado_));
    return {n, n};
}

EqPerilla::Modelo EqPerilla::modelo(double valor, double ancho, double alto) {
    const double v = fraccionSegura(valor);
    // For v = 0.5 the angle is 135 + 0.5 * 270 = 270, which points straight up because y grows
    // downwards. A 64 x 64 frame gives a track radius of 32 - 3 = 29.
    return {a0 + v * (a1 - a0), v > 0.005, std::min(ancho, alto) / 2 - 3};
}

// The cap keeps a last partial step inside the range: 0.99 goes to 1.0, not 1.01. Neither step
// calls alGirar_, which is kept for drags.
void EqPerilla::incrementar() { valor_(std::min(valor_() + 0.02, 1.0)); }
void EqPerilla::decrementar() { valor_(std::max(valor_() - 0.02, 0.0)); }

bool EqPerilla::event(QEvent* evento) {
    if (evento->type() == QEvent::Enter) encima_ = true;
    // Hiding counts as leaving, so the knob does not come back still lit as if the pointer were
    // over it.
    if (evento->type() == QEvent::Leave || evento->type() == QEvent::Hide) encima_ = false;
    nivelEncima_.ir(encima_ ? 1 : 0);
    return QWidget::event(evento);
}

// Only the circle inscribed in the frame takes the pointer.
bool EqPerilla::dentro(QPointF punto) const {
    // With a side of 40, the point (2, 2) lies about 25.5 from the centre, beyond the radius of
    // 20, and is refused.
    const QPointF d = punto - QPointF(lado_ / 2, lado_ / 2);
    return std::hypot(d.x(), d.y()) <= lado_ / 2;
}

void EqPerilla::mousePressEvent(QMouseEvent* e) {
    if (!dentro(e->position())) {
        // An ignored press goes on to the parent widget, so the corners around the circle do not
        // swallow clicks.
        e->ignore();
        return;
    }
    arrastre_.presionar(*e);
}

void EqPerilla::mouseMoveEvent(QMouseEvent* e) {
    const auto traslado = arrastre_.mover(*e);
    // Until the pointer has moved far enough there is no translation, so a plain click leaves the
    // value alone.
    if (!traslado) return;
    if (!alEmpezar_) {
        // The start value is taken once per drag, and alGirar_ likewise runs once, before the
        // first change of value.
        alEmpezar_ = valor_();
        nivelArrastre_.ir(1);
        if (alGirar_) alGirar_();
    }
    // Each move is applied to the start value, not to the last one, so rounding does not build up.
    // Moving 40 of the 160 pt changes the value by 0.25.
    valor_(std::clamp(RecorridoDeValor{recorrido, true}.desde(fraccionSegura(*alEmpezar_), traslado->y()), 0.0, 1.0));
    update();
}

void EqPerilla::mouseReleaseEvent(QMouseEvent* e) {
    // Releasing another button must not end a drag held with the left one.
    if (e->button() != Qt::LeftButton) return;
    arrastre_.soltar(*e);
    alEmpezar_.reset();
    nivelArrastre_.ir(0);
}

void EqPerilla::mouseDoubleClickEvent(QMouseEvent* e) {
    // Qt sends this event in place of the second press, so arrastre_ is not told of that press.
    if (e->button() == Qt::LeftButton && dentro(e->position()) && alRestablecer_) alRestablecer_();
}

void EqPerilla::keyPressEvent(QKeyEvent* e) {
    // Without a reset callback these keys fall through to the ordinary key handling below.
    if ((e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace) && alRestablecer_) {
        alRestablecer_();
        update();
        return;
    }
    const auto cambio = RecorridoDeValor::cambioDeTecla(e->key(), 0.02);
    // The base class ignores keys it does not use, which lets them reach the parent widget.
    if (!cambio) return QWidget::keyPressEvent(e);
    valor_(std::clamp(fraccionSegura(valor_()) + *cambio, 0.0, 1.0));
    update();
}

void EqPerilla::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double e = nivelEncima_.valor(), d = nivelArrastre_.valor();
    const QRectF marco(0, 0, lado_, lado_);
    const QPointF centro = marco.center();
    // Full hover alone gives 1.02; a full drag gives 1 + 0.02 + 0.02 = 1.04, whether or not the
    // pointer is still over the knob.
    const double escala = 1 + 0.02 * std::max(e, d) + 0.02 * d;
    p.translate(centro);
    p.scale(escala, escala);
    // Moving to the centre, scaling and moving back makes the knob grow about its own centre
    // instead of the top left corner.
    p.translate(-centro);
    // The stronger level wins rather than both adding up, so the ring's opacity peaks at 0.28 *
    // 0.3 = 0.084.
    const double brillo = 0.28 * std::max(e, d);
    if (brillo > 0) {
        QColor c = Fichas::acento().en(this);
        c.setAlphaF(static_cast<float>(brillo * 0.3));
        p.setPen(QPen(c, 6));
        p.drawEllipse(marco.adjusted(4, 4, -4, -4));
    }
    const QRectF cuerpo = marco.adjusted(7, 7, -7, -7);
    p.setPen(Qt::NoPen);
    p.setBrush(colorRGB(0x000000, 0.35 * 0.4));
    // The shadow goes down first, 2 pt lower, so that the glass body is painted over it.
    p.drawEllipse(cuerpo.translated(0, 2));
    EqPiezaDeVidrio::pintar(p, cuerpo, {Figura::circulo(), Material::hudWindow, 0.26, Fichas::vidrioTinte, 0, false},
                            this);

    const Modelo m = modelo(valor_(), lado_, lado_);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Fichas::control2.en(this), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(arco(centro, m.radio, a0, a1));
    // At v = 0.005 the arc would span only 1.35 degrees, and its round caps would show as a dot at
    // the start of the track.
    if (m.conArco) {
        p.setPen(QPen((apagada_ ? Fichas::texto2 : Fichas::acento()).en(this), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(arco(centro, m.radio, a0, m.angulo));
    }
    p.setPen(QPen(Fichas::texto.en(this), 2, Qt::SolidLine, Qt::RoundCap));
    // The pointer is 10 pt long and ends 10 pt inside the track: with a track radius of 29 it runs
    // from 9 to 19.
    p.drawLine(enDireccion(centro, m.angulo, m.radio - 20), enDireccion(centro, m.angulo, m.radio - 10));
}

}  // namespace zunar
