#pragma once
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <vector>

class QPainter;

namespace zunar {

// A curve in dB drawn small: ±12 dB from the middle to the edges, points evenly across the width,
// straight segments, and the area under it at 0.1 when asked.
class CurvaChica : public QWidget {
public:
    CurvaChica(std::vector<double> ganancias, const QColor& color, double grosor, bool conArea,
               QWidget* padre = nullptr);

    // Where each value lies in a rectangle.
    static std::vector<QPointF> puntos(const std::vector<double>& ganancias, const QRectF& caja);
    static void dibujar(QPainter& p, const QRectF& caja, const std::vector<double>& ganancias, const QColor& color,
                        double grosor, bool conArea);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    std::vector<double> ganancias_;
    QColor color_;
    double grosor_;
    bool conArea_;
};

}  // namespace zunar
