#pragma once
#include <string>

#include "ZunarWidgets/BotonPlano.h"

namespace zunar {

// Minus or plus by a tenth of the published level (clamped to 0…1), never of a local count: two
// taps before a new state ask for the same level.
class BotonDePaso : public BotonPlano {
public:
    BotonDePaso(const std::string& clave, double nivel, bool subir, bool activo, QWidget* padre = nullptr);
    static double destino(double nivel, bool subir);
    bool activo() const { return isEnabled(); }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    bool subir_;
};

}  // namespace zunar
