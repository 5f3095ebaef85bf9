#pragma once
// A transport that records every request and answers with the statuses it was given, in order
// (200 once they run out); installed with a backend host for the test's lifetime.
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Plataforma/Transporte.h"

namespace zunar::pruebas {

class TransporteDePrueba final : public Transporte {
public:
    Respuesta enviar(const Peticion& peticion) override {
        std::lock_guard g(candado_);
        peticiones_.push_back(peticion);
        Respuesta respuesta;
        respuesta.estado = 200;
        if (!respuestas_.empty()) {
            respuesta = respuestas_.front();
            respuestas_.pop_front();
        }
        return respuesta;
    }

    // A status to answer with; none is a transport error.
    void responder(std::optional<int> estado, std::string cuerpo = {}) {
        std::lock_guard g(candado_);
        respuestas_.push_back({estado, std::move(cuerpo)});
    }
    std::vector<Peticion> peticiones() const {
        std::lock_guard g(candado_);
        return peticiones_;
    }

private:
    mutable std::mutex candado_;
    std::deque<Respuesta> respuestas_;
    std::vector<Peticion> peticiones_;
};

// Installs a fresh fake transport and the host "zunar.ejemplo"; puts both back afterwards.
class ConTransporteDePrueba {
public:
    ConTransporteDePrueba() : transporte(std::make_shared<TransporteDePrueba>()) {
        previo_ = Transporte::instalar(transporte);
        servidorPrevio_ = Transporte::servidor();
        Transporte::fijarServidor("zunar.ejemplo");
    }
    ~ConTransporteDePrueba() {
        Transporte::instalar(previo_);
        Transporte::fijarServidor(servidorPrevio_);
    }
    std::shared_ptr<TransporteDePrueba> transporte;

private:
    std::shared_ptr<Transporte> previo_;
    std::string servidorPrevio_;
};

}  // namespace zunar::pruebas
