#pragma once
// The simulated world the measurement tests share: speakers and a built-in microphone.
#include "Plataforma/Audio/SistemaDeAudioSimulado.h"

#include <optional>
#include <string>
#include <utility>

namespace zunar::pruebas {

// A built-in microphone; given a room, it hears that room's output.
inline SistemaDeAudioSimulado::Aparato microfonoIntegrado(std::string uid,
                                                           std::optional<SistemaDeAudioSimulado::Sala> sala = std::nullopt) {
    SistemaDeAudioSimulado::Aparato mic;
    mic.uid = std::move(uid);
    mic.nombre = "Micrófono integrado";
    mic.salidas = 0;
    mic.entradas = 1;
    mic.elementosDeVolumen.clear();
    mic.volumenes.clear();
    mic.sala = std::move(sala);
    return mic;
}

// Speakers as the default output and a built-in microphone; given a room, it hears the speakers.
inline SistemaDeAudioSimulado::Mundo altavocesYMicrofono(const std::string& altavoces, const std::string& nombre,
                                                          const std::string& microfono,
                                                          std::optional<SistemaDeAudioSimulado::Sala> sala = std::nullopt) {
    SistemaDeAudioSimulado::Mundo m;
    SistemaDeAudioSimulado::Aparato a;
    a.uid = altavoces;
    a.nombre = nombre;
    if (sala) sala->escucha = altavoces;
    m.aparatos = {a, microfonoIntegrado(microfono, std::move(sala))};
    m.salidaPredeterminada = altavoces;
    return m;
}

}  // namespace zunar::pruebas
