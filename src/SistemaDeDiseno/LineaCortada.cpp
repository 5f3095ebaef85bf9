/*
 * Hands the widget's whole rectangle to one LineaDeTexto on each paint, so the cut follows the
 * current width and a resize needs no extra work.
 */
#include "SistemaDeDiseno/LineaCortada.h"

#include <QPainter>

namespace zunar {

LineaCortada::LineaCortada(QString texto, const QFont& fuente, Color color, QWidget* padre)
    : QWidget(padre), linea_{std::move(texto), fuente, color} {
    // Read from linea_, because the parameter has already been moved from.
    setAccessibleName(linea_.texto);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

LineaCortada::LineaCortada(QString texto, const QFont& fuente, Color color, const QString& nombre, QWidget* padre)
    : LineaCortada(std::move(texto), fuente, color, padre) {
    setObjectName(nombre);
}

QSize LineaCortada::sizeHint() const { return linea_.tamano(); }

// Zero width lets a layout squeeze the line below its text; the height does not give.
QSize LineaCortada::minimumSizeHint() const { return {0, linea_.tamano().height()}; }

void LineaCortada::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    linea_.pintar(p, rect(), Qt::AlignLeft | Qt::AlignVCenter, this);
}

}  // namespace zunar
