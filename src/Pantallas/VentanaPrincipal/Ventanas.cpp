#include "Pantallas/VentanaPrincipal/Ventanas.h"

#include "Pantallas/Ajustes/VistaDeAjustes.h"
#include "Pantallas/Comun/HostSinArrastre.h"
#include "Pantallas/VentanaPrincipal/VentanaPrincipal.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/Sonda.h"
#include "SistemaDeDiseno/AjustesDeVentana.h"
#include "SistemaDeDiseno/AnilloDeFoco.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/Fichas.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <string>

namespace zunar {

namespace {

QWidget* nuevaVentana(QWidget* contenido, const QString& titulo) {
    auto* ventana = new QWidget(nullptr, Qt::Window);
    AspectoDeVentana::tomarLaElegida(ventana);
    ventana->setWindowTitle(titulo);
    auto* capa = new QVBoxLayout(ventana);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    capa->addWidget(contenido);
    return ventana;
}

}  // namespace

Ventanas::Ventanas(ZunarFacade& facade, QObject* padre) : QObject(padre), facade_(facade) {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
    AnilloDeFoco::instalar();
}

Ventanas::~Ventanas() {
    Reloj::actual().cancelar(guardado_);
    delete principal_;
    delete ajustes_;
}

void Ventanas::abrirPrincipal() {
    if (principal_ == nullptr) {
        principal_ = nuevaVentana(new HostSinArrastre(new VentanaPrincipal(facade_)), QStringLiteral("Zunar"));
        principal_->setMinimumSize(kMinimaPrincipal);
        principal_->setMaximumSize(kMaximaPrincipal);
        principal_->resize(kPrincipal);
        AjustesDeVentana::preparar(principal_);
        principal_->installEventFilter(this);
    }
    mostrar(principal_);
}

namespace {
// The note: plain text on the window's raised surface; a click puts it away.
class Nota : public QLabel {
public:
    Nota(const QString& texto, QWidget* padre) : QLabel(texto, padre) {
        setObjectName(QStringLiteral("avisoDeLaVentana"));
        setWordWrap(true);
        setMargin(10);
        setFont(Fichas::Tipo::texto(12, Fichas::Tipo::Peso::medio));
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_ShowWithoutActivating);
        // Its own title when it stands beside the window: it is not the program's window.
        setWindowTitle(QObject::tr("Aviso de Zunar"));
        QPalette paleta = palette();
        paleta.setColor(QPalette::WindowText, Fichas::texto.en(this));
        setPalette(paleta);
    }

protected:
    void paintEvent(QPaintEvent* evento) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Fichas::ventanaBorde.en(this), 1));
        p.setBrush(Fichas::ventanaSolida.en(this));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        p.end();
        QLabel::paintEvent(evento);
    }
    void resizeEvent(QResizeEvent* evento) override {
        QLabel::resizeEvent(evento);
        // On its own beside the window: the rounded corners cut out of the window.
        QPainterPath forma;
        forma.addRoundedRect(QRectF(rect()), 8, 8);
        setMask(QRegion(forma.toFillPolygon().toPolygon()));
    }
    void mouseReleaseEvent(QMouseEvent*) override { hide(); }
};
}  // namespace

void Ventanas::avisarEnLaPrincipal(const QString& texto) {
    // An open window keeps its place in front or behind.
    if (principal_ == nullptr || !principal_->isVisible()) abrirPrincipal();
    if (!aviso_) aviso_ = new Nota(texto, principal_);
    static_cast<QLabel*>(aviso_.data())->setText(texto);
    aviso_->show();
    colocarElAviso();
}

void Ventanas::colocarElAviso() {
    if (!aviso_ || principal_ == nullptr) return;
    const int ancho = std::min(420, principal_->width() - 24);
    const int alto = aviso_->heightForWidth(ancho);
    // Every part of the window is something to use (the tab's controls reach its foot), so the
    // note goes on the screen beside it: below, else above. Only a window with no room around it
    // gets the note over its foot, above the preset chips.
    const QRect marco = principal_->frameGeometry();
    const QScreen* pantalla = principal_->screen();
    const QRect libre = pantalla != nullptr ? pantalla->availableGeometry() : QRect();
    const int x = std::clamp(marco.center().x() - ancho / 2, libre.left(), std::max(libre.left(), libre.right() + 1 - ancho));
    QRect fuera;
    const char* lugar = "sobre el pie de la ventana";
    if (marco.bottom() + 1 + kSeparacionDelAviso + alto <= libre.bottom() + 1) {
        fuera = QRect(x, marco.bottom() + 1 + kSeparacionDelAviso, ancho, alto);
        lugar = "debajo de la ventana";
    } else if (marco.top() - kSeparacionDelAviso - alto >= libre.top()) {
        fuera = QRect(x, marco.top() - kSeparacionDelAviso - alto, ancho, alto);
        lugar = "encima de la ventana";
    }
    const bool mostrado = !aviso_->isHidden();
    QRect sitio = fuera;
    if (!fuera.isNull()) {
        // A tool window of the main window, kept by the window manager: it stays with the window,
        // above it and below whatever covers it, instead of above every window on the screen.
        if (!aviso_->isWindow())
            aviso_->setParent(principal_, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    } else {
        if (aviso_->isWindow()) aviso_->setParent(principal_, Qt::Widget);
        int fondo = principal_->height() - 12;
        int centro = principal_->width() / 2;
        const auto* pie = principal_->findChild<QWidget*>(QStringLiteral("pieDeFichas"));
        if (pie != nullptr && pie->isVisibleTo(principal_)) {
            const QRect r(pie->mapTo(principal_, QPoint()), pie->size());
            fondo = std::min(fondo, r.top() - 8);
            centro = std::clamp(r.center().x(), 12 + ancho / 2, principal_->width() - 12 - ancho / 2);
        }
        sitio = QRect(centro - ancho / 2, std::max(0, fondo - alto), ancho, alto);
    }
    aviso_->setGeometry(sitio);
    if (mostrado) {
        aviso_->show();
        aviso_->raise();
    }
    const QRect global = aviso_->isWindow() ? sitio : QRect(principal_->mapToGlobal(sitio.topLeft()), sitio.size());
    const std::string traza = std::string("aviso: ") + lugar + " " + std::to_string(global.x()) + " " +
                              std::to_string(global.y()) + " " + std::to_string(global.width()) + " " +
                              std::to_string(global.height());
    if (mostrado && traza != avisoTrazado_) {
        avisoTrazado_ = traza;
        Sonda::rastrear(traza);
    }
}

void Ventanas::abrirAjustes() {
    if (ajustes_ == nullptr) {
        auto* host = new QWidget;
        auto* capa = new QVBoxLayout(host);
        capa->setContentsMargins(0, 0, 0, 0);
        capa->addWidget(new VistaDeAjustes(facade_));
        ajustes_ = nuevaVentana(host, tr("Ajustes de Zunar"));
        ajustes_->setFixedSize(kAjustes);
        AjustesDeVentana::preparar(ajustes_);
        ajustes_->installEventFilter(this);
    }
    mostrar(ajustes_);
}

void Ventanas::mostrar(QWidget* ventana) {
    if (ventana == nullptr) return;
    fijarPolitica(Politica::regular);
    if (!ventana->isVisible()) {
        if (QScreen* pantalla = QGuiApplication::primaryScreen()) {
            QRect r(QPoint(), ventana->size());
            r.moveCenter(pantalla->availableGeometry().center());
            ventana->move(r.topLeft());
        }
        if (const auto marco = marcoGuardado(claveDe(ventana))) {
            // A frame stored on a monitor that is gone comes back onto one that is here.
            QList<QRect> pantallas;
            for (const QScreen* p : QGuiApplication::screens()) pantallas.push_back(p->availableGeometry());
            ventana->setGeometry(sobreUnaPantalla(*marco, pantallas));
        }
        const QSize minimo = ventana->minimumSize();
        const QRect g = ventana->geometry();
        if (g.width() < minimo.width() || g.height() < minimo.height()) {
            // Grown downwards and to the right: the top edge stays where it was.
            ventana->setGeometry(g.x(), g.y(), std::max(g.width(), minimo.width()),
                                 std::max(g.height(), minimo.height()));
        }
    }
    // A minimised window stays minimised through show(): bring it back first.
    if (ventana->isMinimized()) ventana->setWindowState(ventana->windowState() & ~Qt::WindowMinimized);
    ventana->show();
    ventana->raise();
    ventana->activateWindow();
    Sonda::rastrear("ventana: " + ventana->windowTitle().toStdString());
}

void Ventanas::fijarPolitica(Politica p) {
    if (politica_ == p) return;
    politica_ = p;
    emit politicaCambiada(p);
}

void Ventanas::revisarSiQuedaAlguna() {
    if ((principal_ != nullptr && principal_->isVisible()) || (ajustes_ != nullptr && ajustes_->isVisible())) return;
    fijarPolitica(Politica::accesoria);
}

QSize Ventanas::redimensionar(const QWidget* ventana, QSize propuesta) const {
    if (ventana != principal_ || ventana == nullptr) return propuesta;
    return {std::max(propuesta.width(), kMinimaPrincipal.width()),
            std::max(propuesta.height(), kMinimaPrincipal.height())};
}

const char* Ventanas::claveDe(const QObject* ventana) const {
    return ventana == principal_ ? kMarcoPrincipal : kMarcoAjustes;
}

QRect Ventanas::sobreUnaPantalla(const QRect& marco, const QList<QRect>& pantallas) {
    if (pantallas.isEmpty()) return marco;
    // The screen it overlaps most; overlapping none, the one nearest its middle.
    const auto distancia = [c = marco.center()](const QRect& r) {
        const int dx = std::max({r.left() - c.x(), 0, c.x() - r.right()});
        const int dy = std::max({r.top() - c.y(), 0, c.y() - r.bottom()});
        return static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy;
    };
    const QRect* mejor = &pantallas.front();
    for (const QRect& r : pantallas) {
        const QRect a = r & marco, b = *mejor & marco;
        const long long area = static_cast<long long>(a.width()) * a.height();
        const long long areaMejor = static_cast<long long>(b.width()) * b.height();
        if (area > areaMejor || (area == 0 && areaMejor == 0 && distancia(r) < distancia(*mejor))) mejor = &r;
    }
    const QRect& p = *mejor;
    QRect r(marco.topLeft(), marco.size().boundedTo(p.size()));
    r.moveLeft(std::clamp(r.left(), p.left(), p.right() - r.width() + 1));
    r.moveTop(std::clamp(r.top(), p.top(), p.bottom() - r.height() + 1));
    return r;
}

std::optional<QRect> Ventanas::marcoGuardado(const char* clave) {
    const auto lista = Preferencias::estandar().lista(clave);
    if (!lista || lista->size() != 4) return std::nullopt;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        const auto d = (*lista)[i].comoDoble();
        if (!d || !std::isfinite(*d) || std::abs(*d) > 1e6) return std::nullopt;
        v[i] = *d;
    }
    if (v[2] <= 0 || v[3] <= 0) return std::nullopt;
    return QRect(static_cast<int>(std::lround(v[0])), static_cast<int>(std::lround(v[1])),
                 static_cast<int>(std::lround(v[2])), static_cast<int>(std::lround(v[3])));
}

void Ventanas::guardarMarco(QWidget* ventana) {
    const QRect g = ventana->geometry();
    Preferencias::estandar().fijarLista(claveDe(ventana), {g.x(), g.y(), g.width(), g.height()});
}

bool Ventanas::eventFilter(QObject* objeto, QEvent* evento) {
    // This filter sees every event of the program: the two windows are picked out by address first.
    if (evento->type() == QEvent::Quit && objeto == QCoreApplication::instance()) saliendo_ = true;
    if (objeto == nullptr || (objeto != principal_ && objeto != ajustes_)) return false;
    auto* ventana = static_cast<QWidget*>(objeto);
    switch (evento->type()) {
        case QEvent::Hide:
            // A note beside the window goes with it.
            if (ventana == principal_ && aviso_ && aviso_->isWindow()) aviso_->hide();
            break;
        case QEvent::Resize:
        case QEvent::Move:
            if (ventana == principal_) colocarElAviso();
            if (ventana->isVisible() && !(ventana->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) {
                Reloj::actual().cancelar(guardado_);
                QPointer<QWidget> w = ventana;
                QPointer<Ventanas> yo = this;
                guardado_ = Reloj::actual().unaVez(kEsperaParaGuardar, [yo, w] {
                    if (yo && w) yo->guardarMarco(w);
                });
            }
            break;
        case QEvent::Close: {
            if (!(ventana->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) guardarMarco(ventana);
            // The closing window still counts as visible here; look on the next turn.
            QPointer<Ventanas> yo = this;
            QTimer::singleShot(0, this, [yo] {
                if (yo) yo->revisarSiQuedaAlguna();
            });
            // Hidden, not closed: a closed window loses its native window, and the one made for
            // the next show came back unpainted and unframed under openbox.
            if (saliendo_) break;
            evento->ignore();
            ventana->hide();
            return true;
        }
        default: break;
    }
    return false;
}

}  // namespace zunar
