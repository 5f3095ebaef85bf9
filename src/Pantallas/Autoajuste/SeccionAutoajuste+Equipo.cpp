// The wizard's first step: the output that plays and the microphone that listens, each with its
// selector, and the two lists that open over the card.
#include "Negocio/Sistema/Sistema.h"
#include "Nucleo/SalidasDeAudio.h"
#include "Pantallas/Autoajuste/Ilustracion.h"
#include "Pantallas/Autoajuste/MedidorDeVolumen.h"
#include "Pantallas/Autoajuste/SeccionAutoajuste.h"
#include "SistemaDeDiseno/BordeAlPasar.h"
#include "SistemaDeDiseno/CursorAlPasar.h"
#include "SistemaDeDiseno/EqBadge.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqCurva.h"
#include "SistemaDeDiseno/EqFilete.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/EqKV.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/FondoAlPasar.h"
#include "SistemaDeDiseno/Halo.h"
#include "SistemaDeDiseno/LineaCortada.h"
#include "SistemaDeDiseno/Texto.h"
#include "SistemaDeDiseno/Transicion.h"
#include "Dominio/Perfil.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zunar {

namespace {

using PesoDelEquipo = Fichas::Tipo::Peso;
using DesplegableDelEquipo = SeccionAutoajuste::Desplegable;

// The headphone icon is the one value read as headphones; any other icon falls to speakers. caraDe
// and filasDe both build their detail through here, so the selector and its row name an output the
// same way.
QString tipoDeSalidaDelEquipo(Icono icono) {
    return icono == Icono::hp ? SeccionAutoajuste::tr("Audífonos") : SeccionAutoajuste::tr("Bocinas");
}

// Title over detail, left-aligned in `marco`, each cut short when it does not fit.
void pintarDosLineasDelEquipo(QPainter& p, const QWidget* w, const QRectF& marco, const LineaDeTexto& arriba,
                              const LineaDeTexto& abajo, double espacio, double bajada) {
    const double a1 = arriba.tamano().height();
    const double a2 = abajo.tamano().height();
    const double y = marco.top() + bajada + (marco.height() - a1 - a2 - espacio) / 2;
    arriba.pintar(p, QRectF(marco.left(), y, marco.width(), a1), Qt::AlignLeft | Qt::AlignVCenter, w);
    abajo.pintar(p, QRectF(marco.left(), y + a1 + espacio, marco.width(), a2), Qt::AlignLeft | Qt::AlignVCenter, w);
}

// A selector: icon, title and detail, the state light and the chevron that turns while its list is open.
class SelectorDelEquipo : public QAbstractButton {
public:
    // The face is taken once and no method replaces it, so a changed output or microphone needs a
    // new selector. `alMoverse` runs when the button is moved, resized or shown, which lets the
    // section keep the open list attached to it.
    SelectorDelEquipo(SeccionAutoajuste::CaraDeSelector cara, std::function<void()> alMoverse, QWidget* padre)
        : QAbstractButton(padre),
          cara_(std::move(cara)),
          alMoverse_(std::move(alMoverse)),
          apertura_(Fichas::Movimiento::color, this) {
        setAccessibleName(cara_.titulo + QStringLiteral(" · ") + cara_.detalle);
        setFocusPolicy(Qt::TabFocus);
        setFixedHeight(40);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // caraDe fills `led` for the output and leaves it empty for the microphone, so `led_` may
        // stay null; resizeEvent and paintEvent both test for that.
        if (cara_.led) {
            led_ = new EqLed(*cara_.led, this);
            led_->setObjectName(QStringLiteral("led"));
        }
        halo_ = new Halo(this);
        manita(this);
        bordeAlPasar(this, 7);
    }
    const SeccionAutoajuste::CaraDeSelector& cara() const { return cara_; }
    bool abierto() const { return abierto_; }
    // The border, the glow and the chevron follow the list opening and closing with the colour
    // ease; a selector built with its list already open starts there.
    void fijarAbierto(bool abierto, bool animado = true) {
        abierto_ = abierto;
        if (animado)
            apertura_.ir(abierto ? 1 : 0);
        else
            apertura_.saltar(abierto ? 1 : 0);
        update();
    }

protected:
    static constexpr double kIzquierda = 10, kDerecha = 8, kIcono = 28, kChevron = 14;
    // Counted from the right edge: margin, chevron, a gap of 10, then the light. In a button 300
    // wide the chevron starts at 278 and the light ends at 268.
    double xDelLed() const { return width() - kDerecha - kChevron - 10 - EqLed::lado; }
    void resizeEvent(QResizeEvent*) override {
        if (led_ != nullptr) led_->move(static_cast<int>(xDelLed()), (height() - EqLed::lado) / 2);
        if (alMoverse_) alMoverse_();
    }
    void moveEvent(QMoveEvent*) override {
        if (alMoverse_) alMoverse_();
    }
    void showEvent(QShowEvent*) override {
        // Being shown counts as a move because medirSelectores skips hidden selectors: one laid
        // out before it was visible gets its frame recorded here.
        if (alMoverse_) alMoverse_();
    }
    void paintEvent(QPaintEvent*) override {
        // One value from 0 (closed) to 1 (open) drives the glow, the border colour and the chevron
        // together, so they cannot drift apart halfway through the ease.
        const double t = apertura_.valor();
        std::vector<Halo::Sombra> brillo;
        if (t > 0) brillo.push_back({Fichas::acento().conOpacidad(0.18 * t), 9, {}, 7});
        // The glow is handed over only when it differs from the one the halo already holds, so a
        // repaint that leaves `t` alone does not set it again.
        if (brillo != halo_->sombras()) halo_->fijar(std::move(brillo));
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(mezclar(Fichas::filete2.en(this), Fichas::acentoLinea().en(this), t), 1));
        p.setBrush(Fichas::control.en(this));
        // A pen one pixel wide is centred on its path; moving the path in by half a pixel keeps
        // the whole stroke inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
        EqIcono::pintar(p, cara_.icono, QRectF(kIzquierda, (height() - kIcono) / 2, kIcono, kIcono), kIcono,
                        Fichas::acento().en(this));
        const double x = kIzquierda + kIcono + 10;
        // The text ends 10 before whatever stands to its right: the light if there is one,
        // otherwise the chevron. At a width of 300 without a light that is 300 - 8 - 14 - 10 =
        // 268.
        const double derecha = (led_ != nullptr ? xDelLed() : width() - kDerecha - kChevron) - 10;
        pintarDosLineasDelEquipo(
            p, this, QRectF(x, 0, derecha - x, height()),
            {cara_.titulo, Fichas::Tipo::texto(12.5, PesoDelEquipo::semi), Fichas::texto},
            {cara_.detalle, Fichas::Tipo::texto(11.5), Fichas::texto2}, 0, 2);
        const QRectF chevron(width() - kDerecha - kChevron, (height() - kChevron) / 2, kChevron, kChevron);
        p.save();
        // QPainter rotates about its origin, so the origin goes to the chevron's centre for the
        // turn and comes back after it. At t = 0.5 the chevron has turned 90 degrees, and at 1 it
        // points the other way.
        p.translate(chevron.center());
        p.rotate(180 * t);
        p.translate(-chevron.center());
        EqIcono::pintar(p, Icono::chev, chevron, kChevron, mezclar(Fichas::texto3.en(this), Fichas::texto.en(this), t));
        p.restore();
    }

private:
    SeccionAutoajuste::CaraDeSelector cara_;
    std::function<void()> alMoverse_;
    bool abierto_ = false;
    Transicion apertura_;
    EqLed* led_ = nullptr;
    Halo* halo_;
};

// A row of a list: icon, title and detail, an optional badge and the check of the current choice.
class FilaDelEquipo : public QAbstractButton {
public:
    // The row keeps its own copy of the data, so the vector returned by filasDe can go once the
    // rows are built.
    FilaDelEquipo(SeccionAutoajuste::FilaDeLista fila, QWidget* padre) : QAbstractButton(padre), fila_(std::move(fila)) {
        setObjectName(QStringLiteral("filaDeLista"));
        setAccessibleName(fila_.titulo);
        setAccessibleDescription(fila_.detalle);
        setCheckable(true);  // the current choice reads as selected
        setChecked(fila_.activa);
        setFocusPolicy(Qt::TabFocus);
        setFixedHeight(40);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        if (fila_.insignia) {
            insignia_ = new EqBadge(*fila_.insignia, EqBadge::Tono::acento, this);
            insignia_->setObjectName(QStringLiteral("insignia"));
            // A click on the badge passes through to the row beneath it, so the whole row picks
            // the entry.
            insignia_->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        manita(this);
        fondoAlPasar(this, 7, fila_.activa);
    }
    const SeccionAutoajuste::FilaDeLista& fila() const { return fila_; }

protected:
    static constexpr double kLado = 8, kIcono = 28, kRanura = 16;
    // The check's slot is held back in rows without a check too, so their texts end at the same
    // place. At a width of 300 that is 300 - 8 - 16 - 10 = 266; a badge 80 wide takes it to 176,
    // and the badge itself starts at 186.
    double finDelTexto() const {
        double x = width() - kLado - kRanura - 10;
        if (insignia_ != nullptr) x -= insignia_->sizeHint().width() + 10;
        return x;
    }
    // QAbstractButton calls this on a click to flip a checkable button. The empty body leaves the
    // state the constructor set, while the clicked signal is still emitted and reaches elegirFila.
    void nextCheckState() override {}  // the list decides what is chosen
    void resizeEvent(QResizeEvent*) override {
        if (insignia_ == nullptr) return;
        const QSize t = insignia_->sizeHint();
        insignia_->setGeometry(static_cast<int>(width() - kLado - kRanura - 10 - t.width()), (height() - t.height()) / 2,
                               t.width(), t.height());
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (fila_.activa) {
            p.setPen(QPen(Fichas::acentoLinea().en(this), 1));
            p.setBrush(Fichas::inset.en(this));
            p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
        }
        const Color acento = Fichas::acento();
        EqIcono::pintar(p, fila_.icono, QRectF(kLado, (height() - kIcono) / 2, kIcono, kIcono), kIcono,
                        (fila_.activa ? acento : Fichas::texto2).en(this));
        const double x = kLado + kIcono + 10;
        // Being the current choice wins over being muted. filasDe marks a camera microphone as
        // muted even when it is chosen, and such a row still gets the accent title.
        const Color titulo = fila_.activa ? acento : fila_.apagada ? Fichas::texto2 : Fichas::texto;
        pintarDosLineasDelEquipo(p, this, QRectF(x, 0, finDelTexto() - x, height()),
                                 {fila_.titulo, Fichas::Tipo::texto(12.5, PesoDelEquipo::semi), titulo},
                                 {fila_.detalle, Fichas::Tipo::texto(10.5), Fichas::texto2}, 2, 0);
        if (fila_.activa)
            EqIcono::pintar(p, Icono::check, QRectF(width() - kLado - kRanura + 1, (height() - 14) / 2.0, 14, 14), 14,
                            acento.en(this));
    }

private:
    SeccionAutoajuste::FilaDeLista fila_;
    EqBadge* insignia_ = nullptr;
};

// The output list's footer: the settings' outputs.
class PieDelEquipo : public QAbstractButton {
public:
    // The label is stored as the button's own text, and paintEvent reads it back from there.
    PieDelEquipo(Icono icono, const QString& texto, QWidget* padre) : QAbstractButton(padre), icono_(icono) {
        setObjectName(QStringLiteral("pieDeLista"));
        setText(texto);
        setAccessibleName(texto);
        setFocusPolicy(Qt::TabFocus);
        setFixedHeight(32);
        manita(this);
        fondoAlPasar(this, 7, false);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double y = (height() - 14) / 2.0;
        EqIcono::pintar(p, icono_, QRectF(8, y, 14, 14), 14, Fichas::texto3.en(this));
        EqIcono::pintar(p, Icono::chevr, QRectF(width() - 8 - 14, y, 14, 14), 14, Fichas::texto3.en(this));
        const LineaDeTexto linea{text(), Fichas::Tipo::texto(11.5, PesoDelEquipo::semi), Fichas::texto2};
        // Both sides give up 30: margin 8, icon 14 and gap 8. In a footer 300 wide the text runs
        // from 30 to 270.
        linea.pintar(p, QRectF(8 + 14 + 8, 0, width() - 2 * (8 + 14 + 8), height()), Qt::AlignLeft | Qt::AlignVCenter,
                     this);
    }

private:
    Icono icono_;
};

// The open list's glass: the solid window colour in a rounded frame, with its shadow.
class PanelDelEquipo : public QWidget {
public:
    // `abajo` says on which side of the selector the panel opens. The shadow is pushed the same
    // way, 14 down or 6 up, so it falls away from the selector.
    PanelDelEquipo(bool abajo, QWidget* padre) : QWidget(padre) {
        setObjectName(QStringLiteral("panelDelDesplegable"));
        auto* halo = new Halo(this);
        halo->fijar({{Color::fijo(0x000000, 0.45), 24, QPointF(0, abajo ? 14 : -6), 10}});
    }

protected:
    // An event that a widget ignores goes on to its parent, and here the parent is the layer,
    // which would close the list. Accepting the press keeps a click on the heading or the padding
    // from doing that.
    void mousePressEvent(QMouseEvent* evento) override { evento->accept(); }  // not the click catcher's
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Fichas::ventanaBorde.en(this), 1));
        p.setBrush(Fichas::ventanaSolida.en(this));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
};

// The mark of how far the list has scrolled. It takes no mouse events, so it shows the position
// but cannot be dragged, and presses on it go to what lies beneath. Its place and visibility come
// from `pulgar`, through colocarDesplegable.
class PulgarDelEquipo : public QWidget {
public:
    explicit PulgarDelEquipo(QWidget* padre) : QWidget(padre) {
        setObjectName(QStringLiteral("pulgarDelDesplegable"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Fichas::texto3.en(this));
        // A radius of half the width rounds the ends into full semicircles.
        p.drawRoundedRect(QRectF(rect()), width() / 2.0, width() / 2.0);
    }
};

// The layer over the whole card while a list is open: a click outside the panel only closes it.
class CapaDelEquipo : public QWidget {
public:
    // `cerrar` ends in colocarDesplegable, which discards this very layer while its
    // mousePressEvent is still running. That is why the layer is removed with deleteLater and not
    // deleted at once.
    CapaDelEquipo(std::function<void()> cerrar, QWidget* padre) : QWidget(padre), cerrar_(std::move(cerrar)) {
        setObjectName(QStringLiteral("capaDelDesplegable"));
    }

protected:
    void mousePressEvent(QMouseEvent* evento) override {
        evento->accept();
        if (cerrar_) cerrar_();
    }

private:
    std::function<void()> cerrar_;
};

// The class scale: one capsule and label per class, the current one in the accent.
class EscalaDelEquipo : public QWidget {
public:
    EscalaDelEquipo(SeccionAutoajuste::ClaseDeMicro actual, QWidget* padre) : QWidget(padre), actual_(actual) {
        setObjectName(QStringLiteral("escalaDelMicrofono"));
        setAccessibleName(SeccionAutoajuste::etiquetaDe(actual));
        // Bar 3, gap 5 and one line of text at full size. paintEvent only ever shrinks the labels,
        // so this height also holds the smaller ones.
        setFixedHeight(3 + 5 + LineaDeTexto{QStringLiteral("A"), fuente(1), Fichas::texto3}.tamano().height());
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    SeccionAutoajuste::ClaseDeMicro actual() const { return actual_; }

protected:
    // Size and letter spacing scale together, so a shrunken label keeps its proportions: at 0.8
    // the size is 7.6 and the spacing 0.608.
    static QFont fuente(double escala) {
        return conInterletra(Fichas::Tipo::texto(9.5 * escala, PesoDelEquipo::semi), 0.76 * escala);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto segmentos = SeccionAutoajuste::escalaDelMicrofono(actual_);
        // Four segments with three gaps of 6 between them. A width of 318 gives (318 - 18) / 4 =
        // 75, with segments starting at 0, 81, 162 and 243. The 4 and the 3 must follow the
        // array's size in escalaDelMicrofono.
        const double ancho = (width() - 6.0 * 3) / 4;
        for (std::size_t i = 0; i < segmentos.size(); ++i) {
            const auto& s = segmentos[i];
            const double x = static_cast<double>(i) * (ancho + 6);
            p.setPen(Qt::NoPen);
            p.setBrush(s.barra.en(this));
            p.drawRoundedRect(QRectF(x, 0, ancho, 3), 1.5, 1.5);
            // The label shrinks down to 0.8 of its size before it is cut.
            LineaDeTexto linea{s.etiqueta, fuente(1), s.texto};
            // With 75 available, a label 90 wide is scaled by 0.83 and fits. One 100 wide would
            // need 0.75, stops at 0.8 and is cut short when painted.
            const double natural = linea.tamano().width();
            if (natural > ancho) linea.fuente = fuente(std::max(0.8, ancho / natural));
            linea.pintar(p, QRectF(x, 8, ancho, height() - 8), Qt::AlignLeft | Qt::AlignTop, this);
        }
    }

private:
    SeccionAutoajuste::ClaseDeMicro actual_;
};

// The hairline between the output's column and the microphone's; its width is fixed and its height
// follows the row.
class ReglaDelEquipo : public QWidget {
public:
    explicit ReglaDelEquipo(QWidget* padre) : QWidget(padre) { setFixedWidth(1); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Fichas::filete.en(this));
    }
};

}  // namespace

// The name is tested before the connection, so a measurement microphone on USB is classed as a
// measurement one and a USB camera as a camera. With no microphone at all the answer is
// `integrado`, which gives the scale and the note something to show.
SeccionAutoajuste::ClaseDeMicro SeccionAutoajuste::clase(const std::optional<SalidasDeAudio::Salida>& de) {
    if (!de) return ClaseDeMicro::integrado;
    switch (SalidasDeAudio::nombreDeEntrada(de->nombre)) {
        case SalidasDeAudio::NombreDeEntrada::medicion: return ClaseDeMicro::medicion;
        case SalidasDeAudio::NombreDeEntrada::camara: return ClaseDeMicro::camara;
        case SalidasDeAudio::NombreDeEntrada::otro: break;
    }
    // Reached when the name tells nothing. The connection text needs just to contain "USB", in
    // upper or lower case; anything else counts as built in.
    return QString::fromStdString(de->clase).contains(QStringLiteral("USB"), Qt::CaseInsensitive)
               ? ClaseDeMicro::usb
               : ClaseDeMicro::integrado;
}

// The switch has no default, so a compiler that checks enum switches can point here when a class
// is added. The empty string after it is for a value outside the enum.
QString SeccionAutoajuste::etiquetaDe(ClaseDeMicro c) {
    switch (c) {
        case ClaseDeMicro::camara: return tr("Cámara");
        case ClaseDeMicro::integrado: return tr("Integrado");
        case ClaseDeMicro::usb: return tr("USB");
        case ClaseDeMicro::medicion: return tr("De medición");
    }
    return {};
}

QString SeccionAutoajuste::notaDe(ClaseDeMicro c) {
    switch (c) {
        case ClaseDeMicro::camara: return tr("Se apaga arriba de 6 kHz: las dos bandas de arriba quedan mudas.");
        case ClaseDeMicro::integrado: return tr("Sirve; el suelo de ruido es alto en los graves.");
        case ClaseDeMicro::usb: return tr("Da la curva completa hasta 20 kHz.");
        case ClaseDeMicro::medicion: return tr("Calibrado: lo que lee es lo que hay.");
    }
    return {};
}

std::array<SeccionAutoajuste::SegmentoDeEscala, 4> SeccionAutoajuste::escalaDelMicrofono(ClaseDeMicro actual) {
    std::array<SegmentoDeEscala, 4> segmentos;
    for (int i = 0; i < 4; ++i) {
        // The index is cast straight to the class, so this relies on the enum's values running
        // from 0 to 3, and their order is the order on screen.
        const auto c = static_cast<ClaseDeMicro>(i);
        auto& s = segmentos[static_cast<std::size_t>(i)];
        s.etiqueta = etiquetaDe(c).toUpper();
        const bool esta = c == actual;
        // The current class is tested first, so a camera in use shows the accent and not its
        // amber. With `usb` current, the camera's bar is a faint amber, the `usb` bar the accent
        // and the other two plain.
        s.barra = esta ? Fichas::acento() : c == ClaseDeMicro::camara ? Fichas::ambar.conOpacidad(0.45) : Fichas::control2;
        s.texto = esta ? Fichas::acento() : Fichas::texto3;
    }
    return segmentos;
}

// Looks for an output's curve in order of preference: its most recent measured preset, then the
// headphone curve stored under its name, then nothing. The text returned with it closes the
// output's detail in the list, and absent gains are what lets filasDe mute the row.
SeccionAutoajuste::CurvaDeSalida SeccionAutoajuste::curvaDe(const Almacen& almacen, const std::string& nombre,
                                                             std::optional<Almacen::Fecha> ahora) {
    // `ultimo` points into this local, which therefore has to outlive the loop: its gains and date
    // are read after it.
    const auto presets = almacen.presets();
    const Almacen::Preset* ultimo = nullptr;
    for (const auto& p : presets) {
        if (!p.medido || p.aparato != nombre) continue;
        // On equal dates the one stored first stays.
        if (ultimo == nullptr || *p.medido > *ultimo->medido) ultimo = &p;
    }
    if (ultimo != nullptr) return {ultimo->ganancias, cuando(ultimo->medido, QStringLiteral("medida"), ahora)};
    if (const auto audifono = almacen.audifono(nombre)) return {audifono->ganancias, tr("con curva")};
    return {std::nullopt, tr("sin medir")};
}

// Builds the closed selector's face from the current state. The output's title comes from the
// facade and not from the list, so an output that is missing from the list still shows its name.
SeccionAutoajuste::CaraDeSelector SeccionAutoajuste::caraDe(Desplegable d) const {
    CaraDeSelector cara;
    if (d == Desplegable::salida) {
        const auto& lista = facade_.listaDeSalidas();
        const auto it =
            std::find_if(lista.begin(), lista.end(), [&](const auto& s) { return s.nombre == facade_.salida(); });
        cara.titulo = QString::fromStdString(facade_.salida());
        if (it != lista.end()) {
            cara.icono = it->icono;
            cara.detalle = tipoDeSalidaDelEquipo(it->icono) + QStringLiteral(" · ") + SalidasDeAudio::claseEnPantalla(it->clase);
        } else {
            // Nothing is known of an output missing from the list, not even its connection.
            cara.detalle = tr("Bocinas");
        }
        // The output's light is set in either state; with the equalizer off it takes the muted
        // tone and does not disappear.
        cara.led = facade_.prendido() ? EqLed::Tono::acento : EqLed::Tono::apagado;
        return cara;
    }
    cara.icono = Icono::mic;
    const auto microfono = microfonoElegido();
    if (!microfono) {
        cara.titulo = tr("Sin micrófono");
        cara.detalle = tr("no hay ninguno conectado");
        return cara;
    }
    const auto n = SalidasDeAudio::entradas().size();
    cara.titulo = QString::fromStdString(microfono->nombre);
    // The ending depends on how many inputs there are: with one it says that it is the only one,
    // with three that it is the best of 3.
    cara.detalle = SalidasDeAudio::claseEnPantalla(microfono->clase) + QStringLiteral(" · ") +
                   (n < 2 ? tr("el único") : tr("el mejor de %1").arg(n));
    return cara;
}

QString SeccionAutoajuste::cuentaDe(Desplegable d) const {
    if (d == Desplegable::salida) {
        const auto n = facade_.listaDeSalidas().size();
        // The `%n` form lets Qt's translations pick singular or plural from the number. It takes
        // an int, hence the cast.
        return tr("%n conectadas", nullptr, static_cast<int>(n));
    }
    return tr("%n entradas", nullptr, static_cast<int>(SalidasDeAudio::entradas().size()));
}

// Builds the open list's rows afresh from the current outputs or inputs. The `id` in each row is
// what elegirFila receives when that row is clicked.
std::vector<SeccionAutoajuste::FilaDeLista> SeccionAutoajuste::filasDe(Desplegable d) const {
    std::vector<FilaDeLista> filas;
    if (d == Desplegable::salida) {
        for (const auto& s : facade_.listaDeSalidas()) {
            const auto curva = curvaDe(facade_.almacen(), s.nombre);
            FilaDeLista f;
            f.id = s.id;
            f.icono = s.icono;
            f.titulo = QString::fromStdString(s.nombre);
            f.detalle = tipoDeSalidaDelEquipo(s.icono) + QStringLiteral(" · ") +
                        SalidasDeAudio::claseEnPantalla(s.clase) + QStringLiteral(" · ") + curva.texto;
            f.activa = s.nombre == facade_.salida();
            // An output is muted when it is neither in use nor has a curve, so the one in use
            // keeps its normal look even if it was never measured.
            f.apagada = !f.activa && !curva.ganancias;
            filas.push_back(std::move(f));
        }
        return filas;
    }
    const auto elegido = microfonoElegido();
    for (const auto& e : SalidasDeAudio::entradas()) {
        const ClaseDeMicro c = clase(e);
        FilaDeLista f;
        f.id = e.id;
        f.icono = Icono::mic;
        f.titulo = QString::fromStdString(e.nombre);
        f.detalle = SalidasDeAudio::claseEnPantalla(e.clase) + QStringLiteral(" · ") + etiquetaDe(c).toLower();
        // With no microphone chosen the first test fails and no row is marked. Inputs are matched
        // by id, while the outputs above are matched by the name the facade gives.
        f.activa = elegido && elegido->id == e.id;
        f.apagada = c == ClaseDeMicro::camara;
        if (c == ClaseDeMicro::medicion) f.insignia = tr("DE MEDICIÓN");
        filas.push_back(std::move(f));
    }
    return filas;
}

// The list closes before the choice is applied. The row that was clicked is inside the list being
// closed, so this relies on colocarDesplegable deferring its deletion; `d` and `id` arrive by
// value and do not depend on the row.
void SeccionAutoajuste::elegirFila(Desplegable d, std::uint32_t id) {
    fijarDesplegable(std::nullopt);
    if (d == Desplegable::microfono) {
        medidor_->fijarEntradaElegida(id);
        return;
    }
    // Without a coordinator (no audio) there is nothing to switch.
    if (Sistema* sistema = facade_.sistema()) sistema->elegirSalida(id);
}

void SeccionAutoajuste::todasLasSalidas() {
    fijarDesplegable(std::nullopt);
    // The section is stored before the window is asked to open, so the request is already in place
    // when it does.
    facade_.fijarSeccionDeAjustesPedida(VentanaAjustes::Seccion::salidas);
    facade_.abrirLaVentanaDeAjustes();
}

// What the line under the output's selector says and draws. Without a measurement it still gets a
// curve, the flat one, marked as muted, so the line keeps its shape.
SeccionAutoajuste::LineaGuardada SeccionAutoajuste::lineaGuardada() const {
    LineaGuardada l;
    const auto curva = facade_.medicionDeLaSalida();
    l.apagada = !curva.has_value();
    // Two cases end in the flat profile: no measurement, and a measurement with no gains. In the
    // second one `apagada` stays false, and the title and detail still come from the measurement.
    l.ganancias = curva && !curva->ganancias.empty() ? curva->ganancias : Perfil::plano().ganancias();
    if (!curva) {
        l.titulo = tr("Sin medir todavía");
        l.detalle = tr("La primera medición se guarda al terminar.");
        return l;
    }
    // Both values go in through a single `arg` call, which replaces them in one pass, so a percent
    // sign in the output's name is not taken for a placeholder. A `despues` of 3.14 reads as ±3.1
    // dB.
    l.titulo = tr("%1 · %2").arg(QString::fromStdString(curva->cuando()), QString::asprintf("±%.1f dB", curva->despues));
    l.detalle = tr("%1 posiciones · %2")
                    .arg(curva->posiciones)
                    .arg(nombreDeLaMedicion(facade_.almacen(), *curva).value_or(tr("sin nombre todavía")));
    return l;
}

// Chooses the side and the height of the list: below if it fits whole, else above if it fits
// there, else the roomier side, cut to its room. In a card 400 high with the selector from 200 to
// 240 there are 156 below and 196 above. Content of 150 opens below; 180 opens above at y = 16;
// 300 opens above at y = 0, showing 196. On a tie it opens below.
SeccionAutoajuste::Colocacion SeccionAutoajuste::colocar(const QRectF& selector, double alto, double contenido) {
    const double abajo = alto - selector.bottom() - 4;
    const double arriba = selector.top() - 4;
    bool haciaAbajo = true;
    double visible = contenido;
    if (contenido <= abajo) {
        haciaAbajo = true;
    } else if (contenido <= arriba) {
        haciaAbajo = false;
    } else if (arriba > abajo) {
        haciaAbajo = false;
        visible = arriba;
    } else {
        visible = abajo;
    }
    const double y = haciaAbajo ? selector.bottom() + 4 : selector.top() - 4 - visible;
    // With no room on either side `visible` can be zero or negative; the floor of 1 keeps the
    // frame's height positive.
    return {QRectF(selector.left(), y, selector.width(), std::max(visible, 1.0)), haciaAbajo};
}

std::optional<QRectF> SeccionAutoajuste::pulgar(double ancho, double visible, double contenido, double desplazamiento) {
    // Content that fits needs no thumb, and leaving here also keeps the divisor below, `contenido
    // - visible`, above zero.
    if (contenido <= visible) return std::nullopt;
    // The thumb takes the same share of the panel as the panel does of the content, but never less
    // than 24. With 200 visible of 400 it is 100 high.
    const double h = std::max(visible * visible / contenido, 24.0);
    const double p = std::clamp(desplazamiento / (contenido - visible), 0.0, 1.0);
    // The thumb travels between margins of 4 at top and bottom. With 200 visible of 400 the travel
    // is 200 - 8 - 100 = 92, so a scroll of 100, half way, puts the top at 50. Across, it is 3
    // wide and stops 3 short of the right edge.
    return QRectF(ancho - 3 - 3, (visible - 8 - h) * p + 4, 3, h);
}

QWidget* SeccionAutoajuste::selector(Desplegable d, QWidget* padre) {
    auto* s = new SelectorDelEquipo(caraDe(d), [this] { medirSelectores(); }, padre);
    s->setObjectName(d == Desplegable::salida ? QStringLiteral("selectorDeSalida") : QStringLiteral("selectorDeMicrofono"));
    s->fijarAbierto(desplegable_ == d, false);
    // A click on the selector whose list is open closes it; a click on the other one switches
    // lists, since a single `desplegable_` holds which is open.
    connect(s, &QAbstractButton::clicked, this, [this, d] {
        fijarDesplegable(desplegable_ == d ? std::nullopt : std::optional(d));
    });
    // Registering the newest selector replaces the earlier one of its kind, so medirSelectores and
    // fijarDesplegable act on the one now on screen.
    selectores_[d] = s;
    return s;
}

// The texts and the curve are filled in once, when the line is built. Nothing here follows later
// changes, so a new measurement needs the column built again.
QWidget* SeccionAutoajuste::lineaDeLaMedicion(QWidget* padre) {
    const LineaGuardada l = lineaGuardada();
    auto* marco = new QWidget(padre);
    marco->setObjectName(QStringLiteral("medicionGuardada"));
    marco->setFixedHeight(40);
    auto* fila = new QHBoxLayout(marco);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(12);
    EqCurva::Campos campos;
    campos.ganancias = l.ganancias;
    campos.rango = 10;
    campos.pad = QPointF(3, 4);
    campos.area = true;
    campos.apagada = l.apagada;
    auto* curva = new EqCurva(campos, marco);
    curva->setObjectName(QStringLiteral("curvaGuardada"));
    curva->setFixedSize(120, 32);
    fila->addWidget(curva, 0, Qt::AlignVCenter);
    auto* kv = new EqKV(l.titulo, l.detalle, Fichas::texto, 12.5, marco);
    kv->setObjectName(QStringLiteral("textoGuardado"));
    kv->setAccessibleName(l.titulo);
    kv->setAccessibleDescription(l.detalle);
    fila->addWidget(kv, 1, Qt::AlignVCenter);
    return marco;
}

QWidget* SeccionAutoajuste::columnaDelEquipo(Desplegable d, QWidget* padre) {
    auto* columna = new QWidget(padre);
    columna->setObjectName(d == Desplegable::salida ? QStringLiteral("columnaDeSalida")
                                                    : QStringLiteral("columnaDelMicrofono"));
    auto* caja = new QVBoxLayout(columna);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->setSpacing(10);
    const bool salida = d == Desplegable::salida;
    auto* dibujo = salida ? new Ilustracion(Ilustracion::Cual::bocina, medidores_.grave, medidores_.agudo, std::nullopt,
                                            columna)
                          : new Ilustracion(Ilustracion::Cual::microfono, medidores_.microfono, 0, std::nullopt, columna);
    // The drawing is the one stretching item in the column, so it absorbs the spare height and
    // gives it up first, down to 40 by 40, while the selector and the lines below keep theirs.
    dibujo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    dibujo->setMinimumSize(40, 40);
    (salida ? bocina_ : microfono_) = dibujo;
    caja->addWidget(dibujo, 1);
    caja->addWidget(rotulo(salida ? tr("Salida") : tr("Micrófono"), cuentaDe(d), false, columna));
    caja->addWidget(selector(d, columna));
    if (salida) {
        caja->addWidget(lineaDeLaMedicion(columna));
        return columna;
    }
    // One class feeds both the scale and the note, so they cannot disagree about the microphone.
    const ClaseDeMicro c = clase(microfonoElegido());
    caja->addWidget(new EscalaDelEquipo(c, columna));
    auto* nota = new LineaCortada(notaDe(c), Fichas::Tipo::texto(11.5), Fichas::texto2, columna);
    nota->setObjectName(QStringLiteral("notaDelMicrofono"));
    nota->setAccessibleName(notaDe(c));
    // Ignoring the text's own width keeps a long note from widening the column and unbalancing the
    // two halves; the line is cut short instead.
    nota->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    caja->addWidget(nota);
    return columna;
}

// Returns the page without a parent, so the caller has to place it somewhere that takes ownership.
// Heading and foot keep their height and the body takes the rest; inside it the two columns have
// equal stretch on either side of the rule.
QWidget* SeccionAutoajuste::equipo() {
    auto* pantalla = new QWidget;
    pantalla->setObjectName(QStringLiteral("equipo"));
    auto* caja = new QVBoxLayout(pantalla);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->setSpacing(0);
    caja->addWidget(
        cabecera(tr("Equipo"), tr("Lo que va a sonar y lo que va a oír. Se recuerda para la próxima vez."), nullptr,
                 pantalla));
    auto* cuerpo = new QVBoxLayout;
    cuerpo->setContentsMargins(12, 12, 12, 12);
    cuerpo->setSpacing(12);
    auto* fila = new QHBoxLayout;
    fila->setSpacing(20);
    fila->addWidget(columnaDelEquipo(Desplegable::salida, pantalla), 1);
    fila->addWidget(new ReglaDelEquipo(pantalla));
    fila->addWidget(columnaDelEquipo(Desplegable::microfono, pantalla), 1);
    cuerpo->addLayout(fila, 1);
    cuerpo->addWidget(new MedidorDeVolumen(facade_, pantalla));
    caja->addLayout(cuerpo, 1);
    EqBoton::Campos continuar;
    continuar.titulo = tr("Continuar");
    continuar.estilo = EqBoton::Estilo::acento;
    auto* boton = new EqBoton(continuar, [this] { fijarPasoDelAsistente(2); });
    boton->setObjectName(QStringLiteral("continuar"));
    caja->addWidget(pie(tr("Puedes cambiar los dos desde el paso 4 sin volver aquí."), std::nullopt, std::nullopt,
                        {boton}, pantalla));
    return pantalla;
}

// Records where the selectors stand, in the card's coordinates, which are also those of the layer
// that holds the list. It runs on the selectors' own events and again just before a list is
// placed.
void SeccionAutoajuste::medirSelectores() {
    bool cambio = false;
    for (const auto& [d, s] : selectores_) {
        // mapTo needs the target to be an ancestor of the widget, so a selector outside the card
        // is skipped, as are those already gone or hidden. Their last recorded frame stays as it
        // was.
        if (!s || !s->isVisible() || tarjeta_ == nullptr || !tarjeta_->isAncestorOf(s)) continue;
        const QRectF marco(s->mapTo(tarjeta_, QPoint(0, 0)), QSizeF(s->size()));
        // A selector measured for the first time starts from an empty frame, so its real one
        // counts as a change.
        auto& guardado = marcosDeSelector_[d];
        if (guardado != marco) {
            guardado = marco;
            cambio = true;
        }
    }
    // Only a real change rebuilds the open list, because a rebuild also sends its scroll back to
    // the top.
    if (cambio && desplegable_) colocarDesplegable();
}

// The single way to open, switch or close a list; nullopt closes. Asking for the state already in
// force does nothing, so neither the list nor its scroll is reset.
void SeccionAutoajuste::fijarDesplegable(std::optional<Desplegable> d) {
    if (desplegable_ == d) return;
    desplegable_ = d;
    // The new list stays invisible until its content has been measured.
    altoDelDesplegable_ = 0;
    desplazamientoDelDesplegable_ = 0;
    // Every registered selector is told, so switching lists closes one and opens the other in the
    // same step. A selector that no longer exists gives a null pointer, which the cast passes on
    // and the test skips.
    for (const auto& [cual, s] : selectores_)
        if (auto* sel = dynamic_cast<SelectorDelEquipo*>(s.data())) sel->fijarAbierto(desplegable_ == cual);
    // The frames must be current before placing, since colocarDesplegable reads them. If measuring
    // has already rebuilt the list, the next call simply replaces that layer.
    medirSelectores();
    colocarDesplegable();
}

// Drops the current layer and, if a list should be open, builds a new one from scratch: the layer
// over the card, the panel inside it, and the scrolling content with its thumb. Nothing is updated
// in place, so the rows reflect the state at this moment.
void SeccionAutoajuste::colocarDesplegable() {
    if (capaDelDesplegable_) {
        // A row's own click may be what closes the list: the layer goes once that click is over.
        capaDelDesplegable_->hide();
        capaDelDesplegable_->deleteLater();
        capaDelDesplegable_ = nullptr;
    }
    // The old layer is already gone at this point, so for a closed list the work ends here.
    if (!desplegable_ || tarjeta_ == nullptr) return;
    const auto marco = marcosDeSelector_.find(*desplegable_);
    // The selector has no recorded frame yet. The list is not lost: medirSelectores calls back
    // here once it has measured one, because `desplegable_` is still set.
    if (marco == marcosDeSelector_.end()) return;
    const Desplegable d = *desplegable_;

    auto* capa = new CapaDelEquipo([this] { fijarDesplegable(std::nullopt); }, tarjeta_);
    capa->setGeometry(tarjeta_->rect());
    // Built without a parent so that it can be measured before the panel exists; setWidget below
    // hands it to the scroll area, which then owns it.
    auto* contenido = new QWidget;
    contenido->setObjectName(QStringLiteral("contenidoDelDesplegable"));
    auto* caja = new QVBoxLayout(contenido);
    caja->setContentsMargins(6, 6, 6, 6);
    caja->setSpacing(0);
    auto* encabezado = new QWidget(contenido);
    encabezado->setObjectName(QStringLiteral("encabezadoDeLista"));
    auto* margen = new QVBoxLayout(encabezado);
    margen->setContentsMargins(8, 6, 8, 8);
    margen->addWidget(rotulo(d == Desplegable::salida ? tr("Salida") : tr("Micrófono"), cuentaDe(d), false, encabezado));
    caja->addWidget(encabezado);
    for (const auto& f : filasDe(d)) {
        auto* fila = new FilaDelEquipo(f, contenido);
        // The id is copied into the handler, because `f` belongs to a vector that ends with the
        // loop.
        connect(fila, &QAbstractButton::clicked, this, [this, d, id = f.id] { elegirFila(d, id); });
        caja->addWidget(fila);
    }
    if (d == Desplegable::salida) {
        auto* divisor = new QWidget(contenido);
        auto* m = new QVBoxLayout(divisor);
        m->setContentsMargins(8, 6, 8, 6);
        m->addWidget(new EqFilete(divisor));
        caja->addWidget(divisor);
        auto* pie = new PieDelEquipo(Icono::sliders, tr("Todas las salidas de este equipo"), contenido);
        connect(pie, &QAbstractButton::clicked, this, [this] { todasLasSalidas(); });
        caja->addWidget(pie);
    }
    // The measured height places the list on the side where it fits.
    altoDelDesplegable_ = contenido->sizeHint().height();
    const Colocacion c = colocar(marco->second, tarjeta_->height(), altoDelDesplegable_);

    auto* panel = new PanelDelEquipo(c.abajo, capa);
    panel->setGeometry(c.marco.toRect());
    auto* desplazable = new QScrollArea(panel);
    desplazable->setObjectName(QStringLiteral("desplazamientoDelDesplegable"));
    desplazable->setFrameShape(QFrame::NoFrame);
    desplazable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Hiding Qt's bar does not stop the scrolling: the bar still holds the position and the wheel
    // still moves it, and the thin thumb below stands in for it on screen.
    desplazable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    desplazable->setWidgetResizable(true);
    // Without this the scroll area and its content would paint their own background over the
    // panel's colour and rounded corners.
    desplazable->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    desplazable->setWidget(contenido);
    desplazable->setGeometry(panel->rect());
    // Created after the scroll area, its sibling, so it is stacked above the rows.
    auto* barra = new PulgarDelEquipo(panel);
    // Runs with each new scroll position, and hides the thumb when the content fits the panel.
    auto seguir = [this, barra, panel](int valor) {
        desplazamientoDelDesplegable_ = valor;
        const auto r = pulgar(panel->width(), panel->height(), altoDelDesplegable_, valor);
        barra->setVisible(r.has_value());
        if (r) barra->setGeometry(r->toRect());
    };
    // With the thumb as its context the connection ends when the thumb is destroyed, so the
    // handler cannot run on a panel that is gone.
    connect(desplazable->verticalScrollBar(), &QScrollBar::valueChanged, barra, seguir);
    // The bar signals changes only, so the first position has to be set by hand.
    seguir(0);
    capa->raise();
    // A child added to a parent that is already visible stays hidden until it is shown. Showing
    // the layer brings up the panel and its rows with it, except a thumb hidden above, which stays
    // hidden.
    capa->show();
    capaDelDesplegable_ = capa;
}

// Two steps depend on this choice: this one and step 4, from which, as the page's foot says, both
// devices can also be changed.
void SeccionAutoajuste::refrescarEquipo() { refrescarPaso({1, 4}); }

}  // namespace zunar
