/*
 * Keeps the given view and gutter in the widget and names it.
 */
#include "Pantallas/SeccionEcualizador.h"

namespace zunar {

SeccionEcualizador::SeccionEcualizador(ZunarFacade&, int vista, double canaleta, QWidget* padre)
    : QWidget(padre), vista_(vista), canaleta_(canaleta) {
    setObjectName(QStringLiteral("ecualizador"));
}

}  // namespace zunar
