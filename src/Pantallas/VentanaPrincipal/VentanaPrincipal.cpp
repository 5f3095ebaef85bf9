/*
 * Assembles the main window from three replaceable parts: the title bar, the content below it and
 * the dark layer that carries a sheet or dialog. Size reports, tab changes and the facade's
 * notices each decide which parts are thrown away and built again. The bar and the content live in
 * pila_'s layout, while the layer is laid over them by geometry. The open sheet or dialog belongs
 * to the facade: closing one clears it there, and the notice that follows makes construirCapas
 * remove the layer.
 */
#include "Pantallas/VentanaPrincipal/VentanaPrincipal.h"

#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Comun/AccionesDelPrograma.h"
#include "Pantallas/Comun/MiraLaVentana.h"
#include "Pantallas/Dialogos/VistaDeDialogo.h"
#include "Pantallas/Ecualizador/SeccionEcualizador.h"
#include "Pantallas/Hojas/VistaDeHoja.h"
#include "Pantallas/Reglas/SeccionReglas.h"
#include "Pantallas/VentanaPrincipal/ConsolaChica.h"
#include "Pantallas/VentanaPrincipal/Regleta.h"
#include "Pantallas/Volumen/SeccionVolumen.h"
#include "Plataforma/Sonda.h"
#include "SistemaDeDiseno/EqFilete.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Retratos.h"

#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace zunar {

namespace {

// The dim behind a sheet or a dialog, with the card centred on it.
class CapaOscura : public QWidget {
public:
    // Takes the card as its child and watches its resizes through the event filter. alTocar runs
    // on a press outside the card and may be empty.
    CapaOscura(QWidget* tarjeta, std::function<void()> alTocar, QWidget* padre)
        : QWidget(padre), tarjeta_(tarjeta), alTocar_(std::move(alTocar)) {
        setObjectName(QStringLiteral("capas"));
        tarjeta->setParent(this);
        tarjeta->installEventFilter(this);
    }

    // A card whose height follows its content stays centred.
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto == tarjeta_ && evento->type() == QEvent::Resize) centrar();
        return QWidget::eventFilter(objeto, evento);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, 102));
    }
    void resizeEvent(QResizeEvent*) override { centrar(); }
    void mousePressEvent(QMouseEvent* evento) override {
        // Accepted so the press does not travel on to the window underneath. Dialogs pass no
        // alTocar, so a press beside them is swallowed and does nothing.
        evento->accept();
        if (alTocar_) alTocar_();
    }

private:
    // Keeps the card's own size and only moves it: a 400 by 300 card in a 1000 by 700 layer goes
    // to (300, 200). Since the size does not change, this causes no new Resize and the event
    // filter does not loop.
    void centrar() {
        QRect r(QPoint(), tarjeta_->size());
        r.moveCenter(rect().center());
        if (r != tarjeta_->geometry()) tarjeta_->setGeometry(r);
    }

    QWidget* tarjeta_;
    std::function<void()> alTocar_;
};

}  // namespace

// QT_TR_NOOP marks each title for translation but returns it unchanged; nombre translates it
// later. The same strings are matched by seccionDe and form the tabs' object names, so editing one
// changes a key as well as a title.
QString VentanaPrincipal::crudo(Seccion s) {
    switch (s) {
        case Seccion::ecualizador: return QString::fromUtf8(QT_TR_NOOP("Ecualizador"));
        case Seccion::reglas: return QString::fromUtf8(QT_TR_NOOP("Reglas"));
        case Seccion::volumen: return QString::fromUtf8(QT_TR_NOOP("Volumen"));
        case Seccion::autoajuste: return QString::fromUtf8(QT_TR_NOOP("Autoajuste"));
    }
    return {};
}

// The match is exact, capitals included: "Reglas" gives a section, while "reglas" or a translated
// title gives nothing.
std::optional<VentanaPrincipal::Seccion> VentanaPrincipal::seccionDe(const QString& texto) {
    for (Seccion s : kSecciones)
        if (crudo(s) == texto) return s;
    return std::nullopt;
}

QString VentanaPrincipal::nombre(Seccion s) { return tr(crudo(s).toUtf8().constData()); }

// The 240 test comes first, so a very low window is the strip however wide it is. 1200 by 239
// gives the strip, 859 by 700 the console, and 860 by 560 the complete form.
VentanaPrincipal::Forma VentanaPrincipal::formaPara(QSize marco) {
    if (marco.height() < 240) return Forma::regleta;
    if (marco.height() < 560 || marco.width() < 860) return Forma::consola;
    return Forma::completa;
}

VentanaPrincipal::VentanaPrincipal(ZunarFacade& facade, QWidget* padre)
    : VentanaPrincipal(facade, Seccion::ecualizador, SeccionAutoajuste::Paso::antes, 0, 22,
                       ServiciosDelPrograma::delPrograma(facade), padre) {}

VentanaPrincipal::VentanaPrincipal(ZunarFacade& facade, Seccion seccion, SeccionAutoajuste::Paso pasoDeAutoajuste,
                                   int vistaDelEcualizador, double canaleta, ServiciosDelPrograma servicios, QWidget* padre)
    : QWidget(padre),
      facade_(facade),
      seccion_(seccion),
      pasoDeAutoajuste_(std::move(pasoDeAutoajuste)),
      vistaDelEcualizador_(vistaDelEcualizador),
      canaleta_(canaleta),
      servicios_(std::move(servicios)),
      pila_(new QWidget(this)),
      mira_(new MiraLaVentana(this)) {
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    setMinimumSize(0, 0);
    // Must exist before construirBarra and construirContenido run, since both fetch it from pila_
    // with an unchecked cast.
    auto* columna = new QVBoxLayout(pila_);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    columna->addWidget(new EqFilete(pila_));
    construirBarra();
    construirContenido();
    construirCapas();
    // The first build above uses the default complete form; a reported size that calls for another
    // form replaces the bar and the content.
    connect(mira_, &MiraLaVentana::alCambiar, this, [this](QSize marco) { elegirForma(marco); });
    // The desktop's key for an application's preferences.
    auto* ajustes = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma), this, nullptr, nullptr, Qt::WindowShortcut);
    connect(ajustes, &QShortcut::activated, this, [this] { abrirAjustes(); });
    connect(&facade_, &ZunarFacade::cambio, this, [this](ZunarFacade::Campo c) { alCambiar(static_cast<int>(c)); });
}

VentanaPrincipal::~VentanaPrincipal() = default;

// Sorts the facade's notices by the part they affect. The header only forward-declares
// ZunarFacade, whose nested enum cannot be named through that, so the field arrives as an int and
// is cast back. The content is rebuilt here only through the jumps.
void VentanaPrincipal::alCambiar(int campo) {
    using C = ZunarFacade::Campo;
    switch (static_cast<C>(campo)) {
        case C::hoja:
        case C::dialogo: construirCapas(); break;
        case C::irAlResultado:
        case C::irAMedir: seguirLosAtajos(); break;
        case C::fallaDelMotor:
        case C::salida:
        // The output's measurement is found by its id, known once the list is read.
        case C::listaDeSalidas:
        case C::perfil:
        case C::ganancias:
        case C::rango:
        case C::origen:
        case C::medidoALaFuerza: construirBarra(); break;
        default: break;
    }
}

// Choosing the tab already shown does nothing, so its state survives a second click. In the
// console and strip forms the new section is only remembered, and shows once the window is large
// enough for the complete form.
void VentanaPrincipal::fijarSeccion(Seccion s) {
    if (s == seccion_) return;
    seccion_ = s;
    // Leaving the auto-adjust tab forgets the step of the last jump.
    if (s != Seccion::autoajuste) pasoDeEntrada_.reset();
    construirContenido();
    // Told once the tab is built: what waits for the line finds its controls (drawn at the next paint).
    Sonda::rastrear("ventana: pestaña " + crudo(s).toStdString());
    // The bar is kept on a tab change: its tabs read the selection when they paint, so a repaint
    // moves the accent.
    if (barra_ != nullptr) barra_->update();
    if (barra_ != nullptr)
        for (QWidget* w : barra_->findChildren<QWidget*>()) w->update();
}

bool VentanaPrincipal::elegirForma(QSize marco) {
    const Forma nueva = formaPara(marco);
    if (nueva == forma_) return false;
    // Set before the two rebuilds because both read it. The signal goes last, so its listeners
    // find the new bar and content in place.
    forma_ = nueva;
    Sonda::rastrear(std::string("ventana: forma ") +
                    (nueva == Forma::completa ? "completa" : nueva == Forma::consola ? "consola" : "regleta"));
    construirBarra();
    construirContenido();
    emit formaCambiada(nueva);
    return true;
}

void VentanaPrincipal::fijarPestanaEncima(std::optional<Seccion> s) {
    if (s == pestanaEncima_) return;
    pestanaEncima_ = s;
    if (barra_ != nullptr)
        for (QWidget* w : barra_->findChildren<QWidget*>()) w->update();
}

void VentanaPrincipal::salirDePestana(Seccion s) {
    if (pestanaEncima_ == s) fijarPestanaEncima(std::nullopt);
}

QString VentanaPrincipal::identidadDelAutoajuste() const {
    return pasoDeEntrada_ ? SeccionAutoajuste::texto(*pasoDeEntrada_) : QStringLiteral("normal");
}

// A sheet wins over a dialog when the facade holds both, in the same order construirCapas uses.
VentanaPrincipal::Capa VentanaPrincipal::capa() const {
    if (facade_.hoja()) return Capa::hoja;
    if (facade_.dialogo()) return Capa::dialogo;
    return Capa::ninguna;
}

// Takes the current content out of the layout and puts in what the form, and in the complete form
// the section, calls for. cuerpo_ is set only in the complete form and stays null in the other
// two.
void VentanaPrincipal::construirContenido() {
    auto* columna = static_cast<QVBoxLayout*>(pila_->layout());
    if (contenido_ != nullptr) {
        columna->removeWidget(contenido_);
        contenido_->hide();
        // A measurement waiting for silence or running goes on while another tab shows.
        auto* autoajuste = dynamic_cast<SeccionAutoajuste*>(contenido_.data());
        // The cast gives null for any other content. A kept tab leaves the layout but remains a
        // hidden child of pila_, so its measurement can go on and case autoajuste below can pick
        // it up.
        if (autoajuste != nullptr && autoajuste->enCurso())
            autoajusteEnCurso_ = autoajuste;
        else
            contenido_->deleteLater();
    }
    QWidget* nuevo = nullptr;
    cuerpo_ = nullptr;
    switch (forma_) {
        case Forma::consola: nuevo = new ConsolaChica(facade_, pila_); break;
        case Forma::regleta: nuevo = new Regleta(facade_, pila_); break;
        case Forma::completa:
            switch (seccion_) {
                case Seccion::ecualizador:
                    nuevo = new SeccionEcualizador(facade_, vistaDelEcualizador_, canaleta_, pila_);
                    break;
                case Seccion::reglas: nuevo = new SeccionReglas(facade_, canaleta_, pila_); break;
                case Seccion::volumen: nuevo = new SeccionVolumen(facade_, canaleta_, pila_); break;
                case Seccion::autoajuste:
                    // The kept run returns only when no entry step is set. Going to another tab
                    // and back resets the step, so the same widget is shown again. A jump with a
                    // new step while the measurement is on screen stores that widget above and
                    // then discards it here.
                    if (autoajusteEnCurso_ != nullptr && !pasoDeEntrada_) {
                        nuevo = autoajusteEnCurso_;
                        nuevo->show();
                    } else {
                        // Asked for another entry screen: the run that was kept ends.
                        if (autoajusteEnCurso_ != nullptr) autoajusteEnCurso_->deleteLater();
                        nuevo = new SeccionAutoajuste(facade_, pasoDeEntrada_.value_or(pasoDeAutoajuste_), pila_);
                    }
                    // Either the widget is the content again or it is due for deletion, so it must
                    // not be picked up a second time.
                    autoajusteEnCurso_ = nullptr;
                    break;
            }
            cuerpo_ = nuevo;
            break;
    }
    contenido_ = nuevo;
    columna->addWidget(nuevo, 1);
}

// Rebuilds the layer from the facade's state. habia, read before the old layer is dropped,
// separates opening the first one (the focus is saved), swapping one for another (the saved focus
// is kept) and closing the last (the focus goes back).
void VentanaPrincipal::construirCapas() {
    const bool habia = capas_ != nullptr;
    if (capas_ != nullptr) {
        capas_->hide();
        capas_->deleteLater();
        // deleteLater leaves the object alive for now, so the QPointer would not clear itself yet;
        // the tests further down need it null at once.
        capas_ = nullptr;
    }
    // The control that opened the first sheet or dialog takes the keys back when the last closes.
    if (!habia) abridor_ = window()->focusWidget();
    QPointer<ZunarFacade> f(&facade_);
    auto cerrarHoja = [f] {
        if (f && f->hoja()) f->fijarHoja(std::nullopt);
    };
    if (const auto hoja = facade_.hoja()) {
        capas_ = new CapaOscura(new VistaDeHoja(*hoja, &facade_, cerrarHoja, cerrarHoja), cerrarHoja, this);
        // Told once the sheet is built: what waits for it finds its controls (drawn at the next paint).
        Sonda::rastrear("ventana: hoja abierta");
    } else if (const auto dialogo = facade_.dialogo()) {
        QPointer<VentanaPrincipal> yo(this);
        // Copied, so the continue action answers the dialog it was shown for whatever the facade
        // holds by then.
        const Dialogo::Cual cual = *dialogo;
        auto* vista = new VistaDeDialogo(
            cual, facade_.panelDelPermiso(),
            [f] {
                if (f && f->dialogo()) f->fijarDialogo(std::nullopt);
            },
            [yo, cual] {
                if (yo) yo->atender(cual);
            },
            &facade_);
        capas_ = new CapaOscura(vista, nullptr, this);
        Sonda::rastrear("ventana: diálogo «" + VistaDeDialogo::modelo(cual).titulo.toStdString() + "»");
    }
    // The window has no layout for the layer, so it gets its size here and later in resizeEvent;
    // raise puts it above pila_.
    if (capas_ != nullptr) {
        capas_->setGeometry(rect());
        capas_->show();
        capas_->raise();
    } else if (habia && abridor_ && abridor_->isVisible()) {
        // The opener may have gone while the layer was up, if its bar or tab was rebuilt; the
        // QPointer is then null and the focus is left alone.
        abridor_->setFocus(Qt::OtherFocusReason);
    }
}

void VentanaPrincipal::atender(Dialogo::Cual cual) {
    // Closed before acting, because the answer may open another dialog; closing afterwards would
    // wipe that one out.
    if (facade_.dialogo()) facade_.fijarDialogo(std::nullopt);
    // The permission answers may come back later through callbacks, so they hold the window and
    // the facade weakly and do nothing for one that is gone.
    QPointer<VentanaPrincipal> yo(this);
    QPointer<ZunarFacade> f(&facade_);
    // A retry never runs the engine behind an equalizer the user switched off.
    auto encender = [yo] {
        if (yo && yo->facade_.prendido() && yo->servicios_.encender) yo->servicios_.encender();
    };
    auto negado = [f](Permisos::Panel panel) {
        if (!f) return;
        // The panel is set before the dialog, since construirCapas reads it when the dialog's
        // notice makes it build the view.
        if (f->panelDelPermiso() != panel) f->fijarPanelDelPermiso(panel);
        if (f->dialogo() != Dialogo::Cual::permisoNegado) f->fijarDialogo(Dialogo::Cual::permisoNegado);
    };
    switch (cual) {
        case Dialogo::Cual::permisoDeAudio:
            servicios_.probarAudioDelSistema([encender, negado](Permisos::Estado estado) {
                // Any state other than granted is treated as a refusal and leads to the denied
                // dialog.
                if (estado == Permisos::Estado::concedido)
                    encender();
                else
                    negado(Permisos::Panel::audio);
            });
            break;
        case Dialogo::Cual::permisoDeMicrofono:
            servicios_.pedirMicrofono([yo, negado](bool concedido) {
                if (concedido) {
                    if (yo) yo->fijarSeccion(Seccion::autoajuste);
                } else {
                    negado(Permisos::Panel::microfono);
                }
            });
            break;
        case Dialogo::Cual::permisoNegado:
            servicios_.revisar();
            // Only the audio permission has an engine to start; for the microphone the check above
            // is all there is.
            if (facade_.panelDelPermiso() == Permisos::Panel::audio) encender();
            break;
        case Dialogo::Cual::audioTrabado: encender(); break;
        // These dialogs have no further action: closing them at the top is the whole answer.
        case Dialogo::Cual::seCambiaSolo:
        case Dialogo::Cual::yaEsta:
        case Dialogo::Cual::informes:
        case Dialogo::Cual::presencia: break;
    }
}

void VentanaPrincipal::seguirLosAtajos() {
    // Clearing a flag notifies again; the outer call finishes both in order.
    if (siguiendo_) return;
    siguiendo_ = true;
    auto saltar = [this](const SeccionAutoajuste::Paso& paso) {
        // Worked out before the step is overwritten. If the auto-adjust tab is already showing, it
        // is rebuilt only for a different step; from another tab, fijarSeccion builds it, and
        // finds the step already stored.
        const bool rehacer = seccion_ == Seccion::autoajuste && pasoDeEntrada_ != paso;
        pasoDeEntrada_ = paso;
        if (seccion_ == Seccion::autoajuste) {
            if (rehacer) construirContenido();
        } else {
            fijarSeccion(Seccion::autoajuste);
        }
    };
    if (facade_.irAlResultado()) {
        // The request is cleared before the jump, so it is followed once.
        facade_.fijarIrAlResultado(false);
        saltar(SeccionAutoajuste::Paso::resultado);
    }
    // With both requests pending this one runs second, so the tab ends at antes.
    if (facade_.irAMedir()) {
        facade_.fijarIrAMedir(false);
        saltar(SeccionAutoajuste::Paso::antes);
    }
    siguiendo_ = false;
}

QSize VentanaPrincipal::sizeHint() const {
    // The content is laid out by hand, so nothing tells a portrait how wide it must be but the
    // width the section asks for at least (the mixer's whole row); its height stays the portrait's.
    if (Retratos::enCurso()) return {pila_->minimumSizeHint().width(), 0};
    return QWidget::sizeHint();
}

void VentanaPrincipal::resizeEvent(QResizeEvent*) {
    pila_->setGeometry(rect());
    if (capas_ != nullptr) capas_->setGeometry(rect());
}

void VentanaPrincipal::showEvent(QShowEvent*) {
    // Built before it had a window: follow the window it is shown in now.
    if (mira_->window() != mira_->property("vigilada").value<QWidget*>()) {
        // Remembers the window just followed, so showing again inside the same one skips this
        // block. On the first show the property is unset and reads as null.
        mira_->setProperty("vigilada", QVariant::fromValue(mira_->window()));
        mira_->setParent(nullptr);
        mira_->setParent(this);
    }
}

}  // namespace zunar
