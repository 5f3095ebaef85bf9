// The equalizer tab's side rail: the output in use, the volume and margin knobs, the range
// module, a summary of the chain and the room card.
#include "Pantallas/Ecualizador/SeccionEcualizador+Riel.h"

#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/SalidasDeAudio.h"
#include "Pantallas/Autoajuste/ModuloCuarto.h"
#include "Pantallas/Ecualizador/SeccionEcualizador.h"
#include "SistemaDeDiseno/BordeAlPasar.h"
#include "SistemaDeDiseno/CursorAlPasar.h"
#include "SistemaDeDiseno/EqBadge.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/EqFilete.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/EqPerilla.h"
#include "SistemaDeDiseno/EqSegmento.h"
#include "SistemaDeDiseno/Retratos.h"
#include "SistemaDeDiseno/Texto.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zunar {

namespace {

// Gives the free functions and the model in this file the section's own translation context.
QString traducir(const char* texto) { return SeccionEcualizador::tr(texto); }

QFont fuenteDeCifras(double tamano) { return Fichas::Tipo::cifras(tamano, Fichas::Tipo::Peso::medio); }

EqCap* titulo(const QString& texto) { return new EqCap({texto, Fichas::texto3, 10, 0.16}); }

// One line of text at its ideal size, drawn from a reading taken when asked to refresh.
class TextoVivo : public QWidget {
public:
    explicit TextoVivo(std::function<LineaDeTexto()> leer, QWidget* padre = nullptr)
        : QWidget(padre), leer_(std::move(leer)) {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // Reads once at construction so that the size hint is already right when the first layout
        // asks for it.
        refrescar();
    }
    void refrescar() {
        linea_ = leer_();
        setAccessibleName(linea_.texto);
        setProperty("color", linea_.color.en(this));
        // The size policy is fixed, so the widget changes width with its text only if the layout
        // is told to ask again.
        updateGeometry();
        update();
    }
    QSize sizeHint() const override { return linea_.tamano(); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        linea_.pintar(p, rect(), Qt::AlignCenter, this);
    }

private:
    std::function<LineaDeTexto()> leer_;
    LineaDeTexto linea_;
};

// A line that does not change: the reading returns a stored copy, so refreshing it leaves the text
// as it was.
TextoVivo* fijo(const QString& texto, const QFont& fuente, Color color) {
    return new TextoVivo([l = LineaDeTexto{texto, fuente, color}] { return l; });
}

// The room-correction file name: right-aligned, at most `maximo` wide, and cut in the middle to
// whatever width the row leaves it.
class NombreCortado : public QWidget {
public:
    NombreCortado(const QString& nombre, double maximo)
        : nombre_(nombre), fuente_(Fichas::Tipo::texto(11, Fichas::Tipo::Peso::medio)) {
        setObjectName(QStringLiteral("nombreDeLaCorreccion"));
        setToolTip(nombre_);
        const QFontMetricsF m(fuente_);
        // The ideal width is the whole name's or `maximo`, whichever is smaller: a name 210 wide
        // with a maximum of 120 asks for 120.
        ideal_ = QSize(static_cast<int>(std::ceil(std::min(maximo, m.horizontalAdvance(nombre_)))),
                       static_cast<int>(std::ceil(m.height())));
        setMaximumWidth(static_cast<int>(maximo));
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        cortar(ideal_.width());
    }
    QSize sizeHint() const override { return ideal_; }
    // Can shrink to a lone ellipsis, so a long name does not force the rail wider.
    QSize minimumSizeHint() const override {
        return {static_cast<int>(std::ceil(QFontMetricsF(fuente_).horizontalAdvance(QChar(0x2026)))), ideal_.height()};
    }

protected:
    void resizeEvent(QResizeEvent*) override { cortar(width()); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(fuente_);
        p.setPen(Fichas::texto.en(this));
        p.drawText(QRectF(rect()), Qt::AlignRight | Qt::AlignVCenter, cortado_);
    }

private:
    void cortar(double ancho) {
        // Cut again from the full name each time, so that widening the row brings letters back.
        // The accessible name follows the cut text, while the tooltip keeps the whole one.
        cortado_ = QFontMetricsF(fuente_).elidedText(nombre_, Qt::ElideMiddle, ancho);
        setAccessibleName(cortado_);
    }

    QString nombre_;
    QString cortado_;
    QFont fuente_;
    QSize ideal_;
};

// A paragraph wrapped to its width, never cut: it asks for the height its lines need.
class Parrafo : public QWidget {
public:
    Parrafo(QString texto, const QFont& fuente, Color color, double interlineado)
        : texto_(std::move(texto)), fuente_(fuente), color_(color), interlineado_(interlineado) {
        setObjectName(QStringLiteral("frase"));
        setAccessibleName(texto_);
        QSizePolicy politica(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // The layout reads this flag from the size policy, so it goes together with
        // hasHeightForWidth.
        politica.setHeightForWidth(true);
        setSizePolicy(politica);
    }
    bool hasHeightForWidth() const override { return true; }
    // Measuring runs the same code as drawing, with no painter, so the height asked for matches
    // the lines drawn.
    int heightForWidth(int ancho) const override { return static_cast<int>(std::ceil(pintar(nullptr, ancho))); }
    QSize sizeHint() const override { return {200, heightForWidth(200)}; }
    // Before the first layout the width may be 0; at least 1 is used to wrap the text.
    QSize minimumSizeHint() const override { return {0, heightForWidth(std::max(width(), 1))}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        pintar(&p, width());
    }
    void resizeEvent(QResizeEvent*) override {
        // A narrower width can wrap into more lines than the present height holds. The layout is
        // asked again only then.
        if (height() < heightForWidth(width())) updateGeometry();
    }

private:
    // Lays the lines out at this width, draws them when given a painter, returns their height.
    double pintar(QPainter* p, int ancho) const {
        QTextLayout disposicion(texto_, fuente_);
        QTextOption opcion;
        opcion.setWrapMode(QTextOption::WordWrap);
        disposicion.setTextOption(opcion);
        disposicion.beginLayout();
        double y = 0;
        for (QTextLine linea = disposicion.createLine(); linea.isValid(); linea = disposicion.createLine()) {
            // The width goes first: it decides which words the line takes, and so its height.
            linea.setLineWidth(ancho);
            if (y > 0) y += interlineado_;
            linea.setPosition(QPointF(0, y));
            y += linea.height();
        }
        disposicion.endLayout();
        if (p != nullptr) {
            p->setPen(color_.en(this));
            disposicion.draw(p, QPointF(0, 0));
        }
        return y;
    }

    QString texto_;
    QFont fuente_;
    Color color_;
    double interlineado_;
};

// The bar of the range meter: track, fill and the marks at a third and two thirds.
class BarraDeRango : public QWidget {
public:
    // Expects a fraction from 0 to 1, which fraccionDeRango guarantees; the bar itself does not
    // clamp it.
    explicit BarraDeRango(double fraccion) : fraccion_(fraccion) {
        setObjectName(QStringLiteral("barraDeRango"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(16);
    }
    double fraccion() const { return fraccion_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double w = width(), alto = 6, y = (height() - alto) / 2;
        p.setPen(Qt::NoPen);
        p.setBrush(Fichas::control2.en(this));
        p.drawRoundedRect(QRectF(0, y, w, alto), alto / 2, alto / 2);
        if (fraccion_ > 0) {
            p.setBrush(Fichas::acento().conOpacidad(0.85).en(this));
            const double ancho = w * fraccion_;
            // The radius shrinks with a short fill: one 4 wide gets 2 instead of 3, so that its
            // corners do not exceed its width.
            const double radio = std::min(alto, ancho) / 2;
            p.drawRoundedRect(QRectF(0, y, ancho, alto), radio, radio);
        }
        // Smoothing is turned off so that the marks, 1 wide, come out sharp.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setBrush(Fichas::insetSolido.conOpacidad(0.55).en(this));
        // In a bar 300 wide the marks stand at 100 and 200. As a full bar means 12 dB, they read
        // as 4 and 8 dB.
        for (int n = 1; n <= 2; ++n) p.drawRect(QRectF(std::round(w * n / 3), y, 1, alto));
    }

private:
    double fraccion_;
};

// The rail's fold button: the chevron in a 24 × 24 clickable square.
class BotonPlegar : public QAbstractButton {
public:
    explicit BotonPlegar(QWidget* padre) : QAbstractButton(padre) {
        setObjectName(QStringLiteral("ocultarRiel"));
        setAccessibleName(SeccionEcualizador::tr("Ocultar el riel"));
        setToolTip(accessibleName());
        setFocusPolicy(Qt::TabFocus);
        setFixedSize(24, 24);
        manita(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        EqIcono::pintar(p, Icono::chevr, QRectF(rect()), 14, Fichas::texto3.en(this));
    }
};

// The output section's header: the caption, and the fold button overhanging the section's insets
// by 4 above and below and 6 on the trailing side.
class CabeceraDeSalida : public QWidget {
public:
    explicit CabeceraDeSalida(std::function<void()> plegar) {
        titulo_ = titulo(traducir("Salida"));
        titulo_->setParent(this);
        boton_ = new BotonPlegar(this);
        QObject::connect(boton_, &QAbstractButton::clicked, boton_, [plegar = std::move(plegar)] { plegar(); });
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(std::max(titulo_->sizeHint().height(), 24 - 8));
    }
    QSize sizeHint() const override { return {titulo_->sizeHint().width() + 8 + 24 - 6, height()}; }

protected:
    void resizeEvent(QResizeEvent*) override {
        titulo_->setGeometry(QRect(QPoint(0, (height() - titulo_->sizeHint().height()) / 2), titulo_->sizeHint()));
        boton_->move(width() - 24 + 6, (height() - 24) / 2);
    }

private:
    EqCap* titulo_;
    BotonPlegar* boton_;
};

// The output selector's face: icon, name and kind, the on light and the chevron.
class SelectorDeSalida : public QAbstractButton {
public:
    // Copies what it shows from the model and does not follow the facade; a change of output
    // reaches it when the rail is built again.
    explicit SelectorDeSalida(const ModeloDelRiel& m) : icono_(m.icono), nombre_(m.nombre), linea_(m.linea) {
        setObjectName(QStringLiteral("selectorDeSalida"));
        setAccessibleName(nombre_ + QStringLiteral(" · ") + linea_);
        setFocusPolicy(Qt::TabFocus);
        setFixedHeight(40);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        led_ = new EqLed(m.led, this);
        led_->setObjectName(QStringLiteral("ledDeSalida"));
        manita(this);
        bordeAlPasar(this, 7);
    }
    const QString& nombre() const { return nombre_; }
    const QString& linea() const { return linea_; }

protected:
    // Shared by the light's placing and the painting, so that the child widget and the drawn parts
    // line up.
    static constexpr double kIzquierda = 10, kDerecha = 8, kIcono = 28, kChevron = 14;
    void resizeEvent(QResizeEvent*) override {
        // Counted from the right edge: inset, chevron, a gap of 10, then the light. paintEvent
        // subtracts the same amounts and 10 more to find where the text must end.
        led_->move(static_cast<int>(width() - kDerecha - kChevron - 10 - EqLed::lado), (height() - EqLed::lado) / 2);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Fichas::filete2.en(this), 1));
        p.setBrush(Fichas::control.en(this));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
        EqIcono::pintar(p, icono_, QRectF(kIzquierda, (height() - kIcono) / 2, kIcono, kIcono), kIcono,
                        Fichas::acento().en(this));
        const double x = kIzquierda + kIcono + 10;
        const double derecha = width() - kDerecha - kChevron - 10 - EqLed::lado - 10;
        const LineaDeTexto arriba{nombre_, Fichas::Tipo::texto(12.5, Fichas::Tipo::Peso::semi), Fichas::texto};
        const LineaDeTexto abajo{linea_, Fichas::Tipo::texto(11.5), Fichas::texto2};
        const double a1 = arriba.tamano().height(), a2 = abajo.tamano().height();
        // Centres both lines as one block in the height left below a top inset of 2. At a height
        // of 40 with lines of 16 and 14, the block starts at 6.
        const double y = 2 + (height() - 2 - a1 - a2) / 2;
        arriba.pintar(p, QRectF(x, y, derecha - x, a1), Qt::AlignLeft | Qt::AlignVCenter, this);
        abajo.pintar(p, QRectF(x, y + a1, derecha - x, a2), Qt::AlignLeft | Qt::AlignVCenter, this);
        EqIcono::pintar(p, Icono::chev, QRectF(width() - kDerecha - kChevron, (height() - kChevron) / 2, kChevron, kChevron),
                        kChevron, Fichas::texto3.en(this));
    }

private:
    Icono icono_;
    QString nombre_;
    QString linea_;
    EqLed* led_;
};

QHBoxLayout* filaSinMargen(QWidget* w, int espacio) {
    auto* fila = new QHBoxLayout(w);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(espacio);
    return fila;
}

// One row of the chain: caption, space, values; 30 high.
QWidget* filaDeCadena(const QString& rotulo, const std::vector<QWidget*>& valores, const QString& nombre) {
    auto* w = new QWidget;
    w->setObjectName(nombre);
    w->setFixedHeight(30);
    auto* fila = filaSinMargen(w, 10);
    fila->addWidget(new EqCap({rotulo, Fichas::texto3, 10, 0.1}), 0, Qt::AlignVCenter);
    fila->addStretch(1);
    // The values come after the stretch and so sit on the right in the order given. Adding them to
    // the row also hands their ownership to it.
    for (QWidget* v : valores) fila->addWidget(v, 0, Qt::AlignVCenter);
    return w;
}

// The rail's content. It keeps nothing of its own: on every change of what it shows it is built
// again from the controller, except while a knob is being turned, when only the knobs' texts follow
// and the rebuild waits for the release.
class Riel : public QWidget {
public:
    Riel(SeccionEcualizador& seccion, ZunarFacade& facade) : seccion_(&seccion), facade_(&facade) {
        setObjectName(QStringLiteral("rielContenido"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Connected with the rail as context, so the facade stops calling it once it is destroyed.
        connect(&facade, &ZunarFacade::cambio, this, [this](ZunarFacade::Campo c) { alCambiar(c); });
    }

    void construir() {
        // Both flags are cleared first: this build reads the present state, so it settles any
        // rebuild still owed or queued.
        pendiente_ = false;
        programado_ = false;
        // A knob turned by keys rebuilds the rail: its new self takes the keys back.
        QWidget* foco = QApplication::focusWidget();
        // Remembers the focused control by its object name, since the control itself is about to
        // be replaced. Focus outside the rail is left alone.
        const QString conFoco = foco != nullptr && isAncestorOf(foco) ? foco->objectName() : QString();
        construirPiezas();
        if (conFoco.isEmpty()) return;
        // Once the new pieces show; the old ones, hidden, wait for their deletion.
        QPointer<Riel> yo(this);
        QMetaObject::invokeMethod(this, [yo, conFoco] {
            if (!yo) return;
            // Old and new pieces can share a name at this point. The old ones were hidden, so the
            // visible one is the replacement.
            for (QWidget* w : yo->findChildren<QWidget*>(conFoco))
                if (w->isVisible()) {
                    w->setFocus(Qt::OtherFocusReason);
                    return;
                }
        }, Qt::QueuedConnection);
    }

    void construirPiezas() {
        // A widget accepts only one layout, so the old one must go before the new one is
        // installed. Deleting it does not delete the widgets it arranged; the loop below does
        // that.
        delete layout();
        for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            w->hide();
            // Deferred because a rebuild may be asked for while one of these widgets still has
            // events in hand.
            w->deleteLater();
        }
        // Emptied before nivel adds the new texts, so that later refreshes do not reach the
        // discarded ones.
        textos_.clear();
        auto* pila = new QVBoxLayout(this);
        pila->setContentsMargins(0, 0, 0, 0);
        pila->setSpacing(0);
        // If the section or the facade is gone, the rail is left empty instead of showing old
        // values.
        if (seccion_ == nullptr || facade_ == nullptr) return;
        SeccionEcualizador& s = *seccion_;
        const ModeloDelRiel m = ModeloDelRiel::de(*facade_);
        QPointer<SeccionEcualizador> yo(seccion_);
        auto* cabecera = new CabeceraDeSalida([yo] {
            if (yo) yo->fijarRielPlegado(true);
        });
        // Compact: the sections closer together, so that at the window's smallest height nothing
        // is laid over anything else.
        const int arriba = compacto_ ? 6 : 12;
        const int abajo = compacto_ ? 8 : 12;
        pila->addWidget(SeccionEcualizador::seccion(abajo, {cabecera, s.selectorDeSalida()}, arriba));
        pila->addWidget(new EqFilete);
        // Kept in a variable because the compact case reaches into its columns further down.
        QWidget* niveles = nivel(m);
        pila->addWidget(SeccionEcualizador::seccion(abajo, {titulo(traducir("Nivel")), niveles}, arriba));
        pila->addWidget(new EqFilete);
        pila->addWidget(SeccionEcualizador::seccion(abajo, {s.moduloDeRango()}, arriba));
        pila->addWidget(new EqFilete);
        pila->addWidget(SeccionEcualizador::seccion(8, {titulo(traducir("Cadena")), cadena(m)}, arriba));
        // The stretch takes the spare height and pushes the room card to the bottom.
        pila->addStretch(1);
        pila->addWidget(new EqFilete);
        pila->addWidget(SeccionEcualizador::seccion(8, {new ModuloCuarto(*facade_, true, true)}, arriba));
        // Also removes the margins of 4 above and below that perilla gives each knob's column,
        // which saves 8 in height.
        if (compacto_)
            for (QWidget* columna : niveles->findChildren<QWidget*>())
                if (columna->objectName().endsWith(QStringLiteral("-columna")) && columna->layout() != nullptr)
                    columna->layout()->setContentsMargins(0, 0, 0, 0);
        // Measured only from the roomy layout. Taking it from the compact one would lower the
        // threshold, and the rail would switch back and forth around it.
        if (!compacto_) altoHolgado_ = pila->minimumSize().height();
    }

protected:
    // Below the height the roomy layout needs, the rail is built compact; above it, roomy again.
    void resizeEvent(QResizeEvent* evento) override {
        QWidget::resizeEvent(evento);
        // With a roomy minimum of 620, a height of 600 turns the rail compact and 620 makes it
        // roomy again. Before the first build the threshold is 0, so the rail starts roomy.
        const bool compacto = height() < altoHolgado_;
        if (compacto == compacto_) return;
        compacto_ = compacto;
        // Queued, not built at once, so that the children are not replaced in the middle of a
        // resize.
        programar();
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override {
        // Installed on both knobs by nivel. The filter sees the release before the knob does, but
        // the rebuild is queued, so the knob still handles its own release first.
        if (evento->type() == QEvent::MouseButtonRelease && pendiente_) programar();
        return QWidget::eventFilter(objeto, evento);
    }

private:
    // EqPerilla has no meta-object of its own: told apart by its dynamic type.
    std::vector<EqPerilla*> perillas() const {
        // Searched for anew on each call, because every rebuild replaces the knobs.
        std::vector<EqPerilla*> r;
        for (QWidget* w : findChildren<QWidget*>())
            if (auto* k = dynamic_cast<EqPerilla*>(w)) r.push_back(k);
        return r;
    }

    bool girando() const {
        const auto todas = perillas();
        return std::any_of(todas.begin(), todas.end(), [](const EqPerilla* k) { return k->arrastrando(); });
    }

    void alCambiar(ZunarFacade::Campo c) {
        using C = ZunarFacade::Campo;
        // Changes fall into three groups: volume and gains only refresh texts and knobs, the
        // listed ones also need a rebuild, and the rest are ignored.
        switch (c) {
            case C::volumen:
            case C::ganancias:
                // Only the knobs' values and texts move.
                refrescarLasPerillas();
                return;
            case C::salida:
            case C::listaDeSalidas:
            case C::prendido:
            case C::margenManual:
            case C::recortando:
            case C::perfil:
            case C::medidoALaFuerza:
            case C::pasoAltosProvisional:
            case C::rango: break;
            default: return;
        }
        // Refreshed even when a rebuild follows, so that the readings keep up during a turn, when
        // the rebuild is put off.
        refrescarLasPerillas();
        if (girando())
            pendiente_ = true;
        else
            programar();
    }

    void refrescarLasPerillas() {
        for (TextoVivo* t : textos_)
            if (t != nullptr) t->refrescar();
        for (EqPerilla* k : perillas()) k->update();
    }

    // Rebuilt once after the events in hand: a change may come from inside one of the rail's
    // own controls, which must outlive its handler.
    void programar() {
        // Several changes before the event loop runs again share a single rebuild.
        if (programado_) return;
        programado_ = true;
        QPointer<Riel> yo(this);
        QMetaObject::invokeMethod(this, [yo] {
            // A direct call to construir in the meantime clears the flag, and this queued one then
            // does nothing.
            if (yo && yo->programado_) yo->construir();
        }, Qt::QueuedConnection);
    }

    QWidget* nivel(const ModeloDelRiel& m) {
        auto* w = new QWidget;
        auto* fila = filaSinMargen(w, 10);
        // The knobs' functions may run after the facade is gone; through this pointer they then
        // read 0 or do nothing.
        QPointer<ZunarFacade> f(facade_);
        auto* volumen = new EqPerilla({[f] { return f ? f->volumen() : 0.0; },
                                       [f](double v) {
                                           if (f) f->fijarVolumen(v);
                                       }},
                                      false, 56, traducir("Volumen"));
        volumen->setObjectName(QStringLiteral("perillaDeVolumen"));
        auto* margen = new EqPerilla({[f] { return f ? f->margenNormalizado() : 0.0; },
                                      [f](double v) {
                                          // Maps the knob's 0 to 1 onto a margin of −12 to 0: 0.5
                                          // gives −6, and values outside the range are clamped
                                          // before the conversion.
                                          if (f) f->fijarMargenManual(std::clamp(v, 0.0, 1.0) * 12 - 12);
                                      }},
                                     m.margenApagado, 56, traducir("Margen"), [f] {
                                         // Storing no value returns the margin to automatic, the
                                         // state margenApagado stands for.
                                         if (f) f->fijarMargenManual(std::nullopt);
                                     });
        margen->setObjectName(QStringLiteral("perillaDelMargen"));
        // The rail watches both knobs for the mouse release that lets a postponed rebuild go
        // ahead.
        volumen->installEventFilter(this);
        margen->installEventFilter(this);
        // Wraps a choice of field into a reading that builds a new model on each call. Reading
        // from `m` instead would freeze the texts at the moment of the build.
        auto leer = [f](auto campo) {
            return [f, campo] { return f ? campo(ModeloDelRiel::de(*f)) : QString(); };
        };
        auto sinTono = [] { return std::optional<Color>(); };
        auto tonoDelMargen = [f] { return f ? ModeloDelRiel::de(*f).margenTono : std::nullopt; };
        QWidget* izquierda = SeccionEcualizador::perilla(
            volumen, leer([](const ModeloDelRiel& x) { return x.volumenTexto; }),
            leer([](const ModeloDelRiel&) { return traducir("Volumen"); }), sinTono);
        QWidget* derecha = SeccionEcualizador::perilla(
            margen, leer([](const ModeloDelRiel& x) { return x.margenTexto; }),
            leer([](const ModeloDelRiel& x) { return x.margenRotulo; }), tonoDelMargen);
        // Gathers the live value and caption of each column, so that refrescarLasPerillas can
        // update them without a rebuild. The equal stretch gives both columns the same width.
        for (QWidget* columna : {izquierda, derecha}) {
            // TextoVivo has no meta-object of its own: told apart by its dynamic type.
            for (QWidget* hijo : columna->findChildren<QWidget*>())
                if (auto* t = dynamic_cast<TextoVivo*>(hijo)) textos_.emplace_back(t);
            fila->addWidget(columna, 1);
        }
        return w;
    }

    // Everything here comes from the model as fixed text, so the chain changes only when the rail
    // is built again.
    static QWidget* cadena(const ModeloDelRiel& m) {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("cadena"));
        auto* pila = new QVBoxLayout(w);
        pila->setContentsMargins(0, 0, 0, 0);
        pila->setSpacing(0);
        auto* hz = fijo(m.pasoAltos, fuenteDeCifras(12), m.pasoAltosColor);
        hz->setObjectName(QStringLiteral("pasoAltos"));
        pila->addWidget(filaDeCadena(traducir("Paso-altos"), {hz, new EqBadge(m.insigniaDelPasoAltos, m.tonoDelPasoAltos)},
                                     QStringLiteral("filaPasoAltos")));
        // The row and the line above it exist only while a room correction is loaded.
        if (m.correccion) {
            auto* filete = new EqFilete;
            filete->setObjectName(QStringLiteral("fileteDeCorreccion"));
            pila->addWidget(filete);
            pila->addWidget(filaDeCadena(traducir("Corrección"),
                                         {new NombreCortado(*m.correccion, ModeloDelRiel::kAnchoDelNombre),
                                          new EqBadge(QStringLiteral("0 ms"), Insignia::Tono::acento)},
                                         QStringLiteral("filaCorreccion")));
        }
        pila->addWidget(new EqFilete);
        auto* led = new EqLed(m.ledDelLimitador);
        led->setObjectName(QStringLiteral("ledDelLimitador"));
        // Takes text and font from the caption style but draws them as a fixed line, with the
        // limiter's colour passed separately.
        auto* estado = fijo(EqCap::modelo({m.limitador, m.limitadorColor, 10, 0.06}).texto,
                            EqCap::modelo({m.limitador, m.limitadorColor, 10, 0.06}).fuente, m.limitadorColor);
        estado->setObjectName(QStringLiteral("estadoDelLimitador"));
        pila->addWidget(filaDeCadena(traducir("Limitador"), {led, estado}, QStringLiteral("filaLimitador")));
        return w;
    }

    // Held weakly, here and in the next field: construirPiezas checks both before using them.
    QPointer<SeccionEcualizador> seccion_;
    QPointer<ZunarFacade> facade_;
    std::vector<QPointer<TextoVivo>> textos_;
    // A rebuild is owed but waits for the knob's release; the next flag means that one is already
    // queued.
    bool pendiente_ = false;
    bool programado_ = false;
    bool compacto_ = false;
    int altoHolgado_ = 0;  // the roomy layout's minimum height
};

}  // namespace

// `reduccion` is a positive amount, shown with a minus sign: 3.46 reads "−3.5 dB". Without a range
// there is nothing to measure, so a dash is shown.
QString ModeloDelRiel::lecturaDeRango(Rango rango, double reduccion) {
    if (rango == Rango::sin) return QStringLiteral("—");
    // Anything below 0.05 would round to zero, and this avoids showing "−0.0 dB". Values that are
    // not finite read as zero too.
    if (!std::isfinite(reduccion) || reduccion < 0.05) return QStringLiteral("0.0 dB");
    return QChar(0x2212) + QString::asprintf("%.1f dB", reduccion);
}

double ModeloDelRiel::fraccionDeRango(Rango rango, double reduccion) {
    if (rango == Rango::sin || !std::isfinite(reduccion)) return 0;
    // The full bar is 12 dB: 3 gives 0.25, 15 stays at 1 and a negative amount gives 0.
    return std::clamp(reduccion / 12, 0.0, 1.0);
}

QString ModeloDelRiel::textoDelPasoAltos(double hz) {
    // Decimals are dropped, not rounded: 82.9 reads "82 Hz". A value that is not finite becomes 0,
    // because converting it to an integer would be undefined.
    const double entero = std::isfinite(hz) ? std::trunc(hz) : 0;
    return traducir("%1 Hz").arg(static_cast<qlonglong>(entero));
}

// Reads the facade once and turns its state into ready texts, colours and fractions. The result is
// a snapshot: whoever needs current values calls this again.
ModeloDelRiel ModeloDelRiel::de(const ZunarFacade& f) {
    ModeloDelRiel m;
    const auto& lista = f.listaDeSalidas();
    // Outputs are matched by name, so among equal names the first in the list decides icon and
    // connection.
    const auto it = std::find_if(lista.begin(), lista.end(), [&](const auto& s) { return s.nombre == f.salida(); });
    m.nombre = QString::fromStdString(f.salida());
    if (it != lista.end()) {
        m.icono = it->icono;
        // Only the headphone icon is labelled as headphones; an output with another icon reads as
        // speakers.
        m.linea = (it->icono == Icono::hp ? traducir("Audífonos") : traducir("Bocinas")) + QStringLiteral(" · ") +
                  SalidasDeAudio::claseEnPantalla(it->clase);
    } else {
        // Nothing is known of an output missing from the list, not even its connection.
        m.icono = Icono::spk;
        m.linea = traducir("Bocinas");
    }
    m.led = f.prendido() ? EqLed::Tono::acento : EqLed::Tono::apagado;

    m.volumen = f.volumen();
    m.volumenTexto = QString::fromStdString(f.volumenTexto());
    m.margen = f.margenNormalizado();
    m.margenApagado = !f.margenManual().has_value();
    m.margenTexto = QString::fromStdString(f.margenTexto());
    // Clipping takes precedence over the automatic or manual label, and it is the only case that
    // sets a tint; otherwise the columns use their default colours.
    if (f.recortando()) {
        m.margenRotulo = traducir("Margen · bájalo");
        m.margenTono = Fichas::ambar;
    } else {
        m.margenRotulo = m.margenApagado ? traducir("Margen · auto") : traducir("Margen · manual");
    }

    const bool medido = f.medido();
    // A measurement that found no high-pass applies none (the filter needs hz > 0): it reads as unmeasured.
    const double hz = f.pasoAltosHz();
    const bool conPasoAltos = medido && hz > 0;
    m.pasoAltos = conPasoAltos ? textoDelPasoAltos(hz) : QStringLiteral("—");
    m.pasoAltosColor = conPasoAltos ? Fichas::texto : Fichas::texto3;
    // The badge depends on the measurement alone, so a measurement without a high-pass shows a
    // dash beside "MEDIDO".
    m.insigniaDelPasoAltos = medido ? traducir("MEDIDO") : traducir("AL MEDIR");
    m.tonoDelPasoAltos = medido ? Insignia::Tono::acento : Insignia::Tono::gris;
    // Left empty when no correction is loaded, which is how cadena knows to omit the row.
    if (f.convolucion().puesto()) m.correccion = QString::fromStdString(f.convolucion().nombre());
    m.ledDelLimitador = f.recortando() ? EqLed::Tono::ambar : EqLed::Tono::acento;
    m.limitador = f.recortando() ? traducir("actuando") : traducir("siempre");
    m.limitadorColor = f.recortando() ? Fichas::ambar : Fichas::texto2;

    const auto r = std::find(rangos.begin(), rangos.end(), f.rango());
    // Position of the mode in `rangos`, used as the selected segment's index. A mode not found
    // there selects the first segment.
    m.rango = r == rangos.end() ? 0 : static_cast<int>(r - rangos.begin());
    const double reduccion = f.reduccionDeRango();
    m.lectura = lecturaDeRango(f.rango(), reduccion);
    m.lecturaColor = f.rango() == Rango::sin ? Fichas::texto3 : Fichas::texto2;
    m.fraccion = fraccionDeRango(f.rango(), reduccion);
    m.frase = QString::fromStdString(zunar::frase(f.rango()));
    return m;
}

QWidget* SeccionEcualizador::riel() {
    // Created without a parent; the caller has to place it in one.
    auto* r = new Riel(*this, facade_);
    r->construir();
    return r;
}

// Note the order of the arguments: the bottom margin comes first and the top one last, with the
// contents between them.
QWidget* SeccionEcualizador::seccion(int abajo, const std::vector<QWidget*>& contenido, int arriba) {
    auto* w = new QWidget;
    auto* pila = new QVBoxLayout(w);
    pila->setContentsMargins(12, arriba, 12, abajo);
    pila->setSpacing(6);
    // Content of a fixed size (captions) sits on the left; the rest takes the rail's width.
    for (QWidget* c : contenido) {
        // Told apart by the size policy, so a new piece that should span the rail must not have a
        // fixed horizontal one.
        const bool fijo = c->sizePolicy().horizontalPolicy() == QSizePolicy::Fixed;
        pila->addWidget(c, 0, fijo ? Qt::AlignLeft : Qt::Alignment());
    }
    return w;
}

QWidget* SeccionEcualizador::selectorDeSalida() {
    auto* selector = new SelectorDeSalida(ModeloDelRiel::de(facade_));
    QPointer<SeccionEcualizador> yo(this);
    // The click is connected to the section, which can outlive this selector, so the selector is
    // checked before it is measured.
    QPointer<SelectorDeSalida> el(selector);
    connect(selector, &QAbstractButton::clicked, this, [yo, el] {
        if (!yo) return;
        // A rebuilt rail can be moved by its layout after the selector reported itself: the
        // anchor is taken again where the selector is now.
        if (el && !Retratos::enCurso() && yo->anclas().count(QStringLiteral("salida")) != 0)
            yo->fijarAncla(QStringLiteral("salida"), QRectF(el->mapToGlobal(QPoint(0, 0)), QSizeF(el->size())));
        // Opens by the same key that ancla registers below.
        yo->abrirMenu(Menu::Cual::salida, QStringLiteral("salida"));
    });
    ancla(selector, QStringLiteral("salida"));
    return selector;
}

QWidget* SeccionEcualizador::perilla(EqPerilla* perilla, std::function<QString()> valor,
                                     std::function<QString()> rotulo, std::function<std::optional<Color>()> tono) {
    auto* w = new QWidget;
    // The names of column, value and caption derive from the knob's, so the knob must be named
    // before this call. The compact layout finds the columns by the "-columna" ending.
    w->setObjectName(perilla->objectName() + QStringLiteral("-columna"));
    w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* pila = new QVBoxLayout(w);
    pila->setContentsMargins(0, 4, 0, 4);
    pila->setSpacing(6);
    pila->addWidget(perilla, 0, Qt::AlignHCenter);
    // `tono` is copied here because the caption below needs it as well; only that last use moves
    // it.
    auto* texto = new TextoVivo([valor = std::move(valor), tono] {
        // An empty tint falls back to the normal text colour here and to a dimmer one in the
        // caption.
        return LineaDeTexto{valor(), fuenteDeCifras(12), tono().value_or(Fichas::texto)};
    });
    texto->setObjectName(perilla->objectName() + QStringLiteral("-valor"));
    pila->addWidget(texto, 0, Qt::AlignHCenter);
    auto* caption = new TextoVivo([rotulo = std::move(rotulo), tono = std::move(tono)] {
        return EqCap::modelo({rotulo(), tono().value_or(Fichas::texto3), 9, 0.16});
    });
    caption->setObjectName(perilla->objectName() + QStringLiteral("-rotulo"));
    pila->addWidget(caption, 0, Qt::AlignHCenter);
    return w;
}

QWidget* SeccionEcualizador::moduloDeRango() {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("moduloDeRango"));
    w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* pila = new QVBoxLayout(w);
    pila->setContentsMargins(0, 0, 0, 0);
    pila->setSpacing(0);
    // Supplies only the sentence at the end; the segments read a new model through their own
    // function, and the meter takes its own snapshot.
    const ModeloDelRiel m = ModeloDelRiel::de(facade_);

    auto* cabecera = new QWidget;
    auto* fila = filaSinMargen(cabecera, 8);
    fila->addWidget(titulo(traducir("Rango")), 0, Qt::AlignBottom);
    fila->addStretch(1);
    fila->addWidget(fijo(traducir("va con el preset"), Fichas::Tipo::texto(10.5), Fichas::texto3), 0, Qt::AlignBottom);
    pila->addWidget(cabecera);
    pila->addSpacing(8);

    QPointer<ZunarFacade> f(&facade_);
    // The labels must stay in the order of `rangos`, as a segment's index is used directly to
    // choose the mode.
    auto* modos = new EqSegmento({traducir("Sin"), traducir("Suave"), traducir("Noche")},
                                 {[f] { return f ? ModeloDelRiel::de(*f).rango : 0; },
                                  [f](int i) {
                                      // An index outside the list is ignored, so the array is not
                                      // read past its ends.
                                      if (f && i >= 0 && i < static_cast<int>(rangos.size()))
                                          f->fijarRango(rangos[static_cast<std::size_t>(i)]);
                                  }},
                                 true, true);
    modos->setObjectName(QStringLiteral("modosDeRango"));
    pila->addWidget(modos);
    pila->addSpacing(10);
    pila->addWidget(medidorDeRango());
    pila->addSpacing(8);
    // The sentence belongs to the mode at the time of the build; a change of mode reaches it
    // through the rail's rebuild.
    pila->addWidget(new Parrafo(m.frase, Fichas::Tipo::texto(11), Fichas::texto2, 1.5));
    return w;
}

// Bar and reading come from the same snapshot, so they agree with each other. Neither follows the
// facade by itself: both change when the meter is built again.
QWidget* SeccionEcualizador::medidorDeRango() {
    const ModeloDelRiel m = ModeloDelRiel::de(facade_);
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("medidorDeRango"));
    w->setFixedHeight(16);
    auto* fila = filaSinMargen(w, 8);
    fila->addWidget(new BarraDeRango(m.fraccion), 1);
    auto* lectura = new TextoVivo([l = LineaDeTexto{m.lectura, fuenteDeCifras(11), m.lecturaColor}] { return l; });
    lectura->setObjectName(QStringLiteral("lecturaDeRango"));
    auto* marco = new QWidget;
    // The reading sits in a frame of constant width, so the bar keeps its length whether the text
    // is a dash or "−12.0 dB".
    marco->setFixedSize(52, 16);
    auto* dentro = filaSinMargen(marco, 0);
    dentro->addWidget(lectura, 0, Qt::AlignRight | Qt::AlignVCenter);
    fila->addWidget(marco);
    return w;
}

}  // namespace zunar
