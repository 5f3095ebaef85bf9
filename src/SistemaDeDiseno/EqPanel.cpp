/*
 * Defines the raised surface together with two helpers, alojar() and resplandorDeAcento(), that
 * the inset surface uses as well. A change to either helper therefore shows in both kinds of
 * surface.
 */
#include "SistemaDeDiseno/EqPanel.h"

#include "SistemaDeDiseno/Fichas.h"

#include <QVBoxLayout>

namespace zunar {

void alojar(QWidget* superficie, QWidget* contenido) {
    // The surface must not have a layout yet, since Qt installs only one per widget. Adding the
    // content makes the surface its parent and owner; a null content leaves the layout empty.
    auto* fila = new QVBoxLayout(superficie);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(0);
    if (contenido != nullptr) fila->addWidget(contenido);
}

Halo::Sombra resplandorDeAcento(double esquina) {
    Halo::Sombra s;
    s.color = Fichas::acento().conOpacidad(0.18);
    s.radio = 9;
    s.esquina = esquina;
    return s;
}

EqPanel::EqPanel(bool acentuado, double radio, QWidget* contenido, QWidget* padre)
    : Superficie(padre), acentuado_(acentuado), radio_(radio) {
    alojar(this, contenido);
    refrescar();
}

Capas EqPanel::modelo(bool acentuado, double radio) {
    Capas c{acentuado ? Fichas::inset : Fichas::panel, acentuado ? Fichas::acentoLinea() : Fichas::filete, radio,
            std::nullopt};
    if (acentuado) c.resplandor = resplandorDeAcento(radio);
    return c;
}

}  // namespace zunar
