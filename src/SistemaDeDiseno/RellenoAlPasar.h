#pragma once
#include "SistemaDeDiseno/Modificador.h"
#include "SistemaDeDiseno/Transicion.h"

namespace zunar {

// A rounded fill behind the widget that fades in while the pointer is over it and the element's
// state asks for it (FondoAlPasar, Resalte), and out otherwise.
class RellenoAlPasar : public Modificador {
public:
    void fijarActivo(bool activo);
    // The fill at this moment, in the widget's appearance (clear when none).
    QColor relleno() const;

protected:
    RellenoAlPasar(QWidget* widget, double radio, bool activo, const Fichas::Animacion& curva);

    // Whether the fill shows while the pointer is over the widget, given its active state.
    virtual bool conActivo(bool activo) const = 0;
    // The whole fill, in the widget's appearance.
    virtual QColor lleno() const = 0;

    void alPasar(bool encima) override;
    void pintarDetras(QPainter& p) override;
    bool pintaDetras() const override { return true; }

private:
    void seguir();
    double radio_;
    bool activo_;
    Transicion nivel_;
};

}  // namespace zunar
