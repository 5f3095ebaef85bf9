/*
 * Paints a row of rounded bars that looks random but is the same at every repaint, since the
 * heights come from a seeded sequence and not from stored state. The bars are laid out afresh from
 * the current size, and the leading share given by viva takes the accent colour.
 */
#include "SistemaDeDiseno/EqBarras.h"

#include "SistemaDeDiseno/Fichas.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace zunar {

std::vector<double> secuenciaSembrada(std::uint32_t semilla, int n) {
    // Seeds 0 and 1 therefore give the same sequence.
    std::uint32_t s = semilla <= 1 ? 1u : semilla;
    std::vector<double> q;
    for (int i = 0; i < n; ++i) {
        s = s * 1664525u + 1013904223u;  // wraps modulo 2^32
        // Dividing by 2^32 keeps each value in [0, 1).
        q.push_back(static_cast<double>(s) / 4294967296.0);
    }
    return q;
}

EqBarras::EqBarras(int n, std::uint32_t semilla, double viva, double relleno, QWidget* padre)
    : QWidget(padre), n_(n), semilla_(semilla), viva_(viva), relleno_(relleno) {}

std::vector<EqBarras::Barra> EqBarras::barras(int n, std::uint32_t semilla, double viva, double relleno, QSizeF t) {
    std::vector<Barra> r;
    if (n <= 0) return r;
    // Width 100, 10 bars and relleno 0.6 give slots of 10, bars of 6 and a margin of 2 on each
    // side.
    const double slot = t.width() / n, b = std::max(slot * relleno, 2.0), margen = (slot - b) / 2;
    const auto q = secuenciaSembrada(semilla, n);
    for (int i = 0; i < n; ++i) {
        // The arc is 0 at the first bar and peaks mid-row; i stays below n, so the sine is not
        // negative and the fractional power is defined.
        const double arco = std::pow(std::sin(std::numbers::pi * i / n), 0.7);
        const double h =
            t.height() * std::max((arco * 0.65 + 0.35) * (q[static_cast<std::size_t>(i)] * 0.65 + 0.35), 0.08);
        // With n = 10 and viva = 0.5, bars 0 to 4 are live: bar 5 gives 0.5, which is not below
        // it.
        r.push_back({QRectF(margen + slot * i, (t.height() - h) / 2, b, h), static_cast<double>(i) / n < viva});
    }
    return r;
}

void EqBarras::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (const Barra& b : barras(n_, semilla_, viva_, relleno_, size())) {
        p.setBrush((b.viva ? Fichas::acento() : Fichas::control2).en(this));
        p.drawRoundedRect(b.rect, b.rect.width() / 2, b.rect.width() / 2);
    }
}

}  // namespace zunar
