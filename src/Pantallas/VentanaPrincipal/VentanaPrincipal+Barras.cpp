/*
 * Builds the title bar in its tall and compact versions and answers the clicks on it. The bar is
 * replaced whole, not updated: its title, pills and badge read the facade once, while being built,
 * and construirBarra runs again when those values change. The tabs work the other way: they ask
 * the window for the selection and the hover at every paint, so a repaint is enough for them. The
 * output pill reports its frame to the window, and tocarLaSalida uses that frame to place the
 * output menu.
 */
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Comun/Menus/AnclaDePantalla.h"
#include "Pantallas/VentanaPrincipal/VentanaPrincipal.h"
#include "SistemaDeDiseno/ArrastrarLaVentana.h"
#include "SistemaDeDiseno/EqBadge.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqLed.h"
#include "SistemaDeDiseno/EqPill.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Retratos.h"
#include "SistemaDeDiseno/Texto.h"

#include <QAccessible>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace zunar {

namespace {

// Also the height of each tab, so the accent bar painted at a tab's bottom lands on the title
// bar's own bottom edge.
constexpr double kAltoCompleta = 52;
constexpr double kAltoChica = 38;

QFont fuenteDePestana() { return conInterletra(Fichas::Tipo::texto(12, Fichas::Tipo::Peso::semi), 0.72); }

// One tab of the full bar: its title in capitals, the accent bar under the selected one.
class Pestana : public QAbstractButton {
public:
    Pestana(VentanaPrincipal* ventana, VentanaPrincipal::Seccion s, QWidget* padre)
        : QAbstractButton(padre), ventana_(ventana), s_(s) {
        // The object name uses the untranslated key, so it does not change with the language; the
        // label and the accessible name are translated.
        setObjectName(QStringLiteral("pestana-") + VentanaPrincipal::crudo(s));
        setText(VentanaPrincipal::nombre(s).toUpper());
        setAccessibleName(VentanaPrincipal::nombre(s));
        setCursor(Qt::PointingHandCursor);
        // Reachable with the Tab key, while a mouse click leaves the keyboard focus where it was.
        setFocusPolicy(Qt::TabFocus);
        setFont(fuenteDePestana());
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        connect(this, &QAbstractButton::clicked, this, [this] { ventana_->fijarSeccion(s_); });
    }
    // The 32 extra pixels are the 16 on each side that paintEvent takes off again. A label 80 wide
    // gives a tab 112 wide: the text gets its 80 back, and the accent bar, inset 14, is 84 wide.
    QSize sizeHint() const override {
        const LineaDeTexto l{text(), font(), Fichas::texto};
        return {l.tamano().width() + 32, static_cast<int>(kAltoCompleta)};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool elegida = ventana_->seccion() == s_;
        const LineaDeTexto l{text(), font(), VentanaPrincipal::colorDePestana(s_, ventana_->seccion(),
                                                                               ventana_->pestanaEncima())};
        const QRectF etiqueta = QRectF(rect()).adjusted(16, 0, -16, 0);
        l.pintar(p, etiqueta, Qt::AlignCenter, this);
        if (elegida) {
            // Inset 14 from the padded tab's ends: a little wider than the label, however short it is.
            const QRectF barra(14, height() - 2, width() - 28, 2);
            QColor halo = Fichas::acento().en(this);
            // Five translucent fills, each one pixel larger to the left, right and top but not
            // below. They overlap, so the halo is about 34% opaque next to the bar (1 - 0.92^5)
            // and fades to 8% in the outermost ring.
            for (int i = 5; i >= 1; --i) {
                halo.setAlphaF(0.08);
                p.fillRect(barra.adjusted(-i, -i, i, 0), halo);
            }
            p.fillRect(barra, Fichas::acento().en(this));
        }
    }
    void enterEvent(QEnterEvent* evento) override {
        ventana_->fijarPestanaEncima(s_);
        QAbstractButton::enterEvent(evento);
    }
    // Works whichever of two neighbouring tabs is told first: once the pointer has entered another
    // tab, the window ignores this one's leaving.
    void leaveEvent(QEvent* evento) override {
        ventana_->salirDePestana(s_);
        QAbstractButton::leaveEvent(evento);
    }

private:
    VentanaPrincipal* ventana_;
    VentanaPrincipal::Seccion s_;
};

// A one-line title cut at the end with an ellipsis.
class Titulo : public QWidget {
public:
    Titulo(QString texto, QWidget* padre) : QWidget(padre), texto_(std::move(texto)) {
        setObjectName(QStringLiteral("titulo"));
        setAccessibleName(texto_);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return linea().tamano(); }
    // A minimum width of zero lets the row squeeze the title below its full text, which is when
    // the ellipsis appears.
    QSize minimumSizeHint() const override { return {0, linea().tamano().height()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        linea().pintar(p, rect(), Qt::AlignLeft | Qt::AlignVCenter, this);
    }

private:
    LineaDeTexto linea() const { return {texto_, Fichas::Tipo::texto(11.5, Fichas::Tipo::Peso::semi), Fichas::texto2}; }
    QString texto_;
};

// Plain text is forced because QLabel otherwise detects markup by itself: an output named with
// tags would be drawn formatted instead of as written.
QLabel* rotulo(const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setTextFormat(Qt::PlainText);
    return l;
}

}  // namespace

// The selection is tested before the hover, so pointing at the selected tab does not dim it. With
// no tab hovered, the empty optional equals no section.
Color VentanaPrincipal::colorDePestana(Seccion s, Seccion seleccionada, std::optional<Seccion> encima) {
    if (s == seleccionada) return Fichas::texto;
    if (encima == s) return Fichas::texto2;
    return Fichas::texto3;
}

QString VentanaPrincipal::tituloChico(Forma forma, const QString& nombreVisible) {
    if (forma == Forma::regleta) return tr("Zunar");
    return tr("Zunar · %1").arg(nombreVisible);
}

// Needs pila_ to have its QVBoxLayout already, since the cast is unchecked. The old bar goes by
// deleteLater because a click on one of its own pills can lead here, and deleting it at once would
// destroy a widget whose handler is still running; hiding it keeps it off the screen until then.
void VentanaPrincipal::construirBarra() {
    auto* columna = static_cast<QVBoxLayout*>(pila_->layout());
    if (barra_ != nullptr) {
        columna->removeWidget(barra_);
        barra_->hide();
        barra_->deleteLater();
    }
    // Cleared before building, because pildoraDeSalida may set the new anchor during the next
    // line. A bar without that pill leaves it null.
    anclaDeSalida_ = nullptr;
    barra_ = forma_ == Forma::completa ? barraDeTitulo() : barraDeTituloChica();
    // Index 0 puts the bar above the EqFilete that the constructor added first; the content is
    // appended below both.
    columna->insertWidget(0, barra_);
}

// The stretchable gap of both bars. While a portrait is being made it is a plain widget; otherwise
// it is the area that drags the window. It has no parent here: the bar's layout adopts it.
QWidget* VentanaPrincipal::hueco() {
    if (Retratos::enCurso()) {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("hueco"));
        w->setMinimumWidth(0);
        w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        return w;
    }
    auto* w = new ArrastrarLaVentana;
    w->setObjectName(QStringLiteral("hueco"));
    w->setMinimumWidth(0);
    w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return w;
}

// The two gaps share the spare width equally, so the tabs are centred in the room left by the
// right-hand group, not in the window. With 1000 of width, margins of 22, tabs of 400 and a group
// of 200, the three spacings take 54 and each gap gets 151: the tabs' centre falls at 391, not
// 500.
QWidget* VentanaPrincipal::barraDeTitulo() {
    auto* barra = new QWidget(pila_);
    barra->setObjectName(QStringLiteral("barraDeTitulo"));
    barra->setFixedHeight(static_cast<int>(kAltoCompleta));
    auto* fila = new QHBoxLayout(barra);
    const int c = static_cast<int>(canaleta_);
    fila->setContentsMargins(c, 0, c, 0);
    fila->setSpacing(18);
    fila->addWidget(hueco(), 1);
    auto* pestanas = new QWidget(barra);
    pestanas->setObjectName(QStringLiteral("pestanas"));
    auto* tiras = new QHBoxLayout(pestanas);
    tiras->setContentsMargins(0, 0, 0, 0);
    tiras->setSpacing(2);
    for (Seccion s : kSecciones) tiras->addWidget(new Pestana(this, s, pestanas), 0, Qt::AlignVCenter);
    fila->addWidget(pestanas, 0, Qt::AlignVCenter);
    fila->addWidget(hueco(), 1);
    auto* derecha = new QHBoxLayout;
    derecha->setSpacing(8);
    // One pill or the other: while the engine has a failure the output pill is not built, and
    // neither is its anchor.
    derecha->addWidget(facade_.fallaDelMotor() ? pildoraDeFalla(true) : pildoraDeSalida(), 0, Qt::AlignVCenter);
    derecha->addWidget(botonDeAjustes(), 0, Qt::AlignVCenter);
    fila->addLayout(derecha);
    return barra;
}

QWidget* VentanaPrincipal::barraDeTituloChica() {
    auto* barra = new QWidget(pila_);
    barra->setObjectName(QStringLiteral("barraDeTituloChica"));
    barra->setFixedHeight(static_cast<int>(kAltoChica));
    auto* fila = new QHBoxLayout(barra);
    fila->setContentsMargins(12, 0, 12, 0);
    fila->setSpacing(10);
    auto* titulo = new Titulo(tituloChico(forma_, QString::fromStdString(facade_.nombreVisible())), barra);
    fila->addWidget(titulo, 0, Qt::AlignVCenter);
    fila->addWidget(hueco(), 1);
    if (facade_.fallaDelMotor()) fila->addWidget(pildoraDeFalla(false), 0, Qt::AlignVCenter);
    fila->addWidget(botonDeAjustes(), 0, Qt::AlignVCenter);
    return barra;
}

QWidget* VentanaPrincipal::pildoraDeFalla(bool conAyuda) {
    auto* pildora = new EqPill(EqPill::Tono::ambar, EqPill::Talla::m,
                               {new EqLed(EqLed::Tono::ambar), rotulo(tr("Sin ecualizar"), nullptr)});
    auto* boton = new Plano(pildora, [this] { reintentar(); });
    boton->setObjectName(QStringLiteral("pildoraDeFalla"));
    // The text is copied when the pill is built; a new failure message shows because its notice
    // rebuilds the bar.
    if (conAyuda) boton->setToolTip(QString::fromStdString(facade_.fallaDelMotor().value_or(std::string())));
    return boton;
}

QWidget* VentanaPrincipal::pildoraDeSalida() {
    std::vector<QWidget*> piezas{new EqLed(EqLed::Tono::acento), rotulo(QString::fromStdString(facade_.salida()), nullptr)};
    if (facade_.medicionDeLaSalida()) piezas.push_back(new EqBadge(tr("MEDIDA"), EqBadge::Tono::acento));
    auto* pildora = new EqPill(EqPill::Tono::neutro, EqPill::Talla::m, piezas);
    auto* boton = new Plano(pildora, [this] { tocarLaSalida(); });
    boton->setObjectName(QStringLiteral("pildoraDeSalida"));
    if (!Retratos::enCurso()) {
        // The anchor keeps this callback and may report at any later moment, so it holds the
        // window weakly.
        QPointer<VentanaPrincipal> yo(this);
        anclaDeSalida_ = new AnclaDePantalla(boton, [yo](const QRectF& r) {
            if (yo) yo->fijarAnclaDeLaSalida(r);
        });
    }
    return boton;
}

QWidget* VentanaPrincipal::botonDeAjustes() {
    EqBoton::Campos campos;
    campos.icono = Icono::gear;
    campos.talla = EqBoton::Talla::s;
    campos.estilo = EqBoton::Estilo::oculto;
    campos.cuadrado = true;
    auto* boton = new EqBoton(campos, [this] { abrirAjustes(); });
    boton->setObjectName(QStringLiteral("ajustes"));
    // The button shows only an icon, so this name is what a screen reader has to announce.
    boton->setAccessibleName(tr("Ajustes"));
    return boton;
}

void VentanaPrincipal::reintentar() {
    // The same rule as a dialog's retry: not behind a switched-off equalizer.
    if (facade_.prendido() && servicios_.encender) servicios_.encender();
}

void VentanaPrincipal::tocarLaSalida() {
    // Read where the pill is now: the window may have changed form or moved since it last reported.
    if (anclaDeSalida_)
        if (const auto donde = anclaDeSalida_->ahora()) anclaDeLaSalida_ = *donde;
    // Without a usable frame the menu is requested through the facade instead, unless the facade
    // already holds that menu. With one, the service opens it at the frame.
    if (anclaDeLaSalida_.isNull() || anclaDeLaSalida_ == QRectF()) {
        if (facade_.menu() != Menu::Cual::salida) facade_.fijarMenu(Menu::Cual::salida);
        return;
    }
    if (servicios_.abrirMenu)
        servicios_.abrirMenu(Menu::Cual::salida, anclaDeLaSalida_, facade_, MenuFlotante::Lado::derecha, false);
}

void VentanaPrincipal::abrirAjustes() {
    // Stored before the opener is called, so the requested section is already in place when the
    // settings window opens.
    facade_.fijarSeccionDeAjustesPedida(VentanaAjustes::Seccion::general);
    if (facade_.abrirLaVentanaDeAjustes) facade_.abrirLaVentanaDeAjustes();
}

}  // namespace zunar
