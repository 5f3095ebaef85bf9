#pragma once
#include "Dominio/Banda.h"
#include "SistemaDeDiseno/Color.h"
#include "SistemaDeDiseno/EqCap.h"

#include <QRectF>

#include <limits>
#include <vector>

class QPainter;
class QWidget;

namespace zunar {

// The band zones as the graphs show them: each zone's colour (amber graves, accent medios, blue
// agudos; grey where a graph is switched off), and the zone caption band, a clear band from x0 to
// x1 with the zone's name at its top left.
struct FranjaDeZonas {
    static Color color(Banda::Zona zona, bool apagada = false);
    // By band index: 0–12 graves, 13–24 medios, 25 on agudos.
    static Color colorDeBanda(int indice, bool apagada = false);
    // By frequency: a frequency on a boundary takes the higher zone.
    static Color colorDeFrecuencia(double hz, bool apagada = false);

    // The caption: the name in capitals, size 9, spacing 0.16, the zone colour at 0.7.
    static EqCap::Campos rotulo(Banda::Zona zona);
    // Where the caption sits in the band x0…x1: 10 in from its left, 14 from the top.
    static QRectF marcoDelRotulo(Banda::Zona zona, double x0, double x1);
    static void pintar(QPainter& p, Banda::Zona zona, double x0, double x1, const QWidget* widget);
    // Where the caption sits on a graph that shows only izq…der of the band x0…x1: 10 in from the
    // band's left or from the shown part's, whichever is further right, cut at the first right end
    // it meets; empty when not two letters would show. Where it would cross a box of `apartar` it
    // goes past it when the whole name fits there, else under it when that stays above `fondo`,
    // else it is not shown.
    static QRectF marcoALaVista(Banda::Zona zona, double x0, double x1, double izq, double der,
                                const std::vector<QRectF>& apartar = {},
                                double fondo = std::numeric_limits<double>::infinity());
    static void pintar(QPainter& p, Banda::Zona zona, const QRectF& marco, const QWidget* widget);
    // Where the shown part begins for the captions when a label `rotulo` stays put at the graph's
    // left: after it when it reaches down into the captions' line, else at 0.
    static double izquierdaLibre(const QRectF& rotulo);
};

}  // namespace zunar
