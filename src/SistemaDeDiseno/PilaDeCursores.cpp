/*
 * Counts its own pushes onto Qt's override-cursor stack, so that quitar() does nothing once they
 * are used up.
 */
#include "SistemaDeDiseno/PilaDeCursores.h"

#include <QGuiApplication>

namespace zunar {

namespace {
int puestos = 0;
}

void PilaDeCursores::poner(const QCursor& cursor) {
    QGuiApplication::setOverrideCursor(cursor);
    ++puestos;
}

void PilaDeCursores::quitar() {
    if (puestos == 0) return;
    QGuiApplication::restoreOverrideCursor();
    --puestos;
}

int PilaDeCursores::altura() { return puestos; }

}  // namespace zunar
