/*
 * Turns an icon's stroke descriptions into paths and pens, then paints them with whatever brush
 * the caller supplies. The layers from capas() depend on the icon and the side length alone, and
 * the brush goes in only while painting. The widget keeps just those two values and rebuilds the
 * layers at each paint. A caller that paints the same icon often can keep the layers and use the
 * overload that accepts them.
 */
#include "SistemaDeDiseno/EqIcono.h"

#include <QPainter>

#include <cmath>

#include "SistemaDeDiseno/RutaSVG.h"

namespace zunar {

namespace {

Qt::PenCapStyle remate(TrazoDeIcono::Remate r) {
    switch (r) {
        case TrazoDeIcono::Remate::redondo: return Qt::RoundCap;
        case TrazoDeIcono::Remate::cuadrado: return Qt::SquareCap;
        case TrazoDeIcono::Remate::plano: break;
    }
    return Qt::FlatCap;
}

Qt::PenJoinStyle union_(TrazoDeIcono::Union u) {
    switch (u) {
        case TrazoDeIcono::Union::redonda: return Qt::RoundJoin;
        case TrazoDeIcono::Union::bisel: return Qt::BevelJoin;
        case TrazoDeIcono::Union::inglete: break;
    }
    return Qt::MiterJoin;
}

// Rounds up so that a fractional side is not cut off: 13.5 gives 14 x 14, and a negative side
// gives 0 x 0.
QSize tamanoDe(double lado) {
    const int n = static_cast<int>(std::ceil(std::max(0.0, lado)));
    return {n, n};
}

}  // namespace

EqIcono::EqIcono(Icono icono, double lado, QWidget* padre) : QWidget(padre), icono_(icono), lado_(lado) {
    setFixedSize(tamanoDe(lado));
    setAttribute(Qt::WA_TranslucentBackground);
}

void EqIcono::fijarIcono(Icono icono) {
    if (icono == icono_) return;
    icono_ = icono;
    update();
}

std::vector<EqIcono::Capa> EqIcono::capas(Icono icono, double lado) {
    // Paths and line widths share this factor, so their proportions hold: at side 12 it is 0.5 and
    // a width of 2 becomes 1.
    const double escala = lado / 24;
    std::vector<Capa> lista;
    for (const TrazoDeIcono& trazo : trazos(icono)) {
        Capa capa;
        capa.camino = RutaSVG::path(trazo.d, escala);
        capa.relleno = trazo.relleno;
        if (trazo.relleno) {
            capa.camino.setFillRule(trazo.parImpar ? Qt::OddEvenFill : Qt::WindingFill);
            capa.pluma = QPen(Qt::NoPen);
        } else {
            capa.pluma = QPen(QBrush(Qt::black), trazo.grosor * escala, Qt::SolidLine, remate(trazo.remate),
                              union_(trazo.union_));
            // Qt's default limit is 2, which would cut sharp mitred corners short much sooner.
            capa.pluma.setMiterLimit(10);
        }
        lista.push_back(std::move(capa));
    }
    return lista;
}

void EqIcono::pintar(QPainter& pintor, Icono icono, const QRectF& caja, double lado, const QBrush& color) {
    pintar(pintor, capas(icono, lado), caja, lado, color);
}

// The layers come by value because their pens are changed below; the caller's own copy stays
// colourless and can be reused with another brush.
void EqIcono::pintar(QPainter& pintor, std::vector<Capa> capas, const QRectF& caja, double lado, const QBrush& color) {
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing);
    // Centres by `lado`, not by the rounded widget size: a side of 16 in a 20 x 20 box at the
    // origin starts at (2, 2).
    pintor.translate(caja.center() - QPointF(lado / 2, lado / 2));
    for (Capa& capa : capas) {
        if (capa.relleno) {
            pintor.fillPath(capa.camino, color);
        } else {
            capa.pluma.setBrush(color);
            pintor.strokePath(capa.camino, capa.pluma);
        }
    }
    pintor.restore();
}

QSize EqIcono::sizeHint() const { return tamanoDe(lado_); }

void EqIcono::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    pintar(pintor, icono_, QRectF(rect()), lado_, palette().brush(foregroundRole()));
}

}  // namespace zunar
