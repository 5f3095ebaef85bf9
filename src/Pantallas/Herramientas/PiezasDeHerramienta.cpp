#include "Pantallas/Herramientas/PiezasDeHerramienta.h"

#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Modificador.h"
#include "SistemaDeDiseno/Retratos.h"
#include "SistemaDeDiseno/VentanaTransparente.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace zunar {

VistaDeHerramienta::VistaDeHerramienta(QWidget* padre) : QWidget(padre) {
    auto* pila = new QVBoxLayout(this);
    pila->setContentsMargins(0, 0, 0, 0);
}

void VistaDeHerramienta::ponerCuerpo(QWidget* cuerpo) {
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

void VistaDeHerramienta::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    if (!Retratos::enCurso() && window() != this) VentanaTransparente::aplicar(window());
}

void VistaDeHerramienta::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    pintarCaja(p, this, 12, Fichas::ventanaSolida, Fichas::ventanaBorde);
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

void LineaDeHerramienta::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    LineaDeTexto l = linea_;
    l.texto = mostrado();
    l.pintar(p, QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter, this);
}

IconoDeHerramienta::IconoDeHerramienta(Icono icono) : icono_(icono) { setFixedSize(13, 13); }

void IconoDeHerramienta::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    EqIcono::pintar(p, icono_, QRectF(rect()), 13, Fichas::texto3.en(this));
}

}  // namespace zunar
