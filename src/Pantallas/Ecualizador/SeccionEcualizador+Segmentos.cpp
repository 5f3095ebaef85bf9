/*
 * Paints the tray and the raised segment with one shared rounded-frame routine, and hashes colours
 * already resolved for a widget, so that a cached picture can be keyed on them.
 */
#include "Pantallas/Ecualizador/SeccionEcualizador+Segmentos.h"

#include "Dominio/Huella.h"
#include "SistemaDeDiseno/Fichas.h"

namespace zunar::segmentos {

namespace {

void pintarMarco(QPainter& p, const QWidget* w, const QColor& linea, const QColor& relleno, double radio) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(linea, 1));
    p.setBrush(relleno);
    // A 1 px pen straddles its path, so the half-pixel inset keeps the whole stroke inside the
    // widget: 34 by 28 gives a path of 33 by 27.
    p.drawRoundedRect(QRectF(w->rect()).adjusted(0.5, 0.5, -0.5, -0.5), radio, radio);
}

}  // namespace

void pintarBandeja(QPainter& p, const QWidget* bandeja) {
    pintarMarco(p, bandeja, Fichas::filete.en(bandeja), Fichas::inset.en(bandeja), 8);
}

void pintarSegmento(QPainter& p, const QWidget* segmento, bool elegido) {
    p.setRenderHint(QPainter::Antialiasing);
    if (elegido) pintarMarco(p, segmento, Fichas::acentoLinea().en(segmento), Fichas::control2.en(segmento), 6);
}

std::size_t firmaDeColores(const QWidget* w, std::initializer_list<Color> colores) {
    std::size_t h = 0;
    for (const Color& c : colores) mezclarEnHuella(h, c.en(w).rgba());
    return h;
}

}  // namespace zunar::segmentos
