/*
 * Collects a curve's grid lines as separate open strokes in one path. `paso` thins the columns
 * first, then `path` adds columns and level lines as the settings allow.
 */
#include "SistemaDeDiseno/FormaRejilla.h"

#include <algorithm>

namespace zunar {

int FormaRejilla::paso(double w) const {
    // A start below 1 would never grow by doubling. With w 600, n 31 and a start of 1, columns are
    // about 19.4 wide, so the step goes 1, 2, 4 and stops at 77.
    int paso = std::max(cadaCuantas, 1);
    while (paso < n && (w / n) * paso < 55) paso *= 2;
    return paso;
}

QPainterPath FormaRejilla::path(const QRectF& rect) const {
    QPainterPath c;
    const double w = rect.width() - 2 * pad.x();
    const double h = rect.height() - 2 * pad.y();
    const double cero = pad.y() + h / 2;
    if (soloCero) {
        c.moveTo(pad.x(), cero);
        c.lineTo(pad.x() + w, cero);
        return c;
    }
    if (parte != Parte::horizontales && n > 0) {
        const double arriba = aBorde ? 0 : pad.y();
        const double abajo = aBorde ? rect.height() : pad.y() + h;
        const int p = paso(w);
        for (int i = 0; i < n; ++i) {
            // Column 0 shows only at step 1; at step 4 the first line is column 4.
            const bool dibujar = i == 0 ? p == 1 : (p == 1 || i % p == 0);
            if (!dibujar) continue;
            const double x = pad.x() + w * i / std::max(n - 1, 1);
            c.moveTo(x, arriba);
            c.lineTo(x, abajo);
        }
    }
    if (conNiveles && parte != Parte::verticales) {
        std::vector<double> niveles;
        if (rect.height() >= 260)
            niveles = {-rango, -rango / 2, rango / 2, rango};
        else if (rect.height() >= 150)
            niveles = {-rango, rango};
        for (double v : niveles) {
            const double y = pad.y() + h / 2 - (h / 2) * (v / rango);
            c.moveTo(pad.x(), y);
            c.lineTo(pad.x() + w, y);
        }
    }
    return c;
}

}  // namespace zunar
