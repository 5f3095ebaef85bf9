#pragma once
#include <QCursor>

namespace zunar {

// The application's cursor stack (Qt's override cursors), pushed and popped through one place
// that counts what it pushed, so tests can see it stays balanced.
namespace PilaDeCursores {
void poner(const QCursor& cursor);
// Pops one cursor this program pushed; nothing when none is left.
void quitar();
int altura();
}  // namespace PilaDeCursores

}  // namespace zunar
