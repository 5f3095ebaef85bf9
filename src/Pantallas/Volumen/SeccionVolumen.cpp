#include "Pantallas/Volumen/SeccionVolumen.h"

namespace zunar {

SeccionVolumen::SeccionVolumen(ZunarFacade&, double canaleta, QWidget* padre) : QWidget(padre), canaleta_(canaleta) {
    setObjectName(QStringLiteral("volumen"));
}

}  // namespace zunar
