/*
 * Keeps the program's tray icon up to date and answers clicks on it with either a floating card or
 * a context menu. A click records the pointer, then toggles the card or, for a context click,
 * builds the menu. While the card is open two watchers wait for a reason to close it: the
 * application going inactive, and a press in another of its windows. Every way of closing goes
 * through cerrar, which drops the card and both watchers together. The first refresh of the icon
 * also subscribes to the changes that trigger later ones.
 */
#include "App/BarraDeMenu.h"

#include "App/IconoDeBarra.h"
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/BarraDeMenu/Popover.h"
#include "Pantallas/Comun/AccionesDelPrograma.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "Pantallas/Herramientas/PanelDeHerramienta.h"
#include "Plataforma/Sonda.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace zunar {

namespace {
// A press in a window of the program other than the card closes the card; the press goes on.
class VigiaDentro : public QObject {
public:
    // Filtering on the application object shows this watcher the events of every widget, so it
    // must be removed again on destruction.
    VigiaDentro(QWidget* panel, std::function<void()> cerrar) : panel_(panel), cerrar_(std::move(cerrar)) {
        qApp->installEventFilter(this);
    }
    ~VigiaDentro() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::MouseButtonPress || !panel_) return false;
        const auto* e = static_cast<QMouseEvent*>(evento);
        if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton) return false;
        // Presses also reach objects that are not widgets, such as the native window; those are
        // ignored. Presses inside the card itself don't count either.
        auto* w = qobject_cast<QWidget*>(objeto);
        if (w == nullptr || w->window() == panel_) return false;
        // Closing runs after the press reached its target, so a menu opened from the card stays
        // and acts on it.
        QMetaObject::invokeMethod(this, [c = cerrar_] { c(); }, Qt::QueuedConnection);
        // The closure is copied into the queued call because cerrar deletes this watcher while the
        // closure is still running.
        return false;
    }

private:
    QPointer<QWidget> panel_;
    std::function<void()> cerrar_;
};

// Gives an empty rectangle when there is no screen at all, which lugar takes as no limits to keep
// within.
QRect disponibleEn(QPoint punto) {
    if (QScreen* s = QGuiApplication::screenAt(punto)) return s->availableGeometry();
    if (QScreen* s = QGuiApplication::primaryScreen()) return s->availableGeometry();
    return {};
}
}  // namespace

BarraDeMenu::BarraDeMenu(ZunarFacade& facade, QObject* padre)
    : QObject(padre),
      facade_(facade),
      elemento_(std::make_unique<QSystemTrayIcon>()),
      acciones_(std::make_shared<AccionesDelPrograma>(&facade)) {
    elemento_->setToolTip(QStringLiteral("Zunar"));
    connect(elemento_.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason r) { clic(r); });
}

// The card has no parent widget, so nothing else would take it down with this object.
BarraDeMenu::~BarraDeMenu() { cerrar(); }

// The icon is replaced only when the image's cache key differs from the one last shown. The
// subscriptions below are made once, on the first call; atento_ keeps later refreshes from
// connecting again.
void BarraDeMenu::refrescarElIcono() {
    const QImage imagen = IconoDeBarra::imagen(facade_);
    ultimaLlaveDelIcono_ = IconoDeBarra::llave(facade_);
    if (imagen.cacheKey() != imagenMostrada_) {
        imagenMostrada_ = imagen.cacheKey();
        elemento_->setIcon(QIcon(QPixmap::fromImage(
            IconoDeBarra::tenida(imagen, QGuiApplication::palette().color(QPalette::WindowText)))));
        mostrarElIcono();
    }
    if (atento_) return;
    atento_ = true;
    // Whatever the picture reads: the on/off state, the gains, the profile and the range, and the
    // style in the store. The refresh runs on the next turn, after the change is complete.
    connect(&facade_, &ZunarFacade::cambio, this, [this](ZunarFacade::Campo c) {
        using C = ZunarFacade::Campo;
        if (c == C::prendido || c == C::ganancias || c == C::perfil || c == C::rango)
            QMetaObject::invokeMethod(this, &BarraDeMenu::refrescarElIcono, Qt::QueuedConnection);
    });
    connect(&facade_.almacen(), &Almacen::cambio, this, [this](Almacen::Propiedad p) {
        if (p == Almacen::Propiedad::iconoDeBarra || p == Almacen::Propiedad::cargando)
            QMetaObject::invokeMethod(this, &BarraDeMenu::refrescarElIcono, Qt::QueuedConnection);
    });
}

void BarraDeMenu::mostrarElIcono() {
    if (QSystemTrayIcon::isSystemTrayAvailable()) elemento_->show();
}

// Centres the card on the icon and puts it on the side with more room. Doubling both sides avoids
// halving: in an area from 0 to 1080, an icon at y 1050 and 24 high gives 2124 > 1080, so the card
// goes above it.
QPoint BarraDeMenu::lugar(const QRect& icono, QSize t, const QRect& v) {
    int x = icono.x() + icono.width() / 2 - t.width() / 2;
    const bool abajo = 2 * (icono.y() + icono.height() / 2) > 2 * v.y() + v.height();
    int y = abajo ? icono.y() - kHueco - t.height() : icono.y() + icono.height() + kHueco;
    if (v.isEmpty()) return {x, y};
    x = std::min(std::max(x, v.x() + kMargen), v.x() + v.width() - t.width() - kMargen);
    // The top limit is applied last, so a card too tall for the area keeps its top in view and
    // overflows at the bottom.
    y = std::max(std::min(y, v.y() + v.height() - t.height() - kMargen), v.y() + kMargen);
    return {x, y};
}

QPoint BarraDeMenu::lugarParaFoto(QSize t, const QRect& v) {
    return {v.x() + v.width() / 2 - t.width() / 2, v.y() + kBajoLaCima};
}

// Falls back to a single pixel at the last click when the tray reports no usable geometry.
QRect BarraDeMenu::rectanguloDelIcono() const {
    const QRect g = elemento_->geometry();
    if (g.isValid() && !g.isEmpty()) return g;
    return {punteroAlClic_, QSize(1, 1)};
}

// An empty reason means a call without a tray event, and behaves like an ordinary click.
void BarraDeMenu::clic(std::optional<QSystemTrayIcon::ActivationReason> razon) {
    if (Sonda::rastreando())
        Sonda::rastrear("barra: clic " + (razon ? std::to_string(static_cast<int>(*razon)) : std::string("sin evento")));
    // Saved before anything opens, since both the menu and the fallback icon rectangle are placed
    // by it.
    punteroAlClic_ = QCursor::pos();
    if (razon == QSystemTrayIcon::Context) {
        menu();
        return;
    }
    if (panel_ && panel_->isVisible())
        cerrar();
    else
        abrir(false);
}

void BarraDeMenu::abrir(bool paraFoto) {
    if (panel_) cerrar();  // a hidden card still held
    auto* ventana = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    ventana->setObjectName(QStringLiteral("panelDeLaBarra"));
    ventana->setAttribute(Qt::WA_TranslucentBackground);
    ventana->setWindowTitle(QStringLiteral("Zunar"));
    // The callbacks below hold a guarded pointer, so they do nothing once this object is gone.
    QPointer<BarraDeMenu> yo(this);
    auto* tarjeta = new Popover(
        facade_, acciones_,
        [yo] {
            if (yo) yo->abrirVentana();
        },
        [yo] {
            if (yo) yo->abrirAjustes();
        },
        kCanaleta);
    auto* capa = new QVBoxLayout(ventana);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSizeConstraint(QLayout::SetFixedSize);
    capa->addWidget(tarjeta);
    AspectoDeVentana::tomarLaElegida(ventana);
    // The layout must settle before the size is read, because the position is worked out from it.
    capa->activate();
    ventana->adjustSize();
    const QSize t = ventana->size();
    if (paraFoto) {
        const QScreen* primera = QGuiApplication::screens().isEmpty() ? nullptr : QGuiApplication::screens().first();
        ventana->move(primera ? lugarParaFoto(t, primera->availableGeometry()) : QPoint());
    } else {
        const QRect icono = rectanguloDelIcono();
        ventana->move(lugar(icono, t, disponibleEn(icono.center())));
    }
    panel_ = ventana;
    PanelDeHerramienta::tarjeta() = ventana;
    ventana->show();
    ventana->raise();
    ventana->activateWindow();
    // Serves only as the connection's context: deleting it in cerrar disconnects the lambda.
    auto* fuera = new QObject(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, fuera, [yo](Qt::ApplicationState s) {
        if (yo && s == Qt::ApplicationInactive) {
            Sonda::rastrear("barra: la tarjeta se cierra, el programa dejó de estar activo");
            yo->cerrar();
        }
    });
    vigiaFuera_ = fuera;
    vigiaDentro_ = new VigiaDentro(ventana, [yo] {
        Sonda::rastrear("barra: la tarjeta se cierra, un clic fuera de ella");
        if (yo) yo->cerrar();
    });
    Sonda::rastrear("barra: tarjeta abierta");
}

// May be called with nothing open. The card is hidden at once but deleted later, because its own
// callbacks reach here through abrirVentana and abrirAjustes and are still running inside it.
void BarraDeMenu::cerrar() {
    if (panel_) {
        // A menu the card opened stays open without it.
        MenuFlotante::compartido().olvidarDuena(panel_);
        panel_->hide();
        panel_->deleteLater();
    }
    panel_ = nullptr;
    delete std::exchange(vigiaFuera_, nullptr);
    delete std::exchange(vigiaDentro_, nullptr);
}

// Builds a fresh menu each time, so the on/off entry matches the current state. The returned menu
// may not be on screen yet if it has to wait for the focus.
QMenu* BarraDeMenu::menu() {
    if (menu_) menu_->deleteLater();
    auto* m = new QMenu;
    m->setAttribute(Qt::WA_DeleteOnClose);
    m->addAction(tr("Abrir Zunar"), this, &BarraDeMenu::abrirVentana);
    m->addAction(tr("Ajustes…"), QKeySequence(Qt::CTRL | Qt::Key_Comma), this, &BarraDeMenu::abrirAjustes);
    m->addSeparator();
    m->addAction(facade_.prendido() ? tr("Apagar Zunar") : tr("Encender Zunar"), this,
                 &BarraDeMenu::alternarEncendido);
    m->addSeparator();
    m->addAction(tr("Salir"), QKeySequence(Qt::CTRL | Qt::Key_Q), this, &BarraDeMenu::salir);
    menu_ = m;
    // A point of (0, 0) counts as no click recorded, and the current pointer position is used
    // instead.
    const QPoint donde = punteroAlClic_.isNull() ? QCursor::pos() : punteroAlClic_;
    // A window of ours hidden a moment ago may still hold the focus for Qt, which sees it go a
    // little later (on X, some 0.4 s after the server says so) and then closes every open popup.
    // The menu opens once that has happened; a guard opens it anyway if it never does.
    QWindow* foco = QGuiApplication::focusWindow();
    if (foco == nullptr || foco->isVisible()) {
        m->popup(donde);
        return m;
    }
    Sonda::rastrear("barra: el menú espera a que la ventana oculta suelte el foco");
    auto* espera = new QObject(m);  // both triggers end with it, or with the menu
    auto abrir = [m, espera, donde] {
        // Both triggers can fire before the deferred deletion takes effect; the flag lets only the
        // first open the menu.
        if (espera->property("hecho").toBool()) return;
        espera->setProperty("hecho", true);
        espera->deleteLater();
        m->popup(donde);
    };
    // Queued, so the popup opens after the focus change has been dealt with and isn't closed by
    // it.
    connect(qApp, &QGuiApplication::focusWindowChanged, espera, abrir, Qt::QueuedConnection);
    QTimer::singleShot(kEsperaDelFoco, espera, abrir);
    return m;
}

void BarraDeMenu::alternarEncendido() { facade_.fijarPrendido(!facade_.prendido()); }

// The card goes first, so it isn't left floating over the window; the facade's function may be
// unset.
void BarraDeMenu::abrirVentana() {
    cerrar();
    if (facade_.abrirVentana) facade_.abrirVentana();
}

void BarraDeMenu::abrirAjustes() {
    cerrar();
    if (facade_.abrirLaVentanaDeAjustes) facade_.abrirLaVentanaDeAjustes();
}

void BarraDeMenu::salir() { QCoreApplication::quit(); }

}  // namespace zunar
