#pragma once
#include "ZunarWidgets/VistaDeWidget.h"

namespace zunar {

// "Qué está puesto": the profile on, its curve, why it is on and on which output; no control.
class QueEstaPuestoVista : public VistaDeWidget {
public:
    explicit QueEstaPuestoVista(QWidget* padre = nullptr) : VistaDeWidget(Familia::pequena, padre) {}

protected:
    QWidget* construir(const EstadoParaWidgets& e) override;
};

}  // namespace zunar
