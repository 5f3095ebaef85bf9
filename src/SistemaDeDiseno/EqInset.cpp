/*
 * Chooses fill, edge and glow from the two flags; the constructor hosts the content and calls
 * refrescar() last, when the fields that capas() reads are already set.
 */
#include "SistemaDeDiseno/EqInset.h"

#include "SistemaDeDiseno/EqPanel.h"
#include "SistemaDeDiseno/Fichas.h"

namespace zunar {

EqInset::EqInset(bool acentuado, double radio, bool solido, QWidget* contenido, QWidget* padre)
    : Superficie(padre), acentuado_(acentuado), radio_(radio), solido_(solido) {
    alojar(this, contenido);
    refrescar();
}

Capas EqInset::modelo(bool acentuado, double radio, bool solido) {
    Capas c{solido ? Fichas::insetSolido : Fichas::inset, acentuado ? Fichas::acentoLinea() : Fichas::filete, radio,
            std::nullopt};
    if (acentuado) c.resplandor = resplandorDeAcento(radio);
    return c;
}

}  // namespace zunar
