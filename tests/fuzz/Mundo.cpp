// The world file of the simulated audio system (ZUNAR_MUNDO): read, and when accepted, built.
#include <cstdint>

#include "Plataforma/Audio/SistemaDeAudioSimulado.h"
#include "Temporal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    using zunar::SistemaDeAudioSimulado;
    const auto ruta = zunar::fuzz::escribirEntrada("mundo", "mundo.json", datos, tamano);
    std::string error;
    auto mundo = SistemaDeAudioSimulado::Mundo::leer(ruta, &error);
    if (!mundo) return 0;
    // Building it sizes every device's memory from the file.
    SistemaDeAudioSimulado sistema(std::move(*mundo), SistemaDeAudioSimulado::Reloj::manual);
    return 0;
}
