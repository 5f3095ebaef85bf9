#pragma once
#include "Plataforma/Audio/SistemaDeAudio.h"

#include <memory>
#include <string>

namespace zunar {

// One IO procedure of our own on one device: made, started, stopped and destroyed on the main
// thread. The pink-noise player and the microphone listener each hold one.
class ProcedimientoPropio {
public:
    explicit ProcedimientoPropio(std::string quien) : quien_(std::move(quien)) {}
    ~ProcedimientoPropio() { parar(); }
    ProcedimientoPropio(const ProcedimientoPropio&) = delete;
    ProcedimientoPropio& operator=(const ProcedimientoPropio&) = delete;

    // Tears down a running procedure, then installs `bloque` on the device and starts it. False
    // when it could not be made (nothing installed) or did not start (left installed until parar).
    bool arrancar(SistemaDeAudio::IdDeObjeto aparato, SistemaDeAudio::ProcedimientoES bloque);
    void parar();

    SistemaDeAudio::IdDeObjeto aparato() const { return aparato_; }
    bool instalado() const { return proc_ != 0; }

private:
    std::string quien_;  // the owner's name in the trace line
    SistemaDeAudio::IdDeObjeto aparato_ = 0;
    SistemaDeAudio::IdDeProcedimiento proc_ = 0;
    std::shared_ptr<SistemaDeAudio> sistema_;  // the one the procedure lives on
};

}  // namespace zunar
