/*
 * Builds the band graph's child widgets, lays them out and turns wheel, key and pointer input into
 * band choices and gains. The gains belong to the caller: they are read through the callbacks in
 * campos_, and elegir and mover report edits through others, so a new gain shows once the caller's
 * getter returns it and the curve repaints. Resizes, saved sizes and compact changes all go
 * through colocar, which ends by cutting the two opaque backgrounds to fit. Scrolling redoes just
 * those masks, the zone captions and the overview. Showing the graph starts the wheel watch and
 * centres the active band; hiding it ends the watch.
 */
#include "Pantallas/Graficas/GraficaDeBandas.h"

#include "Pantallas/Graficas/GraficaDeBandas+Mandos.h"

#include <QKeyEvent>

namespace zunar {

// Returns true when the turn was used, so the watch can tell whether the event is still free for
// scrolling.
bool GraficaDeBandas::RuedaDeNiveladores::girar(QPoint pixeles, QPoint angulo) const {
    if (!banda || apagada) return false;
    const QPoint d = pixeles.isNull() ? angulo : pixeles;
    // Mostly sideways or exactly diagonal turns are left for the strip's scrolling.
    if (std::abs(d.y()) <= std::abs(d.x())) return false;
    // Pixel deltas are proportional, 10 pixels giving 0.5 dB; without them, one event is worth
    // half a dB whatever its angle.
    const double paso = !pixeles.isNull() ? pixeles.y() * 0.05 : (angulo.y() > 0 ? 0.5 : -0.5);
    if (paso == 0 || !ganancia) return false;
    // At the limit the turn still counts as used: 11.8 + 0.5 becomes 12, and further turns keep
    // reporting 12 instead of scrolling something else.
    const double nuevo = std::clamp(ganancia(*banda) + paso, -12.0, 12.0);
    llamarDesdeBandas(mover, *banda, nuevo);
    return true;
}

// Translates a key without touching the graph. A result without a gain moves the choice, stopping
// at the end bands; one with a gain keeps the band. Page Up at 11 dB gives 12, not 14.
std::optional<GraficaDeBandas::Tecla> GraficaDeBandas::tecla(int codigo, int activa, double ganancia) {
    const auto gananciaNueva = [&](double g) { return Tecla{activa, std::clamp(g, -12.0, 12.0)}; };
    switch (codigo) {
    case Qt::Key_Left: return Tecla{std::max(activa - 1, 0), std::nullopt};
    case Qt::Key_Right: return Tecla{std::min(activa + 1, Banda::cuantas - 1), std::nullopt};
    case Qt::Key_Up: return gananciaNueva(ganancia + 0.5);
    case Qt::Key_Down: return gananciaNueva(ganancia - 0.5);
    case Qt::Key_PageUp: return gananciaNueva(ganancia + 3);
    case Qt::Key_PageDown: return gananciaNueva(ganancia - 3);
    case Qt::Key_Home: return gananciaNueva(0);
    default: return std::nullopt;
    }
}

// construir has to run before the springs are made, because they are tied to curva_ and
// miniatura_. Its own repaint requests are harmless that early: update just schedules a paint, and
// by then curvaVista_ and escalas_, which painting reads, exist.
GraficaDeBandas::GraficaDeBandas(Campos campos, QWidget* padre)
    : QWidget(padre), campos_(std::move(campos)), desplazador_(false), fondo_(std::make_unique<PinturaGuardada>()),
      sobreGuardado_(std::make_unique<PinturaGuardada>()) {
    setObjectName(QStringLiteral("graficaDeBandas"));
    rotuloDeLectura_ = QObject::tr("Banda");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumHeight(120);
    // The graph itself takes the keys (its scroll area does not): the ring goes round all of it.
    setFocusPolicy(Qt::StrongFocus);
    rueda_.ganancia = [this](int i) { return gananciaDe(ganancias(), i); };
    // A notch keeps the strip still: the band it raised stays under the pointer for the next one.
    rueda_.mover = [this](int i, double g) {
        elegir(i, false);
        mover(i, g);
    };
    // The centring that rueda_.mover skips is left to this callback.
    gesto_ = std::make_unique<PiezasDeGrafica::GestoDeRueda>(this, [this] {
        if (isVisible()) centrar(true);
    });
    construir();
    // The curve and the overview repaint themselves while the spring moves them: the graph's own
    // repaint stops at its opaque backgrounds and never reaches the canvas.
    curvaVista_ = std::make_unique<PiezasDeGrafica::CurvaAnimada>(curva_, completasDeBandas(ganancias()));
    curvaVista_->alPintar([this] {
        curva_->update();
        miniatura_->update();
    });
    // One scale per band, resting at 1.0, so a point can still be shrinking while the next one
    // grows.
    for (int i = 0; i < Banda::cuantas; ++i)
        escalas_.push_back(std::make_unique<Transicion>(Fichas::Movimiento::pulgar, curva_, 1.0));
    visor_ = std::make_unique<PiezasDeGrafica::PosicionDelVisor>(miniatura_);
    connect(&desplazador_, &DesplazadorDeTira::cambio, this, [this] {
        visor_->seguir(desplazador_.posicion());
        miniatura_->update();
    });
    connect(&Apariencia::compartida(), &Apariencia::cambio, this, [this](Apariencia::Propiedad p) {
        if (p == Apariencia::Propiedad::cordillera) refrescarCordillera();
    });
}

// The watch's callback uses gesto_ and rueda_, so it is deleted here, before the members go; as a
// child widget's helper it would otherwise outlive them until the base destructor.
GraficaDeBandas::~GraficaDeBandas() { dejarLaRueda(); }

void GraficaDeBandas::construir() {
    fondoOpaco_ = new FondoOpaco(this, [this](QPainter& p) { pintarFondo(p); });
    // Made without a parent: the scroll area takes it, or the graph itself does in portraits,
    // where nothing scrolls.
    tira_ = new QWidget;
    tira_->setObjectName(QStringLiteral("tiraDeBandas"));
    // Scrolling moves the canvas over the background: the two masks follow.
    tira_->installEventFilter(this);
    lienzo_ = new Lienzo(*this, tira_);
    fondoDelLienzo_ = new FondoDelLienzo(*this, lienzo_);
    curva_ = new Curva(*this, lienzo_);
    niveladores_ = new Niveladores(*this, tira_);
    if (!Retratos::enCurso()) {
        area_ = PiezasDeGrafica::areaDeTira(this, tira_, desplazador_);
        area_->setObjectName(QStringLiteral("areaDeBandas"));
    } else {
        tira_->setParent(this);
        // setParent leaves a widget hidden, so it has to be shown again.
        tira_->show();
    }
    sobre_ = new PiezasDeGrafica::Pintura(this, QStringLiteral("sobre"),
                                          [this](QPainter& p, const QRegion&) { Sobre::pintar(*this, p, sobre_); });
    sobreGuardado_->esTodoLoQuePinta(*sobre_);
    miniatura_ = new Miniatura(*this, this);
    jalador_ = new Jalador(*this, this);
    if (!Retratos::enCurso()) barra_ = new BarraDeDesplazamiento(desplazador_, 14, this);
    // Comes before colocar, which refreshes the ridges only when they exist; that second pass
    // gives them the canvas's real size.
    refrescarCordillera();
    colocar();
}

void GraficaDeBandas::refrescarCordillera() {
    const QPointF pad = campos_.pad;
    // The ridges are inset by the same pad as the curve's Rejilla, so both share one plotting
    // area. The result may be null, which the code below and colocar allow for.
    cordillera_ = PiezasDeGrafica::ponerCordillera(
        cordillera_, lienzo_, QRectF(lienzo_->rect()).adjusted(pad.x(), pad.y(), -pad.x(), -pad.y()).toRect(),
        campos_.fuente, campos_.espectro);
    // Newly placed ridges must not end up under the opaque background, which would hide them.
    fondoDelLienzo_->lower();
    if (VistaDeCordillera* viva = cordillera_ != nullptr ? cordillera_->vistaViva() : nullptr)
        viva->fijarFondo(fondoDelLienzo_, [f = fondoDelLienzo_](QImage& destino, QPoint origen, const QRegion& zona) {
            return f->copiarEn(destino, origen, zona);
        });
}

void GraficaDeBandas::fijar(Campos campos) {
    // Both comparisons need the old fields, so they come before the move.
    const bool espectroNuevo = campos.fuente != campos_.fuente || campos.espectro != campos_.espectro;
    const bool compacta = campos.compacta != campos_.compacta;
    campos_ = std::move(campos);
    rueda_.apagada = campos_.apagada;
    if (campos_.apagada && encimaDelNivelador_) niveladores_->unsetCursor();
    if (espectroNuevo) refrescarCordillera();
    if (compacta) colocar();
    const int a = activa();
    // Centres only when the band differs from the last one seen. elegir records its band before
    // telling the caller, so a fijar set off by that call does not scroll the strip a second time,
    // or during a wheel turn.
    if (activaVista_ && *activaVista_ != a && isVisible()) centrar(true);
    activaVista_ = a;
    redibujar();
}

void GraficaDeBandas::redibujar() {
    curva_->update();
    niveladores_->update();
    miniatura_->update();
    // The labels stay; only the readout's row changes (its box may grow or shrink).
    const QRectF lectura = marcoDeLectura();
    sobre_->update(QRectF(0, lectura.top(), lectura.right() + 120, lectura.height()).toAlignedRect());
}

int GraficaDeBandas::activa() const {
    // Without a getter the graph keeps its own choice, starting at band 0. The limit below lets
    // callers use the result as an index.
    const int a = campos_.activa ? campos_.activa() : activaVista_.value_or(0);
    return std::clamp(a, 0, Banda::cuantas - 1);
}

std::vector<double> GraficaDeBandas::ganancias() const {
    return campos_.ganancias ? campos_.ganancias() : std::vector<double>(Banda::cuantas, 0.0);
}

std::vector<double> GraficaDeBandas::gananciasVistas() const {
    // Read when drawn, so every new curve sets the spring off, whoever changed it.
    curvaVista_->ir(completasDeBandas(ganancias()));
    return curvaVista_->valor();
}

double GraficaDeBandas::fundidoAlPasar(int banda) const { return niveladores_->encimaVista(banda); }

double GraficaDeBandas::fundidoActivo(int banda) const { return niveladores_->activaVista(banda); }

double GraficaDeBandas::escalaDelPunto(int banda) const {
    return escalas_[static_cast<std::size_t>(std::clamp(banda, 0, Banda::cuantas - 1))]->valor();
}

// The old point shrinks back to 1.0 while the new one grows to 2.6. The index is used unchecked,
// so it must be a valid band, as Curva::puntoEn returns. The active point ignores this scale when
// drawn.
void GraficaDeBandas::fijarEncimaDe(std::optional<int> punto) {
    if (punto == encimaDe_) return;
    if (encimaDe_) escalas_[static_cast<std::size_t>(*encimaDe_)]->ir(1.0);
    encimaDe_ = punto;
    if (punto) escalas_[static_cast<std::size_t>(*punto)]->ir(2.6);
    curva_->update();
}

void GraficaDeBandas::colocar() {
    const Alturas a = alturas();
    lienzoColocado_ = a.lienzo;
    const double w = anchoBanda();
    // Rounded once and shared by canvas and faders, so their bands line up. A view of 1000 with
    // bands of 44 gives 1408; a strip narrower than the view still gets content as wide as the
    // view.
    const int tira = static_cast<int>(std::lround(Banda::cuantas * w));
    const int contenido = std::max(tira, width());
    const int alto = std::max(height() - 10, 0);
    fondoOpaco_->setGeometry(rect());
    fondoOpaco_->lower();
    tira_->resize(contenido, alto);
    lienzo_->setGeometry(0, 0, tira, static_cast<int>(std::lround(a.lienzo)));
    fondoDelLienzo_->setGeometry(lienzo_->rect());
    curva_->setGeometry(lienzo_->rect());
    // Starts at the canvas's rounded height, not at a.lienzo, so no gap or overlap appears between
    // the two.
    niveladores_->setGeometry(0, lienzo_->height(), tira, static_cast<int>(std::lround(a.tira)));
    if (cordillera_ != nullptr) refrescarCordillera();
    if (area_ != nullptr) {
        area_->setGeometry(0, 0, width(), alto);
    } else {
        // With no scroll area to centre the band, the strip itself is moved.
        tira_->move(static_cast<int>(std::lround(corrimiento(w, activa(), width()))), 0);
    }
    sobre_->setGeometry(rect());
    // The order of these raises is the stacking order: labels, overview, handle, then the bar on
    // top.
    sobre_->raise();
    miniatura_->setGeometry(marcoDeMiniatura().toRect());
    miniatura_->setVisible(conMiniatura());
    miniatura_->raise();
    jalador_->setGeometry(marcoDelJalador().toRect());
    jalador_->setVisible(conJalador());
    jalador_->raise();
    if (barra_ != nullptr) {
        barra_->setGeometry(0, height() - BarraDeDesplazamiento::kAlto, width(), BarraDeDesplazamiento::kAlto);
        barra_->setVisible(conBarra());
        barra_->raise();
    }
    // Runs when the band width really changed, so a resize that keeps it does not queue another
    // measurement. The measurement waits for the event loop's next turn, and yo covers a graph
    // deleted meanwhile.
    if (w != anchoAplicado_) {
        anchoAplicado_ = w;
        desplazador_.fijarAnchoDeBanda(w);
        // A wider or narrower strip does not move the scroll position: measure again.
        QPointer<GraficaDeBandas> yo(this);
        QTimer::singleShot(0, this, [yo] {
            if (yo) yo->desplazador_.medir();
        });
    }
    // The masks are computed from the positions set above, so this has to follow them.
    enmascararLosFondos();
    redibujar();
    lienzo_->update();
}

void GraficaDeBandas::enmascararLosFondos() {
    // Across and down, each clear of the rounded corners.
    const QRegion opaco = QRegion(rect().adjusted(0, kRadioDelFondo, 0, -kRadioDelFondo)) +
                          rect().adjusted(kRadioDelFondo, 0, -kRadioDelFondo, 0);
    const QPoint lienzoEn = lienzo_->mapTo(this, QPoint());
    // Only the part of the canvas inside the scroll area counts; the rest is clipped and must not
    // cut a hole in the graph's background.
    const QRect lienzo = QRect(lienzoEn, lienzo_->size()) & (area_ != nullptr ? area_->geometry() : rect());
    fondoOpaco_->setMask(opaco - lienzo);
    // An empty mask is no mask: a canvas out of sight gets no back.
    const QRegion bajoElLienzo = (opaco & lienzo).translated(-lienzoEn);
    fondoDelLienzo_->setVisible(!bajoElLienzo.isEmpty());
    fondoDelLienzo_->setMask(bajoElLienzo);
}

bool GraficaDeBandas::eventFilter(QObject* objeto, QEvent* evento) {
    // The filter is installed before construir has made all the pieces, hence the null tests. The
    // event is not consumed.
    if (objeto == tira_ && evento->type() == QEvent::Move && fondoDelLienzo_ != nullptr) {
        enmascararLosFondos();
        // The zone captions follow the part of each zone in view.
        if (sobre_ != nullptr) sobre_->update(0, 0, width(), kFilaDeZonasDeBandas);
    }
    return QWidget::eventFilter(objeto, evento);
}

void GraficaDeBandas::elegir(int banda, bool centrarYa) {
    // Read before activaVista_ changes, since without a getter activa() returns that very value.
    const int antes = activa();
    activaVista_ = banda;
    if (antes == banda) return;
    llamarDesdeBandas(campos_.fijarActiva, banda);
    if (centrarYa && isVisible()) centrar(true);
    redibujar();
}

// Just reports the gain, without limiting it: the wheel and keys have already held it to ±12 and
// dragging to ±rango.
void GraficaDeBandas::mover(int banda, double ganancia) { llamarDesdeBandas(campos_.alMover, banda, ganancia); }

void GraficaDeBandas::centrar(bool animado) {
    if (area_ == nullptr) return;
    // The band's centre along the whole strip: band 20 at 44 wide gives 902. The width is the one
    // last handed to desplazador_, so that has to be set first, as colocar and showEvent do.
    const double x = (activa() + 0.5) * desplazador_.anchoDeBanda();
    if (animado && Sonda::rastreando()) trazarLaLlegada(this, desplazador_, x, activa());
    desplazador_.centrar(x, animado, 0);
}

void GraficaDeBandas::vigilarLaRueda() {
    // Safe to call again: a watch already in place is kept.
    if (vigia_ != nullptr || Retratos::enCurso()) return;
    vigia_ = new PiezasDeGrafica::VigiaDeRueda(
        [this](QWidget*, const QWheelEvent& e) {
            // The notches of one gesture stay on its band while the pointer stays put. Else the strip
            // may have scrolled under a still pointer (a sideways swipe): the fader is the one under
            // the pointer now, not the one it last moved over.
            const QPoint global = e.globalPosition().toPoint();
            if (!gesto_->sigue(global)) {
                QWidget* vista = area_ != nullptr ? area_->viewport() : static_cast<QWidget*>(this);
                const QPointF p = niveladores_->mapFromGlobal(e.globalPosition());
                // Both tests are needed: the faders' rectangle also covers bands scrolled out of
                // sight, and the viewport also shows the canvas. Outside either, no band is set
                // and girar refuses the turn.
                rueda_.banda = vista->rect().contains(vista->mapFromGlobal(global)) &&
                                       niveladores_->rect().contains(p.toPoint())
                                   ? niveladores_->pistaEn(p)
                                   : std::nullopt;
            }
            const bool usada = rueda_.girar(e.pixelDelta(), e.angleDelta());
            // A used turn holds the band for the next one; an unused turn lets go, so the next
            // looks under the pointer again.
            if (usada)
                gesto_->tomar(global);
            else
                gesto_->soltar();
            return usada;
        },
        this);
}

// Clearing the pointer lets vigilarLaRueda set up a new watch at the next show. Deleting a null
// one does nothing.
void GraficaDeBandas::dejarLaRueda() {
    delete vigia_;
    vigia_ = nullptr;
}

// Kept as a picture: the live spectrum over it repaints it many times a second.
void GraficaDeBandas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    pintarFondo(p);
}

// Draws in the graph's coordinates. The two opaque backgrounds translate their painters first, so
// their pixels match what paintEvent draws at the same place.
void GraficaDeBandas::pintarFondo(QPainter& p) {
    // An opaque fill with its border inside the edge: only the rounded corners let through what is behind.
    fondo_->pintar(p, *this, std::hash<int>{}(static_cast<int>(AspectoDeVentana::de(this))), [this](QPainter& q) {
        q.setRenderHint(QPainter::Antialiasing);
        PiezasDeGrafica::pintarMarco(q, QRectF(rect()), this);
    });
}

void GraficaDeBandas::resizeEvent(QResizeEvent*) { colocar(); }

void GraficaDeBandas::changeEvent(QEvent* evento) {
    QWidget::changeEvent(evento);
    if (evento->type() != QEvent::LanguageChange) return;
    // The label is stored already translated, so a language change has to fetch it again.
    rotuloDeLectura_ = QObject::tr("Banda");
    if (sobre_ != nullptr) sobre_->update();
}

void GraficaDeBandas::keyPressEvent(QKeyEvent* evento) {
    const int a = activa();
    const auto t = tecla(evento->key(), a, gananciaDe(ganancias(), a));
    // While the graph is off, the left and right arrows still change the band; gain keys go to the
    // base class like unknown ones.
    if (!t || (t->ganancia && campos_.apagada)) return QWidget::keyPressEvent(evento);
    elegir(t->banda);
    if (t->ganancia) mover(t->banda, *t->ganancia);
    evento->accept();
}

void GraficaDeBandas::showEvent(QShowEvent*) {
    desplazador_.fijarAnchoDeBanda(anchoBanda());
    rueda_.apagada = campos_.apagada;
    vigilarLaRueda();
    // Records the band now, so the next fijar does not animate towards a choice made while the
    // graph was hidden. The centring below is immediate for the same reason.
    activaVista_ = activa();
    if (area_ == nullptr) return;
    PiezasDeGrafica::tresVeces(this, "bandas", [this] { centrar(false); });
}

void GraficaDeBandas::hideEvent(QHideEvent*) {
    dejarLaRueda();
    gesto_->soltar();
    // Forgets the band under the pointer, so a wheel turn after the next show cannot change a
    // stale one.
    rueda_.banda.reset();
    encimaDelNivelador_.reset();
}

QWidget* GraficaDeBandas::lienzo() const { return lienzo_; }

QWidget* GraficaDeBandas::niveladores() const { return niveladores_; }

QWidget* GraficaDeBandas::miniatura() const { return miniatura_; }

QWidget* GraficaDeBandas::jalador() const { return jalador_; }

void GraficaDeBandas::despertar() {
    // Without ridges, or with ridges that have no live view, there is nothing to wake.
    if (cordillera_ != nullptr && cordillera_->vistaViva() != nullptr) cordillera_->vistaViva()->despertar();
}

}  // namespace zunar
