/*
 * Draws a decorative row of round-ended bars, centred vertically, whose heights come from a seeded
 * sequence; barras recomputes them at each paint from the count, seed and current size.
 */
#include "SistemaDeDiseno/EqEspectro.h"

#include "SistemaDeDiseno/EqBarras.h"
#include "SistemaDeDiseno/Fichas.h"

#include <QPainter>

namespace zunar {

EqEspectro::EqEspectro(int n, std::uint32_t semilla, bool delCuarto, QWidget* padre)
    : QWidget(padre), n_(n), semilla_(semilla), delCuarto_(delCuarto) {}

std::vector<QRectF> EqEspectro::barras(int n, std::uint32_t semilla, QSizeF t) {
    std::vector<QRectF> r;
    if (n <= 0) return r;
    const double slot = t.width() / n, b = slot * 0.42;
    const auto q = secuenciaSembrada(semilla, n);
    for (int i = 0; i < n; ++i) {
        // Heights taper to the right: for a sequence value of 1, the first bar takes 0.9 of the
        // height and the middle one 0.625. No bar falls below 0.06.
        const double h =
            t.height() * std::max((0.9 - 0.55 * i / n) * (q[static_cast<std::size_t>(i)] * 0.6 + 0.4), 0.06);
        r.push_back(QRectF((slot - b) / 2 + slot * i, (t.height() - h) / 2, b, h));
    }
    return r;
}

void EqEspectro::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush((delCuarto_ ? Fichas::texto2.conOpacidad(0.35) : Fichas::acento()).en(this));
    for (const QRectF& b : barras(n_, semilla_, size())) p.drawRoundedRect(b, b.width() / 2, b.width() / 2);
}

}  // namespace zunar
