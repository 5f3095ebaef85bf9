#pragma once
#include "SistemaDeDiseno/Atadura.h"
#include "SistemaDeDiseno/Color.h"
#include "SistemaDeDiseno/Transicion.h"

#include <QAbstractButton>

#include <optional>

namespace zunar {

// The switch: a 40 × 22 track with a 16 × 14 glass thumb that slides to the side of the state.
class EqToggle : public QAbstractButton {
public:
    static constexpr double ancho = 40, alto = 22, pastillaAncho = 16, pastillaAlto = 14;

    struct Modelo {
        double xPastilla = 0;
        Color tinte;        // the thumb's glass tint
        Color bordeArriba;  // the thumb's border gradient
        Color bordeAbajo;
        std::optional<Color> resplandor;  // radius 3, no offset
    };

    EqToggle(Atadura<bool> prendido, const QString& etiqueta, bool accionable, QWidget* padre = nullptr);

    static Modelo modelo(bool prendido);
    // Where the thumb is drawn now (it slides with the spring).
    double xPastilla() const;
    double escala() const;
    QSize sizeHint() const override { return {static_cast<int>(ancho), static_cast<int>(alto)}; }

protected:
    void paintEvent(QPaintEvent* evento) override;
    void nextCheckState() override {}

private:
    void seguir();

    Atadura<bool> prendido_;
    bool accionable_;
    Transicion posicion_;
    Transicion presion_;
};

}  // namespace zunar
