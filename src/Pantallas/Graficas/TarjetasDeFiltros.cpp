/*
 * Builds, lays out and paints a row of filter cards that ends in an add square, and turns clicks
 * into calls to the callbacks held in the strip's fields. The cards keep no filter of their own:
 * each reads the strip's current fields by its index, so fijar must store new fields before it
 * refreshes them. A change to the filters, gap or minimum width makes construir replace the whole
 * row, while other changes reuse the cards. A resize only moves the cards through colocar unless
 * it changes whether the row has to scroll. Painting also feeds back, as each card reports its
 * text to the strip for tracing.
 */
#include "Pantallas/Graficas/TarjetasDeFiltros.h"

#include "Plataforma/Sonda.h"
#include "SistemaDeDiseno/BarraDeDesplazamiento.h"
#include "SistemaDeDiseno/AtrapaScroll.h"
#include "SistemaDeDiseno/EqBadge.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/FranjaDeZonas.h"
#include "SistemaDeDiseno/Halo.h"
#include "SistemaDeDiseno/Retratos.h"
#include "SistemaDeDiseno/Texto.h"
#include "SistemaDeDiseno/Transicion.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStringList>

#include <algorithm>

namespace zunar {

namespace {

// Calls a callback through copies of it and of its argument: what it sets off may hand the strip
// new fields, which would free both while in use.
template <class Funcion, class... Args>
void llamarDesdeTarjeta(const Funcion& funcion, const Args&... args) {
    const Funcion copia = funcion;
    // An empty callback is skipped. The argument copies are temporaries that last until the call
    // returns, so a reference received by the callback stays valid even if the strip's list is
    // replaced meanwhile.
    if (copia) copia(Args(args)...);
}

// An icon in a colour token, centred in its frame.
class IconoDeTarjeta : public QWidget {
public:
    IconoDeTarjeta(Icono icono, double lado, Color color, int marco, QWidget* padre = nullptr)
        : QWidget(padre), icono_(icono), lado_(lado), color_(color) {
        // The widget is a fixed square of side `marco`, while `lado` sets the size of the icon
        // drawn inside it.
        setFixedSize(marco, marco);
    }
    void fijarColor(Color color) {
        color_ = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        EqIcono::pintar(p, icono_, QRectF(rect()), lado_, color_.en(this));
    }

private:
    Icono icono_;
    double lado_;
    Color color_;
};

// One filter's card. It reads its filter and the selection from the strip each time, so a new
// selection repaints the cards in place instead of building them again under the pointer.
class TarjetaDeFiltro : public QAbstractButton {
public:
    // The transition starts at 0 or 1 according to the current selection, so a card built already
    // selected does not fade in. That start calls elegida(), which needs tira_ and indice_, so
    // both must stay declared before eleccion_.
    TarjetaDeFiltro(const TarjetasDeFiltros& tira, int indice, QWidget* padre)
        : QAbstractButton(padre), tira_(tira), indice_(indice), halo_(new Halo(this)),
          eleccion_(Fichas::Movimiento::color, this, elegida() ? 1 : 0) {
        setObjectName(QStringLiteral("tarjeta-") + QString::fromStdString(filtro().id.texto()));
        setFixedHeight(TarjetasDeFiltros::kAlto);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(QString::fromStdString(Filtro::nombre(filtro().tipo)));
        // A card gets either the badge or the remove button, not both. The painting code relies on
        // this: when quitar_ is null it reads medido_ without a check.
        if (filtro().medido) {
            medido_ = new EqBadge(tr("MEDIDO"), EqBadge::Tono::acento, this);
        } else {
            // The callback is looked up at the moment of the click, so one replaced through fijar
            // takes effect without a new button.
            quitar_ = new Plano(new IconoDeTarjeta(Icono::x, 14, Fichas::texto2, 24), [this] {
                llamarDesdeTarjeta(tira_.campos().alQuitar, filtro());
            }, this);
            quitar_->setObjectName(QStringLiteral("quitar"));
            quitar_->setAccessibleName(tr("Quitar filtro"));
            quitar_->setFixedSize(24, 24);
        }
        connect(this, &QAbstractButton::clicked, this, [this] {
            if (filtro().medido) {
                llamarDesdeTarjeta(tira_.campos().alAbrir, filtro());
            } else {
                llamarDesdeTarjeta(tira_.campos().fijarActivo, std::optional<Uuid>(filtro().id));
            }
        });
        refrescar();
    }

    // The reference points into the strip's own list and is good only until fijar replaces the
    // fields, so code that triggers callbacks must work from a copy.
    const Filtro& filtro() const {
        // A card on its way out may outlive a shorter list for a moment.
        static const Filtro ninguno;
        const auto& f = tira_.campos().filtros;
        return indice_ < static_cast<int>(f.size()) ? f[static_cast<std::size_t>(indice_)] : ninguno;
    }
    bool elegida() const {
        const auto& c = tira_.campos();
        // With no getter the answer is false, and an empty optional differs from every id, so no
        // selection also leaves the card unselected.
        return c.activo && c.activo() == filtro().id;
    }
    Color color() const { return FranjaDeZonas::colorDeFrecuencia(filtro().hz); }

    void refrescar() {
        // A new selection fades in and the old one out; portraits show it at once.
        const double destino = elegida() ? 1 : 0;
        if (Retratos::enCurso())
            eleccion_.saltar(destino);
        else
            eleccion_.ir(destino);
        // Sets the glow for the value held now; later frames of the fade update it from
        // paintEvent.
        ponerHalo();
        // A state change travels as its own event type, naming what changed.
        QAccessible::State cambiado;
        // In this event the flag means that the selected state changed, not that it is now on; a
        // reader gets the actual value from the interface's state().
        cambiado.selected = true;
        QAccessibleStateChangeEvent cambio(this, cambiado);
        QAccessible::updateAccessibility(&cambio);
        update();
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        // The header row: 24 high, 8 from the top; its last piece ends 10 from the right.
        if (quitar_ != nullptr) quitar_->move(width() - 10 - 24, 8);
        if (medido_ != nullptr) {
            // The badge takes its natural size first because its place is worked out from it: one
            // 16 high lands at 8 + (24 − 16) / 2 = 12, centred in the header row.
            medido_->adjustSize();
            medido_->move(width() - 10 - medido_->width(), 8 + (24 - medido_->height()) / 2);
        }
    }

    // The base handler is not called, so the second press does not arm the button again and its
    // release emits no further click.
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        // A measured card is already opened by the click.
        if (e->button() != Qt::LeftButton || filtro().medido) return;
        // Copied because fijarActivo may lead to a new list, after which filtro() could name
        // another filter or the empty one. The card itself survives that, since construir retires
        // old cards with deleteLater.
        const Filtro f = filtro();
        llamarDesdeTarjeta(tira_.campos().fijarActivo, std::optional<Uuid>(f.id));
        llamarDesdeTarjeta(tira_.campos().alAbrir, f);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The fade repaints the card frame by frame, and calling this here keeps the glow in step
        // with the value used for the background and border.
        ponerHalo();
        const double s = eleccion_.valor();
        const Color c = color();
        QPainterPath forma;
        forma.addRoundedRect(QRectF(rect()), 6, 6);
        p.fillPath(forma, mezclar(Fichas::panel.en(this), Fichas::inset.en(this), s));
        QPainterPath borde;
        // Moved in by half a point so the 1-wide stroke falls wholly inside the card; the radius
        // drops by the same half to stay parallel to the outer corner.
        borde.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5.5, 5.5);
        p.strokePath(borde, QPen(mezclar(Fichas::filete.en(this), c.conOpacidad(0.45).en(this), s), 1));
        // The number on its square of the zone colour.
        const QRectF numero(12, 8 + 3, 18, 18);
        QPainterPath cuadro;
        cuadro.addRoundedRect(numero, 4, 4);
        p.fillPath(cuadro, c.en(this));
        LineaDeTexto{QString::number(indice_ + 1), Fichas::Tipo::cifras(10, Fichas::Tipo::Peso::semi),
                     Color::fijo(0x0B1F15)}
            .pintar(p, numero, Qt::AlignCenter, this);
        // The name stops 8 before the button or badge. On a card 200 wide with a button this is
        // 200 − 10 − 24 − 8 = 158; the name starts at 38 and gets 120. The max below keeps the
        // width from going negative on a narrow card.
        const double finDelNombre = width() - 10 - (quitar_ != nullptr ? 24 : medido_->width()) - 8;
        LineaDeTexto{QString::fromStdString(Filtro::nombre(filtro().tipo)),
                     Fichas::Tipo::texto(12.5, Fichas::Tipo::Peso::semi), Fichas::texto}
            .pintar(p, QRectF(numero.right() + 8, 8, std::max(finDelNombre - numero.right() - 8, 0.0), 24),
                    Qt::AlignLeft | Qt::AlignVCenter, this);
        const LineaDeTexto resumen{QString::fromStdString(filtro().resumen()), Fichas::Tipo::cifras(11.5),
                                   Fichas::texto2};
        // The measured height places the summary's lower edge 8 above the card's bottom; its width
        // leaves 12 on the left and 10 on the right.
        const double alto = resumen.tamano().height();
        resumen.pintar(p, QRectF(12, height() - 8 - alto, width() - 22, alto), Qt::AlignLeft | Qt::AlignVCenter,
                       this);
        tira_.anotarPintada(indice_, QString::number(indice_ + 1) + QLatin1Char(' ') + resumen.texto);
    }

private:
    // The two glows at the strength of the selected look shown now.
    void ponerHalo() {
        const double s = eleccion_.valor();
        // Repaints at an unchanged strength stop here, so the halo is not set again for nothing.
        if (s == haloPuesto_) return;
        haloPuesto_ = s;
        const Color c = color();
        // Both opacities scale with the strength: halfway through the fade they are 0.175 and
        // 0.09. At 0 the list is empty and no shadow remains.
        halo_->fijar(s > 0 ? std::vector<Halo::Sombra>{{c.conOpacidad(0.35 * s), 0.5, {}, 6},
                                                       {c.conOpacidad(0.18 * s), 9, {}, 6}}
                           : std::vector<Halo::Sombra>{});
    }

    const TarjetasDeFiltros& tira_;
    const int indice_;
    Halo* halo_;
    Plano* quitar_ = nullptr;
    EqBadge* medido_ = nullptr;
    Transicion eleccion_;  // 0 → 1 into the selected look
    // The strength last given to the halo. It starts at -1, which matches neither starting value
    // of the transition, so the first call gets through.
    double haloPuesto_ = -1;
};

// The selected card says so to assistive technology.
class AccesibleDeTarjeta : public QAccessibleWidget {
public:
    explicit AccesibleDeTarjeta(TarjetaDeFiltro* t) : QAccessibleWidget(t, QAccessible::Button), tarjeta_(t) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        // Read from the strip on each query, so it agrees with the selection without being stored
        // here.
        s.selected = tarjeta_->elegida();
        return s;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return tarjeta_->accessibleName();
        return QAccessibleWidget::text(t);
    }

private:
    TarjetaDeFiltro* tarjeta_;
};

// The class name is ignored because the card has no Q_OBJECT and reports its base class's name;
// the cast finds the real type. Null tells Qt to go on looking for another interface.
QAccessibleInterface* fabricaDeAccesiblesDeTarjeta(const QString&, QObject* objeto) {
    if (auto* t = dynamic_cast<TarjetaDeFiltro*>(objeto)) return new AccesibleDeTarjeta(t);
    return nullptr;
}

// The add square: a dashed outline around a +.
class CuadroNuevo : public Plano {
public:
    // The click checks puedeAgregar again in the live fields. icono_ is fetched back from the
    // base's layout, so the icon passed to Plano has to remain that layout's first item for the
    // cast to hold.
    CuadroNuevo(const TarjetasDeFiltros& tira, QWidget* padre)
        : Plano(new IconoDeTarjeta(Icono::plus, 16, Fichas::texto2, TarjetasDeFiltros::kCuadro), [&tira] {
              if (tira.campos().puedeAgregar) llamarDesdeTarjeta(tira.campos().alAgregar);
          }, padre),
          icono_(static_cast<IconoDeTarjeta*>(layout()->itemAt(0)->widget())) {
        setObjectName(QStringLiteral("agregar"));
        setAccessibleName(tr("Agregar filtro"));
        setFixedSize(TarjetasDeFiltros::kCuadro, TarjetasDeFiltros::kCuadro);
    }
    void fijarHabilitado(bool puede) {
        setEnabled(puede);
        icono_->fijarColor(puede ? Fichas::texto2 : Fichas::texto3);
    }

protected:
    // Draws only the outline; the + is a child widget that paints itself.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath forma;
        forma.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5.5, 5.5);
        QPen pluma(Fichas::filete2.en(this), 1);
        // Dash lengths count in pen widths, so with a 1-wide pen they are 4 drawn and 3 blank.
        pluma.setDashPattern({4, 3});
        p.strokePath(forma, pluma);
    }

private:
    IconoDeTarjeta* icono_;
};

}  // namespace

TarjetasDeFiltros::TarjetasDeFiltros(Campos campos, QWidget* padre)
    : QWidget(padre), campos_(std::move(campos)), desplazador_(false) {
    // A function-level static runs its initialiser once per process, so further strips do not
    // repeat the installation.
    static const bool instalada = [] {
        QAccessible::installFactory(fabricaDeAccesiblesDeTarjeta);
        return true;
    }();
    (void)instalada;
    setObjectName(QStringLiteral("tarjetasDeFiltros"));
    setFixedHeight(kAlto);
    construir();
}

double TarjetasDeFiltros::anchoDeTarjeta(double ancho, int filtros, double hueco, double anchoMinimo) {
    // An empty list counts as one card, which avoids dividing by zero.
    const int n = std::max(filtros, 1);
    // Each card brings one gap, the last one's lying before the add square. For 700 wide, 4
    // filters and a gap of 8: (700 − 60 − 32) / 4 = 152. With 10 filters the share is 56, so a
    // minimum of 140 wins.
    return std::max(anchoMinimo, (ancho - kCuadro - hueco * n) / n);
}

bool TarjetasDeFiltros::cabe(double ancho, int filtros, double hueco, double anchoDeTarjeta) {
    const int n = std::max(filtros, 1);
    // Four cards of 152 need 32 + 608 + 60 = 700 and fit in 700. Ten of 140 need 80 + 1400 + 60 =
    // 1540 and do not.
    return hueco * n + anchoDeTarjeta * n + kCuadro <= ancho + 0.5;
}

void TarjetasDeFiltros::fijar(Campos campos) {
    // Must be compared before the move below overwrites the old fields. The callbacks take no
    // part, since std::function objects cannot be compared with each other.
    const bool mismas = campos.filtros == campos_.filtros && campos.hueco == campos_.hueco &&
                        campos.anchoMinimo == campos_.anchoMinimo;
    campos_ = std::move(campos);
    if (!mismas) {
        construir();
        return;
    }
    // Only the selection or the callbacks changed: the cards stay, so a double click lands on
    // the card that took the first click.
    for (QWidget* t : tarjetas_) static_cast<TarjetaDeFiltro*>(t)->refrescar();
    static_cast<CuadroNuevo*>(nueva_)->fijarHabilitado(campos_.puedeAgregar);
}

void TarjetasDeFiltros::anotarPintada(int indice, const QString& texto) const {
    // A retired card may still paint with an index past the end of a shorter list; its report is
    // dropped.
    if (indice < 0 || indice >= static_cast<int>(pintadas_.size())) return;
    pintadas_[static_cast<std::size_t>(indice)] = texto;
    QStringList todas;
    for (const QString& t : pintadas_) {
        // An empty slot is a card that has not painted since the last rebuild, so the line waits
        // for it.
        if (t.isEmpty()) return;
        todas << t;
    }
    const QString linea = todas.join(QStringLiteral(" · "));
    // Fades repaint cards many times with the same text, and only a changed line is traced.
    // trazada_ outlives a rebuild, so an identical row is not traced again.
    if (linea == trazada_) return;
    trazada_ = linea;
    Sonda::rastrear("tarjetas: " + linea.toStdString());
}

void TarjetasDeFiltros::construir() {
    // Later: this may run inside a click of the card that goes.
    for (QWidget* viejo : {static_cast<QWidget*>(area_), static_cast<QWidget*>(barra_), fila_}) {
        if (viejo == nullptr) continue;
        // Deletion waits for the event loop, so the old row is hidden at once to keep it from
        // showing along with the new one.
        viejo->hide();
        viejo->deleteLater();
    }
    area_ = nullptr;
    barra_ = nullptr;
    tarjetas_.clear();
    const int n = static_cast<int>(campos_.filtros.size());
    // Clears the reports of the old row and gives each new card a slot before it can paint.
    pintadas_.assign(static_cast<std::size_t>(n), QString());
    const double ancho = anchoDeTarjeta(width(), n, campos_.hueco, campos_.anchoMinimo);
    // A portrait does not scroll: the row is laid directly in the strip even when it is wider.
    conScroll_ = !cabe(width(), n, campos_.hueco, ancho) && !Retratos::enCurso();
    fila_ = new QWidget;
    fila_->setObjectName(QStringLiteral("fila"));
    for (int i = 0; i < n; ++i) tarjetas_.push_back(new TarjetaDeFiltro(*this, i, fila_));
    auto* nueva = new CuadroNuevo(*this, fila_);
    nueva->fijarHabilitado(campos_.puedeAgregar);
    nueva_ = nueva;
    if (conScroll_) {
        area_ = new QScrollArea(this);
        area_->setFrameShape(QFrame::NoFrame);
        area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent }"));
        // The scroll area takes ownership of the row here; in the other branch the strip becomes
        // its parent.
        area_->setWidget(fila_);
        new AtrapaScroll(desplazador_, fila_);
        barra_ = new BarraDeDesplazamiento(desplazador_, 2, this);
        area_->show();
        barra_->show();
    } else {
        fila_->setParent(this);
        // Qt hides a widget when its parent changes, so the row has to be shown explicitly.
        fila_->show();
    }
    colocar();
}

void TarjetasDeFiltros::colocar() {
    const int n = static_cast<int>(campos_.filtros.size());
    const double ancho = anchoDeTarjeta(width(), n, campos_.hueco, campos_.anchoMinimo);
    double x = 0;
    for (QWidget* t : tarjetas_) {
        // Whole points from the running sum, so the row ends exactly where the square begins.
        const int izquierda = static_cast<int>(std::lround(x));
        // The width is the difference of two rounded edges, so errors do not add up. For 700 wide,
        // 3 cards and a gap of 8, each card is 205.33: they start at 0, 213 and 427 with widths
        // 205, 206 and 205, and the square begins at 640 and ends at 700.
        t->setGeometry(izquierda, 0, static_cast<int>(std::lround(x + ancho)) - izquierda, kAlto);
        x += ancho + campos_.hueco;
    }
    nueva_->move(static_cast<int>(std::lround(x)), 0);
    // The row takes its full length, which may exceed the strip's width; that excess is what the
    // scroll area moves through.
    fila_->resize(static_cast<int>(std::lround(x)) + kCuadro, kAlto);
    if (area_ != nullptr) {
        area_->setGeometry(rect());
        barra_->setGeometry(0, height() - BarraDeDesplazamiento::kAlto, width(), BarraDeDesplazamiento::kAlto);
        // The bar lies over the bottom of the scroll area, so it must be above it in the stacking
        // order to be seen.
        barra_->raise();
    }
}

void TarjetasDeFiltros::resizeEvent(QResizeEvent*) {
    const int n = static_cast<int>(campos_.filtros.size());
    const bool scroll = !cabe(width(), n, campos_.hueco, anchoDeTarjeta(width(), n, campos_.hueco, campos_.anchoMinimo)) &&
                        !Retratos::enCurso();
    // Crossing the limit needs a rebuild because the row must move into or out of a scroll area;
    // otherwise the same cards are just resized.
    if (scroll != conScroll_) {
        construir();
    } else {
        colocar();
    }
}

}  // namespace zunar
