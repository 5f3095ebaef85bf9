#pragma once
// A widget's painting kept as a picture: drawn again only when what it shows changes, copied
// otherwise. A translucent view that repaints often over a widget (the live spectrum over a graph's
// grid and curve) makes Qt repaint that widget each frame; this keeps those repaints to one copy.
#include "SistemaDeDiseno/RellenoEnFranjas.h"

#include <QImage>
#include <QRect>

#include <cstddef>
#include <functional>
#include <vector>

class QPainter;
class QWidget;

namespace zunar {

class PinturaGuardada {
public:
    // Paints `widget` from the kept picture, drawing it again through `pintar` first when `firma`
    // (a hash of everything the painting reads), the widget's size or its pixel ratio changed.
    void pintar(QWidget& widget, std::size_t firma, const std::function<void(QPainter&)>& pintar);
    // The same with the painter the widget's paint event already opened.
    void pintar(QPainter& destino, const QWidget& widget, std::size_t firma, const std::function<void(QPainter&)>& pintar);
    // The same with the picture at `escala` device pixels per point: the scale `destino` paints at,
    // when that is not the widget's own (a picture of the screen at twice its size).
    void pintar(QPainter& destino, const QWidget& widget, std::size_t firma,
                const std::function<void(QPainter&)>& pintar, qreal escala);

    // How many times the picture was drawn again (tests).
    int dibujos() const { return dibujos_; }

    // Where the picture has ink, in its device pixels: per slice of rows, the columns from its first
    // to its last pixel that is not transparent. Only these are copied: a transparent pixel drawn
    // over another leaves it as it is, and most of a layer over a graph (labels, a curve) is empty.
    // Painted straight into the window's picture, only the runs of ink of each row are blended.
    const std::vector<QRect>& tinta() const { return tinta_; }

private:
    void buscarLaTinta();

    QImage imagen_;
    std::vector<QRect> tinta_;
    TintaPorFilas filas_;  // the same, row by row, for a straight blend into the window's picture
    std::size_t firma_ = 0;
    bool hay_ = false;
    int dibujos_ = 0;
};

}  // namespace zunar
