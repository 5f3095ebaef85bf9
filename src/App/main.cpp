#include <QCoreApplication>

#include <cstdio>
#include <cstring>

#include "Herramientas/Sonda.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // With "--sonda" the probe takes over and ends the process here.
    zunar::Sonda::siSePidio();

    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Zunar %s (%s)\n", ZUNAR_VERSION, ZUNAR_FECHA);
            return 0;
        }
    }
    std::printf("Zunar %s\n", ZUNAR_VERSION);
    return 0;
}
