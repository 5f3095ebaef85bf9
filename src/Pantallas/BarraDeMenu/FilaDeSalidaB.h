#pragma once
#include "Nucleo/SalidasDeAudio.h"
#include "Pantallas/Comun/Menus/FilaDeEleccion.h"

#include <functional>

namespace zunar {

// One row of the two-outputs tool's output-B picker: a check while it is output B, the output's
// icon, name and kind of connection.
class FilaDeSalidaB : public FilaDeEleccion {
public:
    FilaDeSalidaB(SalidasDeAudio::Salida salida, bool puesta, std::function<void()> elegir, QWidget* padre = nullptr);

    const SalidasDeAudio::Salida& salida() const { return salida_; }
    bool puesta() const { return campos().elegida; }
    QSize sizeHint() const override;

private:
    SalidasDeAudio::Salida salida_;
};

}  // namespace zunar
