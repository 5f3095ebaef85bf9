#pragma once
#include <QPointer>
#include <QWidget>

#include <optional>

namespace zunar {

class DesplazadorDeTira;

// The thin vertical scroll bar beside a list whose scroll area hides its own: it shows the
// controller's position and drags or jumps the list. Thicker and brighter under the pointer.
class BarraVerticalDeDesplazamiento : public QWidget {
public:
    BarraVerticalDeDesplazamiento(DesplazadorDeTira& desplazador, double margenDerecho, QWidget* padre = nullptr);

    // The thumb's length and top for a bar `alto` high.
    static double largoDelPulgar(double alto, double fraccion);
    static double arribaDelPulgar(double alto, double fraccion, double posicion);

    bool encima() const { return encima_; }
    bool arrastrando() const { return arrastrando_; }

protected:
    void paintEvent(QPaintEvent* evento) override;
    void enterEvent(QEnterEvent* evento) override;
    void leaveEvent(QEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    void llevar(double py);

    QPointer<DesplazadorDeTira> desplazador_;
    double margen_ = 2;
    double posicion_ = 0;
    double fraccion_ = 1;
    bool encima_ = false;
    bool arrastrando_ = false;
    std::optional<double> agarre_;
};

}  // namespace zunar
