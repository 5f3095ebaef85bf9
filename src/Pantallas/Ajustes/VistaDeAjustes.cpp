/*
 * Builds the settings view: a title, a strip of tabs, one scrolling page at a time, and a card
 * that can cover it all to preview the reports. The current section lives in estado_, and tab
 * clicks, Ctrl with a digit and requests left in the facade all change it through fijarSeccion.
 * That updates the tabs, has ponerPagina delete the old page and build the new one, and then
 * announces the change. Since pages are rebuilt on each switch, whatever must survive has to be
 * kept outside the page's widgets.
 */
#include "Pantallas/Ajustes/VistaDeAjustes.h"

#include "Negocio/ArranqueAlIniciar.h"
#include "Negocio/Atajos.h"
#include "Negocio/Presencia.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Plataforma/Informes.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/Sonda.h"
#include "SistemaDeDiseno/AnilloDeFoco.h"
#include "SistemaDeDiseno/BarraVerticalDeDesplazamiento.h"
#include "SistemaDeDiseno/DesplazadorDeTira.h"
#include "SistemaDeDiseno/EqFilete.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Retratos.h"
#include "SistemaDeDiseno/Texto.h"
#include "SistemaDeDiseno/Transicion.h"
#include "SistemaDeDiseno/VentanaTransparente.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace zunar {

namespace {

using SeccionDeAjustes = VentanaAjustes::Seccion;

// One tab: icon, name and key hint in an 88 × 58 label that fills while active or hovered.
class PestanaDeAjustes : public QAbstractButton {
public:
    // The object name uses the raw section name, so finding a tab doesn't depend on the language,
    // while the visible text is translated. A click only asks the view to change section; the tab
    // does not select itself.
    PestanaDeAjustes(VistaDeAjustes* vista, SeccionDeAjustes s, QWidget* padre)
        : QAbstractButton(padre), vista_(vista), s_(s), encima_(Fichas::Movimiento::color, this) {
        setObjectName(QStringLiteral("pestanaDeAjustes-") +
                      VistaDeAjustes::crudo(s));
        setText(VistaDeAjustes::nombre(s));
        setAccessibleName(VistaDeAjustes::nombre(s));
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        // The tab can be reached with the Tab key, but clicking it does not take the focus from
        // where it was.
        setFocusPolicy(Qt::TabFocus);
        setFixedSize(VistaDeAjustes::kPestana);
        connect(this, &QAbstractButton::clicked, this, [this] { vista_->fijarSeccion(s_); });
    }
    // Asks the view each time instead of keeping a copy, so a tab can't disagree with the page
    // shown.
    bool activa() const { return vista_->seccion() == s_; }
    // Looks at where the fade is heading, not where it is: it is true as soon as the pointer
    // enters, even with the value still at 0.2.
    bool encima() const { return encima_.destino() > 0.5; }

protected:
    // A checkable button flips its state on each click, so clicking the active tab would uncheck
    // it. Doing nothing here leaves the checked state to the view.
    void nextCheckState() override {}
    void enterEvent(QEnterEvent* evento) override {
        encima_.ir(1);
        QAbstractButton::enterEvent(evento);
    }
    void leaveEvent(QEvent* evento) override {
        encima_.ir(0);
        QAbstractButton::leaveEvent(evento);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool esta = activa();
        // Brings the button's checked flag into line with the view if it lags behind.
        if (isChecked() != esta) setChecked(esta);
        QPainterPath forma;
        forma.addRoundedRect(QRectF(rect()), 8, 8);
        // Hover is passed as false on purpose: the active tab gets its full fill here, and the
        // hover fill is left to the next branch, where it can fade.
        if (const auto fondo = VistaDeAjustes::fondoDePestana(esta, false)) {
            p.fillPath(forma, fondo->en(this));
        } else if (encima_.valor() > 0) {
            // Reading the result without a check holds because fondoDePestana gives a colour
            // whenever hover is true. The fade scales the colour's own alpha: 0.08 halfway through
            // becomes 0.04.
            QColor c = VistaDeAjustes::fondoDePestana(false, true)->en(this);
            c.setAlphaF(c.alphaF() * encima_.valor());
            p.fillPath(forma, c);
        }
        // Icon 18, name, hint: 3 apart, centred as one block.
        const LineaDeTexto nombre{text(), Fichas::Tipo::texto(11, Fichas::Tipo::Peso::semi),
                                  esta ? Fichas::texto : Fichas::texto2};
        const LineaDeTexto pista{VistaDeAjustes::pista(VistaDeAjustes::posicion(s_)),
                                 conInterletra(Fichas::Tipo::cifras(9, Fichas::Tipo::Peso::medio), 0.36),
                                 Fichas::texto3};
        const double altoNombre = nombre.tamano().height(), altoPista = pista.tamano().height();
        // With a name 14 high and a hint 11 high the block is 18 + 3 + 14 + 3 + 11 = 49. In a tab
        // 58 high it starts at 4.5, the name at 25.5 and the hint at 42.5.
        const double alto = 18 + 3 + altoNombre + 3 + altoPista;
        double y = (height() - alto) / 2;
        EqIcono::pintar(p, VistaDeAjustes::icono(s_), QRectF(0, y, width(), 18), 18,
                        VistaDeAjustes::colorDeIcono(esta).en(this));
        y += 18 + 3;
        nombre.pintar(p, QRectF(0, y, width(), altoNombre), Qt::AlignCenter, this);
        y += altoNombre + 3;
        pista.pintar(p, QRectF(0, y, width(), altoPista), Qt::AlignCenter, this);
    }

private:
    VistaDeAjustes* vista_;
    SeccionDeAjustes s_;
    Transicion encima_;
};

// The title in spaced capitals, centred across the bar.
class TituloDeAjustes : public QWidget {
public:
    explicit TituloDeAjustes(QWidget* padre) : QWidget(padre) {
        setObjectName(QStringLiteral("barraDeAjustes"));
        setFixedHeight(VistaDeAjustes::kAltoDeBarra);
        setAccessibleName(texto());
    }
    // One source for both the painted title and its accessible name. It goes through the view's
    // tr, so the text is looked up in that class's translation context.
    static QString texto() { return VistaDeAjustes::tr("Ajustes de Zunar").toUpper(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LineaDeTexto l{texto(), conInterletra(Fichas::Tipo::texto(11, Fichas::Tipo::Peso::negrita), 2.2),
                             Fichas::texto};
        l.pintar(p, QRectF(rect()).adjusted(22, 0, -22, 0), Qt::AlignCenter, this);
    }
};

// Covers the view while the preview card is open: nothing under it takes a click.
class CapaDeHoja : public QWidget {
public:
    // The card starts empty with just a layout; fijarVerInformes puts the content in. The layer
    // knows nothing of the view and closes only by calling the function it was given.
    CapaDeHoja(QWidget* padre, std::function<void()> cerrar) : QWidget(padre), cerrar_(std::move(cerrar)) {
        setObjectName(QStringLiteral("hojaDeAjustes"));
        setAttribute(Qt::WA_NoMousePropagation);
        tarjeta_ = new QWidget(this);
        tarjeta_->setObjectName(QStringLiteral("tarjetaDeLaHoja"));
        tarjeta_->setFixedSize(VistaDeAjustes::kHoja);
        auto* capa = new QVBoxLayout(tarjeta_);
        capa->setContentsMargins(26, 26, 26, 26);
        capa->setSpacing(0);
    }
    QWidget* tarjeta() const { return tarjeta_; }

protected:
    void resizeEvent(QResizeEvent*) override {
        // The card has a fixed size and is in no layout, so it is centred by hand: a card 500 wide
        // in a layer 800 wide sits at 150.
        tarjeta_->move((width() - tarjeta_->width()) / 2, (height() - tarjeta_->height()) / 2);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), QColor(0, 0, 0, 90));
        // The card's background and border are painted by the layer, beneath the card's widgets.
        // The half pixel inset puts the one pixel line in the middle of its pixels, so it stays
        // sharp.
        const QRectF r = QRectF(tarjeta_->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(Fichas::ventanaBorde.en(this), 1));
        p.setBrush(Fichas::ventanaSolida.en(this));
        p.drawRoundedRect(r, 12, 12);
    }
    void mousePressEvent(QMouseEvent* evento) override { evento->accept(); }
    void mouseReleaseEvent(QMouseEvent* evento) override { evento->accept(); }
    // Escape closes it; Return presses its main button; Tab stays on the card.
    void keyPressEvent(QKeyEvent* evento) override {
        // Nothing of the layer is used after the callback, since closing ends with the layer
        // deleted.
        if (evento->key() == Qt::Key_Escape && cerrar_) {
            cerrar_();
            return;
        }
        if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && pulsarPorDefecto(this)) return;
        QWidget::keyPressEvent(evento);
    }
    bool focusNextPrevChild(bool adelante) override { return moverFocoDentro(this, adelante); }

private:
    QWidget* tarjeta_;
    std::function<void()> cerrar_;
};

}  // namespace

// The order matters: estado_ is filled before the tabs and the page, which read the section from
// it, and the scroll area and its bar exist before ponerPagina puts a page in.
VistaDeAjustes::VistaDeAjustes(ZunarFacade& facade, QWidget* padre, Seccion inicial)
    : QWidget(padre), facade_(facade) {
    setObjectName(QStringLiteral("vistaDeAjustes"));
    // Only the value 1 counts as on; any other state shows as off.
    estado_.arranqueAlIniciar = ArranqueAlIniciar::estado() == 1;
    estado_.permisosVivos = &Permisos::compartido();
    // A preference that was never written reads as off, here and for presence below.
    estado_.informesActivos = Preferencias::estandar().booleano(Informes::claveActivo).value_or(false);
    estado_.presenciaActiva = Preferencias::estandar().booleano(Presencia::claveActivo).value_or(false);
    estado_.seccion = inicial;

    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    columna->addWidget(construirBarra());
    columna->addWidget(construirPestanas());
    area_ = new QWidget(this);
    area_->setObjectName(QStringLiteral("areaDeAjustes"));
    auto* capaDelArea = new QVBoxLayout(area_);
    capaDelArea->setContentsMargins(22, 18, 22, 22);
    capaDelArea->setSpacing(14);
    columna->addWidget(area_, 1);
    desplazamiento_ = new QScrollArea(area_);
    desplazamiento_->setObjectName(QStringLiteral("desplazamientoDeAjustes"));
    desplazamiento_->setFrameShape(QFrame::NoFrame);
    // The page follows the viewport's width instead of keeping its own, which suits having no
    // horizontal bar.
    desplazamiento_->setWidgetResizable(true);
    desplazamiento_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Pages keep their full width; the wheel scrolls the few that run past the bottom.
    desplazamiento_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    desplazamiento_->viewport()->setAutoFillBackground(false);
    capaDelArea->addWidget(desplazamiento_);
    desplazador_ = new DesplazadorDeTira(true, this);
    desplazador_->fijarScroll(desplazamiento_);
    // The bar belongs to the area but is not in its layout, so colocarBarra must place it by hand
    // after each change of size or scroll state.
    barra_ = new BarraVerticalDeDesplazamiento(*desplazador_, 2, area_);
    barra_->setObjectName(QStringLiteral("barraDeAjustes"));
    connect(desplazador_, &DesplazadorDeTira::cambio, this, [this] { colocarBarra(); });
    ponerPagina();

    for (Seccion s : VistaDeAjustes::kSecciones) {
        // The key is Key_0 plus the section's position, so position 3 answers to Ctrl+3. This only
        // works for positions of one digit.
        auto* tecla = new QShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_0 + VistaDeAjustes::posicion(s))),
                                    this, nullptr, nullptr, Qt::WindowShortcut);
        connect(tecla, &QShortcut::activated, this, [this, s] { fijarSeccion(s); });
    }
    auto* cerrar = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this, nullptr, nullptr, Qt::WindowShortcut);
    connect(cerrar, &QShortcut::activated, this, [this] {
        // The shortcut closes the window that holds the view; when the view is itself the top
        // window it does nothing.
        if (window() != this) window()->close();
    });
    // Catches requests made while the view exists; showEvent collects one left earlier.
    connect(&facade_, &ZunarFacade::cambio, this, [this](ZunarFacade::Campo c) {
        if (c == ZunarFacade::Campo::seccionDeAjustesPedida) tomarPedido();
    });
}

QWidget* VistaDeAjustes::construirBarra() {
    auto* barra = new QWidget(this);
    auto* capa = new QVBoxLayout(barra);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    capa->addWidget(new TituloDeAjustes(barra));
    capa->addWidget(new EqFilete(barra));
    return barra;
}

QWidget* VistaDeAjustes::construirPestanas() {
    auto* tira = new QWidget(this);
    tira->setObjectName(QStringLiteral("pestanasDeAjustes"));
    auto* columna = new QVBoxLayout(tira);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    auto* fila = new QHBoxLayout;
    fila->setContentsMargins(22, 8, 22, 10);
    fila->setSpacing(kEntrePestanas);
    fila->addStretch(1);
    for (Seccion s : VistaDeAjustes::kSecciones) {
        auto* p = new PestanaDeAjustes(this, s, tira);
        p->setChecked(s == estado_.seccion);
        // The array is indexed by the section's enum value, not by its position in the strip, and
        // fijarSeccion finds the tabs again from the section.
        pestanas_[static_cast<std::size_t>(s)] = p;
        fila->addWidget(p);
    }
    fila->addStretch(1);
    columna->addLayout(fila);
    columna->addWidget(new EqFilete(tira));
    return tira;
}

// These names are keys as well as text: object names, the translation lookup, the trace and
// seccionDe all use them. Changing one changes all of those together.
QString VistaDeAjustes::crudo(Seccion s) {
    switch (s) {
        case Seccion::general: return QStringLiteral("General");
        case Seccion::apariencia: return QStringLiteral("Apariencia");
        case Seccion::atajos: return QStringLiteral("Atajos");
        case Seccion::salidas: return QStringLiteral("Salidas");
        case Seccion::sonido: return QStringLiteral("Sonido");
        case Seccion::widgets: return QStringLiteral("Widgets");
        case Seccion::acercaDe: return QStringLiteral("Acerca de");
    }
    return {};
}

// The inverse of crudo, by exact comparison: "Sonido" gives its section, while "sonido" or a
// translated name gives nothing.
std::optional<VistaDeAjustes::Seccion> VistaDeAjustes::seccionDe(const QString& texto) {
    for (Seccion s : kSecciones)
        if (crudo(s) == texto) return s;
    return std::nullopt;
}

// The raw name is the translation key, and without a translation it is shown as it is. Qt's
// extraction tool only sees literals inside tr, so a new section's name must reach the translation
// files some other way.
QString VistaDeAjustes::nombre(Seccion s) { return tr(crudo(s).toUtf8().constData()); }

Icono VistaDeAjustes::icono(Seccion s) {
    switch (s) {
        case Seccion::general: return Icono::sliders;
        case Seccion::apariencia: return Icono::paleta;
        case Seccion::atajos: return Icono::kbd;
        case Seccion::salidas: return Icono::spk;
        case Seccion::sonido: return Icono::curve;
        case Seccion::widgets: return Icono::grid;
        case Seccion::acercaDe: return Icono::info;
    }
    return Icono::info;
}

// Named as the shortcuts' caps name Ctrl ("Strg" in German).
QString VistaDeAjustes::pista(int posicion) {
    return QString::fromStdString(Atajos::prefijo(Modificadores::control)) + QString::number(posicion);
}

// Active wins over hover, and with neither there is no fill at all, which the tab's painting tells
// apart from a colour.
std::optional<Color> VistaDeAjustes::fondoDePestana(bool activa, bool encima) {
    if (activa) return Fichas::control2;
    if (encima) return Fichas::control;
    return std::nullopt;
}

Color VistaDeAjustes::colorDeIcono(bool activa) { return activa ? Fichas::acento() : Fichas::texto2; }

void VistaDeAjustes::fijarSeccion(Seccion s) {
    // Asking for the current section changes nothing: the page is not rebuilt, its scroll position
    // stays, and no signal goes out.
    if (s == estado_.seccion) return;
    estado_.seccion = s;
    for (Seccion t : VistaDeAjustes::kSecciones) {
        // The cast holds because construirPestanas puts only tabs of this class in the array.
        auto* p = static_cast<PestanaDeAjustes*>(pestana(t));
        p->setChecked(t == s);
        p->update();
    }
    ponerPagina();
    Sonda::rastrear("ajustes: sección " + VistaDeAjustes::crudo(s).toStdString());
    // Sent last, so whoever listens finds the state, the tabs and the page already changed.
    emit seccionCambiada(s);
}

void VistaDeAjustes::ponerPagina() {
    // takeWidget gives the ownership back, so the old page must be deleted here. Its deletion also
    // ends the store connections that have it as context. On the first call there is no page, and
    // deleting null does nothing.
    delete desplazamiento_->takeWidget();
    pagina_ = construirPagina(estado_.seccion);
    desplazamiento_->setWidget(pagina_);
    // Must come after setWidget, which turns the automatic background on. With it off, the view's
    // own colour shows behind the page.
    pagina_->setAutoFillBackground(false);
    if (hoja_ != nullptr) hoja_->raise();
}

QWidget* VistaDeAjustes::construirPagina(Seccion s) {
    // Each section's page is a column anchored at the top; pages still to come are empty.
    QWidget* pagina = nullptr;
    switch (s) {
        case Seccion::general: pagina = general(); break;
        case Seccion::apariencia: pagina = aparienciaPanel(); break;
        case Seccion::atajos: pagina = atajos(); break;
        case Seccion::salidas: pagina = salidas(); break;
        case Seccion::sonido: pagina = sonido(); break;
        case Seccion::widgets: pagina = widgets(); break;
        case Seccion::acercaDe: pagina = acercaDe(); break;
    }
    // A builder that returns null falls through to an empty column, so the caller gets a valid
    // page either way.
    if (pagina != nullptr) {
        pagina->setObjectName(QStringLiteral("paginaDeAjustes-") +
                              VistaDeAjustes::crudo(s));
        return pagina;
    }
    pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("paginaDeAjustes-") +
                          VistaDeAjustes::crudo(s));
    auto* columna = new QVBoxLayout(pagina);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(14);
    columna->addStretch(1);
    return pagina;
}

// Opens or closes the preview card. Opening it twice keeps the same sheet and the same remembered
// opener; closing it deletes the sheet, so its content is built afresh the next time.
void VistaDeAjustes::fijarVerInformes(bool ver) {
    estado_.verInformes = ver;
    if (!ver) {
        // The member is cleared before the sheet is destroyed, so nothing that runs during the
        // deletion can reach it through hoja_.
        delete std::exchange(hoja_, nullptr);
        // The keys go back to the control that opened the sheet.
        if (abridor_ && abridor_->isVisible()) abridor_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (hoja_ == nullptr) {
        // Read before the sheet takes the focus below; afterwards it would name a button on the
        // card instead of the control that opened it.
        abridor_ = window()->focusWidget();
        auto* capa = new CapaDeHoja(this, [this] {
            // The layer calls this from its own key handler. Closing directly would delete the
            // layer and this function while they are still running, so the call waits for the
            // event loop.
            QMetaObject::invokeMethod(
                this, [this] { fijarVerInformes(false); }, Qt::QueuedConnection);
        });
        capa->tarjeta()->layout()->addWidget(hojaDeLosInformes());
        hoja_ = capa;
        hoja_->setGeometry(rect());
    }
    hoja_->show();
    hoja_->raise();
    if (QWidget* boton = botonPorDefecto(hoja_)) boton->setFocus(Qt::OtherFocusReason);
}

// A request is served once: the section is changed and then the request is cleared. If clearing it
// raises the facade's signal again, the second pass finds nothing and returns.
void VistaDeAjustes::tomarPedido() {
    const auto pedido = facade_.seccionDeAjustesPedida();
    if (!pedido) return;
    fijarSeccion(*pedido);
    facade_.fijarSeccionDeAjustesPedida(std::nullopt);
}

void VistaDeAjustes::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    // A request may have been made before this view existed to hear the signal, so it is also
    // looked for on showing.
    tomarPedido();
    // While screens are rendered to pictures the window stays opaque.
    if (!Retratos::enCurso() && window() != this) VentanaTransparente::aplicar(window());
}

void VistaDeAjustes::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    // The sheet is in no layout either and has to be kept over the whole view by hand.
    if (hoja_ != nullptr) hoja_->setGeometry(rect());
    colocarBarra();
}

// Puts the bar in the area's right margin, beside the scroll area. With the scroll area at x 22
// and 600 wide, right() is 621, so the bar runs from 627 to 634, inside the 22 pixels of margin.
void VistaDeAjustes::colocarBarra() {
    const QRect r = desplazamiento_->geometry();
    barra_->setGeometry(r.right() + 6, r.top(), 8, r.height());
    // Hidden when practically the whole page fits; the threshold just under 1 keeps a rounding
    // difference from showing a bar with nothing to scroll.
    barra_->setVisible(desplazador_->fraccionVisible() < 0.999);
    barra_->raise();
}

// Only a bare Escape closes, and only when the view sits inside another window; the remaining keys
// go on to the base class.
void VistaDeAjustes::keyPressEvent(QKeyEvent* evento) {
    // While a shortcut is being recorded, Escape belongs to the recorder.
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier && window() != this && !Atajos::grabando) {
        window()->close();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void VistaDeAjustes::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // This is the background of everything: the viewport and the pages have their own fill turned
    // off and let this colour through.
    p.fillRect(rect(), Fichas::ventanaSolida.en(this));
}

}  // namespace zunar
