/*
 * Measures and paints a title and, when there is one, a detail line beneath it. The model is built
 * once in the constructor, and both the size hints and the painting take their line heights from
 * it, so the room asked for matches the room used.
 */
#include "SistemaDeDiseno/EqKV.h"

#include "SistemaDeDiseno/Fichas.h"

#include <QPainter>

namespace zunar {

using Fichas::Tipo::Peso;

QSize EqKV::Modelo::tamano() const {
    QSize t = titulo.tamano();
    if (detalle) {
        const QSize d = detalle->tamano();
        // The wider line sets the width and the heights add up: 80 x 16 over 120 x 14 with a gap
        // of 2 gives 120 x 32. The cast loses nothing for the gap of 2 that modelo() sets.
        t = {std::max(t.width(), d.width()), t.height() + static_cast<int>(espacio) + d.height()};
    }
    return t;
}

EqKV::EqKV(const QString& titulo, const std::optional<QString>& detalle, Color tonoTitulo, double tamanoTitulo,
           QWidget* padre)
    : QWidget(padre), modelo_(modelo(titulo, detalle, tonoTitulo, tamanoTitulo)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

EqKV::Modelo EqKV::modelo(const QString& titulo, const std::optional<QString>& detalle, const Color& tonoTitulo,
                          double tamanoTitulo) {
    Modelo m{{titulo, Fichas::Tipo::texto(tamanoTitulo, Peso::semi), tonoTitulo}, std::nullopt, 2};
    if (detalle) m.detalle = LineaDeTexto{*detalle, Fichas::Tipo::texto(11.5, Peso::regular), Fichas::texto2};
    return m;
}

void EqKV::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int alto = modelo_.titulo.tamano().height();
    modelo_.titulo.pintar(p, QRectF(0, 0, width(), alto), Qt::AlignLeft | Qt::AlignVCenter, this);
    if (modelo_.detalle) {
        const double y = alto + modelo_.espacio;
        modelo_.detalle->pintar(p, QRectF(0, y, width(), modelo_.detalle->tamano().height()),
                                Qt::AlignLeft | Qt::AlignVCenter, this);
    }
}

}  // namespace zunar
