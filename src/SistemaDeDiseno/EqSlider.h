#pragma once
#include "SistemaDeDiseno/Atadura.h"
#include "SistemaDeDiseno/RecorridoDeValor.h"
#include "SistemaDeDiseno/Transicion.h"

#include <QRectF>
#include <QWidget>

namespace zunar {

// The horizontal value slider: 18 pt high, as wide as offered; a click or drag writes the
// pointer's place as a fraction of the width.
class EqSlider : public QWidget {
public:
    struct Modelo {
        double relleno = 0;         // width of the accent fill
        QRectF pulgar;              // 10 × 18 at rest, 12 × 18 when active
        double brilloOpacidad = 0;  // the fill's glow
        double brilloRadio = 0;
        double sombraOpacidad = 0;  // the thumb's black shadow, 2 pt down
        double sombraRadio = 0;
    };

    EqSlider(Atadura<double> valor, const QString& etiqueta, QWidget* padre = nullptr);

    static Modelo modelo(double valor, double ancho, bool activo);
    // The value a pointer at x writes on a slider that wide.
    static double valorEn(double x, double ancho);
    // One arrow key or wheel notch (RecorridoDeValor's keys and wheel).
    static constexpr double paso = 0.05;

    bool activo() const { return encima_ || arrastrando_; }
    bool arrastrando() const { return arrastrando_; }
    QString textoAccesible() const { return textoPorCiento(valor_()); }
    QSize sizeHint() const override { return {120, 18}; }

protected:
    bool event(QEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void wheelEvent(QWheelEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    void escribir(double x);
    void mover(double paso);

    Atadura<double> valor_;
    bool encima_ = false;
    bool arrastrando_ = false;
    RecorridoDeValor::Arrastre arrastre_;
    Transicion nivel_;
};

}  // namespace zunar
