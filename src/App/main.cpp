#include <QCoreApplication>

#include <cstdio>
#include <cstring>

#include "Herramientas/Sonda.h"
#include "Plataforma/SistemaDeAudioPipeWire/SistemaDeAudioPipeWire.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // PipeWire when a server answers, else the simulated world; ZUNAR_AUDIO forces one.
    const auto eleccion = zunar::elegirSistemaDeAudio();
    if (!eleccion.sistema) {
        std::fprintf(stderr, "Zunar: %s\n", eleccion.error.c_str());
        return 2;
    }
    zunar::SistemaDeAudio::instalar(eleccion.sistema);
    // With "--sonda" the probe takes over and ends the process here.
    zunar::Sonda::siSePidio();

    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Zunar %s (%s)\n", ZUNAR_VERSION, ZUNAR_FECHA);
            return 0;
        }
    }
    std::printf("Zunar %s\n%s\n", ZUNAR_VERSION, eleccion.descripcion.c_str());
    return 0;
}
