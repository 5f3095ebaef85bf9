// The parametric graph: its mapping, the summed response and its zone paths, the handles, the
// drag, Q on the wheel, the readout, the overview, the centring of its wide canvas and the
// picture form.
#include "Pantallas/Graficas/GraficaParametrica.h"

#include "Pantallas/Graficas/FormaRespuesta.h"
#include "SistemaDeDiseno/BarraDeDesplazamiento.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/FranjaDeZonas.h"
#include "SistemaDeDiseno/Retratos.h"
#include "apoyo/Esperas.h"
#include "apoyo/FiltroDePrueba.h"
#include "apoyo/Puntero.h"
#include "apoyo/Retrato.h"
#include "apoyo/TintaDeRotulo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace zunar::pruebas {
namespace {

// The owner of a graph: it keeps the list and the selection and notes what the graph reports.
struct DuenoDeFiltros {
    // The graph reports into this struct, but nothing here writes a reported change back into
    // filtros. A test that wants the graph to follow must change the list and call fijar itself.
    std::vector<Filtro> filtros;
    std::optional<Uuid> activo;
    std::vector<Filtro> cambios;
    std::vector<Filtro> ediciones;
    bool apagada = false;

    // The filters and apagada are copied at the time of the call, so later changes to them need a
    // new fijar. The selection goes through callbacks that read and write activo directly. The
    // callbacks hold this, so the struct must stay at its address and outlive the graph.
    GraficaParametrica::Campos campos() {
        GraficaParametrica::Campos c;
        c.filtros = filtros;
        c.activo = [this] { return activo; };
        c.fijarActivo = [this](std::optional<Uuid> id) { activo = id; };
        c.alCambiar = [this](const Filtro& f) { cambios.push_back(f); };
        c.alEditar = [this](const Filtro& f) { ediciones.push_back(f); };
        c.apagada = apagada;
        // The same side margin and range as in the Mapa test, so its numbers hold for the widgets
        // too: on a 1408 × 300 canvas, 22 px are left free at each side and 12 dB spans 150 px.
        c.pad = QPointF(22, 0);
        c.rango = 12;
        return c;
    }
};

class GraficaParametricaTest : public ::testing::Test {
protected:
    // The picture flag is shared by the whole process. Clearing it here, even after a failed
    // assertion, keeps it from changing the graphs of later tests.
    void TearDown() override { Retratos::fijarEnCurso(false); }
    std::unique_ptr<GraficaParametrica> mostrar(QSize tam) {
        auto g = std::make_unique<GraficaParametrica>(dueno.campos());
        g->resize(tam);
        g->show();
        // The condition is never true, so this runs the event loop for the full 30 ms and lets the
        // show and layout events arrive before the test reads any geometry.
        esperarEventos([] { return false; }, std::chrono::milliseconds(30));
        return g;
    }
    // The tests send their mouse and wheel events to this child of the canvas, found by its object
    // name. Renaming it in the widget would make this return null.
    static QWidget* frente(GraficaParametrica& g) { return g.lienzo()->findChild<QWidget*>(QStringLiteral("frente")); }
    // Turns a point of the graph into one of the given widget, rounded to whole pixels. The canvas
    // may be scrolled inside the graph, so the two systems agree only when the offset is 0.
    static QPoint en(QWidget* w, const GraficaParametrica& g, QPointF p) { return w->mapFrom(&g, p.toPoint()); }

    // Graphs are locals of the test bodies, so they are destroyed before this member, which their
    // callbacks point to.
    DuenoDeFiltros dueno;
};

TEST(GraficaParametricaCuentas, Mapa) {
    const GraficaParametrica::Mapa m{1408, 300, {22, 0}, 12};
    // The axis is logarithmic from 16 to 20000 Hz, a ratio of 1250, over 1408 − 2 · 22 = 1364 px.
    // Its ends therefore fall at x 22 and 1386.
    EXPECT_NEAR(m.x(16), 22, 1e-9);
    EXPECT_NEAR(m.x(20000), 1386, 1e-9);
    EXPECT_NEAR(FormaRespuesta::u(1000), 0.5799, 1e-4);
    // The inverse mapping: 700 − 22 = 678 px along the axis, about 491 Hz after 16 ·
    // 1250^(678/1364).
    EXPECT_NEAR(m.hz(700), 16 * std::pow(1250.0, 678.0 / 1364), 1e-9);
    EXPECT_NE(m.hz(700), std::round(m.hz(700))) << "sin redondeo";
    // Positions outside the canvas are held to the ends of both axes, so a pointer that leaves the
    // graph still gives a valid frequency and gain.
    EXPECT_EQ(m.hz(-50), 16);
    EXPECT_EQ(m.hz(5000), 20000);
    EXPECT_EQ(m.dB(-10), 12);
    EXPECT_EQ(m.dB(400), -12);
    EXPECT_EQ(m.dB(150), 0);
    EXPECT_EQ(m.y(30), 0) << "acotado a +rango";
}

TEST(GraficaParametricaCuentas, RespuestaSumada) {
    const std::vector<Filtro> filtros{filtroDePrueba(Filtro::Tipo::pico, 1000, 6),
                                      filtroDePrueba(Filtro::Tipo::shelfBajo, 100, -4, 0.7)};
    const auto r = GraficaParametrica::respuesta(filtros);
    // 241 samples make 240 equal steps in log frequency, which is why sample i lies at 16 ·
    // 1250^(i/240) Hz.
    ASSERT_EQ(r.size(), 241u);
    for (const int i : {0, 120, 240}) {
        const double hz = 16 * std::pow(1250.0, i / 240.0);
        // The filters add up in dB. The expected values take the response at a 48000 Hz sample
        // rate, so a different rate in the graph would show here.
        EXPECT_NEAR(r[static_cast<std::size_t>(i)], filtros[0].respuesta(hz, 48000) + filtros[1].respuesta(hz, 48000),
                    1e-12)
            << i;
    }
    // With no filters the result is a flat line of 241 zeros and not an empty list, so the curve
    // can still be drawn.
    EXPECT_EQ(GraficaParametrica::respuesta({}), std::vector<double>(241, 0.0));
}

TEST(GraficaParametricaCuentas, ZonasDeLaRespuesta) {
    const auto valores = GraficaParametrica::respuesta({filtroDePrueba(Filtro::Tipo::pico, 1000, 6)});
    const QRectF r(0, 0, 1408, 300);
    std::vector<std::vector<QPointF>> zonas;
    for (const Banda::Zona z : Banda::zonas) zonas.push_back(FormaRespuesta{valores, 12, {22, 0}, z, false}.puntos(r));
    // The three counts add up to 245: the 241 samples, plus the two boundary points, each of which
    // belongs to both of its neighbours. The bass boundary falls between samples 96 and 97, so the
    // bass zone has 97 samples and one boundary point.
    EXPECT_EQ(zonas[0].size(), 98u);
    EXPECT_EQ(zonas[1].size(), 95u);
    EXPECT_EQ(zonas[2].size(), 52u);
    // Sharing the exact boundary point keeps the coloured pieces joined; without it a gap of up to
    // one sample step would show between zones.
    EXPECT_EQ(zonas[0].back(), zonas[1].front());
    EXPECT_EQ(zonas[1].back(), zonas[2].front());
    EXPECT_DOUBLE_EQ(zonas[0].front().x(), 22);
    EXPECT_DOUBLE_EQ(zonas[2].back().x(), 1386);
    // Straight segments only; the area closes on the 0 dB line.
    const QPainterPath linea = FormaRespuesta{valores, 12, {22, 0}, Banda::Zona::medios, false}.path(r);
    for (int i = 0; i < linea.elementCount(); ++i) EXPECT_NE(linea.elementAt(i).type, QPainterPath::CurveToElement);
    const QPainterPath area = FormaRespuesta{valores, 12, {22, 0}, Banda::Zona::medios, true}.path(r);
    const int n = area.elementCount();
    // On a canvas 300 px high, 0 dB lies at y 150.
    EXPECT_DOUBLE_EQ(area.elementAt(n - 2).y, 150);
    const FormaRespuesta uno{{1.0}, 12, {22, 0}, Banda::Zona::graves, false};
    EXPECT_EQ(uno.path(r).elementCount(), 0) << "un solo valor no traza nada";
    // A filter exactly on the bass boundary takes the middle zone's colour.
    EXPECT_EQ(FranjaDeZonas::colorDeFrecuencia(Banda::fronteraGravesHz()), Fichas::acento());
    EXPECT_NEAR(Banda::fronteraGravesHz(), 281.84, 0.01);
}

TEST(GraficaParametricaRueda, QPorMuescaYPorPixel) {
    std::vector<Filtro> cambios;
    std::vector<Uuid> activados;
    // The wheel logic is tried on its own here, with no widget or event loop; both callbacks only
    // record what they are given.
    GraficaParametrica::EnlaceDeRueda e;
    e.alCambiar = [&](const Filtro& f) { cambios.push_back(f); };
    e.alActivar = [&](const Uuid& id) { activados.push_back(id); };
    struct Caso {
        double q;
        QPoint pixeles, angulo;
        bool tomada;
        // Read only when tomada is true; the refused case leaves it at 0.
        double nueva;
    };
    // One notch of 120 multiplies Q by 2^−0.08 ≈ 0.94606 and one pixel by 2^−0.01 ≈ 0.99309. The
    // second case carries both deltas and expects the pixel result, so pixels take precedence over
    // the angle. At the limits of 12 and 0.1 the turn is still taken and reported, with Q
    // unchanged. A purely sideways turn is refused.
    for (const Caso& c : {Caso{1, {}, {0, 120}, true, 0.94606}, Caso{1, {0, 1}, {0, 8}, true, 0.99309},
                          Caso{12, {}, {0, -120}, true, 12}, Caso{0.1, {}, {0, 120}, true, 0.1},
                          Caso{1, {-30, 0}, {-120, 0}, false, 0}}) {
        // Emptied for each case, so that the count of one below belongs to this turn alone.
        cambios.clear();
        const Filtro f = filtroDePrueba(Filtro::Tipo::pico, 1000, 6, c.q);
        EXPECT_EQ(e.girar(f, c.pixeles, c.angulo), c.tomada) << c.q;
        if (!c.tomada) continue;
        ASSERT_EQ(cambios.size(), 1u);
        EXPECT_NEAR(cambios[0].q, c.nueva, 1e-5);
        EXPECT_EQ(cambios[0].id, f.id);
        EXPECT_EQ(activados.back(), f.id);
    }
    // A measured filter refuses the wheel, and so does a graph that is switched off, even for a
    // turn that would otherwise be taken.
    EXPECT_FALSE(e.girar(filtroDePrueba(Filtro::Tipo::pico, 1000, 6, 1, true), {}, {0, 120})) << "medido";
    e.apagada = true;
    EXPECT_FALSE(e.girar(filtroDePrueba(Filtro::Tipo::pico, 1000, 6), {}, {0, 120})) << "apagada";
}

TEST_F(GraficaParametricaTest, TiradoresYSuToque) {
    // The first two filters share one place on purpose, to show which of them a touch finds.
    dueno.filtros = {filtroDePrueba(Filtro::Tipo::pico, 1000, 6), filtroDePrueba(Filtro::Tipo::pico, 1000, 6),
                     filtroDePrueba(Filtro::Tipo::pasoAltos, 80, 5)};
    auto g = mostrar({1408, 300});
    const QPointF c = g->punto(1000, 6);
    // The touch area reaches at least 16 px from the handle's centre but less than 18.
    EXPECT_EQ(g->filtroEn(c + QPointF(16, 0))->id, dueno.filtros[1].id) << "el último encima";
    EXPECT_FALSE(g->filtroEn(c + QPointF(18, 0)).has_value());
    // The handle of a high-pass sits at −3 dB whatever its dB field holds; here that field is 5.
    EXPECT_EQ(g->filtroEn(g->punto(80, -3))->id, dueno.filtros[2].id) << "un paso-altos sobre −3 dB";
}

TEST_F(GraficaParametricaTest, ArrastrarEligeYCambiaSinRedondear) {
    dueno.filtros = {filtroDePrueba(Filtro::Tipo::pico, 1000, 0), filtroDePrueba(Filtro::Tipo::pasoBajos, 5000, 0)};
    auto g = mostrar({1408, 300});
    QWidget* f = frente(*g);
    const QPoint desde = en(f, *g, g->punto(1000, 0));
    QTest::mousePress(f, Qt::LeftButton, {}, desde);
    // The press alone selects; no movement is needed.
    EXPECT_EQ(dueno.activo, dueno.filtros[0].id);
    // The new values come from the pointer's own place and not from the distance moved: y 75 is
    // halfway between the centre at 150 and the top, so 12 · 75/150 = 6 dB.
    QTest::mouseMove(f, QPoint(700, 75));
    EXPECT_EQ(g->arrastrando(), dueno.filtros[0].id);
    ASSERT_EQ(dueno.cambios.size(), 1u);
    EXPECT_NEAR(dueno.cambios[0].hz, 16 * std::pow(1250.0, 678.0 / 1364), 1e-9);
    EXPECT_NEAR(dueno.cambios[0].dB, 6, 1e-9);
    // Dragging leaves Q as it was.
    EXPECT_EQ(dueno.cambios[0].q, dueno.filtros[0].q);
    // Far outside the canvas the drag goes on, held to the lowest frequency and the highest gain.
    QTest::mouseMove(f, QPoint(-100, -100));
    EXPECT_EQ(dueno.cambios.back().hz, 16);
    EXPECT_EQ(dueno.cambios.back().dB, 12);
    QTest::mouseRelease(f, Qt::LeftButton, {}, QPoint(-100, -100));
    EXPECT_FALSE(g->arrastrando().has_value());

    // A low-pass: only its frequency moves.
    dueno.cambios.clear();
    const QPoint paso = en(f, *g, g->punto(5000, -3));
    QTest::mousePress(f, Qt::LeftButton, {}, paso);
    // 60 px upwards would be 4.8 dB on a peak filter, yet the gain must stay at 0. The 40 px to
    // the right raise the frequency by a factor of about 1.23.
    QTest::mouseMove(f, paso + QPoint(40, -60));
    QTest::mouseRelease(f, Qt::LeftButton, {}, paso + QPoint(40, -60));
    ASSERT_FALSE(dueno.cambios.empty());
    EXPECT_GT(dueno.cambios.back().hz, 5000);
    EXPECT_EQ(dueno.cambios.back().dB, 0);
    EXPECT_EQ(dueno.activo, dueno.filtros[1].id);
}

TEST_F(GraficaParametricaTest, MedidoOApagadaEligeSinCambiar) {
    dueno.filtros = {filtroDePrueba(Filtro::Tipo::pico, 1000, 3, 1, true), filtroDePrueba(Filtro::Tipo::pico, 200, 3)};
    auto g = mostrar({1408, 300});
    QWidget* f = frente(*g);
    // The 30 px move used below is large enough to change a filter that can be dragged, so an
    // empty list of changes means that the drag was refused.
    const QPoint medido = en(f, *g, g->punto(1000, 3));
    QTest::mousePress(f, Qt::LeftButton, {}, medido);
    QTest::mouseMove(f, medido + QPoint(30, 0));
    QTest::mouseRelease(f, Qt::LeftButton, {}, medido + QPoint(30, 0));
    // Selecting still works on a measured filter, and so does the double click that asks to edit
    // it; only the changes are held back.
    EXPECT_EQ(dueno.activo, dueno.filtros[0].id);
    EXPECT_TRUE(dueno.cambios.empty());
    EXPECT_FALSE(g->arrastrando().has_value());
    QTest::mouseDClick(f, Qt::LeftButton, {}, medido);
    ASSERT_EQ(dueno.ediciones.size(), 1u);
    EXPECT_EQ(dueno.ediciones[0].id, dueno.filtros[0].id);

    dueno.apagada = true;
    // The graph has its own copy of apagada, so setting it in the owner has no effect until this
    // call.
    g->fijar(dueno.campos());
    const QPoint otro = en(f, *g, g->punto(200, 3));
    QTest::mousePress(f, Qt::LeftButton, {}, otro);
    QTest::mouseMove(f, otro + QPoint(30, 0));
    QTest::mouseRelease(f, Qt::LeftButton, {}, otro + QPoint(30, 0));
    EXPECT_EQ(dueno.activo, dueno.filtros[1].id);
    EXPECT_TRUE(dueno.cambios.empty());
}

// The keys move the filter the readout shows: Left/Right its frequency by a twelfth of an octave,
// Up/Down its gain by 0.5 dB, Page Up/Down or Shift+Up/Down its Q by a quarter octave, Home its gain
// to 0; a measured filter and a graph switched off take none.
TEST_F(GraficaParametricaTest, LasTeclasMuevenElFiltroMostrado) {
    dueno.filtros = {filtroDePrueba(Filtro::Tipo::pico, 1000, 3, 1.0), filtroDePrueba(Filtro::Tipo::pico, 200, 3)};
    // The second filter is selected, so that keys acting on the first of the list by mistake would
    // fail the id check.
    dueno.activo = dueno.filtros[1].id;
    auto g = mostrar({900, 300});
    EXPECT_EQ(g->focusPolicy(), Qt::StrongFocus);
    struct Caso {
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        double hz, dB, q;
    };
    // Each case starts again from 200 Hz, 3 dB and q0, because the owner never stores the reported
    // change. The steps therefore do not add up from one key to the next.
    const double q0 = dueno.filtros[1].q;
    // A twelfth of an octave is a factor of about 1.0595, so Right takes 200 Hz to about 211.9; a
    // quarter octave is about 1.1892.
    const double octava12 = std::pow(2.0, 1.0 / 12), cuarto = std::pow(2.0, 0.25);
    const Caso casos[] = {{Qt::Key_Right, {}, 200 * octava12, 3, q0},   {Qt::Key_Left, {}, 200 / octava12, 3, q0},
                          {Qt::Key_Up, {}, 200, 3.5, q0},               {Qt::Key_Down, {}, 200, 2.5, q0},
                          {Qt::Key_PageUp, {}, 200, 3, q0 * cuarto},    {Qt::Key_Down, Qt::ShiftModifier, 200, 3, q0 / cuarto},
                          {Qt::Key_Home, {}, 200, 0, q0}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(QKeySequence(caso.tecla | caso.modificadores).toString().toStdString());
        dueno.cambios.clear();
        QTest::keyClick(g.get(), caso.tecla, caso.modificadores);
        ASSERT_EQ(dueno.cambios.size(), 1u);
        EXPECT_EQ(dueno.cambios[0].id, dueno.filtros[1].id);
        EXPECT_NEAR(dueno.cambios[0].hz, caso.hz, 1e-9);
        EXPECT_NEAR(dueno.cambios[0].dB, caso.dB, 1e-9);
        EXPECT_NEAR(dueno.cambios[0].q, caso.q, 1e-9);
    }
    // Asks the key logic directly, without a widget: for a measured filter it returns nothing to
    // apply.
    EXPECT_FALSE(GraficaParametrica::tecla(filtroDePrueba(Filtro::Tipo::pico, 1000, 3, 1, true), Qt::Key_Up, {}));
    dueno.cambios.clear();
    dueno.apagada = true;
    g->fijar(dueno.campos());
    QTest::keyClick(g.get(), Qt::Key_Up);
    EXPECT_TRUE(dueno.cambios.empty());
}

TEST_F(GraficaParametricaTest, LaRuedaSobreUnTirador) {
    dueno.filtros = {filtroDePrueba(Filtro::Tipo::pico, 1000, 6, 1.0)};
    auto g = mostrar({900, 300});
    // At 900 px the 1408 px canvas does not fit, so it scrolls to its middle. Waiting for an
    // offset above 0 makes sure that the handle is looked up on a scrolled canvas, where graph and
    // canvas coordinates differ.
    ASSERT_TRUE(esperarEventos([&] { return g->desplazador().desplazamiento() > 0; }));
    ASSERT_TRUE(g->vigilaLaRueda());
    QWidget* f = frente(*g);
    // Whether the watch took the event (one it lets pass reaches the canvas, which ignores it).
    auto girar = [&](QPoint donde, QPoint pixeles, QPoint angulo) {
        QWheelEvent e(donde, f->mapToGlobal(donde), pixeles, angulo, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
        // Sending through the application lets event filters see the event before the widget does.
        QApplication::sendEvent(f, &e);
        return e.isAccepted();
    };
    // Kept in the coordinates of a child of the canvas, so the point stays on the handle even if
    // the canvas scrolls further.
    const QPoint tirador = en(f, *g, g->punto(1000, 6));
    EXPECT_TRUE(girar(tirador, {}, {0, 120}));
    ASSERT_EQ(dueno.cambios.size(), 1u);
    EXPECT_NEAR(dueno.cambios[0].q, 0.94606, 1e-5);
    EXPECT_EQ(dueno.activo, dueno.filtros[0].id);

    // Over empty canvas, sideways over the handle, or while off, the event passes on to the canvas.
    dueno.cambios.clear();
    // 100 px below the handle is well outside its touch area.
    EXPECT_FALSE(girar(tirador + QPoint(0, 100), {}, {0, 120}));
    EXPECT_FALSE(girar(tirador, {-30, 0}, {-120, 0}));
    dueno.apagada = true;
    g->fijar(dueno.campos());
    EXPECT_FALSE(girar(tirador, {}, {0, 120}));
    EXPECT_TRUE(dueno.cambios.empty());
    g->hide();
    // The watch lasts only while the graph is visible.
    EXPECT_FALSE(g->vigilaLaRueda());
}

TEST_F(GraficaParametricaTest, Lectura) {
    auto vacia = mostrar({900, 300});
    // With no filters there is nothing to read out, so the list of texts is empty.
    EXPECT_TRUE(vacia->textosDeLectura().empty());
    dueno.filtros = {filtroDePrueba(Filtro::Tipo::pico, 100, 3), filtroDePrueba(Filtro::Tipo::pico, 1000, 6, 1, true)};
    dueno.activo = dueno.filtros[1].id;
    auto g = mostrar({900, 300});
    const auto t = g->textosDeLectura();
    // Number, type, summary and the measured mark. The number is the filter's place in the list
    // counted from 1, so index 1 reads as 2.
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0], "FILTRO 2");
    EXPECT_EQ(t[1], "Pico");
    EXPECT_EQ(t[2], QString::fromStdString(dueno.filtros[1].resumen()));
    EXPECT_EQ(t[3], "MEDIDO");
    EXPECT_EQ(g->marcoDeLectura().top(), 10);
    EXPECT_EQ(g->marcoDeLectura().right(), 900 - 12);
    // A selection not in the list: filter 1 is shown and nothing scrolls.
    ASSERT_TRUE(esperarEventos([&] { return g->desplazador().desplazamiento() > 0; }));
    // Lets the centring on show finish first; otherwise its own movement would change the offset
    // compared below.
    esperarEventos([] { return false; }, std::chrono::milliseconds(500));
    const double antes = g->desplazador().desplazamiento();
    dueno.activo = Uuid::aleatorio();
    g->fijar(dueno.campos());
    EXPECT_EQ(g->textosDeLectura()[0], "FILTRO 1");
    // Gives a mistaken scroll time to show itself before the offset is compared.
    esperarEventos([] { return false; }, std::chrono::milliseconds(400));
    EXPECT_EQ(g->desplazador().desplazamiento(), antes);
}

TEST_F(GraficaParametricaTest, CentradoMiniaturaYAnchos) {
    dueno.filtros = {filtroDePrueba(Filtro::Tipo::pico, 100, 3), filtroDePrueba(Filtro::Tipo::pico, 8000, -3)};
    auto g = mostrar({900, 300});
    const double visible = g->area()->viewport()->width();
    // Half of the 1408 px canvas is 704. With a viewport 900 px wide the offset that centres it is
    // 704 − 450 = 254.
    ASSERT_TRUE(esperarEventos([&] { return g->desplazador().desplazamiento() == std::round(704 - visible / 2); }));
    esperarEventos([] { return false; }, std::chrono::milliseconds(500));  // the three centrings are done
    EXPECT_EQ(g->marcoDeMiniatura(), QRectF(900 - 12 - 150, 300 - 44 - 22, 150, 44));
    // The visor's track is the 150 px miniature less 4 px at each side, and the visor covers the
    // share of it that is in view.
    EXPECT_NEAR(g->visor().width(), 142 * g->desplazador().fraccionVisible(), 1e-9);
    QWidget* m = g->miniatura();
    // A click near either end goes straight to the limit of the scroll. The offset is checked with
    // no wait, so this jump must not be animated.
    QTest::mouseClick(m, Qt::LeftButton, {}, QPoint(2, 20));
    EXPECT_EQ(g->desplazador().desplazamiento(), 0);
    QTest::mouseClick(m, Qt::LeftButton, {}, QPoint(149, 20));
    EXPECT_EQ(g->desplazador().desplazamiento(), 1408 - visible);

    // A new selection in the list: animated to its handle.
    dueno.activo = dueno.filtros[0].id;
    g->fijar(dueno.campos());
    const double x = g->mapa().x(100);
    EXPECT_TRUE(esperarEventos(
        [&] { return g->desplazador().desplazamiento() == std::max(0.0, std::round(x - visible / 2)); }));

    // Wider than the canvas: it never scrolls.
    auto ancha = mostrar({1600, 300});
    esperarEventos([] { return false; }, std::chrono::milliseconds(500));
    EXPECT_EQ(ancha->desplazador().desplazamiento(), 0);
}

// The readout at the top right never hides a zone caption: a caption that would lie under it goes
// below it, whole; one whose zone begins off the left edge stays whole in view.
TEST_F(GraficaParametricaTest, LaLecturaNoTapaElRotuloDeUnaZona) {
    dueno.filtros = {filtroDePrueba(Filtro::Tipo::pico, 60, 3)};
    auto g = mostrar({700, 300});
    ASSERT_TRUE(esperarEventos([&] { return g->desplazador().desplazamiento() > 0; }));
    esperarEventos([] { return false; }, std::chrono::milliseconds(500));  // the three centrings are done
    const double medios = g->mapa().x(Banda::fronteraGravesHz());
    const QRectF lectura = g->marcoDeLectura();
    // The first offset puts a point 10 px inside the middle zone 20 px to the right of the
    // readout's left edge, and so under the readout. The second leaves the zone's start 40 px off
    // the left edge of the view.
    for (const double enElLienzo : {medios + 10 - (lectura.left() + 20), medios + 40}) {
        SCOPED_TRACE(enElLienzo);
        g->desplazador().ir(enElLienzo, false);
        // The offset may be fractional while the canvas stands on whole pixels, so the wait
        // compares with the rounded value and the picture is taken only once the canvas is there.
        ASSERT_TRUE(esperarEventos([&] { return g->lienzo()->x() == -std::lround(enElLienzo); }));
        const QImage foto = g->grab().toImage();
        EXPECT_GT(parteDelRotuloALaVista(foto, QRect(0, 8, 700, 60), Banda::Zona::medios, g.get()), 0.85);
    }
}

TEST_F(GraficaParametricaTest, EnUnRetratoSeVeElMedio) {
    // Set before the graph is built, since mostrar creates and shows it with the flag already in
    // force.
    Retratos::fijarEnCurso(true);
    dueno.filtros = {filtroDePrueba(Filtro::Tipo::pico, 1000, 6)};
    auto g = mostrar({900, 300});
    EXPECT_EQ(g->area(), nullptr);
    EXPECT_EQ(g->barra(), nullptr);
    EXPECT_FALSE(g->vigilaLaRueda());
    // With no scroll area, the canvas itself is shifted to show its middle: 450 − 704 = −254.
    EXPECT_EQ(g->lienzo()->x(), -254);
    EXPECT_FALSE(retratar(*g, QStringLiteral("parametrico-retrato")).isNull());
}

TEST_F(GraficaParametricaTest, Retratos) {
    // Builds a new graph for each picture from the owner's present state, which is why the changes
    // between the calls below need no fijar. The 500 ms let the movements on show end before the
    // picture is taken.
    auto tomar = [&](const char* nombre) {
        auto g = mostrar({980, 320});
        esperarEventos([] { return false; }, std::chrono::milliseconds(500));
        EXPECT_FALSE(retratar(*g, QString::fromLatin1(nombre)).isNull()) << nombre;
    };
    tomar("parametrico-vacio");
    dueno.filtros = {filtroDePrueba(Filtro::Tipo::pasoAltos, 40, 0, 0.71), filtroDePrueba(Filtro::Tipo::shelfBajo, 120, 4, 0.7),
                     filtroDePrueba(Filtro::Tipo::pico, 1000, -5, 1.4), filtroDePrueba(Filtro::Tipo::shelfAlto, 9000, 3, 0.7)};
    tomar("parametrico");
    dueno.activo = dueno.filtros[2].id;
    tomar("parametrico-elegido");
    dueno.apagada = true;
    tomar("parametrico-apagado");
    dueno.apagada = false;
    dueno.filtros[2].medido = true;
    tomar("parametrico-medido");
    dueno.filtros[2].medido = false;
    std::vector<GraficaParametrica::Fila> filas;
    for (int k = 0; k < 8; ++k) {
        GraficaParametrica::Fila f;
        // Each value stays between 0.1 and 0.9, and each row shifts the wave by one radian, so the
        // eight rows differ from one another.
        for (int b = 0; b < 32; ++b) f.push_back(0.5 + 0.4 * std::sin(b / 3.0 + k));
        filas.push_back(f);
    }
    // The spectrum is set on the fields before construction, through a lambda called on the spot,
    // because campos does not fill it in.
    auto g = std::make_unique<GraficaParametrica>([&] {
        auto c = dueno.campos();
        c.espectro = filas;
        return c;
    }());
    g->resize(980, 320);
    g->show();
    esperarEventos([] { return false; }, std::chrono::milliseconds(500));
    EXPECT_NE(g->cordillera(), nullptr);
    EXPECT_FALSE(retratar(*g, QStringLiteral("parametrico-cordillera")).isNull());
}

// The curve, the handles' places, their hover scale and the selection follow on the thumb spring,
// in the program's clock run by hand.
class GraficaParametricaResorte : public ConRelojManual {
protected:
    void TearDown() override {
        Retratos::fijarEnCurso(false);
        // This override hides the base fixture's own clean-up, so it must call it by hand.
        ConRelojManual::TearDown();
    }
    std::unique_ptr<GraficaParametrica> mostrar() {
        auto g = std::make_unique<GraficaParametrica>(dueno.campos());
        // As wide as the canvas, so nothing scrolls and the positions depend on the springs alone.
        g->resize(1408, 300);
        g->show();
        esperarEventos([] { return false; }, std::chrono::milliseconds(30));
        return g;
    }
    static QWidget* frente(GraficaParametrica& g) { return g.lienzo()->findChild<QWidget*>(QStringLiteral("frente")); }
    // The highest value of the drawn response.
    static double cima(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

    DuenoDeFiltros dueno;
};

// The visor follows a scroll of the canvas on a 0.08-s ease-out.
TEST_F(GraficaParametricaResorte, ElVisorSigueAlLienzoEnOchoCentesimas) {
    auto g = std::make_unique<GraficaParametrica>(dueno.campos());
    g->resize(700, 300);
    g->show();
    // A visible share below 1 means that the canvas is laid out and wider than the view, so there
    // is something to scroll.
    ASSERT_TRUE(esperarEventos([&] { return g->desplazador().fraccionVisible() < 1; }));
    esperarEventos([] { return false; }, std::chrono::milliseconds(600));  // the three centrings on show are done
    g->desplazador().ir(0.0);
    reloj.avanzar(1.0);
    ASSERT_EQ(g->visor().left(), 4);
    // With a single argument, ir takes a place between 0 and 1 in the scroll range. The scroll
    // arrives at once and only the visor lags behind.
    g->desplazador().ir(1.0);
    ASSERT_EQ(g->desplazador().posicion(), 1);
    // The visor's right end meets the end of its track: 4 px of margin plus 142 px, less its own
    // width.
    const double fin = 4 + 142 - g->visor().width();
    EXPECT_EQ(g->visor().left(), 4) << "starts where it stood";
    reloj.avanzar(0.04);
    // Half of the time has passed, and an ease-out has by then covered more than half of the way.
    EXPECT_GT(g->visor().left(), 4 + (fin - 4) / 2);
    EXPECT_LT(g->visor().left(), fin);
    // 0.081 s in all, just past the 0.08 s, so the visor must stand exactly at its end.
    reloj.avanzar(0.041);
    EXPECT_DOUBLE_EQ(g->visor().left(), fin);
}

TEST_F(GraficaParametricaResorte, LaCurvaYElTiradorVanConRebote) {
    dueno.filtros = {filtroDePrueba(Filtro::Tipo::pico, 1000, 0)};
    auto g = mostrar();
    EXPECT_EQ(cima(g->respuestaVista()), 0);
    // A handle seen for the first time stands at its place at once; the spring acts on later
    // changes.
    EXPECT_EQ(g->tiradorVisto(dueno.filtros[0]).dB, 0);
    dueno.filtros[0].dB = 6;
    g->fijar(dueno.campos());
    const std::vector<double> destino = GraficaParametrica::respuesta(dueno.filtros);
    EXPECT_EQ(cima(g->respuestaVista()), 0) << "starts where it stood";
    EXPECT_EQ(g->tiradorVisto(dueno.filtros[0]).dB, 0);
    reloj.avanzar(0.05);
    EXPECT_GT(cima(g->respuestaVista()), 0.2);
    EXPECT_LT(cima(g->respuestaVista()), cima(destino) - 0.2);
    EXPECT_GT(g->tiradorVisto(dueno.filtros[0]).dB, 0.2);
    EXPECT_LT(g->tiradorVisto(dueno.filtros[0]).dB, 5.8);
    // A spring, not an ease: it passes the target before it settles.
    double mayor = 0;
    // Samples 0.6 s in steps of 10 ms and keeps the highest value, since the overshoot is brief
    // and a single reading could miss it.
    for (int i = 0; i < 60; ++i) {
        reloj.avanzar(0.01);
        mayor = std::max(mayor, g->tiradorVisto(dueno.filtros[0]).dB);
    }
    EXPECT_GT(mayor, 6.05);
    reloj.avanzar(1.0);
    // Exact equality: once settled, the spring must land on the target itself and not merely close
    // to it.
    EXPECT_EQ(g->respuestaVista(), destino);
    EXPECT_EQ(g->tiradorVisto(dueno.filtros[0]).dB, 6);
    EXPECT_EQ(g->tiradorVisto(dueno.filtros[0]).x, g->mapa().x(1000));
}

TEST_F(GraficaParametricaResorte, ElTiradorArrastradoYLaCurvaSiguenAlPunteroSinResorte) {
    dueno.filtros = {filtroDePrueba(Filtro::Tipo::pico, 1000, 0), filtroDePrueba(Filtro::Tipo::pico, 4000, 3)};
    auto g = mostrar();
    QWidget* f = frente(*g);
    EXPECT_EQ(g->tiradorVisto(dueno.filtros[1]).dB, 3);
    const QPoint desde = f->mapFrom(g.get(), g->punto(1000, 0).toPoint());
    QTest::mousePress(f, Qt::LeftButton, {}, desde);
    // 50 px upwards from the centre is 12 · 50/150 = 4 dB.
    QTest::mouseMove(f, desde + QPoint(60, -50));
    ASSERT_EQ(g->arrastrando(), dueno.filtros[0].id);
    ASSERT_FALSE(dueno.cambios.empty());
    dueno.filtros[0] = dueno.cambios.back();  // the owner takes the change
    dueno.filtros[1].dB = -3;                 // and another filter changes meanwhile
    g->fijar(dueno.campos());
    // The whole drawn curve jumps, including the part that comes from the second filter, although
    // that filter's handle still stands at 3 dB until the clock moves.
    EXPECT_EQ(g->respuestaVista(), GraficaParametrica::respuesta(dueno.filtros)) << "no spring while dragging";
    EXPECT_EQ(g->tiradorVisto(dueno.filtros[0]).x, g->mapa().x(dueno.filtros[0].hz));
    EXPECT_EQ(g->tiradorVisto(dueno.filtros[0]).dB, dueno.filtros[0].dB);
    EXPECT_EQ(g->tiradorVisto(dueno.filtros[1]).dB, 3) << "the other handle moves on the spring";
    QTest::mouseRelease(f, Qt::LeftButton, {}, desde + QPoint(60, -50));
    reloj.avanzar(1.0);
    EXPECT_EQ(g->tiradorVisto(dueno.filtros[1]).dB, -3);
}

TEST_F(GraficaParametricaResorte, EncimaYEleccionCrecenConElResorte) {
    dueno.filtros = {filtroDePrueba(Filtro::Tipo::pico, 1000, 0), filtroDePrueba(Filtro::Tipo::pico, 4000, 0)};
    auto g = mostrar();
    QWidget* f = frente(*g);
    // A reference into the owner's vector: adding or removing filters after this line could leave
    // it dangling.
    const Filtro& uno = dueno.filtros[0];
    EXPECT_EQ(g->tiradorVisto(uno).escala, 1);
    EXPECT_EQ(g->tiradorVisto(uno).eleccion, 0);
    QTest::mouseMove(f, f->mapFrom(g.get(), g->punto(1000, 0).toPoint()));
    ASSERT_EQ(g->encimaDe(), uno.id);
    // The hover is known at once, but the scale has not moved because the clock has not advanced.
    EXPECT_EQ(g->tiradorVisto(uno).escala, 1);
    reloj.avanzar(0.05);
    EXPECT_GT(g->tiradorVisto(uno).escala, 1.02);
    reloj.avanzar(1.0);
    EXPECT_EQ(g->tiradorVisto(uno).escala, 1.25);
    // A place far from both handles, so the hover ends and the scale goes back to 1.
    QTest::mouseMove(f, f->mapFrom(g.get(), g->punto(100, 10).toPoint()));
    reloj.avanzar(1.0);
    EXPECT_EQ(g->tiradorVisto(uno).escala, 1);

    dueno.activo = uno.id;
    g->fijar(dueno.campos());
    EXPECT_EQ(g->tiradorVisto(uno).eleccion, 0);
    reloj.avanzar(0.05);
    EXPECT_GT(g->tiradorVisto(uno).eleccion, 0.05);
    reloj.avanzar(1.0);
    EXPECT_EQ(g->tiradorVisto(uno).eleccion, 1);
    // The selection grows on the chosen handle alone.
    EXPECT_EQ(g->tiradorVisto(dueno.filtros[1]).eleccion, 0);
}

TEST_F(GraficaParametricaResorte, EnUnRetratoTodoEstaEnSuSitio) {
    Retratos::fijarEnCurso(true);
    dueno.filtros = {filtroDePrueba(Filtro::Tipo::pico, 1000, 0)};
    auto g = mostrar();
    EXPECT_EQ(g->tiradorVisto(dueno.filtros[0]).dB, 0);
    dueno.filtros[0].dB = 6;
    dueno.activo = dueno.filtros[0].id;
    g->fijar(dueno.campos());
    // The clock is never advanced in this test: with a picture in progress, the curve, the handle
    // and the selection must take their final values within fijar.
    EXPECT_EQ(g->respuestaVista(), GraficaParametrica::respuesta(dueno.filtros));
    EXPECT_EQ(g->tiradorVisto(dueno.filtros[0]).dB, 6);
    EXPECT_EQ(g->tiradorVisto(dueno.filtros[0]).eleccion, 1);
}

}  // namespace
}  // namespace zunar::pruebas
