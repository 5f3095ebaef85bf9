#include "Pantallas/Comun/Menus/MenuFlotante.h"

#include "Pantallas/Comun/Menus/VistaDeMenu.h"

#include "SistemaDeDiseno/AspectoDeVentana.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace zunar {

namespace {
constexpr double kSeparacionDelAncla = 4;
constexpr double kMargen = 12;
constexpr double kAltoMinimo = 120;

// The bottom edge as top + height (QRect::bottom() is one pixel short).
double abajo(const QRectF& r) { return r.top() + r.height(); }
}  // namespace

MenuFlotante& MenuFlotante::compartido() {
    static MenuFlotante* menu = new MenuFlotante();  // lives as long as the program
    return *menu;
}

MenuFlotante::Aire MenuFlotante::aire(const QRectF& a, const QRectF& v) {
    const double debajo = abajo(v) - abajo(a) - kSeparacionDelAncla - kMargen;
    const double encima = a.top() - v.top() - kSeparacionDelAncla - kMargen;
    return {std::max({debajo, encima, kAltoMinimo}), debajo >= encima};
}

QRectF MenuFlotante::pantallaDe(const QRectF& ancla) {
    for (QScreen* s : QGuiApplication::screens())
        if (QRectF(s->geometry()).intersects(ancla)) return s->availableGeometry();
    if (QScreen* s = QGuiApplication::primaryScreen()) return s->availableGeometry();
    return {};
}

MenuFlotante::Aire MenuFlotante::aire(const QRectF& ancla) { return aire(ancla, pantallaDe(ancla)); }

QPointF MenuFlotante::origen(const QRectF& a, const QSizeF& t, bool debajo, Lado lado) {
    const double x = lado == Lado::izquierda ? a.left() : a.left() + a.width() - t.width();
    const double y = debajo ? abajo(a) + kSeparacionDelAncla : a.top() - kSeparacionDelAncla - t.height();
    return {x, y};
}

QPointF MenuFlotante::dentroDeLaPantalla(QPointF o, const QSizeF& t, const QRectF& v) {
    if (v.isEmpty()) return o;
    const double derecha = v.left() + v.width();
    const double x = std::min(std::max(o.x(), v.left() + kMargen), derecha - t.width() - kMargen);
    const double y = std::max(std::min(o.y(), abajo(v) - t.height() - kMargen), v.top() + kMargen);
    return {x, y};
}

void MenuFlotante::mostrar(const QRectF& ancla, double ancho, double alto, bool debajo, Lado lado,
                           std::function<void()> alCerrar, QWidget* contenido) {
    cerrar();
    alCerrar_ = std::move(alCerrar);
    ancla_ = ancla;
    debajo_ = debajo;
    lado_ = lado;
    altoMaximo_ = alto;
    ancho_ = ancho;
    contenido->setFixedWidth(static_cast<int>(ancho));
    contenido->adjustSize();
    auto* panel = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    panel->setAttribute(Qt::WA_ShowWithoutActivating);
    panel->setAttribute(Qt::WA_TranslucentBackground);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setFocusPolicy(Qt::NoFocus);
    auto* capa = new QVBoxLayout(panel);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(contenido);
    contenido_ = contenido;
    panel_ = panel;
    ajustar();
    AspectoDeVentana::tomarLaElegida(panel);
    panel->show();
    duena_ = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != panel && w->isVisible() && QRectF(w->frameGeometry()).intersects(ancla)) {
            duena_ = w;
            break;
        }
    }
    vigilar();
}

// The panel takes its content's height, up to the room it opened with, and stays beside its
// anchor inside the screen; it follows every later change of that height.
void MenuFlotante::ajustar() {
    if (!panel_ || !contenido_) return;
    const double h = std::min<double>(contenido_->sizeHint().height(), altoMaximo_);
    const QSizeF tamano(ancho_, h);
    if (panel_->isVisible() && panel_->size() == tamano.toSize()) return;
    // The panel's layout gives the content this height; a content of fixed height would no longer
    // report a change of its own.
    panel_->setFixedSize(tamano.toSize());
    const QPointF o = dentroDeLaPantalla(origen(ancla_, tamano, debajo_, lado_), tamano, pantallaDe(ancla_));
    panel_->move(o.toPoint());
}

void MenuFlotante::vigilar() {
    qApp->installEventFilter(this);
    estado_ = connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s != Qt::ApplicationActive) cerrar();
    });
}

bool MenuFlotante::eventFilter(QObject* objeto, QEvent* evento) {
    if (!panel_) return false;
    switch (evento->type()) {
        case QEvent::MouseButtonPress: {
            const auto* e = static_cast<QMouseEvent*>(evento);
            if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton) break;
            if (!panel_->frameGeometry().contains(e->globalPosition().toPoint())) cerrar();
            break;  // the press goes on to its target
        }
        case QEvent::KeyPress: {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_Escape) {
                cerrar();
                return true;
            }
            // The panel never takes the focus: the keys reach a menu through the window that has it.
            // Only a menu card takes them (the panel also carries other lists); it has no meta-object.
            VistaDeMenu* vista = nullptr;
            for (QWidget* w : panel_->findChildren<QWidget*>())
                if ((vista = dynamic_cast<VistaDeMenu*>(w)) != nullptr) break;
            if (vista != nullptr && vista->campo() == nullptr && vista->tecla(tecla)) return true;
            break;
        }
        case QEvent::LayoutRequest:
            if (objeto == panel_) ajustar();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Close:
        case QEvent::Hide:
            if (duena_ && objeto == duena_) cerrar();
            break;
        default: break;
    }
    return false;
}

void MenuFlotante::olvidarDuena(const QWidget* ventana) {
    if (duena_ == ventana) duena_ = nullptr;
}

void MenuFlotante::cerrar() {
    qApp->removeEventFilter(this);
    disconnect(estado_);
    if (panel_) {
        panel_->hide();
        panel_->deleteLater();
    }
    panel_ = nullptr;
    duena_ = nullptr;
    if (auto accion = std::exchange(alCerrar_, nullptr)) accion();
}

}  // namespace zunar
