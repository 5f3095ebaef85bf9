// Making and removing an IO procedure of our own, on the main thread.
#include "Nucleo/RuidoYEscucha/ProcedimientoPropio.h"

#include "Plataforma/Sonda.h"

namespace zunar {

bool ProcedimientoPropio::arrancar(SistemaDeAudio::IdDeObjeto aparato, SistemaDeAudio::ProcedimientoES bloque) {
    parar();
    aparato_ = aparato;
    // Held so that parar tears the procedure down on the system that made it.
    sistema_ = SistemaDeAudio::compartido();
    SistemaDeAudio::IdDeProcedimiento id = 0;
    if (sistema_->crearProcedimiento(aparato, std::move(bloque), id) != SistemaDeAudio::ok || id == 0) return false;
    // Stored before the start, so that parar can still destroy the procedure if starting fails.
    proc_ = id;
    const SistemaDeAudio::Estado estado = sistema_->arrancar(aparato, id);
    if (Sonda::rastreando())
        Sonda::rastrear(quien_ + ": arrancar(" + std::to_string(aparato) + ") → " + std::to_string(estado));
    return estado == SistemaDeAudio::ok;
}

void ProcedimientoPropio::parar() {
    // Clearing proc_ at the end makes a repeated call do nothing, so arrancar and the destructor
    // can both call this unconditionally.
    if (proc_ == 0 || aparato_ == 0 || !sistema_) return;
    sistema_->parar(aparato_, proc_);
    sistema_->destruirProcedimiento(aparato_, proc_);
    proc_ = 0;
}

}  // namespace zunar
