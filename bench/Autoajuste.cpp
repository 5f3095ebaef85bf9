// One live frame of the auto-adjust tab's first step in the main window at 980×660, as its meters'
// tick makes it: the speaker's and the microphone's drawings at new levels, painted into the
// window's picture on the offscreen platform. Under `xvfb-run -a env QT_QPA_PLATFORM=xcb` it
// includes the X side.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Autoajuste/Ilustracion.h"
#include "Pantallas/VentanaPrincipal/VentanaPrincipal.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>

#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

using namespace zunar;

// Whether the drawings were painted since the last look.
class Pintado : public QObject {
public:
    bool visto() { return std::exchange(pintado_, false); }

protected:
    bool eventFilter(QObject*, QEvent* evento) override {
        pintado_ = pintado_ || evento->type() == QEvent::Paint;
        return false;
    }

private:
    bool pintado_ = false;
};

// The application on the offscreen platform (unless another is asked for), its settings in a
// folder of its own, and the main window on the auto-adjust tab with its first step's drawings.
struct Pantalla {
    QTemporaryDir carpeta;
    std::unique_ptr<QApplication> app;
    std::unique_ptr<ZunarFacade> facade;
    std::unique_ptr<VentanaPrincipal> ventana;
    std::vector<Ilustracion*> dibujos;

    static QApplication* aplicacion(const QTemporaryDir& carpeta) {
        static int cuantos = 1;
        static char programa[] = "banco_Autoajuste";
        static char* argumentos[] = {programa, nullptr};
        qputenv("XDG_CONFIG_HOME", carpeta.path().toUtf8());
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(cuantos, argumentos);
    }

    Pantalla() : app(aplicacion(carpeta)), facade(ZunarFacade::deDesarrollo(Almacen::compartido())) {
        ventana = std::make_unique<VentanaPrincipal>(*facade);
        ventana->resize(980, 660);
        ventana->show();
        ventana->fijarSeccion(VentanaPrincipal::Seccion::autoajuste);
        QCoreApplication::processEvents();
        for (auto* d : ventana->findChildren<Ilustracion*>())
            if (d->isVisible()) dibujos.push_back(d);
    }
};

// A tick: both drawings at new levels (the bass, treble and microphone of music playing), then
// the window's paint of what moved.
void FotogramaDeLosMedidores(benchmark::State& estado) {
    static Pantalla p;
    if (p.dibujos.empty()) {
        estado.SkipWithError("el primer paso no tiene dibujos");
        return;
    }
    std::mt19937 azar(7);
    std::uniform_real_distribution<double> nivel(0.2, 1.0);
    Pintado pintado;
    for (Ilustracion* d : p.dibujos) d->installEventFilter(&pintado);
    for (auto _ : estado) {
        for (Ilustracion* d : p.dibujos) d->fijarNiveles(nivel(azar), nivel(azar));
        while (!pintado.visto()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    for (Ilustracion* d : p.dibujos) d->removeEventFilter(&pintado);
    estado.SetLabel(QGuiApplication::platformName().toStdString());
}
BENCHMARK(FotogramaDeLosMedidores)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace
