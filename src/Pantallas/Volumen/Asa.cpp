/*
 * Paints a centred grid of dots on a fixed square widget; built as not visible, it still takes up
 * the square but paints nothing and has no tooltip.
 */
#include "Pantallas/Volumen/Asa.h"

#include "SistemaDeDiseno/Fichas.h"

#include <QPainter>

namespace zunar {

Asa::Asa(bool visible, QWidget* padre) : QWidget(padre), visible_(visible) {
    setFixedSize(kLado, kLado);
    if (visible_) setToolTip(tr("Arrástrala a otra salida"));
}

void Asa::paintEvent(QPaintEvent*) {
    if (!visible_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Fichas::texto3.en(this));
    constexpr double punto = 2.6, paso = 2.4;
    const double ancho = 2 * punto + paso;
    const double alto = 3 * punto + 2 * paso;
    // The leftover space is split evenly: the grid is 7.6 wide and 12.6 high, so in a 14 square it
    // starts at 3.2, 0.7.
    const double x0 = (kLado - ancho) / 2;
    const double y0 = (kLado - alto) / 2;
    for (int fila = 0; fila < 3; ++fila)
        for (int col = 0; col < 2; ++col)
            p.drawEllipse(QRectF(x0 + col * (punto + paso), y0 + fila * (punto + paso), punto, punto));
}

}  // namespace zunar
