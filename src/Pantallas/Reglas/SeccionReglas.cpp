// The rules tab: its construction, the card's header, footer and section heads, the help bubble, the
// width and the one-second tick. The other parts are SeccionReglas+<Part>.cpp.
#include "Pantallas/Reglas/SeccionReglas.h"

#include "Pantallas/Reglas/SeccionReglas+Piezas.h"
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/CA.h"
#include "Nucleo/ProcesosDeAudio.h"
#include "Pantallas/Comun/Acciones.h"
#include "Pantallas/Comun/AccionesDelPrograma.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/Sonda.h"
#include "SistemaDeDiseno/DesplazadorDeTira.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/EqFilete.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/EqPanel.h"
#include "SistemaDeDiseno/EqToggle.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Texto.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace zunar {

namespace {

using Peso = Fichas::Tipo::Peso;

// Takes one snapshot of the clock, the playing applications, the call and the output for the
// model. Without a coordinator it stops after the time, so hayCoordinador and the lists stay as a
// default Vivo has them.
ModeloDeReglas::Vivo reglasVivoDelPrograma(ZunarFacade& facade) {
    ModeloDeReglas::Vivo v;
    v.ahora = Almacen::Fecha::ahora();
    Sistema* s = facade.sistema();
    if (s == nullptr) return v;
    v.hayCoordinador = true;
    for (const auto& p : s->procesos().sonando()) v.sonando.push_back({p.paquete, p.nombre, p.pid});
    if (auto l = s->procesos().enLlamada()) {
        v.enLlamada = l->nombre;
        v.paqueteEnLlamada = l->paquete;
        v.pidEnLlamada = l->pid;
    }
    // The facade gives the output in use by name only, so its entry is looked up in the list to
    // get an id, and the uid is read from that. If no entry has the name, uidEnUso is left unset
    // here.
    const auto salidas = facade.listaDeSalidas();
    auto enUso = std::find_if(salidas.begin(), salidas.end(), [&](const auto& x) { return x.nombre == facade.salida(); });
    if (enUso != salidas.end()) v.uidEnUso = CA::texto(enUso->id, SistemaDeAudio::Direccion{codigo("uid ")});
    // Atomic reads: the engine's audio thread rewrites them.
    if (s->motor().indiceDeLaJunta() >= 0) v.reduccionDeLaJunta = static_cast<double>(s->motor().arreglo().reduccionDB());
    return v;
}

}  // namespace

// Hands over to the other constructor with a newly made actions object, which acciones_ refers to.
// Once that has finished, the body gives the object to propias_, so it is freed with the tab.
SeccionReglas::SeccionReglas(ZunarFacade& facade, double canaleta, QWidget* padre)
    : SeccionReglas(facade, canaleta, *new AccionesDelPrograma(&facade),
                    [&facade] { return reglasVivoDelPrograma(facade); }, padre) {
    propias_.reset(&acciones_);
}

// Here propias_ stays empty: the caller owns the actions and must keep them alive as long as the
// tab, because acciones_ is a plain reference.
SeccionReglas::SeccionReglas(ZunarFacade& facade, double canaleta, Acciones& acciones,
                             std::function<ModeloDeReglas::Vivo()> vivo, QWidget* padre)
    : QWidget(padre),
      facade_(facade),
      canaleta_(canaleta),
      acciones_(acciones),
      vivo_(std::move(vivo)),
      desplazadorDelMenu_(std::make_unique<DesplazadorDeTira>(true)) {
    setObjectName(QStringLiteral("reglas"));
    construir();
    // firma_ is emptied before refrescar on a store change, whereas latir calls refrescar with
    // firma_ as it stands.
    connect(&facade_.almacen(), &Almacen::cambio, this, [this](Almacen::Propiedad) {
        firma_.clear();
        refrescar();
    });
    // Only these three facade fields refresh the tab at once. A change in another field is picked
    // up at the next tick, if the tab is shown.
    connect(&facade_, &ZunarFacade::cambio, this, [this](ZunarFacade::Campo c) {
        if (c == ZunarFacade::Campo::salida || c == ZunarFacade::Campo::cambioAutomatico ||
            c == ZunarFacade::Campo::perfil) {
            firma_.clear();
            refrescar();
        }
    });
}

// The timer can still be running if no hide event came first. The floating menu is shared by the
// program, so it is closed only when desplegable_ says that this tab has one open.
SeccionReglas::~SeccionReglas() {
    if (reloj_ != 0) Reloj::actual().cancelar(reloj_);
    if (desplegable_) MenuFlotante::compartido().cerrar();
}

bool SeccionReglas::regla1Abierta() { return Preferencias::estandar().booleano(kRegla1Abierta).value_or(true); }
bool SeccionReglas::baseAbierta() { return Preferencias::estandar().booleano(kBaseAbierta).value_or(true); }
// Depends on the width stored by resizeEvent, which is 0 until the first resize.
bool SeccionReglas::hayRiel() const { return ModeloDeReglas::hayRiel(anchoDeLaSeccion_); }
ModeloDeReglas::Vivo SeccionReglas::vivo() const { return vivo_(); }
// Asks vivo() for a new snapshot at each call, so two calls in a row can differ if the playing
// applications changed in between.
std::optional<ReglasDeCambio::Decision> SeccionReglas::decision() const {
    return ModeloDeReglas::decision(facade_.almacen(), vivo());
}

// Gives null both for an id with no entry and for a row whose widget has since been destroyed, as
// the map holds QPointers.
QWidget* SeccionReglas::fila(const std::string& id) const {
    auto it = filas_.find(id);
    return it == filas_.end() ? nullptr : it->second.data();
}

// Builds the parts that last as long as the tab: the card, the rail's panel and the bubble.
// construirCuerpo goes last, when marcoDelCuerpo_, the footer's resumen_ and the bubble already
// exist.
void SeccionReglas::construir() {
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(static_cast<int>(canaleta_), 14, static_cast<int>(canaleta_), static_cast<int>(canaleta_));
    fila->setSpacing(static_cast<int>(ModeloDeReglas::kHuecoDelRiel));

    auto* contenido = new QWidget;
    auto* columna = new QVBoxLayout(contenido);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    columna->addWidget(cabecera());
    marcoDelCuerpo_ = new QWidget;
    auto* marco = new QVBoxLayout(marcoDelCuerpo_);
    marco->setContentsMargins(0, 0, 0, 0);
    columna->addWidget(marcoDelCuerpo_, 1);
    columna->addWidget(pie());
    tarjeta_ = new EqPanel(false, 10, contenido);
    tarjeta_->setObjectName(QStringLiteral("tarjeta"));
    fila->addWidget(tarjeta_, 1);

    // The rail starts empty and hidden, since no width is known yet; resizeEvent decides whether
    // it shows and calls construirRiel.
    contenidoDelRiel_ = new QWidget;
    auto* enRiel = new QVBoxLayout(contenidoDelRiel_);
    enRiel->setContentsMargins(0, 0, 0, 0);
    enRiel->setSpacing(0);
    riel_ = new EqPanel(false, 10, contenidoDelRiel_);
    riel_->setObjectName(QStringLiteral("riel"));
    riel_->setFixedWidth(static_cast<int>(ModeloDeReglas::kAnchoDelRiel));
    riel_->setVisible(false);
    fila->addWidget(riel_);

    // The box is measured from its text and stands on the bottom edge of the piece, so a longer
    // text grows upwards. With text 42 high the box is 42 + 16 = 58 high, and in a piece 96 high
    // it starts at 38.
    burbuja_ = new PiezaDeReglas(QSizeF(260, 96), [](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
        const QString texto = ModeloDeReglas::textoDeAyuda(QStringLiteral("ayuda:noche"));
        const QFont f = Fichas::Tipo::texto(11.5);
        const QFontMetricsF m(f);
        // The height of 1000 is only room to wrap in; the width is what decides the line breaks.
        const QRectF texto240 = m.boundingRect(QRectF(0, 0, ModeloDeReglas::kAnchoDeLaBurbuja, 1000),
                                               Qt::TextWordWrap | Qt::AlignLeft, texto);
        const double alto = texto240.height() + 16;
        const QRectF caja(0, r.bottom() - alto, ModeloDeReglas::kAnchoDeLaBurbuja + 20, alto);
        QPainterPath sombra;
        sombra.addRoundedRect(caja.translated(0, 3), 8, 8);
        p.fillPath(sombra, QColor(0, 0, 0, 60));
        reglasCaja(p, caja, 8, Fichas::ventanaSolida.en(&w), Fichas::filete2.en(&w));
        p.setFont(f);
        p.setPen(Fichas::texto.en(&w));
        // The insets of 10 and 8 take back the 20 and 16 added to the box, so the text is drawn at
        // the width it was measured with and breaks at the same words.
        p.drawText(caja.adjusted(10, 8, -10, -8), Qt::TextWordWrap | Qt::AlignLeft, texto);
    });
    // A child of the card but in no layout, so it can lie over the rows. Being transparent to the
    // mouse, it does not take the hover or the clicks from what it covers.
    burbuja_->setParent(tarjeta_);
    burbuja_->setObjectName(QStringLiteral("burbujaDeAyuda"));
    burbuja_->setAttribute(Qt::WA_TransparentForMouseEvents);
    burbuja_->hide();

    construirCuerpo();
}

// The wrapper holds the fixed 44 high row and the rule under it, so the card's column gets both as
// one widget.
QWidget* SeccionReglas::cabecera() {
    auto* c = new QWidget;
    c->setFixedHeight(44);
    auto* fila = new QHBoxLayout(c);
    fila->setContentsMargins(14, 0, 14, 0);
    fila->setSpacing(10);
    QFont titulo = conInterletra(Fichas::Tipo::texto(15, Peso::semi), -0.15);
    fila->addWidget(reglasTexto(LineaDeTexto{QObject::tr("Reglas"), titulo, Fichas::texto}));
    auto* sub = reglasTexto(reglasLinea(QObject::tr("La app que suena elige el perfil, y ese perfil se pone en la "
                                                    "salida por donde suena."),
                                        12.5, Peso::regular, Fichas::texto2),
                            true);
    // With no minimum width and the row's only stretch, this sentence is what gives way in a
    // narrow card, while the title and the switch keep their size.
    sub->setMinimumWidth(0);
    fila->addWidget(sub, 1);
    fila->addWidget(reglasTexto(reglasLinea(QObject::tr("Cambio automático"), 11.5, Peso::regular, Fichas::texto2)));
    // The switch shows the facade's value and writes through the actions, so it keeps no state of
    // its own to fall out of step.
    auto* t = new EqToggle(Atadura<bool>{[this] { return facade_.cambioAutomatico(); },
                                         [this](bool v) { acciones_.fijarCambioAutomatico(v); }},
                           QObject::tr("Cambio automático"), true);
    t->setObjectName(QStringLiteral("cambioAutomatico"));
    fila->addWidget(t);
    auto* envoltura = new QWidget;
    auto* col = new QVBoxLayout(envoltura);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(c);
    col->addWidget(new EqFilete);
    return envoltura;
}

// Makes the summary label without text and keeps it in resumen_ to be filled later, so this must
// run before anything writes the summary.
QWidget* SeccionReglas::pie() {
    auto* envoltura = new QWidget;
    auto* col = new QVBoxLayout(envoltura);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new EqFilete);
    auto* c = new QWidget;
    auto* fila = new QHBoxLayout(c);
    fila->setContentsMargins(14, 12, 14, 12);
    fila->setSpacing(10);
    fila->addWidget(new PiezaDeReglas(QSizeF(14, 14), [](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
        EqIcono::pintar(p, Icono::info, r, 14, Fichas::texto3.en(&w));
    }));
    resumen_ = new QLabel;
    resumen_->setObjectName(QStringLiteral("resumenDelPie"));
    resumen_->setFont(Fichas::Tipo::texto(12));
    resumen_->setMinimumWidth(0);
    // Ignoring the label's size hint keeps a long summary from widening the card or pushing the
    // button out.
    resumen_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    fila->addWidget(resumen_, 1);
    EqBoton::Campos campos;
    campos.titulo = QObject::tr("Nueva regla");
    auto* nueva = new EqBoton(campos, [this] { acciones_.fijarHoja(Hoja::Cual::de(Hoja::Cual::Tipo::nuevaRegla)); });
    nueva->setObjectName(QStringLiteral("nuevaRegla"));
    fila->addWidget(nueva);
    col->addWidget(c);
    return envoltura;
}

// Builds a section head. A null pliegue gives one without a fold button; otherwise it is the
// preference key that the button reads and flips.
QWidget* SeccionReglas::seccion(const QString& titulo, const QString& subtitulo, const char* pliegue) {
    auto* c = new QWidget;
    auto* fila = new QHBoxLayout(c);
    fila->setContentsMargins(4, 10, 4, 6);
    fila->setSpacing(8);
    auto* cap = new EqCap(EqCap::Campos{titulo, Fichas::texto3, 10, 0.16, true});
    cap->setAccessibleName(titulo.toUpper());
    fila->addWidget(cap);
    fila->addStretch(1);
    fila->addWidget(reglasTexto(reglasLinea(subtitulo, 10.5, Peso::regular, Fichas::texto3)));
    if (pliegue != nullptr) {
        const std::string clave = pliegue;
        // The state is read once and captured by the painter, the accessible name and the click,
        // so the arrow turns only when the head is built again.
        const bool abierto = Preferencias::estandar().booleano(clave).value_or(true);
        auto* chevron = new PiezaDeReglas(QSizeF(24, 24), [abierto](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
            if (w.encima()) reglasCaja(p, r, 6, Fichas::acentoTenue().en(&w), std::nullopt);
            const Color tono = w.encima() ? Fichas::acento() : (abierto ? Fichas::texto : Fichas::texto2);
            p.save();
            // The same icon serves both states: when open it is turned half a circle about its
            // centre.
            if (abierto) {
                p.translate(r.center());
                p.rotate(180);
                p.translate(-r.center());
            }
            EqIcono::pintar(p, Icono::chev, r, 14, tono.en(&w));
            p.restore();
        });
        chevron->setObjectName(QStringLiteral("pliegue"));
        chevron->setCursor(Qt::PointingHandCursor);
        chevron->setAccessibleName(abierto ? QObject::tr("Plegar la sección") : QObject::tr("Desplegar la sección"));
        // Writes the opposite of the captured state. The refresh is queued because rebuilding the
        // body may delete this very button while its handler is still running; with the tab as
        // context, the call is dropped if the tab goes first.
        chevron->alPulsar = [this, clave, abierto] {
            Preferencias::estandar().fijarBooleano(clave, !abierto);
            firma_.clear();
            QMetaObject::invokeMethod(this, [this] { refrescar(); }, Qt::QueuedConnection);
        };
        fila->addWidget(chevron);
    }
    return c;
}

void SeccionReglas::fijarAyudaEncima(bool encima) {
    ayudaEncima_ = encima;
    colocarBurbuja();
    if (ayuda_) ayuda_->update();
}

// Shows the bubble only while the pointer is on the help icon and both the icon and the body
// exist. The icon must be inside cuerpo_, since mapTo needs an ancestor. A rebuild can destroy
// either one, hence the QPointer checks.
void SeccionReglas::colocarBurbuja() {
    if (!ayudaEncima_ || !ayuda_ || !cuerpo_) {
        burbuja_->hide();
        return;
    }
    // Where the icon is in the body as shown, the list's scrolling included.
    const QRectF marco(ayuda_->mapTo(cuerpo_, QPoint(0, 0)), QSizeF(ayuda_->size()));
    burbuja_->move(ModeloDeReglas::posicionDeLaBurbuja(marco).toPoint());
    burbuja_->show();
    burbuja_->raise();
    if (Sonda::rastreando())
        Sonda::rastrear("reglas: burbuja de ayuda en " + enPantalla(burbuja_));
}

// A widget of 260 by 96 whose corner is at 120, 300 on the screen gives "120 300 260 96".
std::string SeccionReglas::enPantalla(const QWidget* w) {
    const QPoint o = w->mapToGlobal(QPoint());
    return std::to_string(o.x()) + ' ' + std::to_string(o.y()) + ' ' + std::to_string(w->width()) + ' ' +
           std::to_string(w->height());
}

void SeccionReglas::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Set before hayRiel is asked, which reads it. A width of 900 with a gutter of 14 leaves 872,
    // and a widget narrower than its two gutters gives 0 instead of a negative width.
    anchoDeLaSeccion_ = std::max(0.0, width() - 2 * canaleta_);
    riel_->setVisible(hayRiel());
    construirRiel();  // only when shown and something in it changed
}

// Starts the count again at each showing. The test on reloj_ keeps a second show event from
// starting a second timer, and the QPointer covers a tick that comes after the tab is gone.
void SeccionReglas::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    latido_ = 0;
    if (reloj_ == 0) {
        QPointer<SeccionReglas> yo(this);
        reloj_ = Reloj::actual().repetir(1.0, [yo] {
            if (yo) yo->latir();
        });
    }
}

// Stops the tick while the tab is hidden. The id must go back to 0, or the next showEvent would
// take the timer as running and not start one.
void SeccionReglas::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    if (reloj_ != 0) Reloj::actual().cancelar(reloj_);
    reloj_ = 0;
}

// Leaves firma_ alone, unlike the change handlers, and counts the ticks since the tab was last
// shown.
void SeccionReglas::latir() {
    ++latido_;
    refrescar();
}

}  // namespace zunar
