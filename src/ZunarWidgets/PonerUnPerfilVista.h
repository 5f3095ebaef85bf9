#pragma once
#include "ZunarWidgets/VistaDeWidget.h"

namespace zunar {

// "Poner un perfil": up to four profile tiles and the on/off button, which ask the main program
// (only when it lets widgets change things).
class PonerUnPerfilVista : public VistaDeWidget {
public:
    explicit PonerUnPerfilVista(QWidget* padre = nullptr) : VistaDeWidget(Familia::mediana, padre) {}

protected:
    QWidget* construir(const EstadoParaWidgets& e) override;
};

}  // namespace zunar
