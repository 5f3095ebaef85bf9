/*
 * Paints a single flat strip across the whole widget, resolving the divider colour again at each
 * paint; the layout may stretch its width but not its height.
 */
#include "SistemaDeDiseno/EqFilete.h"

#include "SistemaDeDiseno/Fichas.h"

#include <QPainter>

namespace zunar {

EqFilete::EqFilete(QWidget* padre) : QWidget(padre) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(1);
}

void EqFilete::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Fichas::filete.en(this));
}

}  // namespace zunar
