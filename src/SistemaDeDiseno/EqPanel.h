#pragma once
#include "SistemaDeDiseno/Superficie.h"

namespace zunar {

// A raised rounded surface under any content, which it neither pads nor sizes.
class EqPanel : public Superficie {
public:
    EqPanel(bool acentuado, double radio, QWidget* contenido, QWidget* padre = nullptr);

    static Capas modelo(bool acentuado, double radio);
    Capas capas() const override { return modelo(acentuado_, radio_); }

private:
    bool acentuado_;
    double radio_;
};

// Holds `contenido` filling the surface, without padding.
void alojar(QWidget* superficie, QWidget* contenido);
// The accent glow of radius 9 that accented surfaces share.
Halo::Sombra resplandorDeAcento(double esquina);

}  // namespace zunar
