// One live frame of the equalizer graph in the main window at 980×660, as the window system
// gets it (the graph and whatever behind it must be painted again), on the offscreen platform.
// Reference: a whole repaint of the graph; a live frame repaints only the spectrum ridges, which
// draw themselves. The spectrum comes from a real analyser fed with noise.
// FotogramaDelReloj is the frame as the ridges' own timer makes it (what moved, flushed to the
// window system): run under `xvfb-run -a env QT_QPA_PLATFORM=xcb` it includes the X side.
#include "Dominio/Banda.h"
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/DSP/Analizador.h"
#include "Pantallas/Graficas/GraficaDeBandas.h"
#include "Pantallas/VentanaPrincipal/VentanaPrincipal.h"
#include "SistemaDeDiseno/EqCordillera.h"
#include "SistemaDeDiseno/LineaFina.h"
#include "SistemaDeDiseno/PinturaGuardada.h"
#include "SistemaDeDiseno/RellenoEnFranjas.h"
#include "SistemaDeDiseno/VistaDeCordillera.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace zunar;

struct Pantalla {
    QTemporaryDir carpeta;
    std::unique_ptr<QApplication> app;
    std::unique_ptr<ZunarFacade> facade;
    std::unique_ptr<VentanaPrincipal> ventana;
    Analizador analizador;
    GraficaDeBandas* grafica = nullptr;
    std::mt19937 azar{5};
    std::vector<float> ruido = std::vector<float>(4800);

    Pantalla() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("XDG_CONFIG_HOME", carpeta.path().toUtf8());
        static int argc = 1;
        static char nombre[] = "banco_GraficaDeBandas";
        static char* argv[] = {nombre, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        facade = ZunarFacade::deDesarrollo(Almacen::compartido());
        ventana = std::make_unique<VentanaPrincipal>(*facade);
        ventana->resize(980, 660);
        ventana->show();
        QCoreApplication::processEvents();
        for (auto* w : ventana->findChildren<QWidget*>())
            if (auto* g = dynamic_cast<GraficaDeBandas*>(w); g != nullptr && g->isVisible()) grafica = g;
        analizador.preparar(48000);
        if (grafica == nullptr) return;
        auto campos = grafica->campos();
        campos.fuente = &analizador;
        grafica->fijar(campos);
        QCoreApplication::processEvents();
    }
    // A tenth of a second of noise at a new level: every band moves, as while music plays.
    void moverElEspectro() {
        std::normal_distribution<float> d(0.0f, std::uniform_real_distribution<float>(0.02f, 0.3f)(azar));
        for (float& x : ruido) x = d(azar);
        analizador.tragar(ruido.data(), static_cast<int>(ruido.size()));
        analizador.medir(0.1);
    }
};

// Kept to the end of the process and not destroyed after main: at that point Qt's own per-thread
// data (asked for by a window's teardown) may already be gone.
Pantalla& pantalla() {
    static Pantalla& p = *new Pantalla;
    return p;
}

// A live frame with the spectrum moved: the ridges' own repaint, or a whole repaint of the graph.
void fotograma(benchmark::State& estado, bool soloLoQueSeMovio) {
    Pantalla& p = pantalla();
    if (p.grafica == nullptr) {
        estado.SkipWithError("la ventana no tiene gráfica de bandas");
        return;
    }
    for (auto _ : estado) {
        estado.PauseTiming();
        p.moverElEspectro();
        estado.ResumeTiming();
        if (soloLoQueSeMovio) {
            if (EqCordillera* c = p.grafica->cordillera(); c != nullptr && c->vistaViva() != nullptr)
                c->vistaViva()->update();
        } else {
            p.grafica->update();
        }
        QCoreApplication::processEvents();
    }
    estado.SetLabel(soloLoQueSeMovio ? "980×660, solo la cordillera en vivo"
                                     : "referencia: la gráfica entera, como cada 33 ms antes");
}
BENCHMARK_CAPTURE(fotograma, FotogramaDelEspectro, true)->Unit(benchmark::kMillisecond);

// Counts the live view's paints.
class Pinturas : public QObject {
public:
    int cuantas = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++cuantas;
        return false;
    }
};

// A frame of the ridges' own timer: the time waiting for it is not the thread's, so the CPU time
// is what a frame costs while music plays.
void FotogramaDelReloj(benchmark::State& estado) {
    Pantalla& p = pantalla();
    EqCordillera* c = p.grafica != nullptr ? p.grafica->cordillera() : nullptr;
    if (c == nullptr || c->vistaViva() == nullptr) {
        estado.SkipWithError("la ventana no tiene cordillera en vivo");
        return;
    }
    Pinturas pinturas;
    c->vistaViva()->installEventFilter(&pinturas);
    for (auto _ : estado) {
        estado.PauseTiming();
        p.moverElEspectro();
        c->vistaViva()->despertar();
        estado.ResumeTiming();
        // Painted by Qt, or straight into the window's picture.
        const int antes = pinturas.cuantas, directos = c->vistaViva()->cuadrosDirectos();
        while (pinturas.cuantas == antes && c->vistaViva()->cuadrosDirectos() == directos)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    c->vistaViva()->removeEventFilter(&pinturas);
    estado.SetLabel(QGuiApplication::platformName().toStdString());
}
BENCHMARK(FotogramaDelReloj)->Unit(benchmark::kMillisecond)->MinTime(3);

// The frames of a live view, each a frame's time after the last, the spectrum moved and the frame
// before painted in between.
void prepararCuadros(benchmark::State& estado, VistaDeCordillera& vista) {
    Pantalla& p = pantalla();
    for (auto _ : estado) {
        estado.PauseTiming();
        p.moverElEspectro();
        QCoreApplication::processEvents();
        p.analizador.fijarUltimaMedida(VistaDeCordillera::ahora() - 1.0 / 60);
        estado.ResumeTiming();
        vista.cuadro();
    }
    QCoreApplication::processEvents();
}

// One frame's preparation alone, as the ridges' timer makes it while music plays: an analyser
// step a frame's time after the last, the rows, their lines, where they run and the repaint asked
// for. The paint of the frame before is not counted.
void PreparacionDelCuadro(benchmark::State& estado) {
    Pantalla& p = pantalla();
    EqCordillera* c = p.grafica != nullptr ? p.grafica->cordillera() : nullptr;
    if (c == nullptr || c->vistaViva() == nullptr) {
        estado.SkipWithError("la ventana no tiene cordillera en vivo");
        return;
    }
    prepararCuadros(estado, *c->vistaViva());
}
BENCHMARK(PreparacionDelCuadro)->Unit(benchmark::kMicrosecond)->MinTime(2);
BENCHMARK_CAPTURE(fotograma, GraficaEntera, false)->Unit(benchmark::kMillisecond);

// The curve's layer over one live frame's strips, as the window's picture gets it: its kept
// picture drawn by Qt slice by slice of ink under each strip (how it was painted before), or through
// the kept picture now (its runs of ink blended straight, or Qt's drawing where ink covers most of
// the strips). The strips are the ridges' own after a few frames of noise; the window's picture is
// the main window's size, and the pictures are out of the caches at each frame, as in the program.
// With the development curve, whose area covers most of the strips, and with a flat one (a line and
// its glow across them). Their ratio is what the straight blend saves.
void CapaDeLaCurva(benchmark::State& estado, bool ahora, bool plana) {
    Pantalla& p = pantalla();
    EqCordillera* c = p.grafica != nullptr ? p.grafica->cordillera() : nullptr;
    QWidget* curva = p.grafica != nullptr ? p.grafica->findChild<QWidget*>(QStringLiteral("curvaDeBandas")) : nullptr;
    if (c == nullptr || c->vistaViva() == nullptr || curva == nullptr) {
        estado.SkipWithError("la ventana no tiene cordillera en vivo");
        return;
    }
    VistaDeCordillera* vista = c->vistaViva();
    QWidget* ventanaDeQt = curva->window();
    // The same strips every time.
    static const QRegion franjas = [&] {
        QRegion r;
        for (int i = 0; i < 4; ++i) {
            p.moverElEspectro();
            vista->repaint();
            r += vista->zona();
        }
        return r.translated(vista->mapTo(ventanaDeQt, QPoint()) - curva->mapTo(ventanaDeQt, QPoint()));
    }();
    auto campos = p.grafica->campos();
    const auto deAntes = campos.ganancias;
    if (plana) campos.ganancias = [] { return std::vector<double>(32, 0.0); };
    p.grafica->fijar(campos);
    // The curve's spring settles.
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < 1000) QCoreApplication::processEvents();
    QImage imagen(curva->size(), QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    curva->render(&imagen, QPoint(), QRegion(), QWidget::RenderFlags());
    campos.ganancias = deAntes;
    p.grafica->fijar(campos);
    // Kept as the curve keeps it (its slices of ink found as before).
    PinturaGuardada guardada;
    QPixmap lienzo(curva->size());
    const auto dibujar = [&](QPainter& r) { r.drawImage(0, 0, imagen); };
    {
        QPainter q(&lienzo);
        guardada.pintar(q, *curva, 0, dibujar);
    }
    const QPoint lugar = curva->mapTo(ventanaDeQt, QPoint());
    QImage ventana(ventanaDeQt->size(), QImage::Format_RGB32);
    ventana.fill(qRgb(30, 32, 36));
    ventana.paintEngine()->setSystemClip(franjas.translated(lugar));
    // A frame later the pictures are out of the caches: between two frames the program does much else.
    std::vector<char> otraCosa(std::size_t{64} << 20);
    for (auto _ : estado) {
        estado.PauseTiming();
        for (std::size_t i = 0; i < otraCosa.size(); i += 64) otraCosa[i] = static_cast<char>(otraCosa[i] + 1);
        benchmark::DoNotOptimize(otraCosa.data());
        estado.ResumeTiming();
        QPainter q(&ventana);
        q.translate(lugar);
        if (ahora) {
            guardada.pintar(q, *curva, 0, dibujar);
        } else {
            porRectangulos(q, QRegion(curva->rect()), [&](const QRect& parte) {
                for (const QRect& r : guardada.tinta()) {
                    const QRectF enDestino(r);
                    if (enDestino.intersects(parte)) q.drawImage(enDestino, imagen, QRectF(r));
                }
            });
        }
    }
    ventana.paintEngine()->setSystemClip(QRegion());
    long pixeles = 0;
    for (const QRect& r : franjas) pixeles += static_cast<long>(r.width()) * r.height();
    long conTinta = 0;
    const TintaPorFilas tinta(imagen);
    for (const QRect& r : franjas)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (const auto& t : tinta.fila(y))
                conTinta += std::max(0, std::min(t.hasta, r.right() + 1) - std::max(t.desde, r.left()));
    estado.SetLabel(std::to_string(franjas.rectCount()) + " franjas, " + std::to_string(pixeles) + " px, " +
                    std::to_string(conTinta) + " con tinta");
}
BENCHMARK_CAPTURE(CapaDeLaCurva, ComoAntes, false, false)->Iterations(400)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CapaDeLaCurva, Ahora, true, false)->Iterations(400)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CapaDeLaCurva, PlanaComoAntes, false, true)->Iterations(400)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CapaDeLaCurva, PlanaAhora, true, true)->Iterations(400)->Unit(benchmark::kMicrosecond);

// The region each paint of a widget is asked for.
class ZonasPintadas : public QObject {
public:
    QRegion ultima;
    int cuantas = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::Paint) return false;
        ultima = static_cast<QPaintEvent*>(e)->region();
        ++cuantas;
        return false;
    }
};

// Writes over `otraCosa` (larger than the caches): what a frame read and wrote before is out of
// them, as a frame later in the program, which does much else between two frames.
void sacarDeLasCaches(std::vector<char>& otraCosa) {
    for (std::size_t i = 0; i < otraCosa.size(); i += 64) otraCosa[i] = static_cast<char>(otraCosa[i] + 1);
    benchmark::DoNotOptimize(otraCosa.data());
}

// The canvas's background restored under one live frame's strips, as the window's picture gets
// it: each row copied from the background's picture (as before), or filled from its runs of one
// colour (now). The strips are the canvas's own repaint at a frame of the ridges' timer, after a few
// frames of noise; the pictures are out of the caches at each frame, as in the program. Also with
// pictures that compress less: stripes across the rows as short as a row kept as runs may have,
// and a gradient along them (its rows are copied either way).
enum class Fondo { delLienzo, rayas, degradado };
void FondoBajoLasFranjas(benchmark::State& estado, bool porTramos, Fondo fondoDePrueba) {
    Pantalla& p = pantalla();
    EqCordillera* cordillera = p.grafica != nullptr ? p.grafica->cordillera() : nullptr;
    VistaDeCordillera* vista = cordillera != nullptr ? cordillera->vistaViva() : nullptr;
    QWidget* fondo = vista != nullptr ? p.grafica->findChild<QWidget*>(QStringLiteral("fondoDelLienzo")) : nullptr;
    if (fondo == nullptr) {
        estado.SkipWithError("la ventana no tiene cordillera en vivo");
        return;
    }
    static const QRegion franjas = [&] {
        // A frame goes straight into the window's picture over the strips of its lines and of the
        // frame before, or through Qt's repaint (the canvas gets a paint event of those).
        ZonasPintadas zonas;
        fondo->installEventFilter(&zonas);
        QRegion ultima, anterior = vista->zona();
        // The view's (0, 0) on the canvas's background, a widget beside it.
        const QPoint enElFondo = vista->mapTo(vista->window(), QPoint()) - fondo->mapTo(fondo->window(), QPoint());
        for (int i = 0; i < 8; ++i) {
            p.moverElEspectro();
            vista->despertar();
            const int pintadas = zonas.cuantas, directos = vista->cuadrosDirectos();
            while (zonas.cuantas == pintadas && vista->cuadrosDirectos() == directos)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            ultima = zonas.cuantas != pintadas ? zonas.ultima : (anterior + vista->zona()).translated(enElFondo);
            anterior = vista->zona();
        }
        fondo->removeEventFilter(&zonas);
        return ultima;
    }();
    QImage imagen = fondo->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < imagen.height() && fondoDePrueba != Fondo::delLienzo; ++y)
        for (int x = 0; x < imagen.width(); ++x)
            imagen.setPixel(x, y,
                            fondoDePrueba == Fondo::rayas ? qRgb((x / 16 % 2) * 200, 40, y & 255)
                                                          : qRgb(x & 255, (x >> 1) & 255, y & 255));
    const ColoresPorFilas colores(imagen);
    static const ColoresPorFilas copiadas;
    QWidget* ventanaDeQt = fondo->window();
    const QPoint lugar = fondo->mapTo(ventanaDeQt, QPoint());
    QImage ventana(ventanaDeQt->size(), QImage::Format_RGB32);
    ventana.fill(qRgb(30, 32, 36));
    const QRegion zona = franjas.translated(lugar);
    std::vector<char> otraCosa(std::size_t{64} << 20);
    for (auto _ : estado) {
        estado.PauseTiming();
        sacarDeLasCaches(otraCosa);
        estado.ResumeTiming();
        copiarOpaca(ventana, lugar, zona, imagen, porTramos ? colores : copiadas);
        benchmark::DoNotOptimize(ventana.constBits());
    }
    long pixeles = 0;
    for (const QRect& r : franjas) pixeles += static_cast<long>(r.width()) * r.height();
    int filasConTramos = 0;
    for (int y = 0; y < imagen.height(); ++y) filasConTramos += colores.fila(y).empty() ? 0 : 1;
    estado.SetLabel(std::to_string(imagen.width()) + "×" + std::to_string(imagen.height()) + ", " +
                    std::to_string(franjas.rectCount()) + " franjas, " + std::to_string(pixeles) + " px, " +
                    std::to_string(colores.tramos()) + " tramos en " + std::to_string(filasConTramos) + " filas");
}
BENCHMARK_CAPTURE(FondoBajoLasFranjas, Copia, false, Fondo::delLienzo)->Iterations(400)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FondoBajoLasFranjas, Tramos, true, Fondo::delLienzo)->Iterations(400)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FondoBajoLasFranjas, RayasCopia, false, Fondo::rayas)->Iterations(400)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FondoBajoLasFranjas, RayasTramos, true, Fondo::rayas)->Iterations(400)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FondoBajoLasFranjas, DegradadoCopia, false, Fondo::degradado)
    ->Iterations(400)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FondoBajoLasFranjas, DegradadoTramos, true, Fondo::degradado)
    ->Iterations(400)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

// The live ridges' thin lines alone, as one frame draws them at one device pixel per point: the
// rows of a spectrum that moves, flattened beforehand, drawn at the live view's size (frames taken
// in turn, so the lines move as they do while music plays).
void LineasFinas(benchmark::State& estado) {
    Pantalla& p = pantalla();
    EqCordillera* c = p.grafica != nullptr ? p.grafica->cordillera() : nullptr;
    if (c == nullptr || c->vistaViva() == nullptr) {
        estado.SkipWithError("la ventana no tiene cordillera en vivo");
        return;
    }
    const QSize tamano = c->vistaViva()->size();
    struct Linea {
        QPolygonF puntos;
        QColor color;
    };
    std::vector<std::vector<Linea>> fotogramas;
    // After whatever the analyser's own clock already put in its history.
    double t = Analizador::relojDeMedios() + 1;
    for (int f = 0; f < 16; ++f) {
        for (int paso = 0; paso < 3; ++paso) {
            p.moverElEspectro();
            p.analizador.anotar(t += 0.1);
        }
        EqCordillera::Campos campos;
        campos.crestas.emplace();
        for (const auto& fila : p.analizador.crestas(t, campos.capas, 0.1))
            campos.crestas->emplace_back(fila.begin(), fila.end());
        auto& lineas = fotogramas.emplace_back();
        for (const auto& l : EqCordillera::lineas(campos, QRectF(QPointF(), tamano), QPointF())) {
            Linea linea{{}, QColor::fromRgbF(0.3f, 0.6f, 1.0f, static_cast<float>(0.45 * l.opacidad))};
            for (const Suave::Tramo& tramo : l.tramos) {
                if (Suave::omitido(tramo)) continue;
                if (linea.puntos.isEmpty()) linea.puntos.append(tramo.inicio);
                Suave::aplanar(tramo, 1.0, linea.puntos);
            }
            lineas.push_back(std::move(linea));
        }
    }
    QImage imagen(tamano, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    std::size_t i = 0;
    for (auto _ : estado) {
        for (const Linea& l : fotogramas[i++ % fotogramas.size()]) trazarLineaFina(imagen, l.puntos, l.color);
        benchmark::DoNotOptimize(imagen.constBits());
    }
    estado.SetLabel(std::to_string(tamano.width()) + "×" + std::to_string(tamano.height()));
}
BENCHMARK(LineasFinas)->Unit(benchmark::kMicrosecond);

namespace {

// The program's graph at 980×660 on a real screen: a canvas of about 470×240 points, its spectrum
// as the band graph gives it (a row's value at each band's frequency).
const QSize kLienzoDelPrograma(470, 240);

// A live view of that size alone in a window, fed by the screen's analyser.
struct VistaDelPrograma {
    QWidget ventana;
    VistaDeCordillera* vista = new VistaDeCordillera(&ventana);

    VistaDelPrograma() {
        ventana.resize(kLienzoDelPrograma + QSize(40, 40));
        vista->setGeometry(QRect(QPoint(20, 20), kLienzoDelPrograma));
        const auto& f = Banda::frecuencias();
        vista->fijar(&pantalla().analizador, 9, std::vector<double>(f.begin(), f.end()), 1.0);
        ventana.show();
        QCoreApplication::processEvents();
    }
};

// The lines of sixteen frames of the program's canvas, three steps of the spectrum apart.
std::vector<std::vector<EqCordillera::Linea>> lineasDelPrograma() {
    Pantalla& p = pantalla();
    std::vector<std::vector<EqCordillera::Linea>> cuadros;
    double t = Analizador::relojDeMedios() + 1;
    const auto& hz = Banda::frecuencias();
    for (int paso = 1; paso <= 16 * 3; ++paso) {
        p.moverElEspectro();
        p.analizador.anotar(t += 0.1);
        if (paso % 3 != 0) continue;
        EqCordillera::Campos campos;
        campos.frecuencias = std::vector<double>(hz.begin(), hz.end());
        campos.crestas.emplace();
        for (const auto& fila : p.analizador.crestas(t, campos.capas, 0.1))
            campos.crestas->emplace_back(fila.begin(), fila.end());
        cuadros.push_back(EqCordillera::lineas(campos, QRectF(QPointF(), kLienzoDelPrograma), QPointF()));
    }
    return cuadros;
}

// PreparacionDelCuadro at the program's canvas size.
void PreparacionDelCuadroDelPrograma(benchmark::State& estado) {
    static VistaDelPrograma& v = *new VistaDelPrograma;  // as pantalla()
    prepararCuadros(estado, *v.vista);
    estado.SetLabel(std::to_string(v.vista->width()) + "×" + std::to_string(v.vista->height()));
}
BENCHMARK(PreparacionDelCuadroDelPrograma)->Unit(benchmark::kMicrosecond)->MinTime(2);

// Where a frame of the program's canvas repaints: the union of its lines' boxes (zona_) and that
// with the boxes of the frame before. Antes: region by region, as QRegion unites them one box at a
// time; ahora: each union built at once.
void ZonaDelCuadro(benchmark::State& estado, bool enBandas) {
    std::vector<std::vector<QRect>> cuadros;
    for (const auto& lineas : lineasDelPrograma())
        VistaDeCordillera::cajasDe(lineas, QRect(QPoint(), kLienzoDelPrograma), cuadros.emplace_back());
    std::size_t i = 0;
    QRegion zonaAntes;
    std::vector<QRect> cajas, sucias;
    for (auto _ : estado) {
        const std::vector<QRect>& delCuadro = cuadros[i++ % cuadros.size()];
        if (enBandas) {
            cajas = delCuadro;
            const QRegion zona = VistaDeCordillera::unir(cajas);
            sucias.insert(sucias.end(), cajas.begin(), cajas.end());
            const QRegion repintada = VistaDeCordillera::unir(sucias);
            sucias.assign(cajas.begin(), cajas.end());
            benchmark::DoNotOptimize(zona.rectCount() + repintada.rectCount());
        } else {
            QRegion zona;
            for (const QRect& r : delCuadro) zona += r;
            const QRegion repintada = zonaAntes + zona;
            zonaAntes = zona;
            benchmark::DoNotOptimize(zona.rectCount() + repintada.rectCount());
        }
    }
}
BENCHMARK_CAPTURE(ZonaDelCuadro, antes, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ZonaDelCuadro, ahora, true)->Unit(benchmark::kMicrosecond);

// The analyser's step alone, a frame's time after the last, on noise that moves.
void PasoDelAnalizador(benchmark::State& estado) {
    Pantalla& p = pantalla();
    const double t = Analizador::relojDeMedios();
    for (auto _ : estado) {
        estado.PauseTiming();
        p.moverElEspectro();
        // Whatever stepped it last, on whichever clock.
        p.analizador.fijarUltimaMedida(t - 1.0 / 60);
        estado.ResumeTiming();
        p.analizador.medirAhora(t);
    }
}
BENCHMARK(PasoDelAnalizador)->Unit(benchmark::kMicrosecond)->MinTime(1);

// Between two frames the program does much else: the caches keep little of the frame before.
void hacerOtraCosa(benchmark::State& estado, std::vector<char>& otraCosa) {
    estado.PauseTiming();
    for (std::size_t k = 0; k < otraCosa.size(); k += 64) otraCosa[k] = static_cast<char>(otraCosa[k] + 1);
    benchmark::DoNotOptimize(otraCosa.data());
    estado.ResumeTiming();
}

// LineasFinas at the program's canvas size, drawn as the paint draws them: into the window's
// picture (980×660) where the canvas sits in it, inside the strips the frame repaints. Caliente:
// the picture stays in the caches from frame to frame; fria: between two frames the program does
// much else, as it does.
void LineasFinasDelPrograma(benchmark::State& estado, bool fria) {
    // The application before the window.
    pantalla();
    [[maybe_unused]] static VistaDelPrograma& v = *new VistaDelPrograma;  // as pantalla()
    struct Cuadro {
        std::vector<QPolygonF> puntos;
        std::vector<QColor> colores;
        QRect caja;
    };
    std::vector<Cuadro> cuadros;
    for (const auto& lineas : lineasDelPrograma()) {
        Cuadro& c = cuadros.emplace_back();
        c.caja = VistaDeCordillera::zonaDe(lineas, QRect(QPoint(), kLienzoDelPrograma)).boundingRect();
        for (const auto& l : lineas) {
            QPolygonF puntos;
            for (const Suave::Tramo& tramo : l.tramos) {
                if (Suave::omitido(tramo)) continue;
                if (puntos.isEmpty()) puntos.append(tramo.inicio);
                Suave::aplanar(tramo, 1.0, puntos);
            }
            c.puntos.push_back(std::move(puntos));
            c.colores.push_back(QColor::fromRgbF(0.3f, 0.6f, 1.0f, static_cast<float>(0.45 * l.opacidad)));
        }
    }
    QImage ventana(980, 660, QImage::Format_RGB32);
    ventana.fill(qRgb(30, 32, 36));
    const QPoint origen(330, 300);
    std::vector<char> otraCosa(fria ? std::size_t{64} << 20 : 0);
    std::size_t i = 0;
    for (auto _ : estado) {
        if (fria) hacerOtraCosa(estado, otraCosa);
        const Cuadro& c = cuadros[i++ % cuadros.size()];
        for (std::size_t k = 0; k < c.puntos.size(); ++k)
            trazarLineaFina(ventana, c.puntos[k], c.colores[k], c.caja, origen);
        benchmark::DoNotOptimize(ventana.constBits());
    }
    estado.SetLabel(std::to_string(kLienzoDelPrograma.width()) + "×" + std::to_string(kLienzoDelPrograma.height()) +
                    " en 980×660");
}
BENCHMARK_CAPTURE(LineasFinasDelPrograma, caliente, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LineasFinasDelPrograma, fria, true)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A live frame's walk from the view up to the window, over the strips of the frame before: what
// Qt would paint over them (the kept layers) and that nothing else paints there. Caliente: the
// widgets stay in the caches from frame to frame; fria: between two frames the program does much
// else, as it does.
void RecorridoDeUnCuadro(benchmark::State& estado, bool fria) {
    Pantalla& p = pantalla();
    EqCordillera* c = p.grafica != nullptr ? p.grafica->cordillera() : nullptr;
    if (c == nullptr || c->vistaViva() == nullptr) {
        estado.SkipWithError("la ventana no tiene cordillera en vivo");
        return;
    }
    VistaDeCordillera& vista = *c->vistaViva();
    p.moverElEspectro();
    vista.cuadro();
    QCoreApplication::processEvents();
    const QRegion zona = vista.zona().translated(vista.mapTo(vista.window(), QPoint()));
    if (zona.isEmpty() || !vista.soloCapasGuardadas(zona)) {
        estado.SkipWithError("el cuadro no va directo a la ventana");
        return;
    }
    std::vector<char> otraCosa(fria ? std::size_t{64} << 20 : 0);
    for (auto _ : estado) {
        if (fria) hacerOtraCosa(estado, otraCosa);
        benchmark::DoNotOptimize(vista.soloCapasGuardadas(zona));
    }
    estado.SetLabel(std::to_string(zona.rectCount()) + " franjas");
}
BENCHMARK_CAPTURE(RecorridoDeUnCuadro, caliente, false)->Unit(benchmark::kMicrosecond)->MinTime(1);
BENCHMARK_CAPTURE(RecorridoDeUnCuadro, fria, true)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
