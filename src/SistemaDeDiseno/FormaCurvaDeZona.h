#pragma once
#include "Dominio/Banda.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <vector>

namespace zunar {

// The part of a smoothed curve that belongs to one band zone, by point index: up to 12 graves,
// 13 to 24 medios, from 25 agudos. The two boundary segments split at their middle, so the three
// zone curves side by side draw the whole curve. With `area` each closes down to the zero line.
struct FormaCurvaDeZona {
    std::vector<double> datos;
    double rango = 12;
    QPointF pad;
    Banda::Zona zona = Banda::Zona::graves;
    bool area = false;

    // The zone of point index k.
    static Banda::Zona zonaDelPunto(int k);
    QPainterPath path(const QRectF& rect) const;
};

}  // namespace zunar
