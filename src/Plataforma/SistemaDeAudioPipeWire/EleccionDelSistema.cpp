/*
 * Picks the audio system from ZUNAR_AUDIO and returns it with a description, or returns an error
 * text. An unset or empty variable tries PipeWire first and falls back to the simulated system,
 * while an explicit choice is never swapped for the other.
 */
#include <cstdlib>
#include <string>

#include "Plataforma/SistemaDeAudioPipeWire/SistemaDeAudioPipeWire.h"
#include "Plataforma/Audio/SistemaDeAudioSimulado.h"

namespace zunar {

EleccionDelSistema elegirSistemaDeAudio() {
    EleccionDelSistema eleccion;
    const char* variable = std::getenv("ZUNAR_AUDIO");
    const std::string pedido = variable != nullptr ? variable : "";
    if (!pedido.empty() && pedido != "pipewire" && pedido != "simulado") {
        eleccion.error = "ZUNAR_AUDIO=" + pedido + " no vale: use «pipewire» o «simulado»";
        return eleccion;
    }
    if (pedido != "simulado") {
        std::string porque;
        if (auto pipewire = SistemaDeAudioPipeWire::conectar(SistemaDeAudioPipeWire::Opciones{}, &porque)) {
            eleccion.sistema = std::move(pipewire);
            eleccion.descripcion = "sistema de audio: PipeWire";
            return eleccion;
        }
        // PipeWire asked for by name makes a failed connection an error; without a request, the
        // reason goes into the description and the simulated system is used.
        if (pedido == "pipewire") {
            eleccion.error = "ZUNAR_AUDIO=pipewire pero " + porque;
            return eleccion;
        }
        eleccion.descripcion = "sistema de audio: simulado (" + porque + ")";
    } else {
        eleccion.descripcion = "sistema de audio: simulado (ZUNAR_AUDIO=simulado)";
    }
    eleccion.sistema = SistemaDeAudioSimulado::desdeElEntorno();
    return eleccion;
}

}  // namespace zunar
