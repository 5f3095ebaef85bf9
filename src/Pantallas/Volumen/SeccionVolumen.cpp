// The volume tab's frame: the panel with its header, the mixer area and the footer, and the
// 1/30 s tick that moves the meters while the tab is on screen.
#include "Pantallas/Volumen/SeccionVolumen.h"

#include "Pantallas/Volumen/Asa.h"
#include "Pantallas/Volumen/BotonDeSilencio.h"
#include "Pantallas/Volumen/CajaDeGrupo.h"
#include "Pantallas/Volumen/Fader.h"
#include "Pantallas/Volumen/RotuloDeVolumen.h"
#include "Pantallas/Volumen/TiraDeCanal.h"
#include "SistemaDeDiseno/AtrapaScroll.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/EqLed.h"
#include "SistemaDeDiseno/EqPanel.h"
#include "SistemaDeDiseno/EqSegmento.h"
#include "SistemaDeDiseno/EqToggle.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Texto.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <set>

namespace zunar {

// The context is spelled out because the class has no Q_OBJECT macro and so no tr() context of its
// own. Translations are found only under this exact name, so renaming the class must not change
// the string alone.
QString SeccionVolumen::traducir(const char* texto) { return QCoreApplication::translate("SeccionVolumen", texto); }

// Builds the widgets first, then connects to the controller and the store, and only then
// refreshes, because refrescar fills in widgets that the construir methods have left in the member
// pointers.
SeccionVolumen::SeccionVolumen(ZunarFacade& facade, double canaleta, QWidget* padre)
    : QWidget(padre), facade_(facade), canaleta_(canaleta), desplazador_(std::make_unique<DesplazadorDeTira>()) {
    setObjectName(QStringLiteral("volumen"));
    // The tick holds the tab through a QPointer, so a beat that arrives once the tab is gone
    // returns before it touches a member.
    latido_ = new RitmoALaVista(this, kPeriodo, [self = QPointer<SeccionVolumen>(this)] {
        if (self == nullptr) return;
        // Only the meters move: what else the tab shows is read again when it changes.
        self->latir();
        // Must follow latir, which has just stored the new peaks; the other way round the faders
        // would show the values of the beat before.
        self->mostrarMedidores();
        // The push hangs on the tick because a pointer held still at an edge sends no move events
        // that could keep the row scrolling.
        self->empujarMientrasSeArrastra();
    });
    latido_->querer(true);
    // Gives the wheel its starting level. An id that is no longer in the channel list yields
    // nullopt instead of a made-up level.
    rueda_.nivel = [this](const std::string& id) -> std::optional<double> {
        if (id == kMaestro) return facade_.volumen();
        for (const auto& c : canales())
            if (c.id == id) return c.nivel;
        return std::nullopt;
    };
    // Writes one level to every key of the channel, so the joined system channel moves as a whole.
    // The loop runs over its own copy of the list, so a refresh set off by poner can't pull it
    // from under the iteration. An unknown id writes nothing.
    rueda_.mover = [this](const std::string& id, double nivel) {
        if (id == kMaestro) {
            moverMaestro(nivel);
            return;
        }
        for (const auto& c : canales())
            if (c.id == id)
                for (const auto& clave : c.claves) facade_.poner(nivel, clave);
    };

    auto* fuera = new QVBoxLayout(this);
    const int c = static_cast<int>(canaleta_);
    fuera->setContentsMargins(c, 14, c, c);
    auto* contenido = new QWidget;
    auto* pila = new QVBoxLayout(contenido);
    pila->setContentsMargins(0, 0, 0, 0);
    pila->setSpacing(0);
    pila->addWidget(construirCabecera());
    // The only row with a stretch factor: the mixer takes all the height that the header and the
    // footer leave over.
    pila->addWidget(construirMezcladora(), 1);
    pila->addWidget(construirPie());
    fuera->addWidget(new EqPanel(false, 10, contenido, this));

    conexiones_.push_back(connect(&facade_, &ZunarFacade::cambio, this, [this](ZunarFacade::Campo c) {
        // The live fields change at every beat and nothing here shows them.
        if (c != ZunarFacade::Campo::espectro && c != ZunarFacade::Campo::niveles &&
            c != ZunarFacade::Campo::recortando)
            refrescar();
    }));
    conexiones_.push_back(connect(&facade_.almacen(), &Almacen::cambio, this, [this] { refrescar(); }));
    // The signals report only later changes, so the first contents have to be read here.
    refrescar();
}

SeccionVolumen::~SeccionVolumen() {
    // Child objects are otherwise deleted by the QWidget base destructor, after this class's
    // members are gone. Deleting the tick by hand first means no beat can run against destroyed
    // members.
    delete latido_;
    dejarDeVigilarLaRueda();
}

void SeccionVolumen::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    // The wheel watch lasts only while the tab is shown: hideEvent ends it, and the destructor
    // does so too for a tab destroyed without being hidden first.
    vigilarLaRueda();
}

void SeccionVolumen::hideEvent(QHideEvent* evento) {
    QWidget::hideEvent(evento);
    dejarDeVigilarLaRueda();
}

// ---- Texts ----------------------------------------------------------------------------------------

QString SeccionVolumen::subtitulo() const {
    return facade_.emparejar()
               ? traducir("Todas al mismo nivel percibido. El fader pasa a ser un desvío.")
               : traducir("Cada app a su nivel y por la salida que quieras. Arrastra una a otro grupo para cambiarla.");
}

QString SeccionVolumen::cuentas(int apps, int sonando, int salidas) {
    // The order of the cases decides what is told: from two outputs on, the number of sounding
    // apps is dropped. With 5 apps and 2 sounding, two outputs give "2 salidas · 5 apps" and one
    // output gives "5 apps · 2 sonando".
    if (salidas >= 2) return traducir("%1 salidas · %2 apps").arg(salidas).arg(apps);
    if (sonando > 0) return traducir("%1 apps · %2 sonando").arg(apps).arg(sonando);
    return traducir("%1 apps").arg(apps);
}

QString SeccionVolumen::cuentas() const {
    const auto lista = canales();
    int sonando = 0;
    // A set, so that several channels on the same output count it once.
    std::set<std::string> salidas;
    for (const auto& c : lista) {
        // Every state other than callada counts as sounding.
        if (c.estado != Estado::callada) ++sonando;
        salidas.insert(salidaDe(c));
    }
    int grupos = 0;
    // The esLaMac group counts even with no channel on it; the others only when some channel plays
    // there. With that group and two more, of which one has channels, the result is 2.
    for (const auto& g : facade_.gruposDeSalida())
        if (g.esLaMac || salidas.contains(g.uid)) ++grupos;
    return cuentas(static_cast<int>(lista.size()), sonando, grupos);
}

QString SeccionVolumen::textoDelPie() const {
    // Matching takes precedence over the number of outputs. Free outputs count as well as groups,
    // so the text about separate outputs appears as soon as there is a second one to drag to, even
    // while nothing plays on it.
    if (facade_.emparejar())
        return traducir("Cada app se mide y se lleva a la referencia. El fader es lo que le sumas o le restas tú encima.");
    if (facade_.gruposDeSalida().size() + facade_.salidasLibres().size() > 1)
        return traducir("Cada salida suena con su propia curva y su propio volumen. El perfil es el de este equipo, "
                         "salvo donde elijas otro.");
    return traducir("Al 100 % no se toca nada. Una app cerrada se guarda y vuelve al abrirla; a los 30 días sin "
                     "sonar, sale sola.");
}

// ---- Building -------------------------------------------------------------------------------------

QWidget* SeccionVolumen::construirCabecera() {
    auto* cabecera = new QWidget;
    cabecera->setObjectName(QStringLiteral("cabecera"));
    auto* fila = filaConFilete(cabecera, QMargins(14, 0, 14, 0), 10);
    // Labels get a function instead of a string, so the text, font and colour can be worked out
    // again when refrescar calls refrescarTodos, without a setter for each label.
    auto* titulo = new RotuloDeVolumen(
        [] {
            return LineaDeTexto{traducir("Volumen y salida por app"),
                                conInterletra(Fichas::Tipo::texto(15, Fichas::Tipo::Peso::semi), -0.15), Fichas::texto};
        },
        Qt::AlignLeft, cabecera);
    titulo->setObjectName(QStringLiteral("titulo"));
    titulo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* sub = new RotuloDeVolumen(
        [this] { return LineaDeTexto{subtitulo(), Fichas::Tipo::texto(12.5), Fichas::texto2}; }, Qt::AlignLeft,
        cabecera);
    sub->setObjectName(QStringLiteral("subtitulo"));
    // Ignored lets the layout make the subtitle narrower than its text. With a fixed or preferred
    // width the long sentence would push up the minimum width of the header and so of the tab.
    sub->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    fila->addWidget(titulo);
    fila->addWidget(sub, 1);

    auto* interruptor = new QWidget(cabecera);
    auto* filaDelInterruptor = new QHBoxLayout(interruptor);
    filaDelInterruptor->setContentsMargins(0, 0, 0, 0);
    filaDelInterruptor->setSpacing(9);
    auto* rotulo = new RotuloDeVolumen(
        [] {
            return LineaDeTexto{traducir("Emparejar"), Fichas::Tipo::texto(12, Fichas::Tipo::Peso::semi), Fichas::texto};
        },
        Qt::AlignLeft, interruptor);
    rotulo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The toggle is bound to the controller and the tab keeps no copy of the value. A change made
    // elsewhere therefore needs no more than the repaint that refrescarMaestro asks for.
    auto* toggle = new EqToggle(Atadura<bool>{[this] { return facade_.emparejar(); },
                                              [this](bool v) { facade_.fijarEmparejar(v); }},
                                traducir("Emparejar la sonoridad entre apps"), true, interruptor);
    toggle->setObjectName(QStringLiteral("emparejar"));
    // Points at the toggle itself, not at the widget that groups it with its label.
    interruptor_ = toggle;
    filaDelInterruptor->addWidget(rotulo);
    filaDelInterruptor->addWidget(toggle);
    fila->addWidget(interruptor);

    auto* cuenta = new RotuloDeVolumen(
        [this] { return LineaDeTexto{cuentas(), Fichas::Tipo::texto(11.5), Fichas::texto2}; }, Qt::AlignRight,
        cabecera);
    cuenta->setObjectName(QStringLiteral("cuentas"));
    cuenta->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    fila->addWidget(cuenta);

    cabecera->setFixedHeight(44);
    cabecera_ = cabecera;
    return cabecera;
}

QWidget* SeccionVolumen::construirPie() {
    auto* pie = new QWidget;
    pie->setObjectName(QStringLiteral("pie"));
    auto* fila = filaConFilete(pie, QMargins(14, 12, 14, 12), 10, true);
    auto* icono = new EqIcono(Icono::info, 14, pie);
    QPalette paleta = icono->palette();
    paleta.setColor(QPalette::WindowText, Fichas::texto3.en(this));
    icono->setPalette(paleta);
    fila->addWidget(icono);
    auto* texto = new RotuloDeVolumen(
        [this] { return LineaDeTexto{textoDelPie(), Fichas::Tipo::texto(12), Fichas::texto2}; }, Qt::AlignLeft, pie);
    texto->setObjectName(QStringLiteral("textoDelPie"));
    // As with the subtitle, the long text gives way to the window's width instead of setting a
    // minimum for it.
    texto->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    fila->addWidget(texto, 1);
    pie_ = pie;
    return pie;
}

QWidget* SeccionVolumen::construirMezcladora() {
    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("mezcladora"));
    auto* pila = new QVBoxLayout(area);
    pila->setContentsMargins(0, 0, 0, 0);
    pila->setSpacing(0);

    // The empty notice and the scroll area share one layout, both with stretch 1. refrescar shows
    // exactly one of them, and that one fills the area.
    auto* vacio = new QWidget(area);
    vacio->setObjectName(QStringLiteral("vacio"));
    auto* centro = new QVBoxLayout(vacio);
    centro->setSpacing(6);
    // Equal stretches above and below the two lines keep them centred vertically.
    centro->addStretch(1);
    auto* primera = new RotuloDeVolumen(
        [] {
            return LineaDeTexto{traducir("Todavía no ha sonado ninguna app"),
                                Fichas::Tipo::texto(13, Fichas::Tipo::Peso::semi), Fichas::texto};
        },
        Qt::AlignHCenter, vacio);
    auto* segunda = new RotuloDeVolumen(
        [] {
            return LineaDeTexto{traducir("En cuanto una suene, aparece aquí con su canal."), Fichas::Tipo::texto(11.5),
                                Fichas::texto2};
        },
        Qt::AlignHCenter, vacio);
    centro->addWidget(primera);
    centro->addWidget(segunda);
    centro->addStretch(1);
    pila->addWidget(vacio, 1);
    vacio_ = vacio;

    auto* desplazable = new QScrollArea(area);
    desplazable->setObjectName(QStringLiteral("mezcla"));
    desplazable->setFrameShape(QFrame::NoFrame);
    // Both of Qt's bars stay off; the tab has its own horizontal one, placed by colocarBarra.
    desplazable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    desplazable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row grows with the viewport but never below its layout's minimum size, so the content
    // becomes scrollable once the boxes need more width than is visible.
    desplazable->setWidgetResizable(true);
    // The panel shows through: neither the area, its viewport nor the row paints a background (a
    // style sheet would have Qt's style paint a transparent one under every meter's tick).
    desplazable->setAutoFillBackground(false);
    desplazable->viewport()->setAutoFillBackground(false);
    auto* fila = new QWidget;
    fila->setObjectName(QStringLiteral("contenido"));
    auto* caja = new QHBoxLayout(fila);
    caja->setContentsMargins(12, 12, 12, 12);
    caja->setSpacing(10);
    caja->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The master strip isn't put in a layout here. Parenting it to the tab gives it an owner, and
    // hiding it keeps it from appearing loose at the tab's top-left corner. The call also sets
    // maestro_, which the next line uses.
    construirMaestro()->setParent(this);
    maestro_->hide();
    desplazable->setWidget(fila);
    fila->setAutoFillBackground(false);  // setWidget turned it on
    new AtrapaScroll(*desplazador_, fila);
    // The strips' height follows the visible mixer's.
    desplazable->viewport()->installEventFilter(this);
    // The row is watched apart from the viewport: its own Resize only moves the bar, while a
    // Resize or Leave of the viewport refreshes everything.
    fila->installEventFilter(this);
    pila->addWidget(desplazable, 1);
    fila_ = fila;
    // Holds the scroll area and not the surrounding widget that is returned. eventFilter casts
    // this pointer to QScrollArea without a check, so nothing else may be stored in it.
    mezcladora_ = desplazable;
    return area;
}

QWidget* SeccionVolumen::construirMaestro() {
    auto* tira = new QWidget;
    tira->setObjectName(QStringLiteral("maestro"));
    tira->setFixedWidth(96);
    auto* pila = new QVBoxLayout(tira);
    pila->setContentsMargins(8, 12, 8, 16);
    pila->setSpacing(8);
    // The handle's room, empty: the tile lines up with the strips that carry a handle.
    pila->addWidget(new Asa(false, tira), 0, Qt::AlignHCenter);
    pila->addWidget(new TejaDeVolumen([this] { return iconoDeLaSalida(); }, true, tira), 0, Qt::AlignHCenter);
    auto* titulo = new RotuloDeVolumen(
        [this] {
            return LineaDeTexto{traducir("Maestro"), Fichas::Tipo::texto(12, Fichas::Tipo::Peso::semi),
                                maestroSilenciado() ? Fichas::texto3 : Fichas::texto};
        },
        Qt::AlignHCenter, tira);
    pila->addWidget(titulo);
    tituloMaestro_ = titulo;

    auto* estado = new QWidget(tira);
    auto* filaDeEstado = new QHBoxLayout(estado);
    filaDeEstado->setContentsMargins(0, 0, 0, 0);
    filaDeEstado->setSpacing(5);
    auto* led = new EqLed(EqLed::Tono::acento, estado);
    ledMaestro_ = led;
    auto* linea = new RotuloDeVolumen(
        [this] {
            // While muted, the word takes the place of the output's name.
            const QString t = maestroSilenciado() ? traducir("silenciado") : QString::fromStdString(facade_.salida());
            return LineaDeTexto{t, Fichas::Tipo::texto(10.5), Fichas::texto2};
        },
        Qt::AlignLeft, estado);
    linea->setObjectName(QStringLiteral("estadoDelMaestro"));
    // A long output name is narrowed to the strip's fixed width instead of forcing it wider.
    linea->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    filaDeEstado->addStretch(0);
    filaDeEstado->addWidget(led);
    filaDeEstado->addWidget(linea, 1);
    pila->addWidget(estado);

    auto* fader = new Fader(tira);
    fader->setObjectName(QStringLiteral("faderDelMaestro"));
    fader->poner = [this](double x) { moverMaestro(x); };
    // On leaving, the wheel's target is cleared only if it is still the master. If another strip
    // has already claimed the wheel, a late leave from this one must not erase that claim.
    fader->encima = [this](bool si) {
        if (si)
            rueda_.canal = kMaestro;
        else if (rueda_.canal == kMaestro)
            rueda_.canal.reset();
    };
    faderMaestro_ = fader;
    pila->addWidget(fader, 1);

    auto* cifra = new RotuloDeVolumen(
        [this] {
            return LineaDeTexto{porcentaje(facade_.volumen()), Fichas::Tipo::cifras(12, Fichas::Tipo::Peso::medio),
                                maestroSilenciado() ? Fichas::texto3 : Fichas::texto};
        },
        Qt::AlignHCenter, tira);
    cifra->setObjectName(QStringLiteral("cifraDelMaestro"));
    pila->addWidget(cifra);

    auto* referencia = new QWidget(tira);
    referencia->setObjectName(QStringLiteral("referencia"));
    referencia->setFixedHeight(44);
    auto* columna = new QVBoxLayout(referencia);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(5);
    EqCap::Campos cap;
    cap.texto = traducir("Referencia");
    cap.interletra = 0.014;
    columna->addWidget(new EqCap(cap, referencia), 0, Qt::AlignHCenter);
    std::vector<QString> opciones;
    // One option per reference, in the same order, because the segment works with positions: the
    // index chosen goes straight to elegirReferencia. The label has no decimals, so −14.0 would
    // read "-14".
    for (double r : referencias()) opciones.push_back(QString::asprintf("%.0f", r));
    auto* segmento = new EqSegmento(opciones,
                                    Atadura<int>{[this] { return referenciaElegida(facade_.referenciaLUFS()); },
                                                 [this](int i) { elegirReferencia(i); }},
                                    true, true, referencia);
    columna->addWidget(segmento);
    referencia_ = referencia;
    pila->addWidget(referencia);

    auto* silencio = new BotonDeSilencio(tira);
    silencio->setObjectName(QStringLiteral("silencioDelMaestro"));
    // Goes through the tab's own mute handling rather than straight to the controller, since the
    // tab remembers the volume from before the mute.
    silencio->accion = [this] { pulsarSilencioDelMaestro(); };
    silencioMaestro_ = silencio;
    pila->addWidget(silencio, 0, Qt::AlignHCenter);
    maestro_ = tira;
    return tira;
}

// ---- Refreshing -----------------------------------------------------------------------------------

void SeccionVolumen::refrescar() {
    // One list serves the visibility, the strips and the meters, so all three describe the same
    // moment.
    const auto lista = canales();
    const bool hayCanales = !lista.empty();
    if (vacio_ != nullptr) vacio_->setVisible(!hayCanales);
    if (mezcladora_ != nullptr) mezcladora_->setVisible(hayCanales);
    // Comes before the walk over the children, so that the strips filled in below are the ones the
    // row now holds.
    refrescarFila();
    refrescarMaestro();
    if (fila_ != nullptr) {
        std::map<std::string, Canal> porId;
        // Indexed by id for the lookup from each strip; emplace would keep the first of two
        // channels with the same id.
        for (const auto& c : lista) porId.emplace(c.id, c);
        // The strips are plain widgets (no meta-object): found by their dynamic type.
        for (auto* w : fila_->findChildren<QWidget*>()) {
            if (auto* tira = dynamic_cast<TiraDeCanal*>(w)) {
                const auto it = porId.find(tira->canal().id);
                // A strip whose channel is no longer listed keeps its last data.
                if (it != porId.end()) tira->fijar(it->second);
            } else if (auto* ruta = dynamic_cast<MaestroDeRuta*>(w)) {
                ruta->refrescar();
            } else if (auto* caja = dynamic_cast<CajaDeGrupo*>(w)) {
                caja->refrescar();
            }
        }
    }
    RotuloDeVolumen::refrescarTodos(this);
    colocarBarra();
    leerMedidores(lista);
}

bool SeccionVolumen::eventFilter(QObject* objeto, QEvent* evento) {
    // The type test is what makes the cast valid. The sender isn't looked at: while the watch is
    // on, any wheel event that reaches this filter is offered to tomarLaRueda, and one it takes is
    // stopped here. One it declines goes on to the checks below.
    if (evento->type() == QEvent::Wheel && vigiaDeRueda_) {
        const auto* rueda = static_cast<QWheelEvent*>(evento);
        if (tomarLaRueda(rueda->pixelDelta(), rueda->angleDelta())) return true;
    }
    // Once the pointer has left the mixer its strips take their usual order again.
    if (mezcladora_ != nullptr && objeto == static_cast<QScrollArea*>(mezcladora_.data())->viewport() &&
        (evento->type() == QEvent::Resize || evento->type() == QEvent::Leave))
        refrescar();
    // The row's width follows its boxes a layout pass after they change.
    if (objeto == fila_.data() && evento->type() == QEvent::Resize) colocarBarra();
    // Apart from a wheel event that was taken, nothing is swallowed: the viewport and the row
    // still handle their own resizes.
    return QWidget::eventFilter(objeto, evento);
}

void SeccionVolumen::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    refrescar();
}

void SeccionVolumen::refrescarMaestro() {
    // The fader stands for the whole strip: construirMaestro creates it together with the button,
    // the light and the reference row used below without tests of their own.
    if (faderMaestro_ == nullptr) return;
    const bool mudo = maestroSilenciado();
    const bool andando = facade_.motorAndando();
    Fader::Campos campos;
    campos.nivel = facade_.volumen();
    campos.silenciada = mudo;
    // With the engine stopped the meter field keeps its default, so an old peak isn't handed to
    // the fader.
    if (andando) campos.medidor = picoDeSalida_;
    campos.nombre = traducir("Maestro");
    faderMaestro_->fijar(campos);
    silencioMaestro_->fijar(mudo, campos.nombre);
    // Mute wins over the engine's state: amber when muted, even if the engine runs; otherwise
    // accent while it runs and off when it doesn't.
    ledMaestro_->fijarTono(mudo ? EqLed::Tono::ambar : (andando ? EqLed::Tono::acento : EqLed::Tono::apagado));
    // The loudness reference has a use only while matching is on, so the selector is hidden the
    // rest of the time.
    referencia_->setVisible(facade_.emparejar());
    // The toggle reads its value through its binding, so there is nothing to set, only a repaint
    // to request.
    if (interruptor_ != nullptr) interruptor_->update();
    if (maestro_ != nullptr) maestro_->update();
}

}  // namespace zunar
