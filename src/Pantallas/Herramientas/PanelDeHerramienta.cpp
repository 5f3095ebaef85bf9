/*
 * Shows a tool's view in a frameless floating window that stays on top, one window at a time for
 * each panel. mostrar drops the previous window, sizes and places the new one, moves it clear of
 * the open card and only then shows it; ordenarFuera hides the window and leaves its deletion to
 * the event loop. Both emit cambio. The card and the enTodosLosEscritorios hook are statics shared
 * by the panels, while panel_ belongs to each.
 */
#include "Pantallas/Herramientas/PanelDeHerramienta.h"

#include "SistemaDeDiseno/ArrastrarLaVentana.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqBarraDePanel.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Modificador.h"

#include <QGuiApplication>
#include <QLayout>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace zunar {

namespace {

// The window: a press on a part of the view that takes no clicks falls through to it and moves it.
class VentanaDeHerramienta : public ArrastrarLaVentana {
public:
    VentanaDeHerramienta() {
        // Together with WA_ShowWithoutActivating, refusing focus leaves the keyboard with the
        // window that had it.
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_DeleteOnClose);
    }
};

// A tool without a view of its own yet: its title bar on the panel's solid card.
class VistaProvisional : public QWidget {
public:
    VistaProvisional(const QString& titulo, std::function<void()> cerrar) {
        setFixedWidth(PanelDeHerramienta::kAncho);
        auto* pila = new QVBoxLayout(this);
        pila->setContentsMargins(14, 13, 14, 13);
        pila->addWidget(new EqBarraDePanel(titulo, std::move(cerrar), std::nullopt, false));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(rectanguloRedondeado(QRectF(rect()), 12), Fichas::ventanaSolida.en(this));
        p.setPen(QPen(Fichas::ventanaBorde.en(this), 1));
        // The 1 wide pen is centred on its path: the half-unit inset keeps the whole border inside
        // the widget, and the radius shrinks by the same 0.5.
        p.drawPath(rectanguloRedondeado(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 11.5));
    }
};

}  // namespace

PanelDeHerramienta::PanelDeHerramienta(QString titulo) : titulo_(std::move(titulo)) {}

QPoint PanelDeHerramienta::lugarEn(const QRect& v, QSize t) { return {v.x() + v.width() - t.width() - 10, v.y() + 6}; }

void PanelDeHerramienta::colocar(QWidget* ventana) {
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        ventana->move(lugarEn(pantalla->availableGeometry(), ventana->size()));
}

QPoint PanelDeHerramienta::lugarAbajoEn(const QRect& v, QSize t) {
    return {v.x() + v.width() - t.width() - 10, v.y() + v.height() - 60 - t.height()};
}

QPointer<QWidget>& PanelDeHerramienta::tarjeta() {
    // One pointer for all the panels; it turns null by itself when the card is destroyed.
    static QPointer<QWidget> abierta;
    return abierta;
}

QPoint PanelDeHerramienta::fueraDeLaTarjeta(QPoint lugar, QSize t, const QRect& tarjeta, const QRect& v) {
    constexpr int kHueco = 8;
    // The window's outer margin may overlap the card: only the part inside kMargen counts.
    const QRect visible = QRect(lugar, t).adjusted(kMargen, kMargen, -kMargen, -kMargen);
    if (tarjeta.isEmpty() || !visible.intersects(tarjeta)) return lugar;
    // The left side is tried first: with the card's left at 500 and a visible width of 200, the
    // visible part starts at 292. If that falls short of v's left edge, the right side is used.
    const int izquierda = tarjeta.left() - kHueco - visible.width() - kMargen;
    if (izquierda + kMargen >= v.left()) return {izquierda, lugar.y()};
    // QRect::right() is the last column inside the card, hence the + 1; the height on screen stays
    // as it was.
    return {tarjeta.right() + 1 + kHueco - kMargen, lugar.y()};
}

std::function<void(QWidget*)>& PanelDeHerramienta::enTodosLosEscritorios() {
    static std::function<void(QWidget*)> pedir;
    return pedir;
}

void PanelDeHerramienta::mostrar() {
    // The close control runs from inside the window: it is dropped on the next turn.
    mostrar(new VistaProvisional(titulo_, [this] { ordenarFuera(); }));
}

void PanelDeHerramienta::mostrar(QWidget* vista, Forma forma) {
    // With a panel open this already emits cambio for the closing, ahead of the one at the end for
    // the new window.
    ordenarFuera();
    auto* ventana = new VentanaDeHerramienta;
    ventana->setWindowTitle(titulo_);
    auto* capa = new QVBoxLayout(ventana);
    capa->setContentsMargins(kMargen, kMargen, kMargen, kMargen);
    // A fixed window follows the view's fitting size as its content changes.
    if (forma == Forma::fija) capa->setSizeConstraint(QLayout::SetFixedSize);
    capa->addWidget(vista);
    AspectoDeVentana::tomarLaElegida(ventana);
    // Settles the layout before the size is read: the placement and the size limits below depend
    // on it.
    capa->activate();
    ventana->adjustSize();
    if (forma == Forma::fija) {
        colocar(ventana);
    } else {
        const QSize t = ventana->size();
        ventana->setMinimumSize(t);
        ventana->setMaximumSize(2 * t);
        if (const QScreen* pantalla = QGuiApplication::primaryScreen())
            ventana->move(lugarAbajoEn(pantalla->availableGeometry(), t));
    }
    const QPointer<QWidget> abierta = tarjeta();
    const bool conTarjeta = abierta && abierta->isVisible();
    if (conTarjeta) {
        const QScreen* pantalla = QGuiApplication::screenAt(abierta->frameGeometry().center());
        const QRect disponible = pantalla != nullptr ? pantalla->availableGeometry() : QRect();
        ventana->move(fueraDeLaTarjeta(ventana->pos(), ventana->size(), abierta->frameGeometry(), disponible));
    }
    panel_ = ventana;
    if (enTodosLosEscritorios()) enTodosLosEscritorios()(ventana);
    ventana->show();
    ventana->raise();
    // The card the panel was opened from stays in front of it.
    if (conTarjeta) abierta->raise();
    emit cambio();
}

void PanelDeHerramienta::ordenarFuera() {
    if (!panel_) return;
    panel_->hide();
    panel_->deleteLater();
    // Cleared before the signal, so that listeners already find no panel and a second call returns
    // at once.
    panel_ = nullptr;
    emit cambio();
}

}  // namespace zunar
