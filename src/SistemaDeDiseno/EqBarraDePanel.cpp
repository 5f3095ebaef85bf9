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
    std::function<bool()> conCruz;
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
        if (conCruz && conCruz()) {
            p.setPen(
                QPen(QColor(0, 0, 0, static_cast<int>(std::lround(0.55 * 255))), 1.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(3, 3), QPointF(7, 7));
            p.drawLine(QPointF(7, 3), QPointF(3, 7));
        }
    }

private:
    std::function<QColor(const QWidget*)> color_;
    PuestaDirecta puesta_;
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

    auto* semaforo = new QWidget;
    auto* luces = new QHBoxLayout(semaforo);
    luces->setContentsMargins(0, 0, 0, 0);
    luces->setSpacing(8);
    auto* rojo = new Circulo(10, [](const QWidget* w) { return Fichas::rojo.en(w); });
    rojo->conCruz = [this] { return encima_; };
    cerrar_ = new Plano(rojo, std::move(cerrar));
    cerrar_->setAccessibleName(tr("Cerrar"));
    luces->addWidget(cerrar_);
    luces->addWidget(new Circulo(10, [](const QWidget* w) { return Fichas::amarillo.conOpacidad(0.3).en(w); }));
    luces->addWidget(new Circulo(10, [](const QWidget* w) { return Fichas::verde.conOpacidad(0.3).en(w); }));
    fila->addWidget(semaforo);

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
