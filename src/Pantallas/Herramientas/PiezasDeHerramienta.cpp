/*
 * Shared building blocks for the tool panels' views: a card that swaps its body, a repeating tick,
 * a tile, text lines, an icon and painting helpers. A finished body goes into the card's layout at
 * once, or waits there until a held button is released. Boxes are painted through pintarCaja(), in
 * one go or in short clipped bands; the tile uses the bands too, but keeps the result as a
 * picture. The single text line keeps measures and layouts per text, so a figure that keeps
 * changing costs little.
 */
#include "Pantallas/Herramientas/PiezasDeHerramienta.h"

#include "Dominio/Huella.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Modificador.h"
#include "SistemaDeDiseno/Retratos.h"
#include "SistemaDeDiseno/VentanaTransparente.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zunar {

VistaDeHerramienta::VistaDeHerramienta(QWidget* padre) : QWidget(padre) {
    auto* pila = new QVBoxLayout(this);
    pila->setContentsMargins(0, 0, 0, 0);
}

// Takes ownership of `cuerpo` either way: the layout reparents it, or `pendiente_` holds it. A
// null body discards the one waiting and leaves the shown one in place.
void VistaDeHerramienta::ponerCuerpo(QWidget* cuerpo) {
    if (cuerpo_ != nullptr && cuerpo != nullptr) {
        for (auto* boton : cuerpo_->findChildren<QAbstractButton*>()) {
            if (!boton->isDown()) continue;
            if (!pendiente_) boton->installEventFilter(this);
            pendiente_.reset(cuerpo);
            return;
        }
    }
    pendiente_.reset();  // a newer body than the one waiting
    if (cuerpo == nullptr) return;
    if (cuerpo_) {
        cuerpo_->hide();
        cuerpo_->setParent(nullptr);
        cuerpo_->deleteLater();
    }
    cuerpo_ = cuerpo;
    layout()->addWidget(cuerpo);
    cuerpo->show();
    adjustSize();
}

// Watches the held button. The base result is returned, so the release still reaches the button
// and its click fires. If that click sets a body itself, ponerCuerpo() drops the waiting one and
// the timer finds nothing to do.
bool VistaDeHerramienta::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonRelease) {
        objeto->removeEventFilter(this);
        // After the button has handled its release (and maybe rebuilt the body itself).
        QTimer::singleShot(0, this, [this] {
            if (pendiente_) ponerCuerpo(pendiente_.release());
        });
    }
    return QWidget::eventFilter(objeto, evento);
}

void VistaDeHerramienta::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    if (!Retratos::enCurso() && window() != this) VentanaTransparente::aplicar(window());
}

void VistaDeHerramienta::paintEvent(QPaintEvent* evento) {
    constexpr double kRadio = 12;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A live figure of the body repaints a part of the card behind it. Inside the border and the
    // corners the card is one solid colour: there a plain fill, with no outline to lay out, however
    // tall the part (a live picture repaints its whole rectangle every frame); elsewhere a few rows
    // in bands. A tall part that reaches the border (the whole card) in one go, as a band costs a
    // fill of the whole outline.
    const QRegion& region = evento->region();
    const QColor fondo = Fichas::ventanaSolida.en(this);
    const int r = static_cast<int>(kRadio);
    // The two rectangles form a cross that leaves out a 2-point rim and the four 12-point corner
    // squares. A zone that fits in neither arm counts as not solid, which costs time but not
    // correctness.
    const QRect ancho = rect().adjusted(2, r, -2, -r);
    const QRect alto = rect().adjusted(r, 2, -r, -2);
    const auto solida = [&](const QRect& zona) {
        return fondo.alpha() == 255 && (ancho.contains(zona) || alto.contains(zona));
    };
    // One zone that fails sends the whole region to a single full painting. At a pixel ratio of 2,
    // a zone 32 points tall is 64 device rows and passes, as 8 bands; at 33 points it must be
    // solid.
    if (std::all_of(region.begin(), region.end(),
                    [&](const QRect& zona) { return solida(zona) || zona.height() * devicePixelRatioF() <= 64; })) {
        for (const QRect& zona : region) {
            if (solida(zona))
                p.fillRect(zona, fondo);
            else
                pintarCajaEnFranjas(p, this, zona, kRadio, Fichas::ventanaSolida, Fichas::ventanaBorde);
        }
    } else {
        pintarCaja(p, this, kRadio, Fichas::ventanaSolida, Fichas::ventanaBorde);
    }
}

TicDeHerramienta::TicDeHerramienta(QWidget* vista, std::function<void()> accion)
    : ritmo_(new RitmoALaVista(vista, 1, std::move(accion))) {}

TicDeHerramienta::~TicDeHerramienta() { delete ritmo_; }

// The interval is recorded even when the rhythm is gone: corriendo() tells what was asked,
// enMarcha() what happens. Zero keeps the old period and only withdraws the request.
void TicDeHerramienta::cada(double segundos) {
    if (segundos == intervalo_) return;
    intervalo_ = segundos;
    if (ritmo_ == nullptr) return;
    if (segundos > 0) ritmo_->fijarPeriodo(segundos);
    ritmo_->querer(segundos > 0);
}

qreal escalaEnLaRejilla(const QPainter& p) {
    const QTransform t = p.deviceTransform();
    const qreal escala = t.m11();
    // TxScale is the last type without rotation or shear; mirrored and uneven scales fail as well.
    // At scale 1.5 an offset of 6 device pixels returns 1.5, while 4.5 returns 0, as a picture
    // copied there would fall between pixels.
    if (t.type() > QTransform::TxScale || escala <= 0 || t.m22() != escala || t.dx() != std::round(t.dx()) ||
        t.dy() != std::round(t.dy()))
        return 0;
    return escala;
}

void pintarCaja(QPainter& p, const QWidget* w, double radio, const Color& fondo, const Color& borde) {
    const QRectF marco(w->rect());
    p.fillPath(rectanguloRedondeado(marco, radio), fondo.en(w));
    // A 1-point pen straddles its path, so the path moves in by half a point to keep the stroke
    // inside the widget, and the radius shrinks with it to stay parallel to the edge.
    p.setPen(QPen(borde.en(w), 1));
    p.drawPath(rectanguloRedondeado(marco.adjusted(0.5, 0.5, -0.5, -0.5), radio - 0.5));
}

void pintarCajaEnFranjas(QPainter& p, const QWidget* w, const QRect& zona, double radio, const Color& fondo,
                         const Color& borde) {
    const int filas = std::max(1, static_cast<int>(8 / w->devicePixelRatioF()));
    for (int y = zona.top(); y <= zona.bottom(); y += filas) {
        p.save();
        // Each band draws the whole box through a clip. bottom() is the last row inside the zone,
        // hence the + 1: 10 rows at ratio 2 become bands of 4, 4 and 2. Without the restore, each
        // clip would intersect the one before and leave nothing.
        p.setClipRect(QRect(zona.left(), y, zona.width(), std::min(filas, zona.bottom() + 1 - y)), Qt::IntersectClip);
        pintarCaja(p, w, radio, fondo, borde);
        p.restore();
    }
}

TejaDeHerramienta::TejaDeHerramienta(double radio, Color fondo, Color borde, QWidget* padre)
    : QWidget(padre), radio_(radio), fondo_(fondo), borde_(borde) {}

// A subclass that draws here must also override firmaDeLoFijo(), so that the hash changes with
// what the drawing reads; otherwise the kept picture goes on showing the old state.
void TejaDeHerramienta::pintarLoFijo(QPainter&) {}

std::size_t TejaDeHerramienta::firmaDeLoFijo() const { return 0; }

void TejaDeHerramienta::pintarLaTeja(QPainter& p) {
    const auto pintar = [this](QPainter& q) {
        q.save();
        q.setRenderHint(QPainter::Antialiasing);
        q.fillRect(rect(), Fichas::ventanaSolida.en(this));
        // In bands, as the box was always painted: clipped, its corners come out a shade apart
        // from a fill in one go.
        pintarCajaEnFranjas(q, this, rect(), radio_, fondo_, borde_);
        pintarLoFijo(q);
        q.restore();
    };
    // The picture at the scale it is painted at; off the device pixels' grid the tile is painted as
    // it is, as a copy there would be resampled.
    const qreal escala = escalaEnLaRejilla(p);
    if (escala <= 0) {
        pintar(p);
        return;
    }
    std::size_t firma = firmaDeLoFijo();
    for (const Color& c : {Fichas::ventanaSolida, fondo_, borde_}) mezclarEnHuella(firma, c.en(this).rgba());
    guardada_.pintar(p, *this, firma, pintar, escala);
}

void TejaDeHerramienta::paintEvent(QPaintEvent*) {
    QPainter p(this);
    pintarLaTeja(p);
}

QWidget* filaDeHerramienta(int espacio) {
    auto* w = new QWidget;
    auto* f = new QHBoxLayout(w);
    f->setContentsMargins(0, 0, 0, 0);
    f->setSpacing(espacio);
    return w;
}

LineaDeHerramienta::LineaDeHerramienta(LineaDeTexto linea, Qt::TextElideMode corte)
    : linea_(std::move(linea)), corte_(corte) {
    medidas_.reserve(kMedidas);
    tamano_ = medir(linea_.texto).tamano;
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(linea_.texto);
    setSizePolicy(corte_ == Qt::ElideNone ? QSizePolicy::Fixed : QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMinimumWidth(corte_ == Qt::ElideNone ? tamano_.width() : 0);
    setFixedHeight(tamano_.height());
}

QString LineaDeHerramienta::mostrado() const {
    if (corte_ == Qt::ElideNone) return linea_.texto;
    return QFontMetricsF(linea_.fuente).elidedText(linea_.texto, corte_, width());
}

// Also points `actual_` at the returned entry, which is the one paintEvent() draws, so it is to be
// called only for the text about to be shown.
LineaDeHerramienta::Medida& LineaDeHerramienta::medir(const QString& texto) {
    for (std::size_t i = 0; i < medidas_.size(); ++i)
        if (medidas_[i].texto == texto) return medidas_[actual_ = i];
    LineaDeTexto l = linea_;
    l.texto = texto;
    Medida nueva{texto, l.tamano(), std::nullopt, QSize()};
    if (medidas_.size() < kMedidas) {
        actual_ = medidas_.size();
        medidas_.push_back(std::move(nueva));
    } else {
        // The oldest measured goes.
        actual_ = reemplazo_;
        // The slots are replaced in a ring: the 65th distinct text takes slot 0, the 66th slot 1.
        // Finding a text again does not renew its place.
        reemplazo_ = (reemplazo_ + 1) % kMedidas;
        medidas_[actual_] = std::move(nueva);
    }
    return medidas_[actual_];
}

void LineaDeHerramienta::fijarTexto(const QString& texto) {
    if (texto == linea_.texto) return;
    const QSize antes = tamano_;
    linea_.texto = texto;
    tamano_ = medir(texto).tamano;
    setAccessibleName(texto);
    if (tamano_ != antes) {
        if (corte_ == Qt::ElideNone) setMinimumWidth(tamano_.width());
        updateGeometry();
    }
    update();
}

void LineaDeHerramienta::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    Medida& m = medidas_[actual_];
    // A layout holds for one widget size, as the elided text and its position depend on it. After
    // a resize each text is laid out again when next painted.
    if (!m.disposicion || m.dispuestaEn != size()) {
        LineaDeTexto l = linea_;
        l.texto = mostrado();
        m.disposicion = l.disponer(QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter);
        m.dispuestaEn = size();
    }
    linea_.pintar(p, *m.disposicion, this);
}

TrozosDeHerramienta::TrozosDeHerramienta(std::vector<LineaDeTexto> trozos) : trozos_(std::move(trozos)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(trozos_.empty() ? 0 : trozos_.front().tamano().height());
}

QSize TrozosDeHerramienta::sizeHint() const {
    double ancho = 0;
    for (const auto& t : trozos_) ancho += QFontMetricsF(t.fuente).horizontalAdvance(t.texto);
    return {static_cast<int>(std::ceil(ancho)) + 1, height()};
}

void TrozosDeHerramienta::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    double x = 0;
    for (std::size_t i = 0; i < trozos_.size(); ++i) {
        LineaDeTexto t = trozos_[i];
        const QFontMetricsF m(t.fuente);
        // Only the last piece gives way, to the width the earlier ones left. The 1 added to each
        // rectangle is slack for rounding and is not carried into `x`.
        if (i + 1 == trozos_.size()) t.texto = m.elidedText(t.texto, Qt::ElideMiddle, width() - x);
        const double a = m.horizontalAdvance(t.texto);
        t.pintar(p, QRectF(x, 0, a + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, this);
        x += a;
    }
}

void pintarEtiquetasRepartidas(QPainter& p, const QRectF& marco, const QStringList& etiquetas, const QFont& fuente,
                               const QWidget* w) {
    const QFontMetricsF m(fuente);
    double ocupado = 0;
    for (const auto& s : etiquetas) ocupado += m.horizontalAdvance(s);
    // In 300 points, labels of 20, 40 and 30 leave 210, so two gaps of 105: they start at 0, 125
    // and 270, and the last ends at 300. A single label stays at the left; labels wider than the
    // frame get a negative gap and overlap.
    const double hueco = etiquetas.size() > 1 ? (marco.width() - ocupado) / static_cast<double>(etiquetas.size() - 1) : 0;
    double x = marco.x();
    for (const auto& s : etiquetas) {
        LineaDeTexto{s, fuente, Fichas::texto3}.pintar(p, QRectF(x, marco.y(), m.horizontalAdvance(s) + 1, marco.height()),
                                                      Qt::AlignLeft | Qt::AlignVCenter, w);
        x += m.horizontalAdvance(s) + hueco;
    }
}

IconoDeHerramienta::IconoDeHerramienta(Icono icono) : icono_(icono) { setFixedSize(13, 13); }

void IconoDeHerramienta::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    EqIcono::pintar(p, icono_, QRectF(rect()), 13, Fichas::texto3.en(this));
}

}  // namespace zunar
