#pragma once
#include <QColor>
#include <QRectF>

class QPainter;

namespace zunar {

// The few symbols the widgets draw, of their own: plus, minus, a speaker with waves and a muted
// speaker, `puntos` high, centred in a box.
enum class Glifo { mas, menos, altavoz, altavozMudo };
void dibujarGlifo(QPainter& p, Glifo glifo, const QRectF& caja, double puntos, const QColor& color, bool grueso);

}  // namespace zunar
