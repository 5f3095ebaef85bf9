/*
 * Fills the brand mark over the widget's current rectangle at each paint, so a resize or palette
 * change needs no stored path.
 */
#include "SistemaDeDiseno/FormaDeMarca.h"

#include <QPainter>

#include "SistemaDeDiseno/Glifo.h"

namespace zunar {

FormaDeMarca::FormaDeMarca(QWidget* padre) : QWidget(padre) { setAttribute(Qt::WA_TranslucentBackground); }

void FormaDeMarca::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.fillPath(Glifo::trazo(QRectF(rect())), palette().brush(foregroundRole()));
}

}  // namespace zunar
