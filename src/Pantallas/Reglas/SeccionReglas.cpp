#include "Pantallas/Reglas/SeccionReglas.h"

#include "Plataforma/Preferencias.h"

namespace zunar {

SeccionReglas::SeccionReglas(ZunarFacade&, double canaleta, QWidget* padre) : QWidget(padre), canaleta_(canaleta) {
    setObjectName(QStringLiteral("reglas"));
}

bool SeccionReglas::regla1Abierta() { return Preferencias::estandar().booleano(kRegla1Abierta).value_or(true); }
bool SeccionReglas::baseAbierta() { return Preferencias::estandar().booleano(kBaseAbierta).value_or(true); }

}  // namespace zunar
