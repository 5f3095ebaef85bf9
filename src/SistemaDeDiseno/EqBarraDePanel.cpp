#include "SistemaDeDiseno/EqBarraDePanel.h"

#include "SistemaDeDiseno/ArrastrarLaVentana.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/PuestaDirecta.h"
#include "SistemaDeDiseno/Retratos.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QStackedLayout>

#include <cmath>

namespace zunar {

namespace {

// The dot's change of phase: ease-in-out over 0.6 s.
constexpr Fichas::Animacion fundidoDelPunto{Fichas::Animacion::Forma::entradaYSalida, 0.6, 0};

class Circulo : public QWidget {
public:
    Circulo(int lado, std::function<QColor(const QWidget*)> color, QWidget* padre = nullptr)
        : QWidget(padre), color_(std::move(color)) {
        setFixedSize(lado, lado);
    }
    std::optional<Color> fondo;  // the solid colour under it, painted first

    // A frame of its fade: over a solid colour it paints all of itself, so it goes straight to the
    // screen, without a paint of the window's and mostly without Qt's wait for the server.
    void pintarYa() { puesta_.repintarYa(*this); }
    int puestas() const { return puesta_.puestas(); }

protected:
    void paintEvent(QPaintEvent*) override {
        puesta_.pintadoPorQt();
        QPainter p(this);
        if (fondo) {
            // Past the rectangle: every device pixel the widget's clip holds, at any pixel ratio.
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.fillRect(QRectF(rect()).adjusted(-1, -1, 1, 1), fondo->en(this));
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(color_(this));
        p.drawEllipse(QRectF(rect()));
    }

private:
    std::function<QColor(const QWidget*)> color_;
    PuestaDirecta puesta_;
};

// The close button's face: a thin ×, on a soft square while the pointer is over it.
class Cruz : public QWidget {
public:
    explicit Cruz(int lado) { setFixedSize(lado, lado); }

    // The button it is the face of: it takes the pointer, the face follows it.
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() == QEvent::Enter || evento->type() == QEvent::Leave) {
            encima_ = evento->type() == QEvent::Enter;
            update();
        }
        return false;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool encima = encima_;
        if (encima) {
            QColor fondo = Fichas::texto.en(this);
            fondo.setAlphaF(0.12F);
            p.setPen(Qt::NoPen);
            p.setBrush(fondo);
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 5, 5);
        }
        p.setPen(QPen(encima ? Fichas::texto.en(this) : Fichas::texto2.en(this), 1.4, Qt::SolidLine, Qt::RoundCap));
        const QPointF c = QRectF(rect()).center();
        constexpr double brazo = 4;
        p.drawLine(c + QPointF(-brazo, -brazo), c + QPointF(brazo, brazo));
        p.drawLine(c + QPointF(-brazo, brazo), c + QPointF(brazo, -brazo));
    }

private:
    bool encima_ = false;
};

}  // namespace

EqBarraDePanel::EqBarraDePanel(QString titulo, std::function<void()> cerrar, std::optional<Color> punto, bool late,
                               QWidget* derecha, QWidget* padre)
    : QWidget(padre), late_(late), ahora_(Reloj::actual().ahora()) {
    setAttribute(Qt::WA_Hover);
    setFixedHeight(alto);
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(9);

    // The title takes no clicks, so they fall through to the drag area below it.
    auto* zona = new QWidget;
    auto* pila = new QStackedLayout(zona);
    pila->setStackingMode(QStackedLayout::StackAll);
    auto* cap = new EqCap({.texto = std::move(titulo)});
    cap->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* contenedor = new QWidget;
    auto* alinear = new QHBoxLayout(contenedor);
    alinear->setContentsMargins(0, 0, 0, 0);
    alinear->addWidget(cap, 0, Qt::AlignLeft | Qt::AlignVCenter);
    alinear->addStretch();
    contenedor->setAttribute(Qt::WA_TransparentForMouseEvents);
    pila->addWidget(contenedor);
    if (!Retratos::enCurso()) {
        arrastre_ = new ArrastrarLaVentana;
        pila->addWidget(arrastre_);
    }
    contenedor->raise();
    zona->setFixedHeight(alto);
    zona->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    fila->addWidget(zona, 1);

    if (punto) {
        const Color color = *punto;
        punto_ = new Circulo(7, [this, color](const QWidget* w) {
            QColor c = color.en(w);
            c.setAlphaF(static_cast<float>(c.alphaF() * opacidadDelPunto()));
            return c;
        });
        fila->addWidget(punto_);
    }
    // The dot fades nearly all the time it pulses, and each frame of a window's paint costs the
    // same however small the dot: 30 frames a second look as smooth at its 7 points and cost half.
    nivelDelPunto_ = std::make_unique<Transicion>(fundidoDelPunto, punto_, 1, 30);
    if (auto* circulo = static_cast<Circulo*>(punto_)) nivelDelPunto_->alPintar([circulo] { circulo->pintarYa(); });
    if (derecha != nullptr) fila->addWidget(derecha);

    // The desktop's close, at the trailing end as in every window's title bar.
    auto* cruz = new Cruz(alto);
    cerrar_ = new Plano(cruz, std::move(cerrar));
    cerrar_->installEventFilter(cruz);
    cerrar_->setObjectName(QStringLiteral("cerrar"));
    cerrar_->setAccessibleName(tr("Cerrar"));
    cerrar_->setToolTip(tr("Cerrar"));
    fila->addWidget(cerrar_);
}

EqBarraDePanel::~EqBarraDePanel() {
    if (reloj_ != 0) Reloj::actual().cancelar(reloj_);
}

QWidget* EqBarraDePanel::cerrar() const { return cerrar_; }

int EqBarraDePanel::puestasDelPunto() const {
    const auto* punto = static_cast<const Circulo*>(punto_);
    return punto != nullptr ? punto->puestas() : 0;
}

void EqBarraDePanel::sobreColorSolido(Color fondo) {
    auto* punto = static_cast<Circulo*>(punto_);
    if (punto == nullptr) return;
    punto->fondo = fondo;
    punto->setAttribute(Qt::WA_OpaquePaintEvent);
    punto->update();
}

bool EqBarraDePanel::encendido(std::chrono::system_clock::time_point ahora) {
    // Milliseconds since 2001-01-01 00:00:00 UTC; × 1.6 / 1000 is × 8 / 5000, done in integers so a
    // phase boundary is not missed by rounding.
    using namespace std::chrono;
    const long long ms = duration_cast<milliseconds>(ahora.time_since_epoch()).count() - 978307200000LL;
    const long long n = ms * 8;
    const long long fase = n >= 0 ? n / 5000 : -((-n + 4999) / 5000);
    return fase % 2 == 0;
}

double EqBarraDePanel::opacidadDelPunto() const { return late_ ? nivelDelPunto_->valor() : 1.0; }

void EqBarraDePanel::tic() {
    if (!late_) return;
    ahora_ = Reloj::actual().ahora();
    nivelDelPunto_->ir(encendido() ? 1.0 : 0.3);
}

bool EqBarraDePanel::event(QEvent* evento) {
    switch (evento->type()) {
        case QEvent::Show:
            // Only a pulsing dot looks at the time, on the beat its fade repaints at.
            if (late_ && reloj_ == 0) reloj_ = Reloj::actual().repetirAlCompas(0.3, [this] { tic(); });
            if (late_) nivelDelPunto_->saltar(encendido() ? 1.0 : 0.3);
            break;
        case QEvent::Hide:
            if (reloj_ != 0) Reloj::actual().cancelar(reloj_);
            reloj_ = 0;
            encima_ = false;
            break;
        case QEvent::Enter:
        case QEvent::HoverEnter:
            if (!encima_) {
                encima_ = true;
                update();
            }
            break;
        case QEvent::Leave:
        case QEvent::HoverLeave:
            if (encima_) {
                encima_ = false;
                update();
            }
            break;
        default: break;
    }
    return QWidget::event(evento);
}

}  // namespace zunar
