#pragma once
#include "SistemaDeDiseno/Atadura.h"
#include "SistemaDeDiseno/RecorridoDeValor.h"
#include "SistemaDeDiseno/Transicion.h"

#include <QPointF>
#include <QWidget>

#include <functional>
#include <optional>

namespace zunar {

// The rotary knob: a value between 0 and 1 edited by vertical dragging (160 pt cover the range),
// drawn as an arc from 135° to 405° (clockwise on screen) around a glass body.
class EqPerilla : public QWidget {
public:
    static constexpr double a0 = 135, a1 = 405, recorrido = 160;

    struct Modelo {
        double angulo;  // of the pointer, degrees
        bool conArco;   // the value arc is drawn (v > 0.005)
        double radio;   // of the track
    };

    EqPerilla(Atadura<double> valor, bool apagada, double lado, const QString& etiqueta,
              std::function<void()> alRestablecer = {}, std::function<void()> alGirar = {}, QWidget* padre = nullptr);

    static Modelo modelo(double valor, double ancho, double alto);
    bool arrastrando() const { return alEmpezar_.has_value(); }
    QString textoAccesible() const { return textoPorCiento(valor_()); }
    // The accessibility steps: ±0.02 within 0…1.
    void incrementar();
    void decrementar();
    QSize sizeHint() const override;

protected:
    bool event(QEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    // The arrows and page keys turn it (the accessibility step), Home and End to either end,
    // Delete or Backspace put it back as a double click does.
    void keyPressEvent(QKeyEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    bool dentro(QPointF punto) const;

    Atadura<double> valor_;
    bool apagada_;
    double lado_;
    std::function<void()> alRestablecer_;
    std::function<void()> alGirar_;
    std::optional<double> alEmpezar_;
    // A drag starts once the pointer has moved 2 pt from the press.
    RecorridoDeValor::Arrastre arrastre_{2};
    bool encima_ = false;
    Transicion nivelEncima_;
    Transicion nivelArrastre_;
};

}  // namespace zunar
