/*
 * Builds the boxes of the mixer's row: one for an output with its strips, one for an output with
 * nothing routed to it, and the volume strip of a routed output. The boxes hold a copy of their
 * output's data and a reference to the section, which must outlive them and which they ask for the
 * drop target, the profile text and the volumes. Labels take callbacks instead of strings, so a
 * refresh makes them read the current state again. User actions go the other way, from button or
 * fader through a lambda to the section, and the new state comes back when refrescar() is called.
 */
#include "Pantallas/Volumen/CajaDeGrupo.h"

#include "Pantallas/Comun/Menus/AnclaDePantalla.h"
#include "Pantallas/Volumen/Asa.h"
#include "Pantallas/Volumen/Fader.h"
#include "Pantallas/Volumen/RotuloDeVolumen.h"
#include "Pantallas/Volumen/TiraDeCanal.h"
#include "SistemaDeDiseno/EqBadge.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/EqLed.h"
#include "SistemaDeDiseno/Fichas.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace zunar {

namespace {

// A hairline between strips, as high as the strips.
class DivisorDeTiras : public QWidget {
public:
    explicit DivisorDeTiras(QWidget* padre) : QWidget(padre) { setFixedWidth(1); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Fichas::filete.en(this));
    }
};

// The colour is resolved once, against the parent, and written into the icon's own palette.
// Nothing here resolves it again, so a caller whose colour depends on state gets the one that held
// at construction.
EqIcono* iconoEnColor(Icono icono, double lado, const Color& color, QWidget* padre) {
    auto* w = new EqIcono(icono, lado, padre);
    QPalette paleta = w->palette();
    paleta.setColor(QPalette::WindowText, color.en(padre));
    w->setPalette(paleta);
    return w;
}

// The profile button: the curve icon, the profile's name and a chevron, accented when a profile
// is fixed on the output.
class BotonDePerfil : public QAbstractButton {
public:
    // The text is a callback, asked again at every size hint and every paint, so the button keeps
    // no copy that could go stale. It must be callable from the moment a layout first asks for the
    // size.
    BotonDePerfil(std::function<SeccionVolumen::TextoDePerfil()> texto, QWidget* padre)
        : QAbstractButton(padre), texto_(std::move(texto)) {
        setObjectName(QStringLiteral("botonDePerfil"));
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(24);
    }
    QSize sizeHint() const override {
        const QFontMetricsF m(Fichas::Tipo::texto(11, Fichas::Tipo::Peso::semi));
        // Padding, icon, gap, label, gap, chevron and padding: 49 plus the label. A label 60.2
        // wide gives 109.2, rounded up to 110 so that its last letter is not cut. paintEvent()
        // lays out with these same numbers, so both must change together.
        return {static_cast<int>(std::ceil(8 + 12 + 6 + m.horizontalAdvance(texto_().etiqueta) + 6 + 9 + 8)), 24};
    }
    void refrescar() {
        // The width follows the label, and layouts cache size hints: without this call a longer
        // profile name would be painted in the old width.
        updateGeometry();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto t = texto_();
        QPainterPath forma;
        forma.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        p.fillPath(forma, (t.acentuado ? Fichas::acentoTenue() : Fichas::control).en(this));
        p.setPen(QPen((t.acentuado ? Fichas::acentoLinea() : Fichas::filete2).en(this), 1));
        p.drawPath(forma);
        double x = 8;
        EqIcono::pintar(p, Icono::curve, QRectF(x, 6, 12, 12), 12,
                        (t.acentuado ? Fichas::acento() : Fichas::texto2).en(this));
        x += 12 + 6;
        // What is left between the icon and the chevron. At a width of 110, x is 26 and the label
        // gets 110 - 26 - 23 = 61, enough for the 60.2 that sizeHint() measured.
        const double anchoDelNombre = width() - x - 6 - 9 - 8;
        LineaDeTexto{t.etiqueta, Fichas::Tipo::texto(11, Fichas::Tipo::Peso::semi),
                     t.acentuado ? Fichas::acento() : Fichas::texto}
            .pintar(p, QRectF(x, 0, anchoDelNombre, 24), Qt::AlignLeft | Qt::AlignVCenter, this);
        // (24 - 9) / 2 = 7.5 centres the chevron in the fixed height.
        EqIcono::pintar(p, Icono::chev, QRectF(width() - 8 - 9, 7.5, 9, 9), 9, Fichas::texto3.en(this));
    }

private:
    std::function<SeccionVolumen::TextoDePerfil()> texto_;
};

}  // namespace

// ---- Group box ------------------------------------------------------------------------------------

CajaDeGrupo::CajaDeGrupo(SeccionVolumen& seccion, const SeccionVolumen::Caja& caja, double alto, QWidget* padre)
    : QWidget(padre), seccion_(seccion), grupo_(caja.grupo) {
    setObjectName(QStringLiteral("caja:") + QString::fromStdString(grupo_.uid));
    // One height for the master, the route master and every channel strip, so that they line up
    // across the box.
    const double h = SeccionVolumen::altoDeTira(alto, grupo_.esVirtual);
    auto* pila = new QVBoxLayout(this);
    pila->setContentsMargins(0, 0, 0, 0);
    pila->setSpacing(0);

    auto* cabecera = new QWidget(this);
    cabecera->setObjectName(QStringLiteral("cabeceraDeGrupo"));
    cabecera->setFixedHeight(static_cast<int>(kAltoDeCabecera));
    auto* fila = filaConFilete(cabecera, QMargins(10, 0, 10, 0), 8);
    fila->addWidget(iconoEnColor(grupo_.icono, 15, Fichas::texto2, cabecera));
    auto* nombre = new RotuloDeVolumen(
        [this] {
            return LineaDeTexto{QString::fromStdString(grupo_.nombre), Fichas::Tipo::texto(12, Fichas::Tipo::Peso::semi),
                                Fichas::texto};
        },
        Qt::AlignLeft, cabecera);
    // Ignored width plus the stretch factor give the name whatever room the header has left, so a
    // long name cannot widen the box.
    nombre->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    fila->addWidget(nombre, 1);
    fila->addSpacing(6);
    // The tag: "Suelta aquí" while a drag is over the box takes the badge's place.
    auto* suelta = new RotuloDeVolumen(
        [] {
            return LineaDeTexto{SeccionVolumen::traducir("Suelta aquí"),
                                Fichas::Tipo::texto(10.5, Fichas::Tipo::Peso::semi), Fichas::acento()};
        },
        Qt::AlignRight, cabecera);
    suelta->setObjectName(QStringLiteral("sueltaAqui"));
    suelta->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The drop tag and the badge are opposites: one is shown when meta() holds and the other when
    // it does not. Both are set here, at construction; refrescar() does not switch them.
    suelta->setVisible(meta());
    fila->addWidget(suelta);
    // Asked with false instead of meta(), so the badge gets its resting text even if the box is
    // built during a drag. With no text there is no badge at all.
    const auto insignia = SeccionVolumen::etiqueta(grupo_, false, seccion_.facade().gruposDeSalida().size());
    if (insignia) {
        auto* badge = new EqBadge(*insignia, EqBadge::Tono::gris, cabecera);
        badge->setObjectName(QStringLiteral("insignia"));
        if (grupo_.esVirtual)
            badge->setToolTip(SeccionVolumen::traducir(
                "La app manda aquí su audio y alguien lo está grabando o compartiendo: Zunar no lo toca."));
        badge->setVisible(!meta());
        fila->addWidget(badge);
    }
    pila->addWidget(cabecera);

    // A virtual output gets no profile row, so filaDePerfil_ and botonDePerfil_ stay null and
    // their readers must allow for that.
    if (!grupo_.esVirtual) {
        pila->addWidget(construirFilaDePerfil());
    }

    auto* tiras = new QHBoxLayout;
    tiras->setContentsMargins(0, 0, 0, 0);
    tiras->setSpacing(0);
    if (grupo_.esLaMac) {
        // The master strip belongs to the section and is only moved in here. Once it is a child,
        // deleting this box deletes it too, so whoever wants to keep it must give it another
        // parent first.
        QWidget* maestro = seccion_.maestro();
        maestro->setParent(this);
        maestro->setFixedHeight(static_cast<int>(h));
        // setParent() hides a widget, even one that was visible, so it has to be shown again.
        maestro->show();
        tiras->addWidget(maestro);
    } else if (!grupo_.esVirtual) {
        auto* ruta = new MaestroDeRuta(seccion_, grupo_, this);
        ruta->setFixedSize(96, static_cast<int>(h));
        maestroDeRuta_ = ruta;
        tiras->addWidget(ruta);
    }
    bool primera = true;
    for (const auto& canal : caja.canales) {
        // The divider goes before a strip, to part it from whatever stands on its left. With two
        // channels a normal box reads master, line, A, line, B; a virtual one has no master, so
        // its first strip skips the line and it reads A, line, B.
        if (!(primera && grupo_.esVirtual)) tiras->addWidget(new DivisorDeTiras(this));
        primera = false;
        auto* tira = new TiraDeCanal(seccion_, canal, true, this);
        tira->setFixedHeight(static_cast<int>(h));
        tiras->addWidget(tira);
    }
    pila->addLayout(tiras);
    // The box keeps the size its strips add up to; spare room in the row does not stretch it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Builds the row and leaves it and its button in filaDePerfil_ and botonDePerfil_, which
// refrescar() and the accessors use. The caller places the returned widget in the layout; it is
// already a child of the box.
QWidget* CajaDeGrupo::construirFilaDePerfil() {
    auto* perfil = new QWidget(this);
    perfil->setObjectName(QStringLiteral("filaDePerfil"));
    perfil->setFixedHeight(static_cast<int>(kAltoDeFilaDePerfil));
    auto* fila = filaConFilete(perfil, QMargins(10, 0, 10, 0), 8);
    auto* boton = new BotonDePerfil([this] { return seccion_.textoDePerfil(grupo_); }, perfil);
    boton->setToolTip(SeccionVolumen::traducir("El perfil de %1").arg(QString::fromStdString(grupo_.nombre)));
    // The row is the context object, so the connection ends with it.
    QObject::connect(boton, &QAbstractButton::clicked, perfil, [this] { seccion_.abrirMenuDePerfil(grupo_); });
    // Hands the section a rectangle for the button, filed under this output's uid so that several
    // boxes do not overwrite each other's.
    new AnclaDePantalla(boton, [this](const QRectF& r) { seccion_.fijarAnclaDePerfil(grupo_.uid, r); });
    botonDePerfil_ = boton;
    fila->addWidget(boton);
    auto* detalle = new RotuloDeVolumen(
        [this] { return LineaDeTexto{seccion_.textoDePerfil(grupo_).detalle, Fichas::Tipo::texto(10.5), Fichas::texto3}; },
        Qt::AlignLeft, perfil);
    detalle->setObjectName(QStringLiteral("detalleDePerfil"));
    // As with the name in the header: the detail takes the leftover width and never asks for more.
    detalle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    fila->addWidget(detalle, 1);
    filaDePerfil_ = perfil;
    return perfil;
}

void CajaDeGrupo::refrescar() {
    // The member is typed as the base class because BotonDePerfil is local to this source file. It
    // declares no Q_OBJECT, so qobject_cast is not available. In a virtual box the pointer is
    // null, the cast yields null and only the repaint remains.
    if (auto* boton = dynamic_cast<BotonDePerfil*>(botonDePerfil_.data())) boton->refrescar();
    update();
}

// A virtual output never counts as a drop target, even if the section names its uid.
bool CajaDeGrupo::meta() const { return !grupo_.esVirtual && seccion_.metaAhora() == grupo_.uid; }

// Unlike the badge built in the constructor, this passes the live meta(), so it gives the tag for
// the current moment, or an empty string when there is none.
QString CajaDeGrupo::textoDeLaEtiqueta() const {
    return SeccionVolumen::etiqueta(grupo_, meta(), seccion_.facade().gruposDeSalida().size()).value_or(QString());
}

void CajaDeGrupo::paintEvent(QPaintEvent* evento) {
    QPainter p(this);
    const bool m = meta();
    const double grosor = m ? 1.5 : 1.0;
    // A meter's few rows lie inside, away from the outline and the rounded corners: there the box
    // is its plain fill, without building and stroking its outline.
    const double orilla = 9 + 2 * grosor;
    // The margin is the corner radius plus twice the line: 11 normally, 12 while the box is the
    // target. Inside it the full path would give the same plain fill, so a change to the radius or
    // the line width must keep this margin beyond both.
    if (QRectF(rect()).adjusted(orilla, orilla, -orilla, -orilla).contains(evento->rect())) {
        p.fillRect(evento->rect(), Fichas::inset.en(this));
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so the frame moves in by half its width: 0.75 for the 1.5
    // line. Otherwise the outer half would be clipped at the widget's edge.
    const QRectF marco = QRectF(rect()).adjusted(grosor / 2, grosor / 2, -grosor / 2, -grosor / 2);
    QPainterPath forma;
    forma.addRoundedRect(marco, 9, 9);
    p.fillPath(forma, Fichas::inset.en(this));
    p.setPen(QPen((m ? Fichas::acento() : Fichas::filete).en(this), grosor));
    p.drawPath(forma);
}

// ---- Free box -------------------------------------------------------------------------------------

CajaLibre::CajaLibre(SeccionVolumen& seccion, ZunarFacade::SalidaVisible salida, double alto, QWidget* padre)
    : QWidget(padre), seccion_(seccion), salida_(std::move(salida)) {
    setObjectName(QStringLiteral("libre:") + QString::fromStdString(salida_.uid));
    setFixedSize(kAncho, static_cast<int>(alto));
    auto* pila = new QVBoxLayout(this);
    pila->setContentsMargins(0, 0, 0, 0);
    pila->setSpacing(0);
    auto* banda = new QWidget(this);
    banda->setFixedHeight(40);
    auto* filaDeIcono = new QHBoxLayout(banda);
    filaDeIcono->setContentsMargins(0, 0, 0, 0);
    // The icon's colour is chosen here once, while the invitation below calls meta() each time its
    // text is read.
    filaDeIcono->addWidget(iconoEnColor(salida_.icono, 15, meta() ? Fichas::acento() : Fichas::texto2, banda), 0,
                           Qt::AlignCenter);
    pila->addWidget(banda);
    // This stretch and the one after the texts share the free height equally, which centres the
    // texts below the icon's band.
    pila->addStretch(1);
    auto* textos = new QVBoxLayout;
    textos->setContentsMargins(10, 0, 10, 0);
    textos->setSpacing(4);
    auto* nombre = new RotuloDeVolumen(
        [this] {
            return LineaDeTexto{QString::fromStdString(salida_.nombre), Fichas::Tipo::texto(12, Fichas::Tipo::Peso::semi),
                                Fichas::texto2};
        },
        Qt::AlignHCenter, this, 2);
    textos->addWidget(nombre);
    auto* invita = new RotuloDeVolumen(
        [this] {
            return meta() ? LineaDeTexto{SeccionVolumen::traducir("Suelta aquí para que salga por ella."),
                                         Fichas::Tipo::texto(11), Fichas::acento()}
                          : LineaDeTexto{SeccionVolumen::traducir("Conectada, sin apps. Arrastra una aquí."),
                                         Fichas::Tipo::texto(11), Fichas::texto3};
        },
        Qt::AlignHCenter, this, 3);
    invita->setObjectName(QStringLiteral("invitacion"));
    textos->addWidget(invita);
    pila->addLayout(textos);
    pila->addStretch(1);
}

// No virtual check here, unlike CajaDeGrupo::meta(): the uid alone decides.
bool CajaLibre::meta() const { return seccion_.metaAhora() == salida_.uid; }

void CajaLibre::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool m = meta();
    // Half of the 1.5 line. The width is the same in both states, so the outline does not shift
    // when a drag arrives.
    const QRectF marco = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    QPainterPath forma;
    forma.addRoundedRect(marco, 9, 9);
    if (m) p.fillPath(forma, Fichas::acentoTenue().en(this));
    QPen linea((m ? Fichas::acento() : Fichas::filete2).en(this), 1.5);
    // Qt counts dashes in pen widths, so dividing by 1.5 gives dashes of 5 and gaps of 4 pixels. A
    // change of the line width must change these divisors too.
    linea.setDashPattern({5.0 / 1.5, 4.0 / 1.5});
    linea.setMiterLimit(10);
    p.setPen(linea);
    p.drawPath(forma);
}

// ---- Route master ---------------------------------------------------------------------------------

MaestroDeRuta::MaestroDeRuta(SeccionVolumen& seccion, ZunarFacade::GrupoDeSalida grupo, QWidget* padre)
    : QWidget(padre), seccion_(seccion), grupo_(std::move(grupo)) {
    setObjectName(QStringLiteral("maestroDeRuta"));
    auto* pila = new QVBoxLayout(this);
    pila->setContentsMargins(8, 12, 8, 16);
    pila->setSpacing(8);
    pila->addWidget(new Asa(false, this), 0, Qt::AlignHCenter);
    pila->addWidget(new TejaDeVolumen([this] { return grupo_.icono; }, true, this), 0, Qt::AlignHCenter);
    auto* nombre = new RotuloDeVolumen(
        [this] {
            return LineaDeTexto{nombreCorto(), Fichas::Tipo::texto(12, Fichas::Tipo::Peso::semi), Fichas::texto};
        },
        Qt::AlignHCenter, this);
    nombre->setObjectName(QStringLiteral("nombreCorto"));
    pila->addWidget(nombre);
    auto* filaDeEstado = new QWidget(this);
    auto* fila = new QHBoxLayout(filaDeEstado);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(5);
    fila->addStretch(1);
    fila->addWidget(new EqLed(EqLed::Tono::apagado, filaDeEstado));
    auto* texto = new RotuloDeVolumen(
        [this] { return LineaDeTexto{estado(), Fichas::Tipo::texto(10.5), Fichas::texto2}; }, Qt::AlignLeft,
        filaDeEstado);
    texto->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    fila->addWidget(texto);
    fila->addStretch(1);
    pila->addWidget(filaDeEstado);
    auto* fader = new Fader(this);
    // The fader only reports the wanted level. The value goes to the section under this uid, and
    // the thumb moves when refrescar() reads the volume back.
    fader->poner = [this](double x) { seccion_.ponerVolumenDeRuta(grupo_.uid, x); };
    fader_ = fader;
    pila->addWidget(fader, 1);
    auto* cifra = new RotuloDeVolumen(
        [this] {
            return LineaDeTexto{this->cifra(), Fichas::Tipo::cifras(12, Fichas::Tipo::Peso::medio),
                                fijo() ? Fichas::texto3 : Fichas::texto};
        },
        Qt::AlignHCenter, this);
    cifra->setObjectName(QStringLiteral("cifra"));
    pila->addWidget(cifra);
    pila->addSpacing(28);
    // Comes last because refrescar() uses fader_ without a null check, and it also gives the fader
    // its first values.
    refrescar();
}

// An output for which the facade has no volume counts as fixed; cifra(), estado() and refrescar()
// all follow from that same absence.
bool MaestroDeRuta::fijo() const { return !seccion_.facade().volumen(grupo_.uid).has_value(); }

QString MaestroDeRuta::cifra() const {
    const auto v = seccion_.facade().volumen(grupo_.uid);
    return v ? SeccionVolumen::porcentaje(*v) : QStringLiteral("—");
}

QString MaestroDeRuta::nombreCorto() const { return SeccionVolumen::primeraPalabra(grupo_.nombre); }

QString MaestroDeRuta::estado() const {
    return fijo() ? SeccionVolumen::traducir("volumen fijo") : SeccionVolumen::traducir("volumen");
}

// Reads the volume once and derives the level, the look and the input rules from it, so they
// cannot disagree. With a volume of 0.4 the fader stands at 0.4 and can be moved; with none it
// stands at the top in the muted colour and takes no input.
void MaestroDeRuta::refrescar() {
    const auto v = seccion_.facade().volumen(grupo_.uid);
    Fader::Campos campos;
    campos.nivel = v.value_or(1.0);
    campos.silenciada = !v;
    const auto& picos = seccion_.picosDeRutas();
    // A route without an entry leaves the meter as Campos starts it.
    if (const auto it = picos.find(grupo_.uid); it != picos.end()) campos.medidor = it->second;
    campos.nombre = QString::fromStdString(grupo_.nombre);
    fader_->fijar(campos);
    // Lets the mouse pass through a fixed fader. Fader::keyPressEvent() tests this same attribute
    // to refuse keys, so it must be kept even if the mouse were blocked another way.
    fader_->setAttribute(Qt::WA_TransparentForMouseEvents, !v);
    fader_->setFocusPolicy(v ? Qt::StrongFocus : Qt::NoFocus);
    RotuloDeVolumen::refrescarTodos(this);
}

// The short path for meter ticks: it touches neither the volume nor the labels.
void MaestroDeRuta::fijarMedidor(double medidor) { fader_->fijarMedidor(medidor); }

void MaestroDeRuta::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // White at an alpha of 5 out of 255, about 2 percent, lifts the strip slightly off the box's
    // fill.
    p.fillRect(rect(), QColor(255, 255, 255, 5));
}

}  // namespace zunar
