/*
 * Builds the hover fill on the heap and returns it raw.
 */
#include "SistemaDeDiseno/FondoAlPasar.h"

namespace zunar {

FondoAlPasar* fondoAlPasar(QWidget* widget, double radio, bool activo) {
    return new FondoAlPasar(widget, radio, activo);
}

}  // namespace zunar
