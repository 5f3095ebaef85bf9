/*
 * Arranges small widgets in a row on a coloured surface whose look depends on a tone and a size.
 * modelo() is the one source of those values: the constructor takes the measures and font from it,
 * capas() the fill and edge, and refrescar() the text colour. Font and text colour reach the
 * pieces through Qt's inheritance from parent to child, so a piece that sets its own keeps it.
 */
#include "SistemaDeDiseno/EqPill.h"

#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Texto.h"

#include <QHBoxLayout>

namespace zunar {

EqPill::EqPill(Tono tono, Talla talla, const std::vector<QWidget*>& contenido, QWidget* padre)
    : Superficie(padre), tono_(tono), talla_(talla) {
    const Modelo m = modelo(tono, talla);
    auto* fila = new QHBoxLayout(this);
    const int relleno = static_cast<int>(m.relleno);
    fila->setContentsMargins(relleno, 0, relleno, 0);
    fila->setSpacing(static_cast<int>(m.espacio));
    // The layout makes the pill the parent and owner of each piece. Three pieces 20 wide in size m
    // need 10 + 60 + 2 * 8 + 10 = 96.
    for (QWidget* pieza : contenido) fila->addWidget(pieza, 0, Qt::AlignVCenter);
    setFont(m.fuente);
    setFixedHeight(static_cast<int>(m.alto));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // This comes last because it reads tono_ and talla_; inside the constructor the call reaches
    // this class's own version.
    refrescar();
}

EqPill::Modelo EqPill::modelo(Tono tono, Talla talla) {
    const bool m = talla == Talla::m;
    Modelo r{};
    switch (tono) {
        case Tono::neutro:
            r.color = Fichas::texto2;
            r.fondo = Fichas::control;
            r.borde = Fichas::filete;
            break;
        case Tono::acento:
            r.color = Fichas::acento();
            r.fondo = Fichas::acentoTenue();
            r.borde = Fichas::acentoLinea();
            break;
        case Tono::ambar:
            r.color = Fichas::ambar;
            r.fondo = Fichas::ambarTenue;
            r.borde = Fichas::ambar.conOpacidad(0.35);
            break;
    }
    // The second argument of conInterletra() varies with the size along with the font, so change
    // the two together.
    r.fuente = conInterletra(Fichas::Tipo::texto(m ? 11 : 10, Fichas::Tipo::Peso::semi), m ? 0.44 : 0.16);
    r.espacio = m ? 8 : 6;
    r.relleno = m ? 10 : 7;
    r.alto = m ? 26 : 20;
    r.radio = 6;
    return r;
}

Capas EqPill::capas() const {
    const Modelo m = modelo(tono_, talla_);
    return {m.fondo, m.borde, m.radio, std::nullopt};
}

void EqPill::refrescar() {
    QPalette paleta = palette();
    // The palette stores a resolved colour, not the `Color` it came from, so it has to be worked
    // out again at each refresh.
    const QColor frente = modelo(tono_, talla_).color.en(this);
    // Both roles are set so that pieces drawing with either one match, including EqIcono, which
    // uses its foreground role.
    paleta.setColor(QPalette::WindowText, frente);
    paleta.setColor(QPalette::Text, frente);
    setPalette(paleta);
    Superficie::refrescar();
}

}  // namespace zunar
