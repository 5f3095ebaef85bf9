/*
 * Lets the user drag a volume cap along a track and stores it as a preference. Pointer events on
 * the track pass through `arrastre_`; llevarA() then turns the x into a fraction, clamps it and
 * writes it out. The widgets keep no copy of the cap: painting and the accessible description both
 * read it back through Medicion::volumenMaximo(). Hover and drag flags drive two transitions, one
 * sizing the thumb and one fading its halo, while a volume change in the facade only repaints the
 * track.
 */
#include "Pantallas/Autoajuste/MedidorDeVolumen.h"

#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/Medicion/Medicion.h"
#include "Plataforma/Preferencias.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/LineaCortada.h"
#include "SistemaDeDiseno/RecorridoDeValor.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zunar {

namespace {

// The track's centre line, half of kAlto (58); the two labels are centred at 6 and 50, above and
// below it.
constexpr double kCentroDelTope = 29;

QFont fuenteDeRotuloDelTope() {
    QFont f = Fichas::Tipo::cifras(9.5, Fichas::Tipo::Peso::semi);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    return f;
}

void pintarCapsulaDelTope(QPainter& p, const QRectF& r, const QColor& color) {
    QPainterPath forma;
    forma.addRoundedRect(r, r.height() / 2, r.height() / 2);
    p.fillPath(forma, color);
}

// Centred on its mark, but kept whole inside the track near either end (a mark at 95 % would push
// half of it past the right edge).
void rotularDelTope(QPainter& p, const QString& texto, QPointF centro, const QColor& color, double anchoDeLaPista) {
    const QFontMetricsF medidas(p.font());
    const double ancho = medidas.horizontalAdvance(texto);
    // The inner max keeps the upper bound from going negative when the text is wider than the
    // track, since std::clamp needs its bounds in order. With a track of 200, a text of 60 and a
    // mark at 190, the text would start at 160 and is held at 140.
    const double izquierda = std::clamp(centro.x() - ancho / 2, 0.0, std::max(0.0, anchoDeLaPista - ancho));
    p.setPen(color);
    // drawText places the baseline, so it goes below the centre by half of ascent minus descent:
    // with 9 and 3 that is 3 lower, and the line then spans 6 above to 6 below.
    p.drawText(QPointF(izquierda, centro.y() + (medidas.ascent() - medidas.descent()) / 2), texto);
}

}  // namespace

MedidorDeVolumen::Pista::Pista(ZunarFacade& facade, QWidget* padre)
    : QWidget(padre),
      facade_(facade),
      escala_(Fichas::Movimiento::pulgar, this, 1),
      halo_(Fichas::Movimiento::pulgar, this, 0) {
    setObjectName(QStringLiteral("pistaDelTope"));
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(kAlto);
}

bool MedidorDeVolumen::Pista::event(QEvent* evento) {
    if (evento->type() == QEvent::Enter || evento->type() == QEvent::HoverEnter) {
        encima_ = true;
        seguirAlPulgar();
    } else if (evento->type() == QEvent::Leave || evento->type() == QEvent::HoverLeave) {
        encima_ = false;
        seguirAlPulgar();
    }
    return QWidget::event(evento);
}

void MedidorDeVolumen::Pista::seguirAlPulgar() {
    // The thumb swells only while hovered and not held, but the halo stays through a drag even
    // when the pointer leaves the track. Hovering gives 1.25 and 1, dragging 1 and 1, neither 1
    // and 0.
    escala_.ir(encima_ && !arrastrando_ ? 1.25 : 1.0);
    halo_.ir(encima_ || arrastrando_ ? 1.0 : 0.0);
    update();
}

void MedidorDeVolumen::Pista::llevarA(double x) {
    // A track without width has no scale to turn an x into a fraction.
    if (width() <= 0) return;
    // The press point starts the drag; the cap then follows the pointer.
    if (!arrastrando_) {
        arrastrando_ = true;
        seguirAlPulgar();
    }
    // A pull past either limit stops there: a value of 0.95 is stored as 0.85, one of 0.05 as
    // 0.20.
    const double tope = std::clamp(recorrido().valorEn(x), kMinimo, kMaximo);
    Preferencias::estandar().fijarDoble(Medicion::kClaveDelTope, tope);
    update();
    // The track can be built under another parent or none; the cast then yields null and there is
    // no description to refresh.
    if (auto* medidor = dynamic_cast<MedidorDeVolumen*>(parentWidget())) medidor->anunciar();
}

void MedidorDeVolumen::Pista::mousePressEvent(QMouseEvent* evento) {
    if (!arrastre_.presionar(*evento)) return QWidget::mousePressEvent(evento);
    llevarA(evento->position().x());
}

void MedidorDeVolumen::Pista::mouseMoveEvent(QMouseEvent* evento) {
    // Moves count only after an accepted press has set `arrastrando_`; plain hovering, which mouse
    // tracking also reports here, must not change the cap.
    if (!arrastrando_ || !arrastre_.mover(*evento)) return QWidget::mouseMoveEvent(evento);
    llevarA(evento->position().x());
}

void MedidorDeVolumen::Pista::mouseReleaseEvent(QMouseEvent* evento) {
    if (!arrastrando_ || !arrastre_.soltar(*evento)) return QWidget::mouseReleaseEvent(evento);
    // Nothing is stored on release, as the press and each accepted move have already written their
    // value.
    arrastrando_ = false;
    seguirAlPulgar();
}

void MedidorDeVolumen::Pista::paintEvent(QPaintEvent*) {
    const double w = width();
    const double c = topeMostrado();
    const double v = std::clamp(facade_.volumen(), 0.0, 1.0);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    pintarCapsulaDelTope(p, QRectF(0, kCentroDelTope - 3, w, 6), Fichas::control2.en(this));
    pintarCapsulaDelTope(p, QRectF(0, kCentroDelTope - 3, w * c, 6), Fichas::acento().en(this));
    p.fillRect(QRectF(std::floor(w * v), kCentroDelTope - 8, 1, 16), Fichas::texto2.en(this));  // on whole pixels: crisp

    const QPointF centro(w * c, kCentroDelTope);
    QColor halo = Fichas::acento().conOpacidad(0.16).en(this);
    // The transition scales the colour's own alpha, so halfway through the fade the halo has half
    // its full opacity, and at 0 it is invisible.
    halo.setAlphaF(static_cast<float>(halo.alphaF() * halo_.valor()));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(centro, 15.0, 15.0);
    const double r = 7 * escala_.valor();
    p.setBrush(Fichas::acento().en(this));
    p.drawEllipse(centro, r, r);
    p.setBrush(Qt::NoBrush);
    const double borde = 1.5 * escala_.valor();
    p.setPen(QPen(Qt::white, borde));
    // A stroke is centred on its path, so the radius shrinks by half the pen to keep the ring
    // within the disc: at rest the path is at 6.25 and the ring spans 5.5 to 7.
    p.drawEllipse(centro, r - borde / 2, r - borde / 2);

    p.setFont(fuenteDeRotuloDelTope());
    rotularDelTope(p, tr("tope ") + porcentaje(c), {w * c, 6}, Fichas::acento().en(this), w);
    rotularDelTope(p, tr("vuelve a ") + porcentaje(v), {w * v, 50}, Fichas::texto3.en(this), w);
}

MedidorDeVolumen::MedidorDeVolumen(ZunarFacade& facade, QWidget* padre)
    : QWidget(padre), facade_(facade), pista_(new Pista(facade, this)) {
    setObjectName(QStringLiteral("medidorDeVolumen"));
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, kEspacioArriba, 0, 0);
    fila->setSpacing(14);
    EqCap::Campos cap;
    cap.texto = tr("Volumen");
    auto* rotulo = new EqCap(cap, this);
    rotulo->setObjectName(QStringLiteral("rotuloDelTope"));
    rotulo->setFixedWidth(84);
    fila->addWidget(rotulo, 0, Qt::AlignVCenter);
    fila->addWidget(pista_, 1);
    auto* nota = new LineaCortada(tr("se ajusta solo, 20 dB sobre el ruido"), Fichas::Tipo::texto(11.5), Fichas::texto2,
                                  this);
    nota->setObjectName(QStringLiteral("notaDelTope"));
    fila->addWidget(nota, 0, Qt::AlignVCenter);
    // Called once here so that the accessible description exists before the first drag.
    anunciar();
    // The volume mark and its label follow the output, also while the cap is dragged.
    connect(&facade, &ZunarFacade::cambio, this, [this](ZunarFacade::Campo campo) {
        if (campo == ZunarFacade::Campo::volumen) pista_->update();
    });
}

double MedidorDeVolumen::topeMostrado() { return Medicion::volumenMaximo(); }

QString MedidorDeVolumen::porcentaje(double fraccion) {
    return QString::number(static_cast<long>(std::lround(fraccion * 100))) + QStringLiteral(" %");
}

void MedidorDeVolumen::anunciar() {
    setAccessibleName(tr("Tope del volumen de medición"));
    setAccessibleDescription(porcentaje(topeMostrado()));
}

}  // namespace zunar
