#include "SistemaDeDiseno/VentanaTransparente.h"

#include <QWidget>

namespace zunar {

bool VentanaTransparente::esTransparente(const QWidget* ventana) {
    return ventana->testAttribute(Qt::WA_TranslucentBackground) && !ventana->autoFillBackground();
}

bool VentanaTransparente::aplicar(QWidget* ventana) {
    if (ventana == nullptr) return false;
    QWidget* w = ventana->window();
    if (esTransparente(w)) return false;
    w->setAttribute(Qt::WA_TranslucentBackground, true);
    w->setAutoFillBackground(false);
    return true;
}

}  // namespace zunar
