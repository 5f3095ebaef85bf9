#pragma once
#include "ZunarWidgets/VistaDeWidget.h"

namespace zunar {

// "Tu cuarto": how much the room correction of the output corrects, and how many outputs are
// unmeasured; no control.
class TuCuartoVista : public VistaDeWidget {
public:
    explicit TuCuartoVista(QWidget* padre = nullptr) : VistaDeWidget(Familia::pequena, padre) {}

protected:
    QWidget* construir(const EstadoParaWidgets& e) override;
};

}  // namespace zunar
