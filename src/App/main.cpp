#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <cstring>

#include "App/ZunarApp.h"
#include "Herramientas/Sonda.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"

namespace {
bool hay(int argc, char** argv, const char* opcion) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], opcion) == 0) return true;
    return false;
}
}  // namespace

int main(int argc, char** argv) {
    if (hay(argc, argv, "--sonda")) {
        // The probe draws nothing, so it runs without a display too; it ends the process.
        QCoreApplication app(argc, argv);
        zunar::Sonda::siSePidio();
        return 0;
    }
    if (hay(argc, argv, "--version")) {
        std::printf("Zunar %s (%s)\n", ZUNAR_VERSION, ZUNAR_FECHA);
        return 0;
    }
    QApplication app(argc, argv);
    // The program lives in the tray: closing its last window does not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    zunar::AspectoDeVentana::instalar();
    zunar::ZunarApp zunar;
    return zunar.ejecutar();
}
