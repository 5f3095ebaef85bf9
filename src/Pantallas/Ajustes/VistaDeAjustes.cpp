#include "Pantallas/Ajustes/VistaDeAjustes.h"

#include "SistemaDeDiseno/Fichas.h"

#include <QPainter>

namespace zunar {

VistaDeAjustes::VistaDeAjustes(ZunarFacade& facade, QWidget* padre) : QWidget(padre), facade_(facade) {}

void VistaDeAjustes::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Fichas::ventanaSolida.en(this));
}

}  // namespace zunar
