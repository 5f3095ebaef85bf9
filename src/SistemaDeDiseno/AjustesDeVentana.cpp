#include "SistemaDeDiseno/AjustesDeVentana.h"

#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/Fichas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <array>

namespace zunar {

namespace {

constexpr const char* kContenedor = "semaforos";
int acomodosHechos = 0;
Qt::Edges ultimoBordePedido;

QWidget* contenedorDe(QWidget* ventana) {
    return ventana->findChild<QWidget*>(kContenedor, Qt::FindDirectChildrenOnly);
}

void pintarFondo(QWidget* ventana) {
    QPalette paleta = ventana->palette();
    paleta.setColor(QPalette::Window, Fichas::ventanaSolida.en(ventana));
    ventana->setPalette(paleta);
    ventana->setAutoFillBackground(true);
}

// The window-level part: sees the mouse before any widget does (resize bands, the bar's double
// click and, for movable windows, the bar's press) and the window's own show and appearance events.
class Marco : public QObject {
public:
    Marco(QWidget* ventana, bool redimensionable, bool movible)
        : QObject(ventana), ventana_(ventana), redimensionable_(redimensionable), movible_(movible) {}

    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto == ventana_) {
            if (evento->type() == QEvent::Show) {
                AjustesDeVentana::acomodarSemaforos(ventana_);
                AjustesDeVentana::Vigilante::compartido().vigilar(ventana_);
            } else if (evento->type() == AspectoDeVentana::evento()) {
                pintarFondo(ventana_);
            }
            return false;
        }
        const auto t = evento->type();
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick) return false;
        auto* raton = static_cast<QMouseEvent*>(evento);
        if (raton->button() != Qt::LeftButton) return false;
        const QPointF p = raton->position();
        QWindow* ventana = ventana_->windowHandle();
        if (redimensionable_ && t == QEvent::MouseButtonPress && !(ventana_->windowState() & Qt::WindowMaximized)) {
            const Qt::Edges bordes = bordesEn(p);
            if (bordes) {
                ultimoBordePedido = bordes;
                ventana->startSystemResize(bordes);
                return true;
            }
        }
        if (p.y() >= AjustesDeVentana::barraPara(ventana_->size()).alto || sobreUnBoton(p)) return false;
        if (t == QEvent::MouseButtonDblClick && redimensionable_) {
            if (ventana_->isMaximized())
                ventana_->showNormal();
            else
                ventana_->showMaximized();
            return true;
        }
        if (t == QEvent::MouseButtonPress && movible_) {
            ventana->startSystemMove();
            return true;
        }
        return false;
    }

private:
    Qt::Edges bordesEn(QPointF p) const {
        const double b = AjustesDeVentana::kBandaDeBorde;
        Qt::Edges e;
        if (p.x() < b) e |= Qt::LeftEdge;
        if (p.x() >= ventana_->width() - b) e |= Qt::RightEdge;
        if (p.y() < b) e |= Qt::TopEdge;
        if (p.y() >= ventana_->height() - b) e |= Qt::BottomEdge;
        return e;
    }
    bool sobreUnBoton(QPointF p) const {
        QWidget* c = contenedorDe(ventana_);
        if (c == nullptr) return false;
        for (auto* b : c->findChildren<BotonDeVentana*>())
            if (QRect(b->mapTo(ventana_, QPoint()), b->size()).contains(p.toPoint())) return true;
        return false;
    }

    QWidget* ventana_;
    bool redimensionable_;
    bool movible_;
};

}  // namespace

AjustesDeVentana::Barra AjustesDeVentana::barraPara(QSize marco) {
    if (marco.width() < 860 || marco.height() < 560) return {38, 14};
    return {52, 22};
}

int AjustesDeVentana::acomodos() { return acomodosHechos; }
Qt::Edges AjustesDeVentana::ultimoBorde() { return ultimoBordePedido; }

void AjustesDeVentana::preparar(QWidget* ventana, bool redimensionable, bool movible) {
    ventana->setWindowFlag(Qt::FramelessWindowHint, true);
    pintarFondo(ventana);
    auto* contenedor = new QWidget(ventana);
    contenedor->setObjectName(kContenedor);
    auto* cerrar = new BotonDeVentana(BotonDeVentana::Cual::cerrar, contenedor);
    auto* minimizar = new BotonDeVentana(BotonDeVentana::Cual::minimizar, contenedor);
    auto* maximizar = new BotonDeVentana(BotonDeVentana::Cual::maximizar, contenedor);
    maximizar->setEnabled(redimensionable);
    QObject::connect(cerrar, &QAbstractButton::clicked, ventana, [ventana] { ventana->close(); });
    QObject::connect(minimizar, &QAbstractButton::clicked, ventana, [ventana] { ventana->showMinimized(); });
    QObject::connect(maximizar, &QAbstractButton::clicked, ventana, [ventana] {
        if (ventana->isMaximized())
            ventana->showNormal();
        else
            ventana->showMaximized();
    });
    auto* marco = new Marco(ventana, redimensionable, movible);
    ventana->installEventFilter(marco);
    ventana->winId();  // the window handle exists from here on
    if (QWindow* w = ventana->windowHandle()) w->installEventFilter(marco);
    acomodarSemaforos(ventana);
}

void AjustesDeVentana::acomodarSemaforos(QWidget* ventana) {
    ++acomodosHechos;
    QWidget* contenedor = contenedorDe(ventana);
    if (contenedor == nullptr) return;
    const Barra b = barraPara(ventana->size());
    const int alto = static_cast<int>(b.alto);
    if (std::abs(contenedor->height() - b.alto) > 0.5 || contenedor->width() != static_cast<int>(2 * b.x + 52))
        contenedor->setGeometry(0, 0, static_cast<int>(2 * b.x + 52), alto);
    int i = 0;
    for (auto* boton : contenedor->findChildren<BotonDeVentana*>(Qt::FindDirectChildrenOnly)) {
        const QSize t = boton->sizeHint();
        boton->setGeometry(static_cast<int>(b.x + 20 * i - (t.width() - 12) / 2.0), (alto - t.height()) / 2, t.width(),
                           t.height());
        ++i;
    }
    contenedor->raise();
}

AjustesDeVentana::Vigilante& AjustesDeVentana::Vigilante::compartido() {
    static auto* vigilante = new Vigilante;  // lives for the whole process
    return *vigilante;
}

void AjustesDeVentana::Vigilante::vigilar(QWidget* ventana) {
    if (!vigiladas_.insert(ventana).second) return;
    ventana->installEventFilter(this);
    QObject::connect(ventana, &QObject::destroyed, this, [this, ventana] { vigiladas_.erase(ventana); });
}

bool AjustesDeVentana::Vigilante::eventFilter(QObject* objeto, QEvent* evento) {
    switch (evento->type()) {
        case QEvent::Resize:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::WindowStateChange: {
            // One layout per turn however many notifications a change brings.
            if (!pendientes_.insert(objeto).second) break;
            QPointer<QWidget> ventana = static_cast<QWidget*>(objeto);
            QTimer::singleShot(0, this, [this, ventana, objeto] {
                pendientes_.erase(objeto);
                if (ventana) acomodarSemaforos(ventana);
            });
            break;
        }
        case QEvent::Close:
            vigiladas_.erase(objeto);
            objeto->removeEventFilter(this);
            break;
        default: break;
    }
    return false;
}

BotonDeVentana::BotonDeVentana(Cual cual, QWidget* padre) : QAbstractButton(padre), cual_(cual) {
    setFocusPolicy(Qt::NoFocus);
    resize(sizeHint());
    static constexpr std::array<const char*, 3> nombres = {QT_TR_NOOP("Cerrar"), QT_TR_NOOP("Minimizar"),
                                                           QT_TR_NOOP("Maximizar")};
    setAccessibleName(tr(nombres[static_cast<int>(cual)]));
}

void BotonDeVentana::enterEvent(QEnterEvent* evento) {
    encima_ = true;
    update();
    QAbstractButton::enterEvent(evento);
}
void BotonDeVentana::leaveEvent(QEvent* evento) {
    encima_ = false;
    update();
    QAbstractButton::leaveEvent(evento);
}

void BotonDeVentana::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Color& color = cual_ == Cual::cerrar      ? Fichas::rojo
                         : cual_ == Cual::minimizar ? Fichas::amarillo
                                                    : Fichas::verde;
    QColor relleno = isEnabled() ? color.en(this) : Fichas::texto3.en(this);
    p.setPen(Qt::NoPen);
    p.setBrush(relleno);
    p.drawEllipse(QRectF(rect()).adjusted(0, 0, 0, 0));
    if (!encima_ || !isEnabled()) return;
    // The symbol, dark on the colour, while the pointer is over the button.
    p.setPen(QPen(QColor(0, 0, 0, 150), 1.2, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = QRectF(rect()).center();
    if (cual_ == Cual::cerrar) {
        p.drawLine(c + QPointF(-2.5, -2.5), c + QPointF(2.5, 2.5));
        p.drawLine(c + QPointF(-2.5, 2.5), c + QPointF(2.5, -2.5));
    } else {
        p.drawLine(c + QPointF(-3, 0), c + QPointF(3, 0));
        if (cual_ == Cual::maximizar) p.drawLine(c + QPointF(0, -3), c + QPointF(0, 3));
    }
}

}  // namespace zunar
