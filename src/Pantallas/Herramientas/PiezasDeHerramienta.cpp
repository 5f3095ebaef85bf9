#include "Pantallas/Herramientas/PiezasDeHerramienta.h"

#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Modificador.h"
#include "SistemaDeDiseno/Retratos.h"
#include "SistemaDeDiseno/VentanaTransparente.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace zunar {

VistaDeHerramienta::VistaDeHerramienta(QWidget* padre) : QWidget(padre) {
    auto* pila = new QVBoxLayout(this);
    pila->setContentsMargins(0, 0, 0, 0);
}

void VistaDeHerramienta::ponerCuerpo(QWidget* cuerpo) {
    if (cuerpo_ != nullptr && cuerpo != nullptr) {
        for (auto* boton : cuerpo_->findChildren<QAbstractButton*>()) {
            if (!boton->isDown()) continue;
            if (!pendiente_) boton->installEventFilter(this);
            pendiente_.reset(cuerpo);
            return;
        }
    }
    pendiente_.reset();  // a newer body than the one waiting
    if (cuerpo == nullptr) return;
    if (cuerpo_) {
        cuerpo_->hide();
        cuerpo_->setParent(nullptr);
        cuerpo_->deleteLater();
    }
    cuerpo_ = cuerpo;
    layout()->addWidget(cuerpo);
    cuerpo->show();
    adjustSize();
}

bool VistaDeHerramienta::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonRelease) {
        objeto->removeEventFilter(this);
        // After the button has handled its release (and maybe rebuilt the body itself).
        QTimer::singleShot(0, this, [this] {
            if (pendiente_) ponerCuerpo(pendiente_.release());
        });
    }
    return QWidget::eventFilter(objeto, evento);
}

void VistaDeHerramienta::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    if (!Retratos::enCurso() && window() != this) VentanaTransparente::aplicar(window());
}

void VistaDeHerramienta::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    pintarCaja(p, this, 12, Fichas::ventanaSolida, Fichas::ventanaBorde);
}

TicDeHerramienta::TicDeHerramienta(QWidget* vista, std::function<void()> accion)
    : ritmo_(new RitmoALaVista(vista, 1, std::move(accion))) {}

TicDeHerramienta::~TicDeHerramienta() { delete ritmo_; }

void TicDeHerramienta::cada(double segundos) {
    if (segundos == intervalo_) return;
    intervalo_ = segundos;
    if (ritmo_ == nullptr) return;
    if (segundos > 0) ritmo_->fijarPeriodo(segundos);
    ritmo_->querer(segundos > 0);
}

void pintarCaja(QPainter& p, const QWidget* w, double radio, const Color& fondo, const Color& borde) {
    const QRectF marco(w->rect());
    p.fillPath(rectanguloRedondeado(marco, radio), fondo.en(w));
    p.setPen(QPen(borde.en(w), 1));
    p.drawPath(rectanguloRedondeado(marco.adjusted(0.5, 0.5, -0.5, -0.5), radio - 0.5));
}

QWidget* filaDeHerramienta(int espacio) {
    auto* w = new QWidget;
    auto* f = new QHBoxLayout(w);
    f->setContentsMargins(0, 0, 0, 0);
    f->setSpacing(espacio);
    return w;
}

LineaDeHerramienta::LineaDeHerramienta(LineaDeTexto linea, Qt::TextElideMode corte)
    : linea_(std::move(linea)), corte_(corte) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(linea_.texto);
    setSizePolicy(corte_ == Qt::ElideNone ? QSizePolicy::Fixed : QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMinimumWidth(corte_ == Qt::ElideNone ? linea_.tamano().width() : 0);
    setFixedHeight(linea_.tamano().height());
}

QString LineaDeHerramienta::mostrado() const {
    if (corte_ == Qt::ElideNone) return linea_.texto;
    return QFontMetricsF(linea_.fuente).elidedText(linea_.texto, corte_, width());
}

void LineaDeHerramienta::fijarTexto(const QString& texto) {
    if (texto == linea_.texto) return;
    const QSize antes = linea_.tamano();
    linea_.texto = texto;
    setAccessibleName(texto);
    if (linea_.tamano() != antes) {
        if (corte_ == Qt::ElideNone) setMinimumWidth(linea_.tamano().width());
        updateGeometry();
    }
    update();
}

void LineaDeHerramienta::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    LineaDeTexto l = linea_;
    l.texto = mostrado();
    l.pintar(p, QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter, this);
}

TrozosDeHerramienta::TrozosDeHerramienta(std::vector<LineaDeTexto> trozos) : trozos_(std::move(trozos)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(trozos_.empty() ? 0 : trozos_.front().tamano().height());
}

QSize TrozosDeHerramienta::sizeHint() const {
    double ancho = 0;
    for (const auto& t : trozos_) ancho += QFontMetricsF(t.fuente).horizontalAdvance(t.texto);
    return {static_cast<int>(std::ceil(ancho)) + 1, height()};
}

void TrozosDeHerramienta::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    double x = 0;
    for (std::size_t i = 0; i < trozos_.size(); ++i) {
        LineaDeTexto t = trozos_[i];
        const QFontMetricsF m(t.fuente);
        if (i + 1 == trozos_.size()) t.texto = m.elidedText(t.texto, Qt::ElideMiddle, width() - x);
        const double a = m.horizontalAdvance(t.texto);
        t.pintar(p, QRectF(x, 0, a + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, this);
        x += a;
    }
}

void pintarEtiquetasRepartidas(QPainter& p, const QRectF& marco, const QStringList& etiquetas, const QFont& fuente,
                               const QWidget* w) {
    const QFontMetricsF m(fuente);
    double ocupado = 0;
    for (const auto& s : etiquetas) ocupado += m.horizontalAdvance(s);
    const double hueco = etiquetas.size() > 1 ? (marco.width() - ocupado) / static_cast<double>(etiquetas.size() - 1) : 0;
    double x = marco.x();
    for (const auto& s : etiquetas) {
        LineaDeTexto{s, fuente, Fichas::texto3}.pintar(p, QRectF(x, marco.y(), m.horizontalAdvance(s) + 1, marco.height()),
                                                      Qt::AlignLeft | Qt::AlignVCenter, w);
        x += m.horizontalAdvance(s) + hueco;
    }
}

IconoDeHerramienta::IconoDeHerramienta(Icono icono) : icono_(icono) { setFixedSize(13, 13); }

void IconoDeHerramienta::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    EqIcono::pintar(p, icono_, QRectF(rect()), 13, Fichas::texto3.en(this));
}

}  // namespace zunar
