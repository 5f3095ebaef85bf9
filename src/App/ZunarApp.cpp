#include "App/ZunarApp.h"

#include "App/Delegado.h"
#include "Herramientas/FotoDeVentana.h"
#include "Herramientas/Retratos.h"
#include "Herramientas/Sonda.h"

#include <QCoreApplication>

namespace zunar {

ZunarApp::ZunarApp() {
    Sonda::siSePidio();
    Retratos::siSePidieron();
    FotoDeVentana::siSePidio();
    delegado_ = std::make_unique<Delegado>();
}

ZunarApp::~ZunarApp() = default;

int ZunarApp::ejecutar() {
    if (!delegado_->applicationDidFinishLaunching()) return 0;
    return QCoreApplication::exec();
}

}  // namespace zunar
