#pragma once
#include "Nucleo/DSP/Grabadora.h"
#include "Pantallas/Comun/Menus/FilaDeEleccion.h"

#include <functional>

namespace zunar {

// One row of the recording panel's format menu: a check while it is the chosen format, the
// format's name and what it keeps.
class FilaDeFormato : public FilaDeEleccion {
public:
    FilaDeFormato(Grabadora::Formato formato, bool puesto, std::function<void()> elegir, QWidget* padre = nullptr);

    Grabadora::Formato formato() const { return formato_; }
    bool puesto() const { return campos().elegida; }
    QSize sizeHint() const override;

private:
    Grabadora::Formato formato_;
};

}  // namespace zunar
