#include "App/ZunarApp.h"

#include "App/Delegado.h"
#include "Herramientas/FotoDeVentana.h"
#include "Herramientas/Retratos.h"
#include "Herramientas/Sonda.h"
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/ControlDeReproduccion.h"
#include "Nucleo/MotorDeAudio.h"
#include "Plataforma/InstanciaUnica.h"
#include "SistemaDeDiseno/VigiaDeArrastres.h"

#include <QCoreApplication>
#include <QSemaphore>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

namespace zunar {

namespace {

// The controller's recorder while the event loop runs; read on the main thread only.
std::atomic<Grabadora*> grabadoraViva{nullptr};

// How long the players a measurement paused get to take their Play at the end.
constexpr std::chrono::milliseconds kPlazoDeLosReproductores{400};

// After the signal clean-up, on its own thread: the recorder and the store belong to the main
// thread, which gets half a second to close a recording in progress and write what a drag left
// due; meanwhile the players a measurement paused play again from here; then the single-instance
// socket goes.
void ultimaPalabra() {
    const auto inicio = std::chrono::steady_clock::now();
    auto hecho = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(
        &Almacen::compartido(),
        [hecho] {
            if (Grabadora* g = grabadoraViva.load()) g->detener();
            Almacen::compartido().guardarLoPendiente();
            hecho->release();
        },
        Qt::QueuedConnection);
    ControlDeReproduccion::reanudarAlSalir(kPlazoDeLosReproductores);
    const auto pasado = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio);
    hecho->tryAcquire(1, static_cast<int>(std::max<std::int64_t>(500 - pasado.count(), 0)));
    InstanciaUnica::quitarElSocket();
}

}  // namespace

const LineaDeOrdenes& ZunarApp::linea() {
    static const LineaDeOrdenes l{
        "Zunar",
        "uso: Zunar [--ventana] [--ajustes] [--popover] | --sonda [...] | --retratos CARPETA [--claro] | --version | --help\n"
        "  (sin nada)            el programa en la bandeja; otra vez: abre la ventana del que ya corre\n"
        "  --ventana             abre la ventana principal\n"
        "  --ajustes             abre los ajustes\n"
        "  --popover             abre la tarjeta de la bandeja\n"
        "  --version             la versión y el sistema de audio, sin pantalla\n"
        "  --sonda [--segundos N] [--salida NOMBRE] [--rastro] [PRUEBA]\n"
        "                        prueba el audio sin pantalla; PRUEBA: --agregado [--contap --soloapp --publico\n"
        "                        --sinmute --sinexcluir], --io, --limpiar, --rango, --emparejar, --procesos,\n"
        "                        --reuniones [--reunion ID], --completa, --espectro, --margen, --volumen,\n"
        "                        --seguir, --ruta --pid N, --medir [--mic NOMBRE] [--simular]\n"
        "  --retratos CARPETA [--claro]\n"
        "                        dibuja cada pantalla en un PNG (sin pantalla también) y termina\n"
        "  --foto ARCHIVO.png [--espera S] [--raton \"x,y;x,y\"] [--clic] [--activa] [--conaudio]\n"
        "                        guarda una imagen de la ventana (o de la tarjeta con --popover)\n"
        "  --probar oficina      repite el caso de los preajustes de dos lados\n",
        {"--ventana", "--ajustes", "--popover", "--version", "--sonda", "--rastro", "--agregado", "--contap",
         "--soloapp", "--publico", "--sinmute", "--sinexcluir", "--io", "--limpiar", "--rango", "--emparejar",
         "--procesos", "--reuniones", "--completa", "--espectro", "--margen", "--volumen", "--seguir", "--ruta",
         "--medir", "--simular", "--claro", "--clic", "--activa", "--conaudio"},
        {"--segundos", "--salida", "--pid", "--mic", "--reunion", "--retratos", "--foto", "--espera", "--raton",
         "--probar"},
        {"--sonda", "--version"},
        {"--retratos"},
        {},
    };
    return l;
}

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
    // A quit while a measurement has players paused: their Play could not wait in a queue.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &almacen,
                     [] { ControlDeReproduccion::reanudarAlSalir(kPlazoDeLosReproductores); });
    grabadoraViva.store(&grabadora);
    MotorDeAudio::fijarUltimaPalabra(&ultimaPalabra);
    MotorDeAudio::recogerAlMorir();
    const int estado = QCoreApplication::exec();
    grabadoraViva.store(nullptr);
    return estado;
}

}  // namespace zunar
