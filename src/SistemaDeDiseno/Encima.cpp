#include "SistemaDeDiseno/Encima.h"

namespace zunar {

Encima::Encima(QWidget* widget, std::function<void(bool)> encima) : Modificador(widget), escribir_(std::move(encima)) {}

void Encima::alPasar(bool encima) {
    Modificador::alPasar(encima);
    if (escribir_) escribir_(encima);
}

}  // namespace zunar
