#include "Pantallas/VentanaPrincipal.h"

#include "SistemaDeDiseno/AjustesDeVentana.h"
#include "SistemaDeDiseno/ArrastrarLaVentana.h"
#include "SistemaDeDiseno/Fichas.h"

#include <QPainter>

namespace zunar {

VentanaPrincipal::VentanaPrincipal(ZunarFacade& facade, QWidget* padre)
    : QWidget(padre), facade_(facade), arrastre_(new ArrastrarLaVentana(this)) {
    setFocusPolicy(Qt::NoFocus);
}

void VentanaPrincipal::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Fichas::ventanaSolida.en(this));
}

void VentanaPrincipal::resizeEvent(QResizeEvent*) {
    // The whole title bar moves the window; the window buttons sit above it.
    const auto barra = AjustesDeVentana::barraPara(window()->size());
    arrastre_->setGeometry(0, 0, width(), static_cast<int>(barra.alto));
}

}  // namespace zunar
