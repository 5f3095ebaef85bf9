#pragma once
#include "Dominio/Icono.h"
#include "SistemaDeDiseno/Color.h"
#include "SistemaDeDiseno/EqCurva.h"

#include <QString>
#include <QWidget>

#include <vector>

namespace zunar {

class ZunarFacade;

// An icon drawn in a colour token of the window it is painted in (the sample sheets).
class IconoDeMuestra : public QWidget {
public:
    IconoDeMuestra(Icono icono, double lado, Color color, QWidget* padre = nullptr);
    Icono icono() const { return icono_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    Icono icono_;
    double lado_;
    Color color_;
};

// The desktop widget as the portraits draw it from a controller, 329 × 155: the product name, why
// the profile is on, the profile and its curve, the output and the volume. No actions.
class Widget : public QWidget {
public:
    static constexpr int kAncho = 329;
    static constexpr int kAlto = 155;

    explicit Widget(ZunarFacade& facade, QWidget* padre = nullptr);

    // The small curve of the widget (and of the gallery): 10 dB range, filled, no grid or dots.
    static EqCurva::Campos curvaChica(std::vector<double> ganancias);

    // The reason as the header shows it: every "porque " taken out.
    static QString razonSinPorque(const QString& razon);

protected:
    void paintEvent(QPaintEvent* evento) override;
};

}  // namespace zunar
