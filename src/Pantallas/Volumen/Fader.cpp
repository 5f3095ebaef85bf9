/*
 * Draws a vertical fader with its scale, track, thumb and optional level meter, and turns drags
 * and keys into level requests. Input never changes the stored level: it goes out through poner,
 * and the owner brings the result back with fijar(). Meter ticks have a cheaper path that touches
 * only the rows the bar's top crossed, either through a normal repaint or through an open batch.
 * For direct drawing the fader keeps a picture of what lies under the meter; puedePonerMedidor()
 * prepares it, componerMedidor() uses it, and paintEvent() drops it when something else repaints
 * that area.
 */
#include "Pantallas/Volumen/Fader.h"

#include "Pantallas/Volumen/PuestaDeMedidores.h"
#include "Pantallas/Volumen/SeccionVolumen.h"
#include "SistemaDeDiseno/CursorAlPasar.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/PuestaDirecta.h"
#include "SistemaDeDiseno/RecorridoDeValor.h"

#include <QBackingStore>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace zunar {

namespace {

// Shapes outside the dirty area are skipped before a path is built. The radius is half the shorter
// side, so a bar 6 wide and 2 high gets a radius of 1, not 3.
void pintarCapsula(QPainter& pintor, const QRectF& r, const QColor& c, const QRectF& sucio) {
    if (r.height() <= 0 || !r.intersects(sucio)) return;
    QPainterPath camino;
    const double radio = std::min(r.width(), r.height()) / 2;
    camino.addRoundedRect(r, radio, radio);
    pintor.fillPath(camino, c);
}

}  // namespace

Fader::Fader(QWidget* padre) : QWidget(padre), silencio_(Fichas::Movimiento::color, this) {
    setMouseTracking(true);
    setMinimumSize(40, 60);
    // In the Tab order with the ring, as every control the pointer moves.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    new Manita(this);
}

// Equal values do nothing, a change in the meter alone goes to fijarMedidor(), and anything else
// repaints the whole fader. The first call always takes the full path, so names and colours are
// set even if the values equal the defaults.
void Fader::fijar(const Campos& campos) {
    if (fijado_ && campos == campos_) return;
    if (fijado_) {
        Campos sinMedidor = campos;
        // With the old meter put into the copy, equality means that the meter is the only
        // difference.
        sinMedidor.medidor = campos_.medidor;
        if (sinMedidor == campos_) {
            fijarMedidor(campos.medidor);
            return;
        }
    }
    // The three comparisons need the old values, so they must run before campos_ is overwritten.
    const bool cambioDeSilencio = campos.silenciada != campos_.silenciada;
    const bool otroNombre = !fijado_ || campos.nombre != campos_.nombre;
    const bool otroNivel = !fijado_ || campos.nivel != campos_.nivel;
    campos_ = campos;
    if (otroNombre) setAccessibleName(tr("Volumen de %1").arg(campos_.nombre));
    if (otroNivel) setAccessibleDescription(valorAccesible());
    // The first values are drawn as they are; later mute changes fade.
    if (!fijado_)
        silencio_.saltar(campos_.silenciada ? 1.0 : 0.0);
    else if (cambioDeSilencio)
        silencio_.ir(campos_.silenciada ? 1.0 : 0.0);
    fijado_ = true;
    update();
}

void Fader::fijarMedidor(std::optional<double> medidor) {
    if (medidor == campos_.medidor) return;
    const bool otraForma = medidor.has_value() != campos_.medidor.has_value();
    // The bar's height in whole pixels. At a height of 200, 0.500 and 0.502 both give 100, so that
    // tick is stored but paints nothing; 0.51 gives 102. Values outside 0 to 1 are clamped.
    const auto alto = [h = height()](const std::optional<double>& m) {
        return static_cast<int>(std::lround(h * std::clamp(m.value_or(0.0), 0.0, 1.0)));
    };
    const int antes = alto(campos_.medidor);
    const int ahora = alto(medidor);
    campos_.medidor = medidor;
    // With or without a meter the track moves: all of it again.
    if (otraForma) {
        update();
        return;
    }
    if (antes == ahora || !isVisible()) return;
    // A tall area is filled by Qt's thread pool: the few rows the top moved through are not, and
    // the rounded ends and the antialiasing reach a few pixels past them.
    const int margen = static_cast<int>(kAnchoDelMedidor);
    // Has to come after campos_.medidor is stored, since the column depends on it. Rows count from
    // the top: at a height of 200, going from 100 to 120 gives 20 rows starting at 80, plus the
    // margin at both ends.
    const QRect columna = columnaDelMedidor();
    const QRect filas(columna.left(), height() - std::max(antes, ahora) - margen, columna.width(),
                      std::abs(antes - ahora) + 2 * margen);
    // While a batch is open it takes the rows, and no repaint is requested from here.
    if (auto* lote = PuestaDeMedidores::abierta()) {
        lote->anotar(*this, filas);
        return;
    }
    repintarMedidor(filas);
}

double Fader::xDelMedidor() const { return centroDelCarril() + kAnchoDelCarril / 2 + kHuecoDelMedidor; }

QRect Fader::columnaDelMedidor() const {
    if (!campos_.medidor) return {};
    const double mx = xDelMedidor();
    // The meter can start on a fraction of a pixel. From mx = 30.5 the column begins at 29 and
    // ends 1.5 pixels past the bar, which leaves room for the antialiased edges.
    return {static_cast<int>(std::floor(mx)) - 1, 0, static_cast<int>(kAnchoDelMedidor) + 3, height()};
}

void Fader::repintarMedidor(const QRect& filas) {
    // Remembers which rows the meter itself asked for, so that paintEvent() can tell them from a
    // repaint with another cause.
    pedida_ += filas;
    update(filas);
}

// Says whether the meter may be drawn straight into the window, and on success also leaves atras_
// ready, so it must precede componerMedidor(). It refuses when the fader is itself the window,
// rows are still waiting for a normal repaint, there is no meter, the pixel ratio is not 1, the
// thumb or scale could reach the column, or the rows are not fully in view.
bool Fader::puedePonerMedidor(const QRect& filas) {
    QWidget* ventana = window();
    const QRect columna = columnaDelMedidor();
    // Only the meter's own pixels: the thumb and the scale stay left of its column.
    const double cx = centroDelCarril();
    if (ventana == this || !pedida_.isEmpty() || columna.isEmpty() || devicePixelRatioF() != 1.0 ||
        columna.left() < cx + kAnchoDelPulgar / 2 + 1 || columna.left() < 8 + anchoDeLaEscala() + 1 ||
        !PuestaDirecta::todaALaVista(*this, filas & rect()))
        return false;
    const LugarDelMedidor lugar{mapTo(ventana, QPoint()), columna, AspectoDeVentana::de(this)};
    // The picture holds for one position in the window, one column and one window aspect. A change
    // in any of them takes it again.
    if (atras_.isNull() || lugar != lugarDeAtras_) {
        lugarDeAtras_ = lugar;
        atras_ = QImage(columna.size(), QImage::Format_ARGB32_Premultiplied);
        PuestaDirecta::loDeDebajo(*this, columna, atras_);
    }
    return true;
}

// The painter works in window coordinates, so it is first moved to the fader's origin; the rows
// are the fader's own.
void Fader::componerMedidor(QPainter& pintor, const QRect& filas) const {
    const QRect zona = filas & columnaDelMedidor() & rect();
    if (zona.isEmpty()) return;
    pintor.save();
    pintor.translate(lugarDeAtras_.enLaVentana);
    pintor.setClipRect(zona);
    // Source replaces the old pixels instead of blending. The bar is translucent, so drawing it
    // over its previous self would darken or tint it more with each tick.
    pintor.setCompositionMode(QPainter::CompositionMode_Source);
    pintor.drawImage(zona.topLeft(), atras_, zona.translated(-lugarDeAtras_.columna.topLeft()));
    pintor.setCompositionMode(QPainter::CompositionMode_SourceOver);
    pintor.setRenderHint(QPainter::Antialiasing);
    // The dirty area grows by a pixel for the edges, while the clip still confines the drawing to
    // the zone.
    pintarMedidor(pintor, QRectF(zona).adjusted(-1, -1, 1, 1));
    pintor.restore();
}

std::vector<QString> Fader::escala(bool centrado) {
    if (centrado) return {QStringLiteral("+12"), QStringLiteral("0"), QStringLiteral("\u221212")};
    return {QStringLiteral("100"), QStringLiteral("50"), QStringLiteral("0")};
}

QString Fader::valorAccesible() const { return SeccionVolumen::porcentaje(campos_.nivel); }

double Fader::centroDelCarril() const {
    // The track group (track, gap and meter) is centred in the fader.
    const double grupo = campos_.medidor ? kAnchoDelCarril + kHuecoDelMedidor + kAnchoDelMedidor : kAnchoDelCarril;
    // Without a meter this is half the width. With one, the track's centre moves left by half of
    // the gap plus the meter, so gaining or losing a meter shifts the whole track.
    return width() / 2.0 - grupo / 2.0 + kAnchoDelCarril / 2.0;
}

void Fader::paintEvent(QPaintEvent* evento) {
    QPainter p(this);
    // Into the window's picture (not a render elsewhere): anything but the meter's own rows painted
    // over its column may have changed what lies under it.
    QBackingStore* almacen = window()->backingStore();
    if (almacen != nullptr && p.paintEngine()->paintDevice() == almacen->paintDevice()) {
        soloDirectos_ = false;
        const QRegion& region = evento->region();
        // Must run before the painted rows leave pedida_ below; afterwards the meter's own rows
        // would look foreign and discard the picture on each tick.
        if (!atras_.isNull() && !(region - pedida_).isEmpty() && region.intersects(lugarDeAtras_.columna))
            atras_ = QImage();
        pedida_ -= region;
    }
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    // A tick of the meter repaints a few rows beside the track: what lies wholly outside them is
    // not drawn (its layout and paths cost more than the rows' pixels). One pixel of margin keeps
    // the antialiased edges.
    const QRectF sucio = QRectF(evento->rect()).adjusted(-1, -1, 1, 1);

    // The scale, inset 8 from the leading edge: top, middle and bottom labels.
    if (sucio.left() < 8 + anchoDeLaEscala() + 1) {
        const QFont letra = Fichas::Tipo::cifras(8.5, Fichas::Tipo::Peso::medio);
        p.setFont(letra);
        p.setPen(Fichas::texto3.en(this));
        const auto rotulos = escala(campos_.centrado);
        const double altoDeLetra = QFontMetricsF(letra).height();
        const QRectF filas[] = {QRectF(8, 0, w, altoDeLetra), QRectF(8, h / 2 - altoDeLetra / 2, w, altoDeLetra),
                                QRectF(8, h - altoDeLetra, w, altoDeLetra)};
        const Qt::Alignment alineaciones[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
        for (int i = 0; i < 3; ++i)
            if (filas[i].intersects(sucio)) p.drawText(filas[i], Qt::AlignLeft | alineaciones[i], rotulos[i]);
    }

    const double cx = centroDelCarril();
    const double x0 = cx - kAnchoDelCarril / 2;
    const QColor relleno = this->relleno();
    const auto capsula = [&](const QRectF& r, const QColor& c) { pintarCapsula(p, r, c, sucio); };

    capsula(QRectF(x0, 0, kAnchoDelCarril, h), Fichas::control2.en(this));
    const double nivel = campos_.nivel;
    if (campos_.centrado) {
        const QRectF linea(x0, h / 2 - 0.5, kAnchoDelCarril, 1);
        if (linea.intersects(sucio)) p.fillRect(linea, Fichas::filete2.en(this));
        const double alto = h * std::abs(nivel - 0.5);
        // At a height of 200, a level of 0.75 fills 50 pixels upward from the middle (y 50 to
        // 100), and 0.25 fills 50 downward from it (y 100 to 150). At 0.5 the height is zero and
        // no fill is drawn.
        const double abajo = nivel >= 0.5 ? h / 2 : h * nivel;  // raised from the bottom
        capsula(QRectF(x0, h - abajo - alto, kAnchoDelCarril, alto), relleno);
    } else {
        const double alto = h * std::clamp(nivel, 0.0, 1.0);
        capsula(QRectF(x0, h - alto, kAnchoDelCarril, alto), relleno);
    }

    // Drawn before the thumb because the function may return early below.
    pintarMedidor(p, sucio);

    // The thumb: its centre line at the level, with a short shadow below.
    const double yPulgar = RecorridoDeValor{h, true}.posicionDe(std::clamp(nivel, 0.0, 1.0)) - kAltoDelPulgar / 2;
    const QRectF pulgar(cx - kAnchoDelPulgar / 2, yPulgar, kAnchoDelPulgar, kAltoDelPulgar);
    // The extra pixel covers the shadow. The thumb is the last thing painted, so returning here
    // skips nothing else.
    if (!pulgar.adjusted(0, 0, 0, 1).intersects(sucio)) return;
    QPainterPath sombra;
    sombra.addRoundedRect(pulgar.translated(0, 1), 2, 2);
    p.fillPath(sombra, QColor(0, 0, 0, 153));
    QPainterPath cuerpo;
    cuerpo.addRoundedRect(pulgar, 2, 2);
    p.fillPath(cuerpo, encimaAhora_ ? QColor(Qt::white) : Fichas::texto.en(this));
}

// silencio_ heads for 1 when muted and 0 when not, so the values between them fade the track and
// the meter together.
QColor Fader::relleno() const { return mezclar(Fichas::acento().en(this), Fichas::texto3.en(this), silencio_.valor()); }

void Fader::pintarMedidor(QPainter& pintor, const QRectF& sucio) const {
    if (!campos_.medidor) return;
    const double h = height();
    const double mx = xDelMedidor();
    pintarCapsula(pintor, QRectF(mx, 0, kAnchoDelMedidor, h), Fichas::control2.en(this), sucio);
    const double alto = h * std::clamp(*campos_.medidor, 0.0, 1.0);
    QColor barra = relleno();
    barra.setAlphaF(barra.alphaF() * 0.55);
    pintarCapsula(pintor, QRectF(mx, h - alto, kAnchoDelMedidor, alto), barra, sucio);
}

// Measuring text on every paint would be costly, so the widest label is kept and measured again
// only when centrado switches to the other set of labels.
double Fader::anchoDeLaEscala() const {
    if (!anchoDeLaEscala_ || anchoDeLaEscala_->first != campos_.centrado) {
        const QFontMetricsF medida(Fichas::Tipo::cifras(8.5, Fichas::Tipo::Peso::medio));
        double ancho = 0;
        for (const auto& rotulo : escala(campos_.centrado))
            ancho = std::max(ancho, medida.boundingRect(rotulo).right());
        anchoDeLaEscala_ = {campos_.centrado, ancho};
    }
    return anchoDeLaEscala_->second;
}

// Sends the level under the pointer and stores nothing; the thumb stays put until fijar() brings a
// new level.
void Fader::informar(double y) { poner(RecorridoDeValor{static_cast<double>(height()), true}.valorEn(y)); }

// An accepted press already reports a level, so clicking on the track jumps there without any
// drag. Refused presses go on to the base class.
void Fader::mousePressEvent(QMouseEvent* evento) {
    if (!arrastre_.presionar(*evento)) return QWidget::mousePressEvent(evento);
    informar(evento->position().y());
}

void Fader::mouseMoveEvent(QMouseEvent* evento) {
    if (!arrastre_.mover(*evento)) return QWidget::mouseMoveEvent(evento);
    informar(evento->position().y());
}

void Fader::mouseReleaseEvent(QMouseEvent* evento) {
    arrastre_.soltar(*evento);
    QWidget::mouseReleaseEvent(evento);
}

void Fader::keyPressEvent(QKeyEvent* evento) {
    const auto cambio = RecorridoDeValor::cambioDeTecla(evento->key(), kPasoDeTecla);
    // That attribute stops the mouse but not the keyboard, so a fader made inert by its owner has
    // to refuse keys here.
    if (!cambio || testAttribute(Qt::WA_TransparentForMouseEvents)) return QWidget::keyPressEvent(evento);
    // Steps from the last level received through fijar(); at 1.0 a step up sends 1.0 again.
    poner(std::clamp(campos_.nivel + *cambio, 0.0, 1.0));
    evento->accept();
}

void Fader::enterEvent(QEnterEvent*) {
    encimaAhora_ = true;
    update();
    // The flag is set before the callback runs, so code called from there finds the hover state up
    // to date.
    encima(true);
}

void Fader::leaveEvent(QEvent*) {
    encimaAhora_ = false;
    update();
    encima(false);
}

}  // namespace zunar
