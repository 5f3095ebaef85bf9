#pragma once
#include "SistemaDeDiseno/Color.h"

#include <QFont>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;
class QWidget;

namespace zunar {

// One line of text as the design system draws it: its face, spacing and colour token.
struct LineaDeTexto {
    QString texto;
    QFont fuente;
    Color color;

    // The ideal size of the line, rounded up to whole points.
    QSize tamano() const;
    // Drawn in `marco`, cut short with an ellipsis when it does not fit.
    void pintar(QPainter& p, const QRectF& marco, Qt::Alignment alineacion, const QWidget* widget) const;

    // What `pintar` works out before drawing (the cut text, the box it sits in): measuring costs
    // as much as drawing, so a widget that paints the same line often keeps this.
    struct Disposicion {
        QString visible;
        QRectF caja;
        int banderas = 0;
    };
    Disposicion disponer(const QRectF& marco, Qt::Alignment alineacion) const;
    void pintar(QPainter& p, const Disposicion& disposicion, const QWidget* widget) const;
};

// The height Qt lays one line of `texto` out in, wrapped text included: taller than the face's own
// when a fallback font draws some of it (Japanese, Korean).
double altoDeRenglon(const QFont& fuente, const QString& texto);

// The font with letter spacing in points.
QFont conInterletra(QFont fuente, double puntos);

}  // namespace zunar
