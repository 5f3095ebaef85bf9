#pragma once
#include "SistemaDeDiseno/Color.h"

#include <QPointF>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace zunar {

// The glows and shadows of a piece, painted outside its frame: a sibling just below the piece in
// the same parent, grown by the blur on every side, that follows the piece's place, size and
// visibility and takes no input. The blurred shapes are cached per size. The halo itself is a
// plain object owned by the piece; its canvas exists only while the piece has a parent.
class Halo : public QObject {
public:
    struct Sombra {
        Color color;
        double radio = 0;  // blur radius (points); a glow is a shadow without offset
        QPointF desplazamiento;
        double esquina = 0;  // corner radius of the shape; a circle when `circulo`
        bool circulo = false;
        double encoger = 0;       // the shape inset from the piece's frame
        double escala = 1;        // the shape scaled about the piece's centre
        bool soloDebajo = false;  // cut at the piece's top edge

        bool operator==(const Sombra&) const = default;
    };

    explicit Halo(QWidget* pieza);

    void fijar(std::vector<Sombra> sombras);
    const std::vector<Sombra>& sombras() const { return sombras_; }

    // The blurred coverage of a shape of that size, at the device pixel ratio (shared cache).
    static QImage mascara(QSizeF tamano, double esquina, bool circulo, double radio, double dpr);
    // Paints a blurred rounded rectangle (a shadow or glow) in `color`, the shape at `forma` moved by
    // `desplazamiento`, inside the painter's own device.
    static void pintarDifuminado(QPainter& p, const QRectF& forma, double esquina, double radio, const QColor& color,
                                 QPointF desplazamiento = {});

    ~Halo() override;
    // The canvas, while there is one (tests look at its place).
    QWidget* lienzo() const { return lienzo_; }
    void pintar(QPainter& p, QPoint origen) const;
    int margen() const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void seguir();

    QPointer<QWidget> pieza_;
    QPointer<QWidget> lienzo_;
    std::vector<Sombra> sombras_;
};

}  // namespace zunar
