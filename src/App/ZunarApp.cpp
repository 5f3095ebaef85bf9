#include "App/ZunarApp.h"

#include "App/Delegado.h"
#include "Herramientas/FotoDeVentana.h"
#include "Herramientas/Retratos.h"
#include "Herramientas/Sonda.h"
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/MotorDeAudio.h"
#include "Plataforma/InstanciaUnica.h"
#include "SistemaDeDiseno/VigiaDeArrastres.h"

#include <QCoreApplication>
#include <QSemaphore>

#include <atomic>
#include <memory>

namespace zunar {

namespace {

// The controller's recorder while the event loop runs; read on the main thread only.
std::atomic<Grabadora*> grabadoraViva{nullptr};

// After the signal clean-up, on its own thread: the recorder and the store belong to the main
// thread, which gets half a second to close a recording in progress and write what a drag left
// due; then the single-instance socket goes.
void ultimaPalabra() {
    auto hecho = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(
        &Almacen::compartido(),
        [hecho] {
            if (Grabadora* g = grabadoraViva.load()) g->detener();
            Almacen::compartido().guardarLoPendiente();
            hecho->release();
        },
        Qt::QueuedConnection);
    hecho->tryAcquire(1, 500);
    InstanciaUnica::quitarElSocket();
}

}  // namespace

void ZunarApp::atenderSenales() {
    MotorDeAudio::fijarUltimaPalabra(&InstanciaUnica::quitarElSocket);
    MotorDeAudio::atenderSenales();
}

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
    // and on SIGTERM, SIGINT or SIGHUP. Quitting and those signals also close a recording in progress.
    Almacen& almacen = Almacen::compartido();
    const VigiaDeArrastres arrastres([&almacen](bool arrastrando) { almacen.fijarArrastrando(arrastrando); });
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &almacen,
                     &Almacen::guardarLoPendiente);
    Grabadora& grabadora = delegado_->facade().grabadora();
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &almacen,
                     [&grabadora] { grabadora.detener(); });
    grabadoraViva.store(&grabadora);
    MotorDeAudio::fijarUltimaPalabra(&ultimaPalabra);
    MotorDeAudio::recogerAlMorir();
    const int estado = QCoreApplication::exec();
    grabadoraViva.store(nullptr);
    return estado;
}

}  // namespace zunar
