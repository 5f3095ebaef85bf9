/*
 * Builds a badge from a text and a tone. One static function derives the text line, the surface
 * layers and the measures, and the size hint, the layers and the painting all call it, so they
 * cannot disagree. Nothing is cached: the model is rebuilt at each call.
 */
#include "SistemaDeDiseno/EqBadge.h"

#include "SistemaDeDiseno/Fichas.h"

#include <QPainter>

namespace zunar {

QSize EqBadge::Modelo::tamano() const {
    return {linea.tamano().width() + static_cast<int>(2 * relleno), static_cast<int>(alto)};
}

EqBadge::EqBadge(QString texto, Tono tono, QWidget* padre) : Superficie(padre), texto_(std::move(texto)), tono_(tono) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    refrescar();
}

EqBadge::Modelo EqBadge::modelo(const QString& texto, Tono tono) {
    Color color, fondo, borde;
    switch (tono) {
        case Tono::acento:
            color = Fichas::acento();
            fondo = Fichas::acentoTenue();
            borde = Fichas::acentoLinea();
            break;
        case Tono::gris:
            color = Fichas::texto2;
            fondo = Fichas::control;
            borde = Fichas::filete2;
            break;
        case Tono::ambar:
            color = Fichas::ambar;
            fondo = Fichas::ambarTenue;
            borde = Fichas::ambar.conOpacidad(0.35);
            break;
    }
    // Capitals are applied here, before measuring, so the width fits the text as painted. The last
    // two values are relleno and alto.
    return {{texto.toUpper(), conInterletra(Fichas::Tipo::cifras(9.5, Fichas::Tipo::Peso::semi), 0.95), color},
            {fondo, borde, 3, std::nullopt},
            6,
            17};
}

void EqBadge::paintEvent(QPaintEvent* evento) {
    // The surface goes first so that the text lands on top of it.
    Superficie::paintEvent(evento);
    QPainter p(this);
    const Modelo m = modelo(texto_, tono_);
    m.linea.pintar(p, QRectF(rect()).adjusted(m.relleno, 0, -m.relleno, 0), Qt::AlignCenter, this);
}

}  // namespace zunar
