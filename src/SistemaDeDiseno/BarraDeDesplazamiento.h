#pragma once
#include <QPointer>
#include <QWidget>

#include <optional>

namespace zunar {

class DesplazadorDeTira;

// The thin scroll bar under a wide strip whose scroll area hides its own: it shows the
// controller's position and drags or jumps the strip. Thicker and brighter under the pointer and
// while dragged. It paints itself (two rounded rectangles), so hover and drag repaint only the bar.
class BarraDeDesplazamiento : public QWidget {
public:
    static constexpr int kAlto = 14;

    // `margen`: inset from the left and right edges (14 under the graphs, 2 under the cards).
    BarraDeDesplazamiento(DesplazadorDeTira& desplazador, double margen, QWidget* padre = nullptr);

    // The thumb's length and left edge in a bar `ancho` wide.
    static double largoDelPulgar(double ancho, double margen, double fraccion);
    static double izquierdaDelPulgar(double ancho, double margen, double fraccion, double posicion);

    bool encima() const { return encima_; }
    bool arrastrando() const { return arrastrando_; }
    // 5 pt while hovered or dragged, 3 otherwise.
    double grosor() const { return encima_ || arrastrando_ ? 5 : 3; }
    // The drawn track and thumb for the current size and values.
    QRectF pista() const;
    QRectF pulgar() const;

protected:
    // The vertical bar shares everything but the axis.
    BarraDeDesplazamiento(DesplazadorDeTira& desplazador, double margen, bool vertical, QWidget* padre);

    void paintEvent(QPaintEvent* evento) override;
    void enterEvent(QEnterEvent* evento) override;
    void leaveEvent(QEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    // Along the axis: where the track starts, how long it is, and the thumb's length and start.
    struct Eje {
        double inicio;
        double largo;
        double pulgar;
        double desde;
    };
    Eje eje() const;
    double aLoLargo(const QPointF& p) const { return vertical_ ? p.y() : p.x(); }
    void llevar(double donde);

    QPointer<DesplazadorDeTira> desplazador_;
    const bool vertical_;
    double margen_;
    double posicion_ = 0;
    double fraccion_ = 1;
    bool encima_ = false;
    bool arrastrando_ = false;
    std::optional<double> agarre_;
};

}  // namespace zunar
