#pragma once
#include <QRectF>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace zunar {

// The shared seeded sequence of the level pictures: s ← s × 1664525 + 1013904223 (mod 2^32), q = s / 2^32;
// seeds 0 and 1 both start at 1.
std::vector<double> secuenciaSembrada(std::uint32_t semilla, int n);

// A decorative row of bars shaped like an arch; the first `viva` of them in the accent.
class EqBarras : public QWidget {
public:
    struct Barra {
        QRectF rect;
        bool viva = false;
    };
    EqBarras(int n, std::uint32_t semilla, double viva, double relleno, QWidget* padre = nullptr);
    static std::vector<Barra> barras(int n, std::uint32_t semilla, double viva, double relleno, QSizeF tamano);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    int n_;
    std::uint32_t semilla_;
    double viva_, relleno_;
};

}  // namespace zunar
