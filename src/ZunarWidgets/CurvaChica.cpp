/*
 * Draws a list of gains as a small line chart, with an optional faint fill below it. The widget's
 * paintEvent passes its stored values to dibujar, which gets its coordinates from puntos and
 * strokes straight segments between them.
 */
#include "ZunarWidgets/CurvaChica.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "ZunarWidgets/W.h"

namespace zunar {

CurvaChica::CurvaChica(std::vector<double> ganancias, const QColor& color, double grosor, bool conArea, QWidget* padre)
    : QWidget(padre), ganancias_(std::move(ganancias)), color_(color), grosor_(grosor), conArea_(conArea) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Gains are held to ±12 and y grows downward: 12 lands on the top edge, 0 at mid-height, -12 on
// the bottom. Three gains in a box 100 wide sit at x offsets 0, 50 and 100. The divisor is at
// least 1, so a single gain doesn't divide by zero.
std::vector<QPointF> CurvaChica::puntos(const std::vector<double>& ganancias, const QRectF& caja) {
    std::vector<QPointF> r;
    const double n = static_cast<double>(ganancias.size());
    for (std::size_t i = 0; i < ganancias.size(); ++i) {
        const double v = std::clamp(ganancias[i], -12.0, 12.0);
        r.emplace_back(caja.left() + caja.width() * static_cast<double>(i) / std::max(n - 1, 1.0),
                       caja.top() + caja.height() * (0.5 - v / 24));
    }
    return r;
}

void CurvaChica::dibujar(QPainter& p, const QRectF& caja, const std::vector<double>& ganancias, const QColor& color,
                         double grosor, bool conArea) {
    const auto pts = puntos(ganancias, caja);
    if (pts.empty()) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath linea(pts.front());
    for (std::size_t i = 1; i < pts.size(); ++i) linea.lineTo(pts[i]);
    if (pts.size() == 1) linea.lineTo(pts.front());  // a dot at the left edge
    if (conArea) {
        // The fill closes along the bottom of the box, not the zero line, so negative gains also
        // have area beneath them.
        QPainterPath area(QPointF(pts.front().x(), caja.bottom()));
        for (const auto& punto : pts) area.lineTo(punto);
        area.lineTo(pts.back().x(), caja.bottom());
        area.closeSubpath();
        p.fillPath(area, W::conOpacidad(color, 0.1));
    }
    QPen pluma(color, grosor, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pluma.setMiterLimit(10);
    p.strokePath(linea, pluma);
    p.restore();
}

void CurvaChica::paintEvent(QPaintEvent* /*evento*/) {
    QPainter p(this);
    dibujar(p, QRectF(rect()), ganancias_, color_, grosor_, conArea_);
}

}  // namespace zunar
