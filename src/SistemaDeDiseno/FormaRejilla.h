#pragma once
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

namespace zunar {

// The grid behind a curve: vertical column lines thinned to at least 55 pt apart, level lines by
// the rectangle's height, or only the zero line.
struct FormaRejilla {
    enum class Parte { todo, verticales, horizontales };

    double rango = 12;
    QPointF pad;
    int n = 0;
    bool soloCero = false;
    int cadaCuantas = 1;
    bool aBorde = false;     // vertical lines over the whole height
    bool conNiveles = true;  // the level lines
    Parte parte = Parte::todo;

    // The column step: doubled from cadaCuantas until columns are 55 pt apart or it reaches n.
    int paso(double ancho) const;
    QPainterPath path(const QRectF& rect) const;
};

}  // namespace zunar
