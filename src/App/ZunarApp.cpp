#include "App/ZunarApp.h"

#include "App/Delegado.h"
#include "Herramientas/FotoDeVentana.h"
#include "Herramientas/Retratos.h"
#include "Herramientas/Sonda.h"
#include "Negocio/Almacen/Almacen.h"
#include "Nucleo/MotorDeAudio.h"
#include "Plataforma/InstanciaUnica.h"
#include "SistemaDeDiseno/VigiaDeArrastres.h"

#include <QCoreApplication>
#include <QSemaphore>

#include <memory>

namespace zunar {

namespace {

// After the signal clean-up, on its own thread: the store belongs to the main thread, which gets
// half a second to write what a drag left due; then the single-instance socket goes.
void ultimaPalabra() {
    auto hecho = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(
        &Almacen::compartido(),
        [hecho] {
            Almacen::compartido().guardarLoPendiente();
            hecho->release();
        },
        Qt::QueuedConnection);
    hecho->tryAcquire(1, 500);
    InstanciaUnica::quitarElSocket();
}

}  // namespace

ZunarApp::ZunarApp() {
    Sonda::siSePidio();
    Retratos::siSePidieron();
    FotoDeVentana::siSePidio();
    delegado_ = std::make_unique<Delegado>();
}

ZunarApp::~ZunarApp() = default;

int ZunarApp::ejecutar() {
    if (!delegado_->applicationDidFinishLaunching()) return 0;
    // A drag's saves are spaced out; what is still due is written when the drag ends, on quit
    // and on SIGTERM, SIGINT or SIGHUP.
    Almacen& almacen = Almacen::compartido();
    const VigiaDeArrastres arrastres([&almacen](bool arrastrando) { almacen.fijarArrastrando(arrastrando); });
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &almacen,
                     &Almacen::guardarLoPendiente);
    MotorDeAudio::fijarUltimaPalabra(&ultimaPalabra);
    MotorDeAudio::recogerAlMorir();
    return QCoreApplication::exec();
}

}  // namespace zunar
