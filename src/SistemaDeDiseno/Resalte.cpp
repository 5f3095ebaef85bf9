/*
 * Allocates a Resalte with new and returns the raw pointer, arguments passed unchanged.
 */
#include "SistemaDeDiseno/Resalte.h"

namespace zunar {

Resalte* resalte(QWidget* widget, double radio, double fuerza, bool activo) {
    return new Resalte(widget, radio, fuerza, activo);
}

}  // namespace zunar
