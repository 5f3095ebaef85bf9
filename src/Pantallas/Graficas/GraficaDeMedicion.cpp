/*
 * Draws a small chart of two optional per-band curves, a deviation and a correction, over a fixed
 * grid. `fijar` stores new values and asks for a repaint; the paint rebuilds the paths from them
 * and the current size through `construir`, then lays them from back to front: grid, zero line,
 * deviation, correction area, correction line. `construir` is static and knows no colours, so the
 * geometry can be had without a widget.
 */
#include "Pantallas/Graficas/GraficaDeMedicion.h"

#include <QPainter>

#include <algorithm>

#include "Dominio/Banda.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/FormaCurva.h"

namespace zunar {

namespace {

// Clamps its own copy of the values, so a gain beyond the range runs along the edge of the plot
// instead of leaving it.
std::vector<QPointF> puntosDeMedicion(const Rejilla& r, std::vector<double> valores) {
    for (double& v : valores) v = std::clamp(v, -r.rango, r.rango);
    return r.puntos(valores);
}

}  // namespace

GraficaDeMedicion::GraficaDeMedicion(std::optional<std::vector<double>> desvio,
                                     std::optional<std::vector<double>> correccion, double rango, QWidget* padre)
    : QWidget(padre), desvio_(std::move(desvio)), correccion_(std::move(correccion)), rango_(rango) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void GraficaDeMedicion::fijar(std::optional<std::vector<double>> desvio, std::optional<std::vector<double>> correccion,
                              double rango) {
    desvio_ = std::move(desvio);
    correccion_ = std::move(correccion);
    rango_ = rango;
    update();
}

QPainterPath GraficaDeMedicion::escalones(const std::vector<QPointF>& p) {
    QPainterPath camino;
    if (p.empty()) return camino;
    camino.moveTo(p[0]);
    for (std::size_t i = 1; i < p.size(); ++i) {
        // Both control points take the middle x, each at the height of its own end, which makes
        // the curve level at both points: from (0, 10) to (8, 2) the controls are (4, 10) and (4,
        // 2).
        const double medio = (p[i - 1].x() + p[i].x()) / 2;
        camino.cubicTo(QPointF(medio, p[i - 1].y()), QPointF(medio, p[i].y()), p[i]);
    }
    return camino;
}

GraficaDeMedicion::Capas GraficaDeMedicion::construir(const std::optional<std::vector<double>>& desvio,
                                                      const std::optional<std::vector<double>>& correccion,
                                                      double rango, QSizeF lienzo) {
    Rejilla r;
    // Margins of 4 px at the sides and 6 px above and below: a 320 by 120 canvas leaves a plot of
    // 312 by 108 with zero at y = 60.
    r.px = 4;
    r.py = 6;
    r.w = lienzo.width() - 8;
    r.h = lienzo.height() - 12;
    r.rango = rango;
    r.n = Banda::cuantas;
    const double cero = 6 + r.h / 2;

    Capas c;
    for (int i = 0; i < r.n; i += 4) {
        const double x = 4 + r.w * i / std::max(r.n - 1, 1);
        c.rejilla.moveTo(x, 6);
        c.rejilla.lineTo(x, r.h + 6);
    }
    for (double signo : {-1.0, 1.0}) {
        // With `rango` 12 and a plot 108 high the lines fall 27 px either side of zero. `rango`
        // divides here, so it must not be zero.
        const double y = cero - signo * (6 / rango) * (r.h / 2);
        c.rejilla.moveTo(4, y);
        c.rejilla.lineTo(r.w + 4, y);
    }
    c.cero.moveTo(4, cero);
    c.cero.lineTo(r.w + 4, cero);

    if (desvio) c.desvio = escalones(puntosDeMedicion(r, *desvio));
    // An empty correction draws nothing: the area needs a first and a last point.
    if (correccion && !correccion->empty()) {
        const auto p = puntosDeMedicion(r, *correccion);
        c.correccion = escalones(p);
        QPainterPath area = *c.correccion;
        area.lineTo(p.back().x(), cero);
        area.lineTo(p.front().x(), cero);
        area.closeSubpath();
        c.area = area;
    }
    return c;
}

void GraficaDeMedicion::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::Antialiasing);
    const Aspecto aspecto = AspectoDeVentana::de(this);
    const Capas c = construir(desvio_, correccion_, rango_, QSizeF(size()));
    pintor.strokePath(c.rejilla, QPen(Fichas::filete.en(aspecto), 1));
    pintor.strokePath(c.cero, QPen(Fichas::filete2.en(aspecto), 1));
    if (c.desvio) {
        QPen pluma(Fichas::texto3.en(aspecto), 1.5);
        pluma.setDashPattern({2, 2});  // 3 on 3 off, in widths of 1.5
        pintor.strokePath(*c.desvio, pluma);
    }
    if (c.area) pintor.fillPath(*c.area, Fichas::acento().conOpacidad(0.12).en(aspecto));
    if (c.correccion)
        pintor.strokePath(*c.correccion, QPen(Fichas::acento().en(aspecto), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

}  // namespace zunar
