#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QWindow>

#include <cstdio>
#include <cstring>

#include "App/ZunarApp.h"
#include "Dominio/Localizacion.h"
#include "Herramientas/Sonda.h"
#include "Negocio/Almacen/Almacen.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/SistemaDeAudioPipeWire/SistemaDeAudioPipeWire.h"
#include "Plataforma/Traductor.h"
#include "Pantallas/Herramientas/PanelDeHerramienta.h"
#include "Plataforma/X11/AcuseX11.h"
#include "Plataforma/X11/CompositorX11.h"
#include "Plataforma/X11/EscritoriosX11.h"
#include "Plataforma/X11/FuenteDeTeclasX11.h"
#include "Plataforma/X11/VisibilidadX11.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/IconoDeApp.h"
#include "SistemaDeDiseno/PanelDeArchivosQt.h"
#include "SistemaDeDiseno/RitmoALaVista.h"
#include "SistemaDeDiseno/VentanaTransparente.h"
#include "SistemaDeDiseno/PuestaDirecta.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace zunar {
extern const char* const fechaDeCompilacion;  // in a unit src/App/CMakeLists.txt generates
}  // namespace zunar

namespace {
// The language the user picked in the settings, if any ("AppleLanguages" follows the store).
std::optional<std::string> idiomaPreferido() {
    if (const auto lista = zunar::Preferencias::estandar().lista(zunar::Almacen::llaveDeIdiomas);
        lista && !lista->empty())
        if (const auto codigo = (*lista)[0].comoTexto()) return *codigo;
    return std::nullopt;
}

bool hay(int argc, char** argv, const char* opcion) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], opcion) == 0) return true;
    return false;
}
}  // namespace

int main(int argc, char** argv) {
    // "--help", an unknown switch and a start without a display end here, before Qt is started.
    if (const auto fin = zunar::ZunarApp::linea().revisar(argc, argv, std::cout, std::cerr)) return *fin;
    // SIGTERM, SIGINT and SIGHUP end the program cleanly from its first instant.
    zunar::ZunarApp::atenderSenales();
    // The probe and the version draw nothing, so they run without a display too.
    const bool sonda = hay(argc, argv, "--sonda");
    const bool version = hay(argc, argv, "--version");
    std::unique_ptr<QCoreApplication> app;
    if (sonda || version)
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<QApplication>(argc, argv);

    // PipeWire when a server answers, else the simulated world; ZUNAR_AUDIO forces one.
    const auto eleccion = zunar::elegirSistemaDeAudio();
    if (!eleccion.sistema) {
        std::fprintf(stderr, "Zunar: %s\n", eleccion.error.c_str());
        return 2;
    }
    zunar::SistemaDeAudio::instalar(eleccion.sistema);
    if (version) {
        std::printf("Zunar %s (%s)\n%s\n", ZUNAR_VERSION, zunar::fechaDeCompilacion, eleccion.descripcion.c_str());
        return 0;
    }
    if (sonda) {
        zunar::Sonda::siSePidio();  // ends the process
        return 0;
    }
    std::printf("Zunar %s\n%s\n", ZUNAR_VERSION, eleccion.descripcion.c_str());
    std::fflush(stdout);

    // The program lives in the tray: closing its last window does not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    // Its windows carry the application's icon, and say which desktop entry is theirs.
    QApplication::setWindowIcon(zunar::IconoDeApp::icono());
    QGuiApplication::setDesktopFileName(QStringLiteral("zunar"));
    // The interface language, Qt's own dialogs included; the replay of a scenario reports in Spanish,
    // as the probes do.
    if (!hay(argc, argv, "--probar"))
        zunar::Traductor::instalar(zunar::Traductor::elegir(idiomaPreferido(), QLocale::system().uiLanguages()));
    zunar::Localizacion::usar(
        [](const char* fuente) { return QCoreApplication::translate("Dominio", fuente).toStdString(); });
    zunar::AspectoDeVentana::instalar();
    // On X without a compositing manager the rounded cards and menus are cut to their shape.
    if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
        zunar::VentanaTransparente::recortarSinCompositor([] { return zunar::CompositorX11::activo(); });
        // The tool panels float over every workspace.
        zunar::PanelDeHerramienta::enTodosLosEscritorios() = [](QWidget* ventana) {
            zunar::EscritoriosX11::enTodos(ventana->winId());
        };
        // A window covered whole by others draws nothing live.
        if (auto* v = zunar::VisibilidadX11::instalar([] { zunar::RitmoALaVista::revisarTodos(); }))
            zunar::RitmoALaVista::tapada() = [v](const QWindow& w) { return v->tapada(w.winId()); };
        // Live views put straight do not wait for the server to have read their last put.
        zunar::PuestaDirecta::acuse() = {[] { return zunar::AcuseX11::pedir(); },
                                             [](unsigned n) { return zunar::AcuseX11::recibido(n); }};
    }
    zunar::PanelDeArchivos::instalar(std::make_shared<zunar::PanelDeArchivosQt>());
    // Global shortcuts and volume keys through X11 grabs, where a display allows them.
    zunar::FuenteDeTeclasX11 teclas;
    zunar::FuenteDeTeclas::usar(&teclas);
    zunar::ZunarApp zunar;
    return zunar.ejecutar();
}
