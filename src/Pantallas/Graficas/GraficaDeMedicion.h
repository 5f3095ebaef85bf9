#pragma once
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <QWidget>

#include <optional>
#include <vector>

namespace zunar {

// A small per-band chart of a deviation (dashed) and a correction (accent line over a faint
// area) in dB, on a grid of every fourth band and ±6 dB. Values are always spaced as 32 bands.
class GraficaDeMedicion : public QWidget {
    Q_OBJECT
public:
    // What to draw, in the canvas's pixels.
    struct Capas {
        QPainterPath rejilla;  // the verticals of bands 0, 4, …, 28 and the ±6 dB lines
        QPainterPath cero;
        std::optional<QPainterPath> desvio;
        std::optional<QPainterPath> area;  // the correction closed down to the zero line
        std::optional<QPainterPath> correccion;
    };

    GraficaDeMedicion(std::optional<std::vector<double>> desvio, std::optional<std::vector<double>> correccion,
                      double rango, QWidget* padre = nullptr);

    void fijar(std::optional<std::vector<double>> desvio, std::optional<std::vector<double>> correccion, double rango);

    static Capas construir(const std::optional<std::vector<double>>& desvio,
                           const std::optional<std::vector<double>>& correccion, double rango, QSizeF lienzo);
    // Through the points with each one left and entered level: a plateau per band with soft steps.
    static QPainterPath escalones(const std::vector<QPointF>& puntos);

    QSize sizeHint() const override { return {320, 120}; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    std::optional<std::vector<double>> desvio_;
    std::optional<std::vector<double>> correccion_;
    double rango_;
};

}  // namespace zunar
