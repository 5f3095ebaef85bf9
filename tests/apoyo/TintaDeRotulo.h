#pragma once
// How much of a zone caption a picture of a graph shows: the pixels of the caption's colour in a
// band of the picture, against those of the caption drawn whole on the same background.
#include "Dominio/Banda.h"
#include "SistemaDeDiseno/FranjaDeZonas.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace zunar::pruebas {

// The share (0…1 and over) of the whole caption's ink that the part `region` of `foto` holds.
inline double parteDelRotuloALaVista(const QImage& foto, const QRect& region, Banda::Zona zona, const QWidget* w) {
    // The background: the commonest colour of the region.
    std::map<QRgb, int> cuantos;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) ++cuantos[foto.pixel(x, y)];
    const QColor fondo(std::max_element(cuantos.begin(), cuantos.end(), [](const auto& a, const auto& b) {
                           return a.second < b.second;
                       })->first);
    QImage solo(420, 40, QImage::Format_RGB32);
    solo.fill(fondo);
    {
        QPainter p(&solo);
        FranjaDeZonas::pintar(p, zona, 0, 400, w);
    }
    const QColor color = FranjaDeZonas::rotulo(zona).color.en(w);
    const double a = color.alphaF();
    const QColor tinta(static_cast<int>(color.red() * a + fondo.red() * (1 - a)),
                       static_cast<int>(color.green() * a + fondo.green() * (1 - a)),
                       static_cast<int>(color.blue() * a + fondo.blue() * (1 - a)));
    const auto contar = [&](const QImage& im, const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = im.pixelColor(x, y);
                if (std::abs(c.red() - tinta.red()) <= 24 && std::abs(c.green() - tinta.green()) <= 24 &&
                    std::abs(c.blue() - tinta.blue()) <= 24)
                    ++n;
            }
        return n;
    };
    const int entero = contar(solo, QRect(0, 0, 420, 40));
    return entero == 0 ? 0.0 : static_cast<double>(contar(foto, region)) / entero;
}

}  // namespace zunar::pruebas
