#pragma once
#include "ZunarWidgets/VistaDeWidget.h"

namespace zunar {

// "Volumen por app": up to three applications with steps, a bar to tap and the mute button.
class VolumenPorAppVista : public VistaDeWidget {
public:
    explicit VolumenPorAppVista(QWidget* padre = nullptr) : VistaDeWidget(Familia::mediana, padre) {}

protected:
    QWidget* construir(const EstadoParaWidgets& e) override;
};

}  // namespace zunar
