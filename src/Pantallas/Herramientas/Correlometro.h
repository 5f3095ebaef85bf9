#pragma once
#include "Pantallas/Comun/Ficha.h"

#include <QString>
#include <QWidget>

namespace zunar {

// The analysis panel's correlation meter: the value, signed, over a −1 … +1 bar with a needle.
class Correlometro : public QWidget {
public:
    static constexpr double kAnchoDeBarra = 236;

    explicit Correlometro(QWidget* padre = nullptr);

    void fijar(float valor);
    float valor() const { return valor_; }

    // "+0.82", "-0.35" (ASCII sign).
    static QString texto(float valor);
    // amber below 0, the text colour below 0.3, else the accent.
    static Ficha tono(float valor);
    // The needle's centre on a bar that wide.
    static double aguja(float valor, double ancho);
    // The footer's sentence about the value.
    static QString frase(float valor);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    float valor_ = 1;
};

}  // namespace zunar
