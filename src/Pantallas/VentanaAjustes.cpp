/*
 * Fills the widget's whole rectangle with the solid window colour, as resolved for this widget, at
 * each paint.
 */
#include "Pantallas/VentanaAjustes.h"

#include "SistemaDeDiseno/Fichas.h"

#include <QPainter>

namespace zunar {

VentanaAjustes::VentanaAjustes(ZunarFacade& facade, QWidget* padre) : QWidget(padre), facade_(facade) {}

void VentanaAjustes::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Fichas::ventanaSolida.en(this));
}

}  // namespace zunar
