/*
 * Shows the recording panel by polling: each tick copies the recorder's state into a plain
 * reading, turns it into display values and compares them with those on screen. If only the size
 * and duration differ, two text lines are rewritten; any other difference builds the whole body
 * again from modelo_, which must already hold the new values. The meter follows its own path, as
 * its level changes far more often than the model. Clicks that change the recording or its format
 * act first and then run a tick themselves, so the panel answers at once.
 */
#include "Pantallas/Herramientas/VistaDeGrabacion.h"

#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Comun/Menus/AnclaDePantalla.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "Pantallas/Herramientas/FilaDeFormato.h"
#include "Pantallas/Herramientas/PiezasDeHerramienta.h"
#include "SistemaDeDiseno/CursorAlPasar.h"
#include "SistemaDeDiseno/EqBarraDePanel.h"
#include "SistemaDeDiseno/EqFilete.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Modificador.h"
#include "SistemaDeDiseno/PintorEnCapa.h"
#include "SistemaDeDiseno/Retratos.h"
#include "SistemaDeDiseno/Texto.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace zunar {

namespace {

using Peso = Fichas::Tipo::Peso;

// The length is passed along because a string_view need not end in a null character.
QString qtexto(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The 26 segments, 6 × 14, 3 apart; reads the view's level when it paints.
class Medidor : public QWidget {
public:
    // Takes a function instead of a value, so a tick only has to ask for a repaint. The opacity is
    // fixed for the widget's life: pausing changes the model, and the rebuild makes a new meter.
    explicit Medidor(std::function<float()> nivel, double opacidad) : nivel_(std::move(nivel)), opacidad_(opacidad) {
        setObjectName(QStringLiteral("medidor"));
        // 26 segments of 6 and 25 gaps of 3 give 156 + 75 = 231 pixels.
        setFixedSize(VistaDeGrabacion::kSegmentos * 6 + (VistaDeGrabacion::kSegmentos - 1) * 3, 14);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(opacidad_);
        const int lit = VistaDeGrabacion::encendidos(nivel_());
        // Each step is a segment and its gap, 6 + 3 = 9: the last one starts at 225 and ends at
        // 231, the widget's edge.
        for (int i = 0; i < VistaDeGrabacion::kSegmentos; ++i)
            p.fillPath(rectanguloRedondeado(QRectF(i * 9.0, 0, 6, 14), 1),
                       colorDe(VistaDeGrabacion::colorDelSegmento(i, lit)).en(this));
    }

private:
    std::function<float()> nivel_;
    double opacidad_;
};

// The format button: the name and a chevron on the control fill.
class BotonDeFormato : public QAbstractButton {
public:
    explicit BotonDeFormato(const QString& nombre) {
        // Must come before the size is fixed, since nombreLinea() measures text().
        setText(nombre);
        setAccessibleName(nombre);
        setObjectName(QStringLiteral("formato"));
        // Left margin, name, gap, chevron and right margin. paintEvent places the name and the
        // chevron with the same figures, so the two must change together.
        setFixedSize(11 + nombreLinea().tamano().width() + 7 + 13 + 9, 28);
        manita(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Disabled while a recording is open: the fill, name and chevron fade together.
        PintorEnCapa capa(this, isEnabled() ? 1.0 : 0.45);
        QPainter& p = capa.pintor();
        p.setRenderHint(QPainter::Antialiasing);
        pintarCaja(p, this, 7, Fichas::control, Fichas::filete2);
        const double an = nombreLinea().tamano().width();
        nombreLinea().pintar(p, QRectF(11, 0, an, height()), Qt::AlignLeft | Qt::AlignVCenter, this);
        EqIcono::pintar(p, Icono::chev, QRectF(11 + an + 7, (height() - 13) / 2.0, 13, 13), 13,
                        Fichas::texto3.en(this));
    }

private:
    // Built from text() at each call, so the width measured in the constructor and the line
    // painted share one font.
    LineaDeTexto nombreLinea() const { return {text(), Fichas::Tipo::texto(12, Peso::semi), Fichas::texto}; }
};

// Wrapped text in a colour token, never cut.
class Parrafo : public QLabel {
public:
    Parrafo(const QString& texto, const QFont& fuente, Color color) : QLabel(texto), color_(color) {
        setWordWrap(true);
        setFont(fuente);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        escribir();
    }

protected:
    void changeEvent(QEvent* e) override {
        QLabel::changeEvent(e);
        // Only a new parent matters here. escribir() sets the palette, which itself sends a change
        // event, so answering every event would call it again from within.
        if (e->type() == QEvent::ParentChange) escribir();
    }
    void showEvent(QShowEvent* e) override {
        // Before the base class, so the label has its colour when it first paints.
        escribir();
        QLabel::showEvent(e);
    }

private:
    // A palette holds a finished colour, not a token, so the token has to be resolved for this
    // widget again whenever its surroundings may have changed.
    void escribir() {
        QPalette paleta = palette();
        paleta.setColor(QPalette::WindowText, color_.en(this));
        setPalette(paleta);
    }
    Color color_;
};

// The format menu's card.
class TarjetaDeMenu : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        pintarCaja(p, this, 12, Fichas::ventanaSolida, Fichas::ventanaBorde);
    }
};

}  // namespace

// ---- Plain values ------------------------------------------------------------------------------

int VistaDeGrabacion::encendidos(float nivel) {
    // The 0.0001 floor is −80 dB and keeps silence away from log10(0); the clamp then gives no
    // segments. A peak of 0.1 is −20 dB: 34 / 54 of 26 is 16.4, so 16 are lit.
    const double db = 20.0 * std::log10(std::max(static_cast<double>(nivel), 0.0001));
    return static_cast<int>(std::lround(std::clamp((db + 54.0) / 54.0, 0.0, 1.0) * kSegmentos));
}

Ficha VistaDeGrabacion::colorDelSegmento(int i, int encendidos) {
    // Tested first, so that an unlit segment in the amber zone stays neutral. With 24 lit, 0 to 22
    // are accent, 23 is amber, and 24 and 25 are unlit.
    if (i >= encendidos) return Ficha::control;
    return i < 23 ? Ficha::acento : Ficha::ambar;
}

// The flag matters only for aac; the other formats read the same in the row and in the menu.
QString VistaDeGrabacion::descripcion(Grabadora::Formato formato, bool enElMenu) {
    if (formato == Grabadora::Formato::aac) return enElMenu ? tr("comprimido · pesa menos") : tr("comprimido");
    return tr("cada muestra, tal cual");
}

VistaDeGrabacion::Modelo VistaDeGrabacion::modelo(const Lectura& l) {
    Modelo m;
    const bool abierta = l.grabando;
    // A pause counts only inside an open recording, so `grabando` is asked first here and for the
    // dot.
    m.titulo = !l.grabando ? tr("Grabar lo que suena") : l.pausada ? tr("En pausa") : tr("Grabando");
    m.punto = !l.grabando ? Punto::ninguno : l.pausada ? Punto::enPausa : Punto::grabando;
    m.late = l.grabando && !l.pausada;
    // Both figures are set together or not at all. Their appearing or vanishing is what tells
    // tic() that the title bar needs building again.
    if (abierta) {
        m.tamano = QString::fromStdString(Grabadora::textoDeBytes(l.bytes));
        m.duracion = QString::fromStdString(Grabadora::texto(l.duracion));
    }
    m.opacidadDelMedidor = l.grabando && l.pausada ? 0.35 : 1.0;
    m.formato = qtexto(Grabadora::nombreVisible(l.formato));
    m.descripcion = descripcion(l.formato, false);
    // A paused recording is still open, so the format stays locked until it is stopped.
    m.formatoHabilitado = !abierta;
    m.salida = tr("Lo que sale por ") + l.salida;
    if (abierta) {
        m.izquierdo = {l.pausada ? tr("Seguir") : tr("Pausar"), EqBoton::Estilo::fantasma};
        m.derecho = {tr("Detener"), EqBoton::Estilo::ambar};
    } else {
        m.izquierdo = {tr("Mostrar carpeta"), EqBoton::Estilo::fantasma};
        m.derecho = {tr("Grabar"), EqBoton::Estilo::acento};
    }
    // Outside the branches above, so a failure shows with or without an open recording.
    if (l.falla) m.falla = QString::fromStdString(*l.falla);
    return m;
}

// ---- The view ----------------------------------------------------------------------------------

VistaDeGrabacion::VistaDeGrabacion(ZunarFacade& facade, std::function<void()> cerrar, QWidget* padre)
    : VistaDeHerramienta(padre),
      facade_(facade),
      vivo_(&facade),
      cerrar_(std::move(cerrar)),
      nivelVivo_(Retratos::enCurso() ? 0.34f : 0.0f),
      tic_(this, [yo = QPointer<VistaDeGrabacion>(this)] {
          // A tick that finds the view gone does nothing.
          if (yo) yo->tic();
      }) {
    setObjectName(QStringLiteral("grabacion"));
    setFixedWidth(kAncho);
    // The body is built from modelo_, so this comes first; the ticks start last, when there is a
    // model to compare with.
    modelo_ = modelo(leer());
    reconstruir();
    // Only while the panel can be seen.
    tic_.cada(kTic);
}

VistaDeGrabacion::~VistaDeGrabacion() = default;

VistaDeGrabacion::Lectura VistaDeGrabacion::leer() const {
    Lectura l;
    // Without the facade the defaults stand, and modelo() shows them as an idle panel.
    if (!vivo_) return l;
    const Grabadora& g = vivo_->grabadora();
    l.grabando = g.grabando();
    l.pausada = g.pausada();
    l.duracion = g.duracion();
    l.bytes = g.bytes();
    l.falla = g.falla();
    l.formato = vivo_->formatoDeGrabacion();
    l.salida = QString::fromStdString(vivo_->salida());
    return l;
}

void VistaDeGrabacion::tic() {
    if (!vivo_) return;
    // Before a recording the meter shows what the equalizer plays; during one, what is written.
    float llega = 0;
    // With no recording and no system, `llega` stays 0 and the bar simply falls.
    if (vivo_->grabadora().grabando())
        llega = vivo_->grabadora().picoParaLaVista();
    else if (Sistema* s = vivo_->sistema())
        llega = s->motor().picoSalida();
    // A louder peak takes over at once; silence after 1.0 gives 0.72, 0.52, 0.37 on the next
    // ticks.
    nivelVivo_ = siguienteNivel(nivelVivo_, llega);
    const Modelo nuevo = modelo(leer());
    if (nuevo != modelo_) {
        // While recording the figures change several times a second: they are written in place, as
        // building the panel again would drop a click whose press landed on the old button.
        Modelo conLasCifrasDeAntes = nuevo;
        // With the old figures copied in, the comparison below covers every other field, including
        // ones added to Modelo later.
        conLasCifrasDeAntes.tamano = modelo_.tamano;
        conLasCifrasDeAntes.duracion = modelo_.duracion;
        // Both models need their figures: when a recording has just begun, the old body has no
        // lines to write them to.
        const bool soloCifras = nuevo.tamano && nuevo.duracion && modelo_.tamano && modelo_.duracion &&
                                conLasCifrasDeAntes == modelo_;
        // Before either branch, as both read modelo_.
        modelo_ = nuevo;
        if (soloCifras)
            escribirLasCifras();
        else
            reconstruir();
    }
    // Painted again only when the bar moved by a pixel.
    const int nivel = static_cast<int>(std::lround(std::clamp(nivelVivo_, 0.0f, 1.0f) * static_cast<float>(kAncho)));
    // A level of 0.5 is step 150 of 300; another tick that rounds to 150 paints nothing.
    if (medidor_ != nullptr && nivel != nivelPintado_) {
        nivelPintado_ = nivel;
        medidor_->update();
    }
}

void VistaDeGrabacion::escribirLasCifras() {
    // Found by the names reconstruir() gives them; a line that isn't there is skipped. The caller
    // has checked that both optionals hold a value, as they are dereferenced here.
    if (auto* tamano = dynamic_cast<LineaDeHerramienta*>(findChild<QWidget*>(QStringLiteral("tamano"))))
        tamano->fijarTexto(*modelo_.tamano);
    if (auto* duracion = dynamic_cast<LineaDeHerramienta*>(findChild<QWidget*>(QStringLiteral("duracion"))))
        duracion->fijarTexto(*modelo_.duracion);
}

void VistaDeGrabacion::pausarOSeguir() {
    if (!vivo_) return;
    Grabadora& g = vivo_->grabadora();
    // Asked before `grabando`, which stays true during a pause: the other way round, a paused
    // recording could not be resumed.
    if (g.pausada())
        g.seguir();
    else if (g.grabando())
        g.pausar();
    tic();
}

void VistaDeGrabacion::reconstruir() {
    const Modelo& m = modelo_;
    const bool retrato = Retratos::enCurso();
    // The new tree is filled without a parent and handed over whole at the end.
    auto* cuerpo = new QWidget;
    auto* pila = new QVBoxLayout(cuerpo);
    pila->setContentsMargins(14, 13, 14, 13);
    pila->setSpacing(11);

    // 1. Title bar.
    QWidget* derecha = nullptr;
    // Otherwise `derecha` stays null and the bar gets no figures.
    if (m.tamano && m.duracion) {
        derecha = filaDeHerramienta(8);
        auto* tamano = new LineaDeHerramienta({*m.tamano, conInterletra(Fichas::Tipo::cifras(11), 0), Fichas::texto3}, Qt::ElideNone);
        tamano->setObjectName(QStringLiteral("tamano"));
        auto* duracion = new LineaDeHerramienta({*m.duracion, conInterletra(Fichas::Tipo::cifras(17, Peso::semi), 0), Fichas::texto},
                                   Qt::ElideNone);
        duracion->setObjectName(QStringLiteral("duracion"));
        derecha->layout()->addWidget(tamano);
        derecha->layout()->addWidget(duracion);
    }
    std::optional<Color> punto;
    if (m.punto == Punto::grabando) punto = Fichas::rojoGrabando;
    if (m.punto == Punto::enPausa) punto = Fichas::ambar;
    QPointer<VistaDeGrabacion> yo(this);
    auto* barra = new EqBarraDePanel(
        m.titulo,
        [yo] {
            if (yo && yo->cerrar_) yo->cerrar_();
        },
        punto, m.late, derecha);
    barra->setObjectName(QStringLiteral("barra"));
    pila->addWidget(barra);

    // 2. Meter.
    auto* medidor = new Medidor([yo] { return yo ? yo->nivelVivo_ : 0.0f; }, m.opacidadDelMedidor);
    // Replaced at each rebuild, so tic() repaints the meter of the current body.
    medidor_ = medidor;
    pila->addWidget(medidor);

    // 3. Format row.
    auto* formato = filaDeHerramienta(10);
    auto* boton = new BotonDeFormato(m.formato);
    boton->setEnabled(m.formatoHabilitado);
    // The rectangle is read at the click, not now: the anchor below reports it later.
    QObject::connect(boton, &QAbstractButton::clicked, this, [this] { abrirElMenuDeFormato(anclaDelFormato_); });
    // Portraits get no anchor, so the rectangle stays empty and the menu doesn't open.
    if (!retrato) new AnclaDePantalla(boton, [yo](const QRectF& r) {
        if (yo) yo->anclaDelFormato_ = r;
    });
    formato->layout()->addWidget(boton);
    auto* descripcion = new LineaDeHerramienta({m.descripcion, Fichas::Tipo::texto(10.5), Fichas::texto3});
    descripcion->setObjectName(QStringLiteral("descripcion"));
    formato->layout()->addWidget(descripcion);
    // The stretch needs the box layout type, as QLayout has no addStretch.
    static_cast<QHBoxLayout*>(formato->layout())->addStretch(1);
    pila->addWidget(formato);

    // 4. Output row.
    auto* salida = filaDeHerramienta(7);
    salida->layout()->addWidget(new IconoDeHerramienta(Icono::spk));
    // Cut in the middle, so a long output name keeps its start and its end.
    auto* nombre = new LineaDeHerramienta({m.salida, Fichas::Tipo::texto(10.5), Fichas::texto3}, Qt::ElideMiddle);
    nombre->setObjectName(QStringLiteral("salida"));
    salida->layout()->addWidget(nombre);
    pila->addWidget(salida);

    // 5. Divider, 6. buttons.
    pila->addWidget(new EqFilete);
    auto* botones = filaDeHerramienta(8);
    auto* izquierdo = new EqBoton({.titulo = m.izquierdo.titulo, .talla = EqBoton::Talla::s, .estilo = m.izquierdo.estilo},
                                  [yo] {
                                      if (!yo || !yo->vivo_) return;
                                      // Asks the recorder at the click instead of trusting the
                                      // model, which may be a tick old.
                                      if (yo->vivo_->grabadora().grabando())
                                          yo->pausarOSeguir();
                                      else
                                          Grabadora::abrirLaCarpeta();
                                  });
    izquierdo->setObjectName(QStringLiteral("izquierdo"));
    auto* derecho = new EqBoton({.titulo = m.derecho.titulo, .talla = EqBoton::Talla::s, .estilo = m.derecho.estilo},
                                [yo] {
                                    if (!yo || !yo->vivo_) return;
                                    if (yo->vivo_->grabadora().grabando())
                                        yo->vivo_->detenerGrabacion();
                                    else
                                        yo->vivo_->arrancarGrabacion();
                                    yo->tic();
                                });
    derecho->setObjectName(QStringLiteral("derecho"));
    botones->layout()->addWidget(izquierdo);
    static_cast<QHBoxLayout*>(botones->layout())->addStretch(1);
    botones->layout()->addWidget(derecho);
    pila->addWidget(botones);

    // 7. The recorder's failure.
    if (m.falla) {
        auto* falla = new Parrafo(*m.falla, Fichas::Tipo::texto(11), Fichas::ambar);
        falla->setObjectName(QStringLiteral("falla"));
        pila->addWidget(falla);
    }

    ponerCuerpo(cuerpo);
}

void VistaDeGrabacion::abrirElMenuDeFormato(const std::optional<QRectF>& desde) {
    if (!desde || !vivo_) return;
    auto* tarjeta = new TarjetaDeMenu;
    tarjeta->setObjectName(QStringLiteral("menuDeFormato"));
    auto* pila = new QVBoxLayout(tarjeta);
    pila->setContentsMargins(8, 8, 8, 8);
    pila->setSpacing(0);
    QPointer<VistaDeGrabacion> yo(this);
    // Read once, to mark the current format's row.
    const auto elegido = vivo_->formatoDeGrabacion();
    for (const auto f : Grabadora::kFormatos)
        pila->addWidget(new FilaDeFormato(f, f == elegido, [yo, f] {
            // The format is set before the tick, which then finds a new name and rebuilds the
            // button with its new width.
            if (yo && yo->vivo_) yo->vivo_->fijarFormatoDeGrabacion(f);
            MenuFlotante::compartido().cerrar();
            if (yo) yo->tic();
        }));
    const MenuFlotante::Aire aire = MenuFlotante::aire(*desde);
    MenuFlotante::compartido().mostrar(*desde, kAnchoDelMenu, aire.alto, aire.debajo, MenuFlotante::Lado::izquierda,
                                       [] {}, tarjeta);
}

}  // namespace zunar
