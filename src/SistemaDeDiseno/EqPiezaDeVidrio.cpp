/*
 * Paints glass-like faces from flat fills and white vertical gradients laid over one another.
 * modelo() turns the fields into layers, and the static pintar() draws them from the base up to
 * the edge. Both the widget and other controls, such as the knob, paint through that function, so
 * a change there reaches them all. EqVidrio and vidrio() are plainer: each fills a rectangle with
 * one solid colour.
 */
#include "SistemaDeDiseno/EqPiezaDeVidrio.h"

#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Modificador.h"

#include <QLinearGradient>
#include <QPainter>

namespace zunar {

namespace {

QLinearGradient degradado(const QRectF& marco, const std::vector<EqPiezaDeVidrio::Parada>& paradas) {
    // Both ends share the same x, so the gradient runs straight down and stop 0 is the top edge of
    // `marco`.
    QLinearGradient g(marco.topLeft(), marco.bottomLeft());
    for (const auto& parada : paradas) g.setColorAt(parada.donde, colorRGB(0xFFFFFF, parada.opacidad));
    return g;
}

class FondoSolido : public Modificador {
public:
    using Modificador::Modificador;

protected:
    void pintarDetras(QPainter& p) override { p.fillRect(widget()->rect(), Fichas::ventanaSolida.en(widget())); }
    bool pintaDetras() const override { return true; }
};

}  // namespace

QPainterPath Figura::en(const QRectF& marco) const {
    QPainterPath camino;
    // In a frame that is not square this gives an ellipse, and `radio` is not used.
    if (tipo == Tipo::circulo)
        camino.addEllipse(marco);
    else
        camino.addRoundedRect(marco, radio, radio);
    return camino;
}

EqPiezaDeVidrio::EqPiezaDeVidrio(Campos campos, QWidget* padre) : QWidget(padre), campos_(campos) {
    // Mouse events pass through to what lies beneath, so a face laid over a control does not block
    // it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void EqPiezaDeVidrio::fijar(Campos campos) {
    campos_ = campos;
    update();
}

EqPiezaDeVidrio::Capas EqPiezaDeVidrio::modelo(const Campos& c) {
    Capas capas;
    capas.base = Fichas::vidrioSimulado;
    capas.tinte = c.tinte;
    // A sheen of 0.26 starts at 0.26, falls to about 0.073 at 42% of the height and is gone at
    // 72%.
    capas.brillo = {{0, c.brillo}, {0.42, c.brillo * 0.28}, {0.72, 0}};
    if (c.rebote > 0) capas.rebote = {{0.55, 0}, {0.86, c.rebote * 0.35}, {1, c.rebote}};
    // The bottom of the edge brightens with the reflected light: 0 gives 0.06 and 0.4 gives 0.28.
    // A negative value counts as 0, so the opacity does not drop below 0.06.
    capas.borde = {{0, 0.42}, {0.5, 0.06}, {1, std::max(0.0, c.rebote) * 0.55 + 0.06}};
    return capas;
}

void EqPiezaDeVidrio::pintar(QPainter& p, const QRectF& marco, const Campos& campos, const QWidget* widget) {
    const Capas capas = modelo(campos);
    const QPainterPath figura = campos.figura.en(marco);
    // Callers go on drawing with the same painter, so its pen, brush and hints are put back at the
    // end.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(figura, capas.base.en(widget));
    if (capas.tinte) p.fillPath(figura, capas.tinte->en(widget));
    p.fillPath(figura, degradado(marco, capas.brillo));
    if (!capas.rebote.empty()) p.fillPath(figura, degradado(marco, capas.rebote));
    // The 1 pt edge lies inside the shape.
    const QRectF dentro = marco.adjusted(0.5, 0.5, -0.5, -0.5);
    Figura interior = campos.figura;
    // The radius shrinks by the same half point as the frame, which keeps the edge parallel to the
    // outline: 10 becomes 9.5, and 0 stays 0.
    interior.radio = std::max(0.0, interior.radio - 0.5);
    p.setPen(QPen(QBrush(degradado(marco, capas.borde)), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(interior.en(dentro));
    p.restore();
}

void EqPiezaDeVidrio::paintEvent(QPaintEvent*) {
    QPainter p(this);
    pintar(p, QRectF(rect()), campos_, this);
}

EqVidrio::EqVidrio(Material material, Mezcla mezcla, QWidget* padre) : QWidget(padre), mezcla_(mezcla) {
    vista_.pedido = material;
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void EqVidrio::fijar(Material material, Mezcla mezcla) {
    vista_.pedido = material;
    mezcla_ = mezcla;
    update();
}

Material EqVidrio::materialMostrado() const { return vista_.acomodar(AspectoDeVentana::de(this)); }

void EqVidrio::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Fichas::vidrioSimulado.en(this));
}

// Each call makes a new backdrop for the widget, so one call per widget is enough.
void vidrio(QWidget* widget, Material) { new FondoSolido(widget); }

}  // namespace zunar
