/*
 * Settles the colour and caption of a band zone for the graphs. Index and frequency are both
 * turned into a zone first, so one colour table serves both. Captions are measured from the same
 * `rotulo` fields they are drawn with, and an empty frame is the signal that nothing is to be
 * drawn.
 */
#include "SistemaDeDiseno/FranjaDeZonas.h"

#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/FormaCurvaDeZona.h"

#include <QPainter>

#include <algorithm>
#include <limits>

namespace zunar {

Color FranjaDeZonas::color(Banda::Zona zona, bool apagada) {
    if (apagada) return Fichas::texto2;
    switch (zona) {
        case Banda::Zona::graves: return Fichas::ambar;
        case Banda::Zona::medios: return Fichas::acento();
        case Banda::Zona::agudos: return Fichas::azulAgudos;
    }
    return Fichas::acento();
}

Color FranjaDeZonas::colorDeBanda(int indice, bool apagada) {
    return color(FormaCurvaDeZona::zonaDelPunto(indice), apagada);
}

Color FranjaDeZonas::colorDeFrecuencia(double hz, bool apagada) { return color(Banda::zona(hz), apagada); }

EqCap::Campos FranjaDeZonas::rotulo(Banda::Zona zona) {
    EqCap::Campos c;
    c.texto = QString::fromStdString(Banda::nombre(zona));
    c.color = color(zona).conOpacidad(0.7);
    c.tamano = 9;
    c.interletra = 0.16;
    c.mayusculas = true;
    return c;
}

QRectF FranjaDeZonas::marcoDelRotulo(Banda::Zona zona, double x0, double x1) {
    const QSize t = EqCap::modelo(rotulo(zona)).tamano();
    return {x0 + 10, 14, std::max(std::min<double>(t.width(), x1 - x0 - 10), 0.0), static_cast<double>(t.height())};
}

void FranjaDeZonas::pintar(QPainter& p, Banda::Zona zona, double x0, double x1, const QWidget* widget) {
    pintar(p, zona, marcoDelRotulo(zona, x0, x1), widget);
}

QRectF FranjaDeZonas::marcoALaVista(Banda::Zona zona, double x0, double x1, double izq, double der,
                                    const std::vector<QRectF>& apartar, double fondo) {
    const QSize t = EqCap::modelo(rotulo(zona)).tamano();
    const auto desde = [&](double borde, double y) -> QRectF {
        const double x = std::max(x0, borde) + 10;
        // The shown part keeps 4 clear at its right; a caption 12 high needs at least 30 of width,
        // else the frame is empty.
        const double ancho = std::min({static_cast<double>(t.width()), x1 - x, der - 4 - x});
        // Two capitals and the ellipsis.
        if (ancho < 2.5 * t.height()) return {};
        return {x, y, ancho, static_cast<double>(t.height())};
    };
    QRectF marco = desde(izq, 14);
    // Boxes are taken in list order, each against where the earlier ones left the caption; once it
    // is empty the rest are skipped.
    for (const QRectF& caja : apartar) {
        if (marco.isEmpty() || !caja.isValid() || !marco.intersects(caja.adjusted(-6, 0, 6, 0))) continue;
        // Past the box when the whole name fits there, else under it when there is room, else not at all.
        const QRectF alLado = desde(caja.right() - 4, marco.top());
        if (!alLado.isEmpty() && alLado.width() >= t.width()) {
            marco = alLado;
            continue;
        }
        marco.moveTop(caja.bottom() + 4);
        if (marco.bottom() > fondo) marco = {};
    }
    return marco;
}

// The 14 is the captions' top: a label ending at 14 or higher up leaves them at 0.
double FranjaDeZonas::izquierdaLibre(const QRectF& rotulo) { return rotulo.bottom() > 14 ? rotulo.right() : 0; }

void FranjaDeZonas::pintar(QPainter& p, Banda::Zona zona, const QRectF& marco, const QWidget* widget) {
    if (marco.isEmpty()) return;
    EqCap::modelo(rotulo(zona)).pintar(p, marco, Qt::AlignLeft | Qt::AlignVCenter, widget);
}

}  // namespace zunar
