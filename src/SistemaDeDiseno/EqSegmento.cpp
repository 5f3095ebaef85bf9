/*
 * Builds the segmented control from one button per option, laid out on a rail, and draws the track
 * and the sliding thumb behind them. The cells report hover and press to the control, which writes
 * the choice through the elegido_ binding and repaints; the cells read the same binding back to
 * know whether they are chosen. Painting drives the thumb: it measures the cells, compares the
 * chosen rectangle with the last target and starts a slide when one target replaces another. The
 * cells are child widgets, so their text lands on top of the thumb.
 */
#include "SistemaDeDiseno/EqSegmento.h"

#include "SistemaDeDiseno/EqPiezaDeVidrio.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Superficie.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <tuple>

namespace zunar {

namespace {

// A segment: a button to accessibility (its text as the name, checked while it is the chosen one),
// with its own press and hover handling.
class Celda : public QAbstractButton {
public:
    Celda(EqSegmento* control, int i, QString texto, bool compacto)
        : control_(control),
          i_(i),
          texto_(std::move(texto)),
          compacto_(compacto),
          presion_(Fichas::Movimiento::hundido, this) {
        setAttribute(Qt::WA_Hover);
        setText(texto_);
        setCheckable(true);
        const auto m = EqSegmento::medidas(compacto);
        setFixedHeight(static_cast<int>(m.altoDelSegmento));
    }
    QSize sizeHint() const override {
        const auto m = EqSegmento::medidas(compacto_);
        // The two flags change only the colour, so the hint is the same whether or not the segment
        // is chosen or hovered. Padding goes on both sides: 20 extra in compact, 28 otherwise.
        const QSize t = EqSegmento::celda(texto_, compacto_, false, false).tamano();
        return {t.width() + static_cast<int>(2 * m.relleno), static_cast<int>(m.altoDelSegmento)};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::Enter) control_->entrar(i_);
        if (e->type() == QEvent::Leave) control_->salir(i_);
        return QAbstractButton::event(e);
    }
    void mousePressEvent(QMouseEvent* e) override {
        // The base press and release handlers are not called, so the mouse does not raise clicked;
        // the constructor connects that signal to soltar, and a mouse click would otherwise choose
        // twice.
        if (e->button() != Qt::LeftButton) return;
        // Global coordinates keep the measured travel independent of the widget's own position.
        inicio_ = e->globalPosition();
        control_->presionar(i_);
        presion_.ir(1);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        presion_.ir(0);
        control_->soltar(i_, e->globalPosition() - inicio_);
    }
    // The base class would flip the checked state on a click; here paintEvent copies it from the
    // binding instead.
    void nextCheckState() override {}
    void paintEvent(QPaintEvent*) override {
        // seleccionada must be set before the first paint, since it is called without a check.
        // Comparing first avoids touching the button when nothing changed.
        if (isChecked() != seleccionada()) setChecked(seleccionada());
        QPainter p(this);
        // Shrinks about the centre, down to 0.97 of the size when fully pressed.
        const double s = 1 - 0.03 * presion_.valor();
        const QPointF c = QRectF(rect()).center();
        p.translate(c);
        p.scale(s, s);
        p.translate(-c);
        EqSegmento::celda(texto_, compacto_, seleccionada(), control_->encima() == i_)
            .pintar(p, QRectF(rect()), Qt::AlignCenter, this);
    }

public:
    std::function<bool()> seleccionada;

private:
    EqSegmento* control_;
    int i_;
    QString texto_;
    bool compacto_;
    QPointF inicio_;
    Transicion presion_;
};

}  // namespace

EqSegmento::EqSegmento(std::vector<QString> opciones, Atadura<int> elegido, bool crecer, bool compacto, QWidget* padre)
    : QWidget(padre),
      opciones_(std::move(opciones)),
      elegido_(std::move(elegido)),
      crecer_(crecer),
      compacto_(compacto),
      carril_(new QWidget(this)),
      deslizar_(Fichas::Movimiento::pulgar, this, 1) {
    const Medidas m = medidas(compacto);
    setFixedHeight(static_cast<int>(m.altoDelControl));
    setSizePolicy(crecer ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* marco = new QHBoxLayout(this);
    marco->setContentsMargins(2, 2, 2, 2);
    marco->addWidget(carril_);
    auto* fila = new QHBoxLayout(carril_);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(2);
    for (int i = 0; i < static_cast<int>(opciones_.size()); ++i) {
        auto* celda = new Celda(this, i, opciones_[static_cast<std::size_t>(i)], compacto);
        celda->seleccionada = [this, i] { return elegido_() == i; };
        celda->setSizePolicy(crecer ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The cells are created without a parent; adding them to the rail's layout makes carril_
        // their parent and owner, which is also why their geometry() is in rail coordinates.
        // Stretch 1 shares the width out among the segments when growing.
        fila->addWidget(celda, crecer ? 1 : 0, Qt::AlignVCenter);
        celdas_.push_back(celda);
        // Space or Return on a focused segment chooses it, as a click does.
        connect(celda, &QAbstractButton::clicked, this, [this, i] { soltar(i, {}); });
    }
    if (!crecer) fila->addStretch(0);
}

EqSegmento::Medidas EqSegmento::medidas(bool compacto) {
    // The control is the segment plus the layout's margin of 2 above and below: 24 + 4 = 28 and 28
    // + 4 = 32. Change them together.
    return compacto ? Medidas{24, 28, 11, 10} : Medidas{28, 32, 11.5, 14};
}

LineaDeTexto EqSegmento::celda(const QString& texto, bool compacto, bool elegida, bool encima) {
    // Letter spacing follows the size: 0.44 at size 11 and 0.46 at 11.5. Being chosen wins over
    // being hovered.
    const double tamano = medidas(compacto).tamanoDeLetra;
    return {texto, conInterletra(Fichas::Tipo::texto(tamano, Fichas::Tipo::Peso::semi), 0.04 * tamano),
            elegida  ? Fichas::texto
            : encima ? Fichas::texto2
                     : Fichas::texto3};
}

QWidget* EqSegmento::segmento(int i) const {
    return i >= 0 && i < static_cast<int>(celdas_.size()) ? celdas_[static_cast<std::size_t>(i)] : nullptr;
}

// A later entry into another segment is never undone by the earlier one's exit.
void EqSegmento::entrar(int i) {
    encima_ = i;
    update();
    for (QWidget* c : celdas_) c->update();
}

void EqSegmento::salir(int i) {
    if (encima_ == i) encima_.reset();
    for (QWidget* c : celdas_) c->update();
}

void EqSegmento::presionar(int i) {
    if (presionado_ != i) presionado_ = i;
}

void EqSegmento::soltar(int i, QPointF traslado) {
    presionado_.reset();
    // A release counts as a choice only with less than 12 of travel on both axes: (11, 5) chooses,
    // (12, 0) does not. The keyboard path passes a zero travel, so it passes this test.
    if (std::abs(traslado.x()) < 12 && std::abs(traslado.y()) < 12) elegido_(i);
    // The control's own repaint is what moves the thumb; the cells repaint because both the old
    // and the new choice change colour.
    update();
    for (QWidget* c : celdas_) c->update();
}

// The segments' rectangles in the rail's coordinates, replaced as a whole when any changes.
void EqSegmento::medir() {
    MarcosDeSegmento nuevos;
    for (int i = 0; i < static_cast<int>(celdas_.size()); ++i)
        nuevos[i] = QRectF(celdas_[static_cast<std::size_t>(i)]->geometry());
    if (nuevos != marcos_) marcos_ = std::move(nuevos);
}

std::optional<QRectF> EqSegmento::pulgar() const {
    const int i = elegido_();
    const auto it = marcos_.find(i);
    // A bound index outside the options, such as -1, has no entry and leaves the control without a
    // thumb.
    if (it == marcos_.end()) return std::nullopt;
    return it->second;
}

// The thumb slides with the spring from where it is drawn now towards the chosen rectangle; it
// appears and disappears without sliding.
void EqSegmento::seguirAlPulgar() {
    const std::optional<QRectF> destino = pulgar();
    // This runs on each paint, so an unchanged target must leave the running spring alone.
    if (destino == hacia_) return;
    if (hacia_ && destino) {
        // Must come before the spring is reset and before hacia_ is replaced, because
        // rectanguloAhora reads both. A choice made in mid-slide thus continues from the drawn
        // position.
        desde_ = rectanguloAhora();
        deslizar_.saltar(0);
        deslizar_.ir(1);
    } else {
        desde_.reset();
    }
    hacia_ = destino;
}

QRectF EqSegmento::rectanguloAhora() const {
    // Needs hacia_ to hold a value; without a start rectangle the thumb is drawn right at its
    // target.
    if (!desde_) return *hacia_;
    const double t = deslizar_.valor();
    // t is not clamped, so a value above 1 carries the thumb past its target: from 0 to 60 with t
    // = 1.05 gives 63.
    auto mezcla = [t](double a, double b) { return a + (b - a) * t; };
    return {mezcla(desde_->x(), hacia_->x()), mezcla(desde_->y(), hacia_->y()),
            mezcla(desde_->width(), hacia_->width()), mezcla(desde_->height(), hacia_->height())};
}

bool EqSegmento::event(QEvent* evento) {
    // Keeps marcos() and pulgar() up to date after layout changes without waiting for a paint.
    if (evento->type() == QEvent::LayoutRequest || evento->type() == QEvent::Resize || evento->type() == QEvent::Show)
        medir();
    return QWidget::event(evento);
}

void EqSegmento::paintEvent(QPaintEvent*) {
    // Measuring comes first, because seguirAlPulgar looks the target up in marcos_.
    medir();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF marco(rect());
    pintarCapas(p, marco, {Fichas::inset, Fichas::filete, 8, std::nullopt}, this);

    seguirAlPulgar();
    if (!hacia_) return;
    QRectF r = rectanguloAhora();
    // The rectangles are in rail coordinates while the painter works in the control's.
    r.translate(carril_->pos());
    for (auto [sombra, radio, baja] :
         {std::tuple{Fichas::segmentoSombraLejos, 5.0, 4.0}, std::tuple{Fichas::segmentoSombraCerca, 1.5, 1.0}}) {
        Halo::pintarDifuminado(p, r, 6, radio, sombra.en(this), QPointF(0, baja));
    }
    EqPiezaDeVidrio::pintar(p, r, {Figura::redondeada(6), Material::hudWindow, 0.34, Fichas::vidrioTinte, 0, true},
                            this);
    // The half-pixel inset keeps the 1-wide line inside the thumb, and the radius drops from 6 to
    // 5.5 to match.
    p.setPen(QPen(Fichas::acentoLinea().en(this), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 5.5, 5.5);
}

}  // namespace zunar
