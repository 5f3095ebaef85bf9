/*
 * Paints an icon centred over a square surface. The constructor, the size hint, capas() and the
 * painting take their measures and colours from modelo, so they agree.
 */
#include "SistemaDeDiseno/EqTile.h"

#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/Fichas.h"

#include <QPainter>

namespace zunar {

EqTile::EqTile(Icono icono, bool acentuado, bool chico, QWidget* padre)
    : Superficie(padre), icono_(icono), acentuado_(acentuado), chico_(chico) {
    const auto m = modelo(acentuado, chico);
    setFixedSize(static_cast<int>(m.lado), static_cast<int>(m.lado));
    refrescar();
}

EqTile::Modelo EqTile::modelo(bool acentuado, bool chico) {
    // The icon takes half the side: 16 of 32, or 13 of 26. The accent changes only colours; the
    // small size changes only measures and the corner radius.
    return {chico ? 26.0 : 32.0, chico ? 13.0 : 16.0, acentuado ? Fichas::acento() : Fichas::texto2,
            Capas{acentuado ? Fichas::acentoTenue() : Fichas::control,
                  acentuado ? Fichas::acentoLinea() : Fichas::filete, chico ? 5.0 : 7.0, std::nullopt}};
}

QSize EqTile::sizeHint() const {
    const double lado = modelo(acentuado_, chico_).lado;
    return {static_cast<int>(lado), static_cast<int>(lado)};
}

void EqTile::paintEvent(QPaintEvent* evento) {
    // The surface goes first, or it would cover the icon.
    Superficie::paintEvent(evento);
    const auto m = modelo(acentuado_, chico_);
    QPainter p(this);
    EqIcono::pintar(p, icono_, QRectF(rect()), m.ladoDelIcono, m.colorDelIcono.en(this));
}

}  // namespace zunar
