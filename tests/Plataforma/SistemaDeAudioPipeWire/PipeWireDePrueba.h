#pragma once
// A private PipeWire server with two stand-in outputs, and the program's PipeWire audio system
// connected to it and installed as the current one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Plataforma/SistemaDeAudioPipeWire/SistemaDeAudioPipeWire.h"
#include "apoyo/Esperas.h"
#include "apoyo/ServidorPipeWire.h"

namespace zunar::pruebas {

class ConPipeWire : public ::testing::Test {
protected:
    void SetUp() override {
        std::string porque;
        if (!ServidorPipeWire::disponible(&porque)) GTEST_SKIP() << porque;
        servidor = std::make_unique<ServidorPipeWire>();
        ASSERT_TRUE(servidor->listo()) << servidor->error();
        conectar();
    }
    void TearDown() override {
        if (anterior) SistemaDeAudio::instalar(anterior);
        anterior.reset();
        sistema.reset();
        servidor.reset();
    }
    void conectar() {
        SistemaDeAudioPipeWire::Opciones opciones;
        opciones.remoto = servidor->socket();
        std::string error;
        sistema = SistemaDeAudioPipeWire::conectar(opciones, &error);
        ASSERT_TRUE(sistema) << error;
        auto previo = SistemaDeAudio::instalar(sistema);
        if (!anterior) anterior = previo;
    }
    // Runs the event loop until the condition holds, at most `segundos`.
    template <class F>
    bool esperar(F condicion, double segundos = 30) {
        return esperarEventos(condicion, std::chrono::milliseconds(static_cast<int>(segundos * 1000)));
    }

    std::unique_ptr<ServidorPipeWire> servidor;
    std::shared_ptr<SistemaDeAudioPipeWire> sistema;
    std::shared_ptr<SistemaDeAudio> anterior;
};

}  // namespace zunar::pruebas
