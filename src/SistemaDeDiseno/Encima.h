#pragma once
#include "SistemaDeDiseno/Modificador.h"

#include <functional>

namespace zunar {

// Writes the hover state into the caller's binding: true on entering the widget's whole
// rectangle, false on leaving it. The caller animates what the value changes.
class Encima : public Modificador {
public:
    Encima(QWidget* widget, std::function<void(bool)> encima);

protected:
    void alPasar(bool encima) override;

private:
    std::function<void(bool)> escribir_;
};

}  // namespace zunar
