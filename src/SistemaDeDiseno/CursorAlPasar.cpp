/*
 * Keeps at most one entry on the shared cursor stack per modifier; dentro_ records it, so repeated
 * enter or leave calls neither push twice nor pop a cursor that belongs to another.
 */
#include "SistemaDeDiseno/CursorAlPasar.h"

#include "SistemaDeDiseno/PilaDeCursores.h"

namespace zunar {

CursorAlPasar::CursorAlPasar(QWidget* widget, const QCursor& cursor) : Modificador(widget), cursor_(cursor) {}

CursorAlPasar::~CursorAlPasar() {
    // An entry still held at destruction would otherwise stay on the stack.
    if (dentro_) PilaDeCursores::quitar();
}

void CursorAlPasar::alPasar(bool encima) {
    Modificador::alPasar(encima);
    if (encima && !dentro_) {
        PilaDeCursores::poner(cursor_);
        dentro_ = true;
    } else if (!encima && dentro_) {
        PilaDeCursores::quitar();
        dentro_ = false;
    }
}

Manita* manita(QWidget* widget) { return new Manita(widget); }

}  // namespace zunar
