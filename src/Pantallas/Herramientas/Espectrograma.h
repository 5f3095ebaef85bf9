#pragma once
#include "Pantallas/Herramientas/Historia.h"
#include "SistemaDeDiseno/Color.h"
#include "SistemaDeDiseno/PuestaDirecta.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QStaticText>
#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>

namespace zunar {

// The analysis panel's spectrogram: the history's 256 rows, the newest at the top, 128 columns
// that mix neighbouring bands, over guides at 100 Hz, 1 kHz, 5 kHz and 10 kHz. Values at or below
// 0.15 are left empty.
class Espectrograma : public QWidget {
public:
    static constexpr int kColumnas = 128;

    explicit Espectrograma(const Historia& historia, QWidget* padre = nullptr);

    // Where a frequency lands across the width, 0 … 1 (band k's centre at (k + 0.5) / 32).
    static double posicion(double hz);
    // The palette at L (0 … 1).
    static QColor paleta(double l);
    // A cell's colour for a band value: none at or below 0.15.
    static std::optional<QColor> color(double v);
    // Column i of the d-th newest row: bands ⌊i/4⌋ and ⌊i/4⌋ + 1 mixed.
    static double celda(const Historia& historia, int d, int columna);
    // The cells, one pixel each (128 × 256), transparent where nothing is drawn.
    static QImage celdas(const Historia& historia);
    // The cells of the d-th newest row.
    static void fila(const Historia& historia, int d, QRgb* linea);
    // The cells as painted, premultiplied, in the rows `fuente` of the picture returned: each tick
    // adds a row or two above the newest and only those are worked out again. The picture is twice
    // as tall as the cells, so the rows shown move down only when its top is reached.
    const QImage& celdasAlDia(QRect& fuente);
    // What lies under it, for a spectrogram on a solid `tarjeta` inside an inset (its parent's
    // whole rectangle, rounded by `radio`, filled with `inset`): painted first at each tick, from a
    // kept picture, so that the spectrogram fills its whole rectangle and the widgets behind it are
    // not painted again with it. Without it the spectrogram is see-through.
    void ponerSobre(Color tarjeta, Color inset, double radio);
    // How many times the picture of what lies under it was drawn (tests).
    int fondosDibujados() const { return fondosDibujados_; }
    // A tick: over what lies under it (ponerSobre) it paints all of its rectangle, so it goes
    // straight into the window's picture, without a paint of the window's and mostly without Qt's
    // wait for the server; else through Qt's repaint.
    void pintarYa();
    int puestas() const { return puesta_.puestas(); }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    // The inset's rectangle in the widget's coordinates, and the rows it covers from edge to edge.
    QRectF inset() const;
    QRect filasDelInset() const;
    // The card and the inset, over `zona`.
    void pintarElFondo(QPainter& p, const QRegion& zona);

    const Historia& historia_;
    const QFont fuente_;  // the guides' labels
    const double ascenso_, descenso_;
    std::array<QStaticText, 4> etiquetas_;
    QImage alDia_;
    int arriba_ = 0;  // the newest row's in alDia_
    std::int64_t cabezaAlDia_ = 0;
    QPainterPath redondo_;
    QSize redondoPara_;
    struct Fondo {
        Color tarjeta;
        Color inset;
        double radio;
    };
    std::optional<Fondo> fondo_;
    QImage fondoGuardado_;
    QColor tarjetaGuardada_, insetGuardado_;
    QRectF insetGuardadoEn_;
    int fondosDibujados_ = 0;
    PuestaDirecta puesta_;
};

}  // namespace zunar
