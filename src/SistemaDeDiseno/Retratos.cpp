/*
 * Keeps one process-wide flag, atomic so threads can share it; relaxed order publishes no other
 * data.
 */
#include "SistemaDeDiseno/Retratos.h"

#include <atomic>

namespace zunar {

namespace {
std::atomic<bool> retratando{false};
}

bool Retratos::enCurso() { return retratando.load(std::memory_order_relaxed); }
void Retratos::fijarEnCurso(bool enCurso) { retratando.store(enCurso, std::memory_order_relaxed); }

}  // namespace zunar
