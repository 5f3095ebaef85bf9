/*
 * Builds the menu-bar card and keeps it in step with the facade. State flows one way: fuente_
 * yields an Entrada snapshot, the static modelo() turns it into texts, colours and styles,
 * construir lays out the lasting controls and reconstruir writes the model into them. Signals from
 * the facade and the tool panels ask for a later pass, except a volume change, which rewrites its
 * figure at once. The switch, the slider and the proposal's buttons act through acciones_.
 * construir must run before reconstruir, which writes through partes_.
 */
#include "Pantallas/BarraDeMenu/Popover.h"

#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/BarraDeMenu/FilaDeHerramienta.h"
#include "Pantallas/BarraDeMenu/PanelDeSalidas.h"
#include "Pantallas/Comun/Acciones.h"
#include "Pantallas/Comun/Menus/AnclaDePantalla.h"
#include "Pantallas/Comun/Menus/MenuChico.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "Pantallas/Herramientas/PanelDeAnalisis.h"
#include "Pantallas/Herramientas/PanelDeGrabacion.h"
#include "Pantallas/Herramientas/PanelDeSonoridad.h"
#include "Pantallas/Herramientas/PanelDeTono.h"
#include "SistemaDeDiseno/EqFilete.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/EqSlider.h"
#include "SistemaDeDiseno/EqToggle.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Texto.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zunar {

namespace {

using Peso = Fichas::Tipo::Peso;

// A line of text in a colour token, cut short at the tail; `lineas` 2 wraps once.
class Etiqueta : public QWidget {
public:
    Etiqueta(QString texto, const QFont& fuente, Ficha color, int lineas = 1) : fuente_(fuente), lineas_(lineas) {
        // Mouse events pass to the widget behind, so a label inside a button does not swallow its
        // clicks.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The low minimum lets a layout squeeze a one-line label below its sizeHint, which is when
        // its tail is cut.
        setMinimumWidth(lineas_ > 1 ? 0 : 10);
        setSizePolicy(lineas_ > 1 ? QSizePolicy::Expanding : QSizePolicy::Preferred, QSizePolicy::Fixed);
        fijar(std::move(texto), color);
    }
    void fijar(QString texto, Ficha color) {
        // Skips measuring and relayout when nothing changed. alto_ is 0 only before the first
        // measure, so the constructor's call gets through even with an empty text in the default
        // colour.
        if (texto == texto_ && color == color_ && alto_ > 0) return;
        texto_ = std::move(texto);
        color_ = color;
        const QSize t = LineaDeTexto{texto_, fuente_, colorDe(color_)}.tamano();
        // Wrapped, each line as tall as Qt lays it out: a Japanese line is taller than the face's.
        alto_ =
            lineas_ > 1
                ? static_cast<int>(std::ceil(std::max<double>(t.height(), altoDeRenglon(fuente_, texto_)))) * lineas_
                : t.height();
        ancho_ = t.width();
        // A wrapping label reserves all its lines even if the text fits on one: with a 15 pt face
        // and an 18 pt laid-out line, two lines take 36. The height thus never depends on the
        // width the layout gives.
        setFixedHeight(lineas_ > 1 ? alto_ : t.height());
        updateGeometry();
        update();
    }
    const QString& texto() const { return texto_; }
    Ficha color() const { return color_; }
    QSize sizeHint() const override { return {ancho_, alto_}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        if (lineas_ == 1) {
            LineaDeTexto{texto_, fuente_, colorDe(color_)}.pintar(p, QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter,
                                                                  this);
            return;
        }
        p.setFont(fuente_);
        p.setPen(colorDe(color_).en(this));
        p.drawText(QRectF(rect()), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, texto_);
    }

private:
    QString texto_;
    QFont fuente_;
    Ficha color_ = Ficha::texto;
    int lineas_;
    int alto_ = 0;
    int ancho_ = 0;
};

// An icon in a colour token.
class Glifo : public QWidget {
public:
    Glifo(Icono icono, double lado, Ficha color) : icono_(icono), lado_(lado), color_(color) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Rounded up so that a fractional side is not clipped by the widget's whole-pixel size.
        setFixedSize(static_cast<int>(std::ceil(lado)), static_cast<int>(std::ceil(lado)));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        EqIcono::pintar(p, icono_, QRectF(rect()), lado_, colorDe(color_).en(this));
    }

private:
    Icono icono_;
    double lado_;
    Ficha color_;
};

// The tools menu's card: a rounded frame around its rows.
class TarjetaDeHerramientas : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath forma;
        // Half a pixel in on each side: the 1-wide pen is centred on the path, so its outer half
        // would otherwise fall outside the widget and be cut.
        forma.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        p.fillPath(forma, Fichas::ventanaSolida.en(this));
        p.setPen(QPen(Fichas::ventanaBorde.en(this), 1));
        p.drawPath(forma);
    }
};

QString q(const std::string& s) { return QString::fromStdString(s); }

// Closes the tool's panel when it is open, else opens it.
void alternar(PanelDeHerramienta& panel, const std::function<void()>& abrir) {
    // A non-null panel() is what counts as open, here and in the button styles and menu rows.
    if (panel.panel() != nullptr)
        panel.ordenarFuera();
    else
        abrir();
}

// The 28-pt icon buttons stand 1 pt over each side of their 26-pt rows. A widget cannot paint
// outside its parent, so the rows take the buttons' height and their neighbours give up that point:
// nothing moves and no button's hover outline is cut.
constexpr int kFila = 26;
constexpr int kDesborde = 1;

EqBoton* botonDeIcono(Icono icono, EqBoton::Estilo estilo, const QString& etiqueta, std::function<void()> accion) {
    auto* b = new EqBoton({.icono = icono, .talla = EqBoton::Talla::s, .estilo = estilo, .cuadrado = true},
                          std::move(accion));
    b->setAccessibleName(etiqueta);
    b->setToolTip(etiqueta);
    return b;
}

}  // namespace

// The controls the card keeps for its whole life: a state change updates them in place, so a
// press and its release always land on one widget while the engine reports its changes.
struct Popover::Partes {
    QWidget* cuerpo = nullptr;
    EqLed* led = nullptr;
    Etiqueta* nombre = nullptr;
    EqToggle* interruptor = nullptr;
    Etiqueta* insignia = nullptr;
    Etiqueta* punto = nullptr;
    Etiqueta* razon = nullptr;
    // Dims the whole volume row, tool buttons included.
    QGraphicsOpacityEffect* atenuar = nullptr;
    Etiqueta* cifra = nullptr;
    EqBoton* grabar = nullptr;
    EqBoton* analisis = nullptr;
    EqBoton* herramientas = nullptr;
    // Routes and the rule proposal change shape: they are rebuilt, only when what they read changes.
    QVBoxLayout* pila = nullptr;
    // Null in a new Partes, which is what makes the first reconstruir build the section.
    QPointer<QWidget> extras;
    // The texts the current extras were built from, no value meaning that the part is absent.
    // reconstruir compares them with the new model to decide whether to build again.
    std::optional<QString> rutas;
    std::optional<QString> pregunta;
};

// Gathers all the card shows into plain values, so that modelo() can work without the facade or
// the panels and a sample source can stand in for this one.
Popover::Entrada Popover::entradaDe(const ZunarFacade& f) {
    Entrada e;
    e.prendido = f.prendido();
    e.nombre = q(f.nombreVisible());
    e.insignia = f.insigniaVisible();
    e.razon = q(f.razon());
    e.volumenTexto = q(f.volumenTexto());
    if (auto linea = f.lineaDeRutas()) e.lineaDeRutas = q(*linea);
    if (const auto& p = f.propuesta()) e.propuesta = Entrada::Propuesta{q(p->perfil.nombre()), q(p->app)};
    // Follows the recorder and not its panel: the button stays lit while recording goes on with
    // the panel closed.
    e.grabando = f.grabadora().grabando();
    e.analisisAbierto = PanelDeAnalisis::compartido().panel() != nullptr;
    // These three panels have no button of their own on the card, so the tools button answers for
    // them together.
    e.otraHerramientaAbierta = PanelDeTono::compartido().panel() != nullptr ||
                               PanelDeSonoridad::compartido().panel() != nullptr ||
                               PanelDeSalidas::compartido().panel() != nullptr;
    return e;
}

// A pure mapping from snapshot to looks. While off, the name gives way to "Apagado", the reason to
// a set phrase, the volume row drops to 0.4 and badge, routes and question are left out even if
// the snapshot carries them. The volume figure and the three tool buttons ignore the switch.
Popover::Modelo Popover::modelo(const Entrada& e) {
    Modelo m;
    m.led = e.prendido ? EqLed::Tono::acento : EqLed::Tono::apagado;
    m.nombre = e.prendido ? e.nombre : QObject::tr("Apagado");
    m.colorDelNombre = e.prendido ? Ficha::texto : Ficha::texto2;
    if (e.prendido && e.insignia) {
        m.insignia = q(e.insignia->texto).toLower();
        m.colorDeInsignia = e.insignia->tono == Insignia::Tono::acento ? Ficha::acento : Ficha::texto3;
    }
    m.razon = e.prendido ? e.razon : QObject::tr("el audio pasa sin tocar");
    m.opacidadDelVolumen = e.prendido ? 1.0 : 0.4;
    m.volumenTexto = e.volumenTexto;
    m.grabar = e.grabando ? EqBoton::Estilo::acento : EqBoton::Estilo::oculto;
    m.analisis = e.analisisAbierto ? EqBoton::Estilo::acento : EqBoton::Estilo::oculto;
    m.herramientas = e.otraHerramientaAbierta ? EqBoton::Estilo::ocultoVivo : EqBoton::Estilo::oculto;
    if (e.prendido && e.lineaDeRutas) m.rutas = *e.lineaDeRutas;
    // With a profile "Cine" and an app "Radio" the question reads "¿Uso Cine siempre que suene
    // Radio?". The spaces around the names belong to the translated pieces, so a translation has
    // to keep them.
    if (e.prendido && e.propuesta)
        m.pregunta = QObject::tr("¿Uso ") + e.propuesta->perfil + QObject::tr(" siempre que suene ") +
                     e.propuesta->app + QStringLiteral("?");
    return m;
}

Popover::Popover(ZunarFacade& facade, std::shared_ptr<Acciones> acciones, std::function<void()> abrirVentana,
                 std::function<void()> abrirAjustes, double canaleta, QWidget* padre)
    : QWidget(padre),
      facade_(facade),
      vivo_(&facade),
      acciones_(std::move(acciones)),
      abrirVentana_(std::move(abrirVentana)),
      abrirAjustes_(std::move(abrirAjustes)),
      canaleta_(canaleta),
      fuente_([this] { return entradaDe(facade_); }) {
    setFixedWidth(kAncho);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    // Keeps the card's latest screen rectangle under "panel"; both menus open from it and stay
    // shut until it has been recorded.
    new AnclaDePantalla(this, [this](const QRectF& r) { anclas_[QStringLiteral("panel")] = r; });
    // The connections are kept so that the destructor can cut them itself.
    conexiones_.push_back(connect(&facade_, &ZunarFacade::cambio, this, [this](ZunarFacade::Campo c) {
        // Dragging the slider can report many changes, so only the figure is rewritten, without a
        // full pass. It still reads through fuente_, so a replaced source is respected.
        if (c == ZunarFacade::Campo::volumen && vivo_) {
            modelo_.volumenTexto = fuente_().volumenTexto;
            partes_->cifra->fijar(modelo_.volumenTexto, Ficha::texto2);
            return;
        }
        pedirReconstruccion();
    }));
    // Each panel reports its own changes, and the button styles depend on which panels are open,
    // so any of them asks for a pass.
    for (PanelDeHerramienta* p : std::initializer_list<PanelDeHerramienta*>{
             &PanelDeGrabacion::compartido(), &PanelDeAnalisis::compartido(), &PanelDeSonoridad::compartido(),
             &PanelDeTono::compartido(), &PanelDeSalidas::compartido()})
        conexiones_.push_back(connect(p, &PanelDeHerramienta::cambio, this, [this] { pedirReconstruccion(); }));
    // construir leaves out the extras, the badge's visibility and the volume's opacity; the
    // reconstruir that follows adds them, so the two calls go together.
    construir(modelo(fuente_()));
    reconstruir();
}

Popover::~Popover() {
    // Left to itself Qt would drop these in the QObject destructor, after the card's own members
    // are gone. Cutting them here keeps a signal from reaching a half-destroyed card.
    for (const auto& c : conexiones_) disconnect(c);
}

// Swaps where the state comes from and starts over with a new body. Controls built before this
// call are gone, so pointers to them must not be kept.
void Popover::fijarFuente(std::function<Entrada()> fuente) {
    fuente_ = std::move(fuente);
    // Sample states: a fresh body, as the card looks when it opens on that state.
    delete partes_->cuerpo;
    // Replaces partes_ as well, whose pointers refer to the body just deleted.
    construir(modelo(fuente_()));
    reconstruir();
}

// A change may come from a control of the card itself: the card follows it on the next turn.
void Popover::pedirReconstruccion() { proximo_.pedir(); }

// Every text is filled here already: a body shown right after it is laid out with them.
void Popover::construir(const Modelo& m) {
    partes_ = std::make_unique<Partes>();
    Partes& p = *partes_;
    auto* cuerpo = new QWidget(this);
    p.cuerpo = cuerpo;
    layout()->addWidget(cuerpo);
    auto* pila = new QVBoxLayout(cuerpo);
    p.pila = pila;
    const int c = static_cast<int>(canaleta_);
    // The first and last rows reach 1 pt past their visual edge, so top and bottom give it up:
    // with a gutter of 14 the margins are 13 and the eye still sees 14.
    pila->setContentsMargins(c, c - kDesborde, c, c - kDesborde);
    pila->setSpacing(0);

    // 1. Header.
    auto* cabecera = new QHBoxLayout;
    cabecera->setSpacing(8);
    p.led = new EqLed(m.led);  // no fade on the first show
    cabecera->addWidget(p.led);
    auto* etiqueta = new QWidget;
    auto* fila = new QHBoxLayout(etiqueta);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(6);
    p.nombre = new Etiqueta(m.nombre, conInterletra(Fichas::Tipo::texto(19, Peso::semi), -0.38), m.colorDelNombre);
    p.nombre->setObjectName(QStringLiteral("nombre"));
    fila->addWidget(p.nombre);
    fila->addWidget(new Glifo(Icono::chev, 12, Ficha::texto3));
    auto* botonNombre = new Plano(etiqueta, [this] { abrirPerfiles(); });
    botonNombre->setObjectName(QStringLiteral("botonDelNombre"));
    // No stretch on the name button and a stretch after it: spare width goes to the gap, not to
    // the clickable area.
    cabecera->addWidget(botonNombre, 0);
    cabecera->addStretch(1);
    cabecera->addSpacing(6);
    // The toggle asks for its value through the first function instead of holding a copy, so an
    // update() is enough to show a change made elsewhere. It reads as off once vivo_ is empty.
    p.interruptor =
        new EqToggle({[this] { return vivo_ && vivo_->prendido(); }, [this](bool v) { acciones_->fijarPrendido(v); }},
                     tr("Apagar Zunar"), true);
    p.interruptor->setObjectName(QStringLiteral("interruptor"));
    cabecera->addWidget(p.interruptor);
    cabecera->addWidget(botonDeIcono(Icono::zunar, EqBoton::Estilo::oculto, tr("Abrir Zunar"), [this] {
        if (abrirVentana_) abrirVentana_();
    }));
    cabecera->addWidget(botonDeIcono(Icono::gear, EqBoton::Estilo::oculto, tr("Ajustes"), [this] {
        if (abrirAjustes_) abrirAjustes_();
    }));
    auto* slot1 = new QWidget;
    // 26 + 2 × 1 = 28, the full height of the icon buttons.
    slot1->setFixedHeight(kFila + 2 * kDesborde);
    slot1->setLayout(cabecera);
    cabecera->setContentsMargins(0, 0, 0, 0);
    pila->addWidget(slot1);

    // 2. Why it is on.
    auto* razon = new QHBoxLayout;
    // The top margin comes to 0: the 1 pt of air wanted here is already the header's overhang.
    razon->setContentsMargins(16, 1 - kDesborde, 0, 0);
    razon->setSpacing(5);
    // Made even when there is no badge, with an empty text, so that a later badge needs no new
    // widget. reconstruir hides it and the dot after it meanwhile.
    p.insignia = new Etiqueta(m.insignia.value_or(QString()), Fichas::Tipo::texto(11.5, Peso::semi), m.colorDeInsignia);
    p.insignia->setObjectName(QStringLiteral("insignia"));
    razon->addWidget(p.insignia);
    p.punto = new Etiqueta(tr("·"), Fichas::Tipo::texto(11.5), Ficha::texto3);
    razon->addWidget(p.punto);
    p.razon = new Etiqueta(m.razon, Fichas::Tipo::texto(11.5), Ficha::texto2);
    p.razon->setObjectName(QStringLiteral("razon"));
    razon->addWidget(p.razon, 1);
    pila->addLayout(razon);
    // 9 here plus the 1 pt overhang of the volume row make the gap of 10.
    pila->addSpacing(10 - kDesborde);

    // 4. Volume.
    auto* slot4 = new QWidget;
    slot4->setObjectName(QStringLiteral("volumen"));
    slot4->setFixedHeight(kFila + 2 * kDesborde);
    auto* volumen = new QHBoxLayout(slot4);
    volumen->setContentsMargins(0, 0, 0, 0);
    volumen->setSpacing(10);
    volumen->addWidget(new Glifo(Icono::vol, 15, Ficha::texto2));
    // Reads and writes the volume through functions, like the switch. Without vivo_ it shows 0.
    auto* deslizador = new EqSlider(
        {[this] { return vivo_ ? vivo_->volumen() : 0.0; }, [this](double v) { acciones_->fijarVolumen(v); }},
        tr("Volumen"));
    deslizador->setObjectName(QStringLiteral("deslizador"));
    volumen->addWidget(deslizador, 1);
    p.cifra = new Etiqueta(m.volumenTexto, Fichas::Tipo::cifras(11.5), Ficha::texto2);
    auto* marcoDeCifra = new QWidget;
    // A set width with the figure pushed to the right: the slider keeps its length when the text
    // gains or loses a digit.
    marcoDeCifra->setFixedWidth(34);
    auto* alinear = new QHBoxLayout(marcoDeCifra);
    alinear->setContentsMargins(0, 0, 0, 0);
    alinear->addStretch(1);
    alinear->addWidget(p.cifra);
    p.cifra->setObjectName(QStringLiteral("volumenTexto"));
    volumen->addWidget(marcoDeCifra);
    volumen->addSpacing(2);
    // The button only toggles the panel. Its lit style comes back through reconstruir from the
    // recorder's state, so opening the panel does not light it by itself.
    p.grabar = botonDeIcono(Icono::rec, m.grabar, tr("Grabar lo que suena"), [this] {
        alternar(PanelDeGrabacion::compartido(), [this] { PanelDeGrabacion::compartido().abrir(facade_); });
    });
    p.grabar->setObjectName(QStringLiteral("grabar"));
    volumen->addWidget(p.grabar);
    p.analisis = botonDeIcono(Icono::bars, m.analisis, tr("Ver el sonido"), [this] {
        alternar(PanelDeAnalisis::compartido(), [this] { PanelDeAnalisis::compartido().abrir(facade_); });
    });
    p.analisis->setObjectName(QStringLiteral("analisis"));
    volumen->addWidget(p.analisis);
    p.herramientas = botonDeIcono(Icono::elipsis, m.herramientas, tr("Más herramientas"),
                                  [this] { abrirHerramientasSiHayAncla(); });
    p.herramientas->setObjectName(QStringLiteral("herramientas"));
    volumen->addWidget(p.herramientas);
    // Lowers only how the row is drawn; the controls inside keep taking input. setGraphicsEffect
    // hands the effect to slot4, which deletes it.
    p.atenuar = new QGraphicsOpacityEffect(slot4);
    slot4->setGraphicsEffect(p.atenuar);
    pila->addWidget(slot4);
}

// Routes and the rule proposal, below the volume.
QWidget* Popover::extras(const Modelo& m) {
    auto* caja = new QWidget;
    auto* pila = new QVBoxLayout(caja);
    // The first gap is below the volume row's overhang; the card's foot gets its point back.
    pila->setContentsMargins(0, 0, 0, m.rutas || m.pregunta ? kDesborde : 0);
    pila->setSpacing(0);
    // 5. Routes.
    if (m.rutas) {
        auto* rutas = new QHBoxLayout;
        rutas->setContentsMargins(0, 9 - kDesborde, 0, 0);
        rutas->setSpacing(6);
        rutas->addWidget(new Glifo(Icono::sliders, 12, Ficha::texto3));
        auto* texto = new Etiqueta(*m.rutas, Fichas::Tipo::texto(11.5), Ficha::texto2);
        texto->setObjectName(QStringLiteral("rutas"));
        rutas->addWidget(texto, 1);
        pila->addLayout(rutas);
    }

    // 6. Rule proposal.
    if (m.pregunta) {
        // Directly under the volume row the gap is 10, as the overhang gives the eleventh point;
        // under the routes line there is no overhang, so it is the whole 11.
        pila->addSpacing(m.rutas ? 11 : 11 - kDesborde);
        pila->addWidget(new EqFilete);
        pila->addSpacing(8 + 3);
        // Two lines are reserved, so a long profile or app name can wrap without changing the
        // card's height.
        auto* pregunta = new Etiqueta(*m.pregunta, Fichas::Tipo::texto(12.5, Peso::semi), Ficha::texto, 2);
        pregunta->setObjectName(QStringLiteral("pregunta"));
        pila->addWidget(pregunta);
        pila->addSpacing(8);
        auto* respuestas = new QHBoxLayout;
        respuestas->setSpacing(7);
        // Neither answer removes the question itself: it goes when a later snapshot no longer
        // carries the proposal.
        auto* siempre =
            new EqBoton({.titulo = tr("Siempre"), .talla = EqBoton::Talla::s, .estilo = EqBoton::Estilo::acento},
                        [this] { acciones_->aceptarPropuesta(); });
        siempre->setObjectName(QStringLiteral("siempre"));
        auto* soloAhora =
            new EqBoton({.titulo = tr("Solo ahora"), .talla = EqBoton::Talla::s, .estilo = EqBoton::Estilo::normal},
                        [this] { acciones_->descartarPropuesta(); });
        soloAhora->setObjectName(QStringLiteral("soloAhora"));
        respuestas->addWidget(siempre);
        respuestas->addWidget(soloAhora);
        respuestas->addStretch(1);
        pila->addLayout(respuestas);
    }
    return caja;
}

// Brings the existing controls to the current state. It can be called at any time after construir,
// and calling it again without a change leaves the extras alone.
void Popover::reconstruir() {
    // A pass asked for earlier may run when the facade can no longer be read.
    if (!vivo_) return;
    modelo_ = modelo(fuente_());
    const Modelo& m = modelo_;
    Partes& p = *partes_;
    p.led->fijarTono(m.led);
    p.nombre->fijar(m.nombre, m.colorDelNombre);
    // Repaints only, as the toggle fetches its value itself.
    p.interruptor->update();
    p.insignia->fijar(m.insignia.value_or(QString()), m.colorDeInsignia);
    p.insignia->setVisible(m.insignia.has_value());
    p.punto->setVisible(m.insignia.has_value());
    p.razon->fijar(m.razon, Ficha::texto2);
    p.atenuar->setOpacity(m.opacidadDelVolumen);
    // At full opacity the effect is switched off, so the row is painted directly and not through
    // an offscreen image.
    p.atenuar->setEnabled(m.opacidadDelVolumen < 1);
    p.cifra->fijar(m.volumenTexto, Ficha::texto2);
    p.grabar->fijarEstilo(m.grabar);
    p.analisis->fijarEstilo(m.analisis);
    p.herramientas->fijarEstilo(m.herramientas);
    if (!p.extras || m.rutas != p.rutas || m.pregunta != p.pregunta) {
        if (p.extras) {
            // Hidden at once so the layout stops counting it, deleted later because the click that
            // led here may come from a button inside it.
            p.extras->hide();
            p.extras->deleteLater();
        }
        p.rutas = m.rutas;
        p.pregunta = m.pregunta;
        p.extras = extras(m);
        p.pila->addWidget(p.extras);
        // A child added to a visible parent stays hidden until shown, and a layout ignores hidden
        // widgets. Showing it now lets the size below include it.
        p.extras->show();
    }
    p.cuerpo->show();
    // Forces the pending layout work, so that sizeHint() answers for the new contents and not for
    // the previous ones.
    layout()->activate();
    if (size() == sizeHint()) return;
    adjustSize();
    // The window that holds the card follows its new size, but only once it is on screen; when the
    // card is itself the window, the call above was enough.
    if (QWidget* ventana = window(); ventana != this && ventana->isVisible()) ventana->adjustSize();
}

void Popover::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath forma;
    forma.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    p.fillPath(forma, Fichas::ventanaSolida.en(this));
    p.setPen(QPen(Fichas::ventanaBorde.en(this), 1));
    p.drawPath(forma);
}

// Opens the profile menu from the whole card's rectangle, not from the name button's. Does nothing
// before the anchor is known.
void Popover::abrirPerfiles() {
    if (!vivo_) return;
    const auto a = anclas_.find(QStringLiteral("panel"));
    if (a == anclas_.end()) return;
    MenuChico::abrir(Menu::Cual::perfil, a->second, facade_, MenuFlotante::Lado::izquierda, false, acciones_);
}

void Popover::abrirHerramientasSiHayAncla() {
    const auto a = anclas_.find(QStringLiteral("panel"));
    if (a != anclas_.end()) abrirHerramientas(a->second);
}

// Builds the tools menu afresh at each opening. Its rows are a snapshot: running and open marks
// are read now and do not follow changes while the menu is up.
void Popover::abrirHerramientas(const QRectF& desde) {
    if (!vivo_) return;
    // Derived from the same rectangle that mostrar gets below, so room and side match the anchor.
    const MenuFlotante::Aire aire = MenuFlotante::aire(desde);
    auto* tarjeta = new TarjetaDeHerramientas;
    tarjeta->setObjectName(QStringLiteral("herramientas"));
    auto* pila = new QVBoxLayout(tarjeta);
    pila->setContentsMargins(6, 6, 6, 6);
    pila->setSpacing(1);
    // The rows' actions hold this pointer and a shared copy of acciones_ instead of the card, so
    // they do not need the Popover itself; the facade still has to outlive the menu.
    ZunarFacade* f = &facade_;
    std::shared_ptr<Acciones> acciones = acciones_;
    // fila captures by reference and is used only within this call. What outlives it, the row's
    // callback, owns its action by move.
    auto fila = [&](Icono icono, const QString& titulo, bool corriendo, PanelDeHerramienta& panel,
                    std::function<void()> accion) {
        auto* w =
            new FilaDeHerramienta(icono, titulo, corriendo, panel.panel() != nullptr, [accion = std::move(accion)] {
                // The menu is told to close first, so the tool's panel does not open under it.
                MenuFlotante::compartido().cerrar();
                accion();
            });
        pila->addWidget(w);
    };
    auto& grabacion = PanelDeGrabacion::compartido();
    auto& analisis = PanelDeAnalisis::compartido();
    auto& tono = PanelDeTono::compartido();
    auto& sonoridad = PanelDeSonoridad::compartido();
    auto& salidas = PanelDeSalidas::compartido();
    // Running and open are separate: recording with the panel closed gives a dot without the
    // accent wash.
    fila(Icono::rec, tr("Grabar lo que suena"), facade_.grabadora().grabando(), grabacion,
         [f] { alternar(PanelDeGrabacion::compartido(), [f] { PanelDeGrabacion::compartido().abrir(*f); }); });
    // No running state apart from the panel: the dot appears only while it is open.
    fila(Icono::bars, tr("Ver el sonido"), false, analisis,
         [f] { alternar(PanelDeAnalisis::compartido(), [f] { PanelDeAnalisis::compartido().abrir(*f); }); });
    auto* divisor = new QWidget;
    auto* margen = new QVBoxLayout(divisor);
    margen->setContentsMargins(9, 5, 9, 5);
    margen->addWidget(new EqFilete);
    pila->addWidget(divisor);
    fila(Icono::tono, tr("Tono de prueba"), facade_.generador().sonando(), tono, [f] {
        // Not alternar: this panel is closed through its own cerrar, which takes the facade,
        // instead of ordenarFuera.
        if (PanelDeTono::compartido().panel() != nullptr)
            PanelDeTono::compartido().cerrar(*f);
        else
            PanelDeTono::compartido().abrir(*f);
    });
    fila(Icono::sonoridad, tr("Sonoridad"), facade_.medidorDeSonoridad().activo.load(), sonoridad, [f, acciones] {
        if (PanelDeSonoridad::compartido().panel() != nullptr) {
            // The meter is stopped before its panel goes, a step that alternar would leave out.
            acciones->detenerMedidor();
            PanelDeSonoridad::compartido().ordenarFuera();
        } else {
            PanelDeSonoridad::compartido().abrir(*f);
        }
    });
    fila(Icono::salidas, tr("Dos salidas"), false, salidas,
         [f] { alternar(PanelDeSalidas::compartido(), [f] { PanelDeSalidas::compartido().abrir(*f); }); });
    // The card is handed over with its rows complete, and the close callback is empty because
    // nothing here depends on the menu closing.
    MenuFlotante::compartido().mostrar(
        desde, kAnchoDeHerramientas, aire.alto, aire.debajo, MenuFlotante::Lado::derecha, [] {}, tarjeta);
}

}  // namespace zunar
