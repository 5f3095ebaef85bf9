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
    PinturaGuardada() = default;
    PinturaGuardada(const PinturaGuardada&) = delete;
    PinturaGuardada& operator=(const PinturaGuardada&) = delete;
    ~PinturaGuardada();

    // Paints `widget` from the kept picture, drawing it again through `pintar` first when `firma`
    // (a hash of everything the painting reads), the widget's size or its pixel ratio changed.
    void pintar(QWidget& widget, std::size_t firma, const std::function<void(QPainter&)>& pintar);
    // The same with the painter the widget's paint event already opened.
    void pintar(QPainter& destino, const QWidget& widget, std::size_t firma, const std::function<void(QPainter&)>& pintar);
    // The same with the picture at `escala` device pixels per point: the scale `destino` paints at,
    // when that is not the widget's own (a picture of the screen at twice its size).
    void pintar(QPainter& destino, const QWidget& widget, std::size_t firma,
                const std::function<void(QPainter&)>& pintar, qreal escala);

    // `widget` paints nothing but this picture over its whole rect (no mask, no effect): a frame drawn
    // outside Qt's repaint (the live ridges under it) may blend the picture in the widget's place.
    void esTodoLoQuePinta(const QWidget& widget);
    // The picture `widget` paints, when it said so above and last painted it at its present size at
    // one pixel per point. Null otherwise.
    static const PinturaGuardada* de(const QWidget& widget);
    // Blends that picture into `destino` (a picture of the window) as the widget's paint would, the
    // widget's (0, 0) at `origen`, inside `zona` (destino's pixels).
    void mezclarLoPintado(QImage& destino, QPoint origen, const QRegion& zona, const QWidget& widget) const;

    // How many times the picture was drawn again (tests).
    int dibujos() const { return dibujos_; }

    // Where the picture has ink, in its device pixels: per slice of rows, the columns from its first
    // to its last pixel that is not transparent. Only these are copied: a transparent pixel drawn
    // over another leaves it as it is, and most of a layer over a graph (labels, a curve) is empty.
    // Painted straight into the window's picture, only the runs of ink of each row are blended.
    const std::vector<QRect>& tinta() const { return tinta_; }

private:
    void buscarLaTinta();
    void mezclar(QPainter& destino, const QWidget& widget, qreal escala) const;

    QImage imagen_;
    std::vector<QRect> tinta_;
    TintaPorFilas filas_;  // the same, row by row, for a straight blend into the window's picture
    std::size_t firma_ = 0;
    bool hay_ = false;
    int dibujos_ = 0;
};

}  // namespace zunar
