// The built program on a private X server with real pointer and wheel events: a wheel notch over
// a fader raises its band by 0.5 dB in the stored curve; the overview's right handle dragged to
// its end stores the band width, and the next start shows all 32 faders. In "Paramétrico", a notch
// over a filter's handle lowers its stored Q to 0.946 and a drag to the right raises its frequency;
// its readout reads "FILTRO 1".
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Graficas/GraficaDeBandas.h"
#include "Pantallas/Graficas/GraficaParametrica.h"
#include "Pantallas/VentanaPrincipal/Ventanas.h"
#include "Plataforma/Preferencias.h"
#include "apoyo/CapturaX.h"
#include "apoyo/EsperasDelPrograma.h"
#include "apoyo/ProgramaEnX.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <optional>
#include <vector>

namespace zunar {
namespace {

using pruebas::esperarEventos;
using pruebas::ProgramaEnX;
using pruebas::ServidorX;

Filtro picoDeXvfb() {
    Filtro f;
    f.id = Uuid::aleatorio();
    f.tipo = Filtro::Tipo::pico;
    f.hz = 1000;
    f.dB = 6;
    f.q = 1.0;
    return f;
}

// Where the pieces sit in a main window laid out here the way the program lays out a fresh one.
struct LugaresDeGraficas {
    QRect bandas;            // the band graph
    QPoint nivelador10;      // fader 10's thumb at 0 dB
    QPoint tiradorDerecho;   // the overview's right visor handle
    QRect miniatura;         // the overview
    QPoint parametrico;      // the "Paramétrico" key
    QPoint tiradorDelPico;   // the 1 kHz peak's handle
};

// Waits until `grafica` is shown and its centring on show is over: a timer started after the
// graph's own three tries fires after them.
bool asentada(const std::function<QWidget*()>& grafica) {
    if (!esperarEventos([&] { return grafica() != nullptr && grafica()->isVisible(); }, std::chrono::seconds(20)))
        return false;
    bool listo = false;
    QTimer::singleShot(500, [&] { listo = true; });
    return esperarEventos([&] { return listo; }, std::chrono::seconds(20));
}

std::optional<LugaresDeGraficas> lugaresDeGraficas(const Filtro& pico) {
    const auto falla = [](const char* por) -> std::optional<LugaresDeGraficas> {
        ADD_FAILURE() << por;
        return std::nullopt;
    };
    Preferencias::estandar().quitar(GraficaDeBandas::kAnchoDeBanda);
    auto facade = ZunarFacade::deDesarrollo(Almacen::compartido());
    facade->fijarSalida("Altavoces integrados");
    facade->fijarFiltros({pico});
    Ventanas ventanas(*facade);
    ventanas.abrirPrincipal();
    QWidget* ventana = ventanas.principal();
    if (!ventana) return falla("sin ventana");
    ventana->resize(980, 660);
    const auto bandas = [&] {
        return dynamic_cast<GraficaDeBandas*>(ventana->findChild<QWidget*>(QStringLiteral("graficaDeBandas")));
    };
    if (!asentada(bandas)) return falla("sin la gráfica de bandas");
    GraficaDeBandas* g = bandas();
    if (!g->miniatura()->isVisible()) return falla("sin la miniatura");
    LugaresDeGraficas l;
    l.bandas = QRect(g->mapTo(ventana, QPoint()), g->size());
    const QRectF m = g->marcoDeMiniatura();
    l.miniatura = QRect(g->mapTo(ventana, m.topLeft().toPoint()), m.size().toSize());
    // The strip starts centred on the active band (21): a click on the overview's left end brings
    // fader 10 into view.
    g->desplazador().ir(0.0, false);
    l.nivelador10 = g->mapTo(ventana, g->pulgar(10, 0).toPoint());
    if (!g->rect().contains(g->mapFrom(ventana, l.nivelador10))) return falla("el nivelador 10 no se ve");
    // The notch over fader 10 makes it the active band, which the strip then centres.
    facade->fijarBandaActiva(10);
    auto& d = g->desplazador();
    const double centro =
        std::clamp(10.5 * d.anchoDeBanda() - d.largoVisible() / 2, 0.0, d.largoDelContenido() - d.largoVisible());
    if (!esperarEventos([&] { return std::abs(d.desplazamiento() - centro) < 1; }, std::chrono::seconds(20)))
        return falla("la banda 10 no se centró");
    // The visor follows the strip on a short ease: its handle is read once it has arrived.
    const auto visorLlego = [&] {
        return std::abs(g->visorX() - (4 + (m.width() - 8 - g->visorLargo()) * d.posicion())) < 0.5;
    };
    if (!esperarEventos(visorLlego, std::chrono::seconds(5))) return falla("el visor no llegó");
    l.tiradorDerecho = g->mapTo(ventana, (m.topLeft() + QPointF(g->visorX() + g->visorLargo() - 5, 15)).toPoint());
    auto* tecla = ventana->findChild<QAbstractButton*>(QStringLiteral("tecla-1"));
    if (!tecla || !tecla->isVisible()) return falla("sin la tecla del paramétrico");
    l.parametrico = tecla->mapTo(ventana, tecla->rect().center());
    tecla->click();
    const auto parametrica = [&] {
        return dynamic_cast<GraficaParametrica*>(ventana->findChild<QWidget*>(QStringLiteral("graficaParametrica")));
    };
    if (!asentada(parametrica)) return falla("sin la gráfica paramétrica");
    GraficaParametrica* p = parametrica();
    const auto textos = p->textosDeLectura();
    if (textos.empty() || textos[0] != QStringLiteral("FILTRO 1")) return falla("la lectura no muestra el filtro 1");
    l.tiradorDelPico = p->mapTo(ventana, p->punto(1000, 6).toPoint());
    // The tab remembers its view: back to the bands, as the next layout expects.
    if (auto* bandas = ventana->findChild<QAbstractButton*>(QStringLiteral("tecla-0"))) bandas->click();
    ventana->close();
    return l;
}

QStringList clicEn(QPoint p, const char* boton) {
    return {"mousemove", QString::number(p.x()), QString::number(p.y()), "sleep", "0.4", "click", boton};
}

class GraficasXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (const QString falta = pruebas::faltaParaElPuntero(x); !falta.isEmpty()) GTEST_SKIP() << falta.toStdString();
        // Laid out once: the local store keeps what the first layout changed (filters, band).
        static const std::optional<LugaresDeGraficas> una = lugaresDeGraficas(pico);
        lugar = una;
        ASSERT_TRUE(lugar.has_value());
    }
    ServidorX x;
    static inline const Filtro pico = picoDeXvfb();
    std::optional<LugaresDeGraficas> lugar;
};

TEST_F(GraficasXvfb, RuedaSobreUnNiveladorYAnchoDesdeLaMiniatura) {
    ProgramaEnX zunar(x);
    zunar.preparar([](Almacen& a) { a.fijarCurva(std::vector<double>(32, 0.0)); });
    auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    ASSERT_EQ(ventana->size(), QSize(980, 660));
    // The strip is centred on band 21 at start; the click on the overview's left end must come
    // after that centring is over.
    ASSERT_TRUE(pruebas::esperarTraza(zunar, QStringLiteral("bandas: centrada"))) << zunar.leer().toStdString();
    const QPoint inicio = ventana->topLeft() + lugar->miniatura.topLeft() + QPoint(4, lugar->miniatura.height() / 2);
    ASSERT_TRUE(x.correr(QStringLiteral("xdotool"), clicEn(inicio, "1")));
    ASSERT_TRUE(x.correr(QStringLiteral("xdotool"), clicEn(ventana->topLeft() + lugar->nivelador10, "4")));
    EXPECT_TRUE(pruebas::esperarAjustes(zunar, [](Almacen& a) {
        return a.curva().size() == 32 && a.curva()[10] != 0.0;
    })) << "the notch changed nothing stored";
    // The notch made band 10 active, which the strip centres on a 0.28-s scroll: a loaded program
    // may run it well after the store, and the handle is only where it was measured once it is over.
    ASSERT_TRUE(pruebas::esperarTraza(zunar, QStringLiteral("bandas: llegó a la banda 10"))) << zunar.leer().toStdString();
    // The right handle dragged past the overview's end: the visor fills it.
    const QPoint desde = ventana->topLeft() + lugar->tiradorDerecho;
    const QPoint hasta = ventana->topLeft() + lugar->miniatura.topRight() + QPoint(200, 15);
    ASSERT_TRUE(
        x.correr(QStringLiteral("xdotool"),
                 QStringList{"mousemove", QString::number(desde.x()), QString::number(desde.y()), "sleep", "0.3",
                             "mousedown", "1", "mousemove", QString::number(desde.x() + 40), QString::number(desde.y()),
                             "sleep", "0.2", "mousemove", QString::number(hasta.x()), QString::number(hasta.y()),
                             "sleep", "0.3", "mouseup", "1"}));
    EXPECT_TRUE(esperarEventos(
        [&] { return Preferencias(zunar.archivoDeAjustes()).doble(GraficaDeBandas::kAnchoDeBanda).has_value(); },
        std::chrono::seconds(30)))
        << "no band width stored\n"
        << zunar.leer().toStdString();
    ASSERT_TRUE(zunar.terminar()) << "no terminó";
    const auto curva = zunar.leerAjustes([](Almacen& a) { return a.curva(); });
    ASSERT_EQ(curva.size(), 32u) << zunar.leer().toStdString();
    for (std::size_t b = 0; b < curva.size(); ++b) EXPECT_EQ(curva[b], b == 10 ? 0.5 : 0.0) << "banda " << b;
    const double ancho = Preferencias(zunar.archivoDeAjustes()).doble(GraficaDeBandas::kAnchoDeBanda).value_or(0);
    EXPECT_NEAR(ancho, lugar->bandas.width() / 32.0, 1e-6);

    // The next start: all 32 faders side by side, so the last one is where that width puts it.
    ventana = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    ASSERT_TRUE(pruebas::esperarTraza(zunar, QStringLiteral("bandas: centrada"))) << zunar.leer().toStdString();
    const QPoint ultimo =
        ventana->topLeft() + QPoint(lugar->bandas.left() + static_cast<int>(ancho * 31.5), lugar->nivelador10.y());
    ASSERT_TRUE(x.correr(QStringLiteral("xdotool"), clicEn(ultimo, "5")));
    EXPECT_TRUE(pruebas::esperarAjustes(zunar, [](Almacen& a) {
        return a.curva().size() == 32 && a.curva()[31] != 0.0;
    })) << "the notch changed nothing stored";
    ASSERT_TRUE(zunar.terminar()) << "no terminó";
    const auto despues = zunar.leerAjustes([](Almacen& a) { return a.curva(); });
    ASSERT_EQ(despues.size(), 32u);
    EXPECT_EQ(despues[31], -0.5) << "la banda 31 se ve sin desplazar";
    EXPECT_EQ(despues[10], 0.5);
}

// One wheel gesture of five notches over fader 10 raises band 10 by five steps and no other: the
// first notch makes the band active, and the strip's centring on it waits until the wheel rests,
// so the next notches do not land on whatever fader the centring brought under the pointer.
TEST_F(GraficasXvfb, CincoMuescasSobreUnNiveladorQuedanEnSuBanda) {
    ProgramaEnX zunar(x);
    zunar.preparar([](Almacen& a) { a.fijarCurva(std::vector<double>(32, 0.0)); });
    const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    ASSERT_TRUE(pruebas::esperarTraza(zunar, QStringLiteral("bandas: centrada"))) << zunar.leer().toStdString();
    const QPoint inicio = ventana->topLeft() + lugar->miniatura.topLeft() + QPoint(4, lugar->miniatura.height() / 2);
    ASSERT_TRUE(x.correr(QStringLiteral("xdotool"), clicEn(inicio, "1")));
    const QPoint sobre = ventana->topLeft() + lugar->nivelador10;
    ASSERT_TRUE(x.correr(QStringLiteral("xdotool"),
                         QStringList{"mousemove", QString::number(sobre.x()), QString::number(sobre.y()), "sleep", "0.4",
                                     "click", "--repeat", "5", "--delay", "120", "4"}));
    EXPECT_TRUE(pruebas::esperarAjustes(zunar, [](Almacen& a) {
        const auto c = a.curva();
        return c.size() == 32 && std::count(c.begin(), c.end(), 0.0) < 32 &&
               std::accumulate(c.begin(), c.end(), 0.0) >= 2.5;
    })) << "five notches changed less than five steps";
    // Once the wheel rests the strip centres the band.
    EXPECT_TRUE(pruebas::esperarTraza(zunar, QStringLiteral("bandas: llegó a la banda 10"))) << zunar.leer().toStdString();
    ASSERT_TRUE(zunar.terminar()) << "no terminó";
    const auto curva = zunar.leerAjustes([](Almacen& a) { return a.curva(); });
    ASSERT_EQ(curva.size(), 32u);
    for (std::size_t b = 0; b < curva.size(); ++b) EXPECT_EQ(curva[b], b == 10 ? 2.5 : 0.0) << "banda " << b;
}

// Sideways steps (buttons 7) `arriba` points above fader 10's thumb pass on to the strip's scroll
// area and change no band; the next notch up over fader 10's place then lands on the fader now
// under the pointer, further right (with the pointer still, too).
void deLadoYLuegoUnaMuesca(ServidorX& x, const LugaresDeGraficas& lugar, int arriba) {
    ProgramaEnX zunar(x);
    zunar.preparar([](Almacen& a) { a.fijarCurva(std::vector<double>(32, 0.0)); });
    const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    ASSERT_TRUE(pruebas::esperarTraza(zunar, QStringLiteral("bandas: centrada"))) << zunar.leer().toStdString();
    const QPoint inicio = ventana->topLeft() + lugar.miniatura.topLeft() + QPoint(4, lugar.miniatura.height() / 2);
    ASSERT_TRUE(x.correr(QStringLiteral("xdotool"), clicEn(inicio, "1")));
    const QPoint sobre = ventana->topLeft() + lugar.nivelador10;
    ASSERT_TRUE(x.correr(QStringLiteral("xdotool"),
                         QStringList{"mousemove", QString::number(sobre.x()), QString::number(sobre.y() - arriba),
                                     "click", "--repeat", "6", "7"}));
    ASSERT_TRUE(x.correr(QStringLiteral("xdotool"), clicEn(sobre, "4")));
    EXPECT_TRUE(pruebas::esperarAjustes(zunar, [](Almacen& a) {
        const auto c = a.curva();
        return c.size() == 32 && std::any_of(c.begin(), c.end(), [](double g) { return g != 0.0; });
    })) << "the notch changed nothing stored";
    ASSERT_TRUE(zunar.terminar()) << "no terminó";
    const auto curva = zunar.leerAjustes([](Almacen& a) { return a.curva(); });
    ASSERT_EQ(curva.size(), 32u) << zunar.leer().toStdString();
    const auto subida = std::find(curva.begin(), curva.end(), 0.5);
    ASSERT_NE(subida, curva.end());
    EXPECT_GT(subida - curva.begin(), 10) << "the strip did not scroll";
    EXPECT_EQ(std::count(curva.begin(), curva.end(), 0.0), 31) << "a sideways step changed a band";
}

TEST_F(GraficasXvfb, LaRuedaDeLadoSobreElLienzoDesplazaLaTira) { deLadoYLuegoUnaMuesca(x, *lugar, 120); }

TEST_F(GraficasXvfb, LaRuedaDeLadoSobreUnNiveladorDesplazaLaTira) { deLadoYLuegoUnaMuesca(x, *lugar, 0); }

// The program started with the peak alone, its "Paramétrico" view shown and centred: its window;
// none (the failure added) when that does not come.
std::optional<QRect> conElPicoEnElParametrico(ServidorX& x, ProgramaEnX& zunar, const Filtro& pico,
                                              const LugaresDeGraficas& lugar) {
    zunar.preparar([&](Almacen& a) { a.fijarFiltros({pico}); });
    const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    if (!ventana || !x.correr(QStringLiteral("xdotool"), clicEn(ventana->topLeft() + lugar.parametrico, "1")) ||
        !pruebas::esperarTraza(zunar, QStringLiteral("paramétrico: centrada"))) {
        ADD_FAILURE() << "sin el paramétrico\n" << zunar.leer().toStdString();
        return std::nullopt;
    }
    return ventana;
}

TEST_F(GraficasXvfb, ParametricoQConLaRuedaYFrecuenciaAlArrastrar) {
    ProgramaEnX zunar(x);
    const auto ventana = conElPicoEnElParametrico(x, zunar, pico, *lugar);
    ASSERT_TRUE(ventana.has_value());
    // The readout the running program draws (it traces each new one).
    EXPECT_TRUE(pruebas::esperarTraza(zunar, QStringLiteral("paramétrico: lectura FILTRO 1 · Pico · ")))
        << zunar.leer().toStdString();
    const QPoint tirador = ventana->topLeft() + lugar->tiradorDelPico;
    ASSERT_TRUE(x.correr(QStringLiteral("xdotool"), clicEn(tirador, "4")));
    EXPECT_TRUE(pruebas::esperarAjustes(zunar, [](Almacen& a) {
        return a.filtros().size() == 1 && a.filtros()[0].q != 1.0;
    })) << "the notch changed nothing stored";
    ASSERT_TRUE(x.correr(
        QStringLiteral("xdotool"),
        QStringList{"mousemove", QString::number(tirador.x()), QString::number(tirador.y()), "sleep", "0.3",
                    "mousedown", "1", "mousemove", QString::number(tirador.x() + 30), QString::number(tirador.y()),
                    "sleep", "0.2", "mousemove", QString::number(tirador.x() + 60), QString::number(tirador.y()),
                    "sleep", "0.3", "mouseup", "1"}));
    EXPECT_TRUE(pruebas::esperarAjustes(zunar, [](Almacen& a) {
        return a.filtros().size() == 1 && a.filtros()[0].hz > 1000;
    })) << "the drag changed nothing stored";
    ASSERT_TRUE(zunar.terminar()) << "no terminó";
    const auto filtros = zunar.leerAjustes([](Almacen& a) { return a.filtros(); });
    ASSERT_EQ(filtros.size(), 1u) << zunar.leer().toStdString();
    EXPECT_NEAR(filtros[0].q, 0.946, 0.0005);
    EXPECT_GT(filtros[0].hz, 1000);
    EXPECT_NEAR(filtros[0].dB, 6, 0.3);
}

// Five notches over a filter's handle in "Paramétrico", no filter chosen yet: all five lower its Q,
// though the first chooses it and the strip then centres it.
TEST_F(GraficasXvfb, CincoMuescasSobreUnTiradorQuedanEnSuFiltro) {
    ProgramaEnX zunar(x);
    const auto ventana = conElPicoEnElParametrico(x, zunar, pico, *lugar);
    ASSERT_TRUE(ventana.has_value());
    const QPoint tirador = ventana->topLeft() + lugar->tiradorDelPico;
    ASSERT_TRUE(x.correr(QStringLiteral("xdotool"),
                         QStringList{"mousemove", QString::number(tirador.x()), QString::number(tirador.y()), "sleep",
                                     "0.4", "click", "--repeat", "5", "--delay", "120", "4"}));
    EXPECT_TRUE(pruebas::esperarAjustes(zunar, [&](Almacen& a) {
        return a.filtros().size() == 1 && a.filtros()[0].q < 0.8;
    })) << "five notches lowered the Q less than five steps";
    ASSERT_TRUE(zunar.terminar()) << "no terminó";
    const auto filtros = zunar.leerAjustes([](Almacen& a) { return a.filtros(); });
    ASSERT_EQ(filtros.size(), 1u) << zunar.leer().toStdString();
    EXPECT_NEAR(filtros[0].q, std::pow(2.0, -0.4), 0.002);
}

}  // namespace
}  // namespace zunar
