#pragma once
#include "SistemaDeDiseno/Superficie.h"

namespace zunar {

// A sunken rounded surface under any content, which it neither pads nor sizes.
class EqInset : public Superficie {
public:
    EqInset(bool acentuado, double radio, bool solido, QWidget* contenido, QWidget* padre = nullptr);

    static Capas modelo(bool acentuado, double radio, bool solido);
    Capas capas() const override { return modelo(acentuado_, radio_, solido_); }

private:
    bool acentuado_;
    double radio_;
    bool solido_;
};

}  // namespace zunar
