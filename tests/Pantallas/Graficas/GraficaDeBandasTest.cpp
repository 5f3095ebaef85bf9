// The 32-band graph: band width and heights, faders, point drags, the wheel over a fader, the
// readout and dB labels, the overview and its visor, the height handle, keeping the active band in
// view, the picture form, and a frame that stays still while nothing moves.
#include "Pantallas/Graficas/GraficaDeBandas.h"
#include "Pantallas/Graficas/PiezasDeGrafica.h"

#include "Plataforma/Preferencias.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/BarraDeDesplazamiento.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Retratos.h"
#include "apoyo/Esperas.h"
#include "apoyo/Puntero.h"
#include "apoyo/Retrato.h"
#include "apoyo/TextosPintados.h"
#include "apoyo/TintaDeRotulo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace zunar::pruebas {
namespace {

// The owner of a graph: it keeps the gains and the active band and notes every move.
struct DuenoDeBandas {
    std::vector<double> g = std::vector<double>(32, 0.0);
    int activa = 0;
    // The moves the graph asked for, in order, with the gain as it arrived, so a clamp shows here
    // as the clamped value.
    std::vector<std::pair<int, double>> movidas;

    // The functions keep a pointer to this owner, so it must outlive the graph and stay where it
    // is. The graph reads the gains and the active band through them, which lets a test change g
    // or activa directly and see the result without giving the graph new fields.
    GraficaDeBandas::Campos campos() {
        GraficaDeBandas::Campos c;
        c.ganancias = [this] { return g; };
        c.activa = [this] { return activa; };
        c.fijarActiva = [this](int b) { activa = b; };
        // Keeps the new gain as well as noting it, so the next key, drag or wheel step starts from
        // there. The band is used as an index with no check and must lie between 0 and 31.
        c.alMover = [this](int b, double v) {
            movidas.emplace_back(b, v);
            g[static_cast<std::size_t>(b)] = v;
        };
        return c;
    }
};

// Shows graphs on the real clock over one owner. Each test keeps its graphs as locals, so they are
// gone before the owner, a member of the fixture, is destroyed.
class GraficaDeBandasTest : public ::testing::Test {
protected:
    void SetUp() override { limpiar(); }
    void TearDown() override {
        limpiar();
        Retratos::fijarEnCurso(false);
    }
    // The fader height and the band width are stored preferences that the graph reads for its
    // layout. One left behind would change the sizes other tests expect: a stored height of 200
    // makes the faders of a 300-high graph 150 tall and not 112.
    static void limpiar() {
        Preferencias::estandar().quitar(GraficaDeBandas::kAltoDeNiveladores);
        Preferencias::estandar().quitar(GraficaDeBandas::kAnchoDeBanda);
    }
    // A graph of that size, shown and laid out.
    std::unique_ptr<GraficaDeBandas> mostrar(QSize tam, GraficaDeBandas::Campos c) {
        auto g = std::make_unique<GraficaDeBandas>(std::move(c));
        g->resize(tam);
        g->show();
        // The condition never holds, so this runs events for the full 30 ms; the same call with
        // other times is the plain wait used throughout these tests.
        esperarEventos([] { return false; }, std::chrono::milliseconds(30));
        return g;
    }
    // Turns a point of the graph into whole pixels of one of its inner widgets, which must be a
    // descendant of the graph. The rounding can shift the point by up to half a pixel.
    static QPoint en(QWidget* w, const GraficaDeBandas& g, QPointF p) { return w->mapFrom(&g, p.toPoint()); }

    DuenoDeBandas dueno;
};

// The keys a fader strip has, sent to the graph that has the focus: Left/Right choose the band
// (never past either end), Up/Down 0.5 dB, Page Up/Down 3 dB (clamped to ±12), Home 0 dB; a graph
// switched off chooses but changes nothing.
TEST_F(GraficaDeBandasTest, LasTeclasEligenYMuevenLaBanda) {
    dueno.activa = 1;
    // Band 0 starts at 11 dB so that one Page Up asks for 14 and meets the limit of 12.
    dueno.g[0] = 11;
    dueno.g[1] = 1;
    auto g = mostrar({900, 300}, dueno.campos());
    EXPECT_EQ(g->focusPolicy(), Qt::StrongFocus);
    struct Caso {
        Qt::Key tecla;
        int activa;
        double ganancia;  // of the active band after the key
    };
    // The cases run in a chain, each from where the one before ended: band 1 goes 1, 1.5, 4.5, 4,
    // 1, 0. Then Left reaches band 0, a second Left stays there, Page Up takes it from 11 to 12,
    // and Right returns to band 1 at the 0 that Home left.
    const Caso casos[] = {{Qt::Key_Up, 1, 1.5},     {Qt::Key_PageUp, 1, 4.5},  {Qt::Key_Down, 1, 4.0},
                          {Qt::Key_PageDown, 1, 1.0}, {Qt::Key_Home, 1, 0.0},   {Qt::Key_Left, 0, 11.0},
                          {Qt::Key_Left, 0, 11.0},    {Qt::Key_PageUp, 0, 12.0}, {Qt::Key_Right, 1, 0.0}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(QKeySequence(caso.tecla).toString().toStdString());
        QTest::keyClick(g.get(), caso.tecla);
        EXPECT_EQ(dueno.activa, caso.activa);
        EXPECT_DOUBLE_EQ(dueno.g[static_cast<std::size_t>(dueno.activa)], caso.ganancia);
    }
    // Forty steps from band 1 would end at 41; the choice must stop at 31, the last band.
    for (int i = 0; i < 40; ++i) QTest::keyClick(g.get(), Qt::Key_Right);
    EXPECT_EQ(dueno.activa, 31);

    const auto antes = dueno.movidas.size();
    auto apagada = dueno.campos();
    apagada.apagada = true;
    g->fijar(apagada);
    QTest::keyClick(g.get(), Qt::Key_Up);
    QTest::keyClick(g.get(), Qt::Key_Left);
    EXPECT_EQ(dueno.movidas.size(), antes);
    // Left still went from 31 to 30 with the graph switched off, while Up left no move behind.
    EXPECT_EQ(dueno.activa, 30);
}

TEST(GraficaDeBandasCuentas, AnchoDeBanda) {
    struct Caso {
        double visible, elegido;
        bool compacta;
        double ancho;
    };
    // The bands share the view, with a floor and a ceiling of 96. 1600 / 32 = 50 stands; 1000 / 32
    // = 31.25 rises to the floor of 44, or 34 when compact; 3200 / 32 = 100 falls to 96. A chosen
    // 20 lowers the floor, so 31.25 stands; a chosen 200 is cut to 96, and a NaN counts as no
    // choice.
    for (const Caso& c : {Caso{1600, 0, false, 50}, Caso{1000, 0, false, 44}, Caso{3200, 0, false, 96},
                          Caso{1000, 20, false, 31.25}, Caso{800, 0, true, 34}, Caso{1000, std::nan(""), false, 44},
                          Caso{1000, 200, false, 96}})
        EXPECT_DOUBLE_EQ(GraficaDeBandas::anchoBanda(c.visible, c.elegido, c.compacta), c.ancho)
            << c.visible << " " << c.elegido;
}

TEST(GraficaDeBandasCuentas, Alturas) {
    struct Caso {
        double alto, elegido;
        bool compacta;
        double tira, lienzo, pista;
    };
    // The fader strip takes the chosen height up to half of the graph but not under 112, and the
    // canvas gets the rest less 10, at least 60. For 300 with 200 chosen: strip 150, canvas 300 -
    // 150 - 10 = 140, while the track follows the chosen height, 200 - 56 = 144. Compact graphs
    // use a fixed strip of 78.
    for (const Caso& c : {Caso{300, 112, false, 112, 178, 56}, Caso{300, 200, false, 150, 140, 144},
                          Caso{160, 112, true, 78, 72, 34}, Caso{100, 112, false, 112, 60, 56}}) {
        const auto a = GraficaDeBandas::alturas(c.alto, c.elegido, c.compacta);
        EXPECT_EQ(a.tira, c.tira) << c.alto;
        EXPECT_EQ(a.lienzo, c.lienzo) << c.alto;
        EXPECT_EQ(a.pista, c.pista) << c.alto;
    }
}

TEST(GraficaDeBandasCuentas, TextosYCurvasCortas) {
    EXPECT_EQ(GraficaDeBandas::textoDeNivelador(3), "+3.0");
    // Only positive gains carry a sign; zero is written without one, and there is always one
    // decimal.
    EXPECT_EQ(GraficaDeBandas::textoDeNivelador(0), "0.0");
    EXPECT_EQ(GraficaDeBandas::textoDeNivelador(-2.5), "-2.5");
    EXPECT_EQ(GraficaDeBandas::textoDeLectura(12), "+12.0 dB");
    EXPECT_EQ(GraficaDeBandas::textoDeLectura(0), "0.0 dB");
    // A short or empty curve reads 0 dB for the missing bands instead of indexing before it.
    EXPECT_EQ(GraficaDeBandas::gananciaDe({}, 5), 0);
    EXPECT_EQ(GraficaDeBandas::gananciaDe({1, 2, 3}, 20), 0);
    EXPECT_EQ(GraficaDeBandas::gananciaDe({1, 2, 3}, 2), 3);
    // 5 % of 142 is 7.1, too small to take hold of, so the visor stops at 26.
    EXPECT_EQ(GraficaDeBandas::largoDelVisor(142, 0.05), 26);
    // The shift centres the band: its middle is 20.5 * 44 = 902, less half the view, 500, gives
    // 402. For band 31 the same sum gives 886, but the strip is 1408 long and may move only 408.
    // With bands of 50 the strip fills the 1600 exactly and does not move.
    EXPECT_EQ(GraficaDeBandas::corrimiento(44, 20, 1000), -402);
    EXPECT_EQ(GraficaDeBandas::corrimiento(44, 31, 1000), -408);
    EXPECT_EQ(GraficaDeBandas::corrimiento(50, 20, 1600), 0);
}

TEST_F(GraficaDeBandasTest, LoQueSeMuestraSegunElAncho) {
    auto ancho = mostrar({1600, 300}, dueno.campos());
    EXPECT_EQ(ancho->anchoBanda(), 50);
    // At 1600 the 32 bands of 50 fit exactly, so there is nothing to scroll and both the overview
    // and the bar stay hidden. At 1000 they take 32 * 44 = 1408 and both appear.
    EXPECT_FALSE(ancho->miniatura()->isVisible());
    EXPECT_FALSE(ancho->barra()->isVisible());
    auto angosto = mostrar({1000, 300}, dueno.campos());
    EXPECT_EQ(angosto->anchoBanda(), 44);
    EXPECT_EQ(angosto->tira()->width(), 1408);
    EXPECT_TRUE(angosto->miniatura()->isVisible());
    EXPECT_TRUE(angosto->barra()->isVisible());
    EXPECT_EQ(angosto->miniatura()->size(), QSize(150, 44));
    EXPECT_EQ(angosto->lienzo()->height(), 178);
    EXPECT_EQ(angosto->niveladores()->height(), 112);
    EXPECT_TRUE(angosto->jalador()->isVisible());
    // Stored before the next graph is built, so that graph opens with it; 200 is more than half of
    // 300, and the strip stops at 150.
    Preferencias::estandar().fijarDoble(GraficaDeBandas::kAltoDeNiveladores, 200);
    auto alta = mostrar({1000, 300}, dueno.campos());
    EXPECT_EQ(alta->niveladores()->height(), 150);
    EXPECT_EQ(alta->alturas().pista, 144);
    auto c = dueno.campos();
    c.compacta = true;
    auto compacta = mostrar({800, 160}, c);
    EXPECT_EQ(compacta->anchoBanda(), 34);
    EXPECT_EQ(compacta->niveladores()->height(), 78);
    EXPECT_EQ(compacta->lienzo()->height(), 72);
    EXPECT_FALSE(compacta->jalador()->isVisible());
    // Compact bands have a floor of 34, and 32 * 34 = 1088 is still more than 800, so the overview
    // is there in its smaller size, while the height handle is not.
    EXPECT_EQ(compacta->miniatura()->size(), QSize(132, 40));
}

TEST_F(GraficaDeBandasTest, ElNiveladorEsRelativoYAcotado) {
    auto g = mostrar({1600, 300}, dueno.campos());
    QWidget* n = g->niveladores();
    const QPoint pulgar = en(n, *g, g->pulgar(3, 0));
    QTest::mousePress(n, Qt::LeftButton, {}, pulgar);
    // The press alone chooses the band, before any movement.
    EXPECT_EQ(dueno.activa, 3);
    // The track is 56 long and covers 24 dB, so 56 up from 0 asks for +24.
    QTest::mouseMove(n, pulgar - QPoint(0, 56));
    QTest::mouseRelease(n, Qt::LeftButton, {}, pulgar - QPoint(0, 56));
    ASSERT_FALSE(dueno.movidas.empty());
    EXPECT_EQ(dueno.movidas.back(), std::make_pair(3, 12.0)) << "+24 pedidos, acotados a +12";

    // Relative: a press 10 pt under the thumb does not make it jump.
    dueno.movidas.clear();
    const QPoint bajo = en(n, *g, g->pulgar(7, 0)) + QPoint(0, 10);
    QTest::mousePress(n, Qt::LeftButton, {}, bajo);
    EXPECT_TRUE(dueno.movidas.empty());
    // 14 of the 56 is a quarter of the 24 dB: 6 dB. It counts from the press and not from the
    // thumb, so the 10 below the thumb add nothing. The release gives no second move, as the count
    // of one shows.
    QTest::mouseMove(n, bajo - QPoint(0, 14));
    QTest::mouseRelease(n, Qt::LeftButton, {}, bajo - QPoint(0, 14));
    ASSERT_EQ(dueno.movidas.size(), 1u);
    EXPECT_EQ(dueno.movidas[0].first, 7);
    EXPECT_DOUBLE_EQ(dueno.movidas[0].second, 6.0);

    // Hover: the resize cursor over a track, and the thumb drawn 1.15 times as wide (13 → 15 pt
    // of the thumb's colour across its centre line).
    const QPoint centro = en(n, *g, g->pulgar(9, 0));
    // Measures the thumb from the pixels: along the row of its centre, 12 to each side, it counts
    // the samples that come close to the text colour. The row is taken from a fresh picture of the
    // strip on each call, so the same function serves before and during the hover.
    const auto anchoDelPulgar = [&] {
        const QImage imagen = n->grab().toImage();
        const qreal escala = imagen.devicePixelRatio();
        int cuantos = 0;
        for (int x = centro.x() - 12; x <= centro.x() + 12; ++x)
            cuantos += parecido(imagen.pixelColor(static_cast<int>(x * escala), static_cast<int>(centro.y() * escala)),
                                Fichas::texto.en(n), 12);
        return cuantos / escala;
    };
    const double quieto = anchoDelPulgar();
    QTest::mouseMove(n, centro);
    EXPECT_EQ(g->encimaDelNivelador(), 9);
    EXPECT_EQ(n->cursor().shape(), Qt::SizeVerCursor);
    // The wider thumb fades in, so the second measure has to wait for the fade to reach exactly 1;
    // taken earlier it would catch some width between 13 and 14.95.
    EXPECT_TRUE(esperarEventos([&] { return g->fundidoAlPasar(9) == 1; })) << "the hover look fades in";
    const double encima = anchoDelPulgar();
    EXPECT_NEAR(quieto, 13, 1);
    EXPECT_NEAR(encima, 13 * 1.15, 1);
}

TEST_F(GraficaDeBandasTest, ApagadaNadaSeMuevePeroUnToqueElige) {
    auto c = dueno.campos();
    c.apagada = true;
    auto g = mostrar({1600, 300}, c);
    QWidget* n = g->niveladores();
    const QPoint pulgar = en(n, *g, g->pulgar(4, 0));
    QTest::mouseMove(n, pulgar);
    // The cursor must not promise a drag that a switched-off graph would ignore.
    EXPECT_NE(n->cursor().shape(), Qt::SizeVerCursor);
    QTest::mousePress(n, Qt::LeftButton, {}, pulgar);
    QTest::mouseMove(n, pulgar - QPoint(0, 30));
    QTest::mouseRelease(n, Qt::LeftButton, {}, pulgar - QPoint(0, 30));
    EXPECT_TRUE(dueno.movidas.empty());
    EXPECT_EQ(dueno.activa, 4);
    // The curve is drawn by an inner widget with no accessor of its own, so it is found by its
    // object name; the events have to go to it because it is the one that handles the points.
    QWidget* curva = g->lienzo()->findChild<QWidget*>(QStringLiteral("curvaDeBandas"));
    const QPoint punto = en(curva, *g, g->punto(6, 0));
    QTest::mousePress(curva, Qt::LeftButton, {}, punto);
    QTest::mouseMove(curva, punto - QPoint(0, 30));
    QTest::mouseRelease(curva, Qt::LeftButton, {}, punto - QPoint(0, 30));
    EXPECT_TRUE(dueno.movidas.empty());
}

TEST_F(GraficaDeBandasTest, ElPuntoSigueAlPunteroHastaElRango) {
    auto g = mostrar({1600, 300}, dueno.campos());
    QWidget* curva = g->lienzo()->findChild<QWidget*>(QStringLiteral("curvaDeBandas"));
    const QPoint punto = en(curva, *g, g->punto(5, 0));
    QTest::mousePress(curva, Qt::LeftButton, {}, punto);
    QTest::mouseMove(curva, QPoint(punto.x(), 7));  // the plot's top edge
    ASSERT_FALSE(dueno.movidas.empty());
    EXPECT_DOUBLE_EQ(dueno.movidas.back().second, 12.0);
    // Past the widget's top the pointer would ask for more than 12 dB, and the gain stays at the
    // limit.
    QTest::mouseMove(curva, QPoint(punto.x(), -40));
    EXPECT_DOUBLE_EQ(dueno.movidas.back().second, 12.0);
    QTest::mouseMove(curva, QPoint(punto.x(), curva->height() / 2 + 1));
    // The canvas is 178 high with its plot starting at 7, so the middle is at 89 and 82 pixels
    // cover 12 dB. One pixel below the middle is therefore -12 / 82, about -0.15 dB.
    EXPECT_NEAR(dueno.movidas.back().second, -12.0 / (82 - 0.0), 0.01);
    QTest::mouseRelease(curva, Qt::LeftButton, {}, QPoint(punto.x(), 40));
    // The band taken at the press is kept for the whole drag, wherever the pointer goes.
    for (const auto& [b, v] : dueno.movidas) EXPECT_EQ(b, 5);
    EXPECT_EQ(dueno.activa, 5);
}

TEST(GraficaDeBandasRueda, PasoPorMuescaYPorPixel) {
    std::vector<std::pair<int, double>> movidas;
    GraficaDeBandas::RuedaDeNiveladores r;
    // The gain is always read as 11.8 here, because mover only notes the value; each case below
    // therefore starts from the same gain and not from the result of the last.
    r.ganancia = [](int) { return 11.8; };
    r.mover = [&](int b, double v) { movidas.emplace_back(b, v); };
    EXPECT_FALSE(r.girar({}, {0, 120})) << "sin banda bajo el puntero";
    r.banda = 10;
    struct Caso {
        QPoint pixeles, angulo;
        bool tomada;
        double valor;
    };
    // A notch of 120 is worth 0.5 dB: up asks for 12.3 and is cut to 12, down gives 11.3. When
    // there are pixels they count in place of the angle, at 0.05 dB each, so 3 pixels give 11.95.
    // A turn that is mostly sideways is not taken, and no move comes out of it.
    for (const Caso& c : {Caso{{}, {0, 120}, true, 12.0}, Caso{{}, {0, -120}, true, 11.3}, Caso{{0, 3}, {0, 24}, true, 11.95},
                          Caso{{-40, 2}, {-120, 0}, false, 0}, Caso{{}, {120, 0}, false, 0}}) {
        movidas.clear();
        EXPECT_EQ(r.girar(c.pixeles, c.angulo), c.tomada);
        if (c.tomada) {
            ASSERT_EQ(movidas.size(), 1u);
            EXPECT_EQ(movidas[0].first, 10);
            EXPECT_NEAR(movidas[0].second, c.valor, 1e-9);
        } else {
            EXPECT_TRUE(movidas.empty());
        }
    }
    r.apagada = true;
    EXPECT_FALSE(r.girar({}, {0, 120}));
}

TEST_F(GraficaDeBandasTest, LaRuedaSobreUnNivelador) {
    dueno.g[10] = 11.8;
    auto g = mostrar({1000, 300}, dueno.campos());
    ASSERT_TRUE(g->vigilaLaRueda());
    QWidget* n = g->niveladores();
    const QPoint sobre = en(n, *g, g->pulgar(10, 11.8));
    // The move tells the graph which fader is under the pointer; the wheel watch needs that band
    // before it takes an event.
    QTest::mouseMove(n, sobre);
    ASSERT_EQ(g->rueda().banda, 10);
    // Whether the watch took the event (one it lets pass reaches the fader, which ignores it).
    QPoint donde = sobre;  // where the pointer is, and so the event
    // The answer is whether the event ended up accepted, which is how the test tells a wheel turn
    // the graph used from one it passed on. donde is captured by reference, so a later change of
    // place applies to the next turn.
    auto girar = [&](QPoint pixeles, QPoint angulo) {
        QWheelEvent e(donde, n->mapToGlobal(donde), pixeles, angulo, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
        QApplication::sendEvent(n, &e);
        return e.isAccepted();
    };
    EXPECT_TRUE(girar({}, {0, 120}));
    ASSERT_EQ(dueno.movidas.size(), 1u);
    EXPECT_EQ(dueno.movidas[0], std::make_pair(10, 12.0));
    // Turning the wheel over a fader also makes its band the active one.
    EXPECT_EQ(dueno.activa, 10);
    dueno.g[10] = 0;
    girar({0, 3}, {0, 24});
    // 3 pixels at 0.05 dB each; the angle of 24 sent along with them is not added.
    EXPECT_NEAR(dueno.movidas.back().second, 0.15, 1e-9);

    // A sideways swipe passes on to the scroll area.
    dueno.movidas.clear();
    EXPECT_FALSE(girar({-60, 0}, {-120, 0}));
    EXPECT_TRUE(dueno.movidas.empty());

    // Off the tracks, or while off, nothing changes and the event passes on; hidden, the watch is gone.
    auto c = dueno.campos();
    c.apagada = true;
    g->fijar(c);
    EXPECT_FALSE(girar({}, {0, 120}));
    // Switched on again first, so that the only reason left for the next turn to pass on is that
    // the pointer is off the tracks.
    g->fijar(dueno.campos());
    // Two pixels above the foot of the strip, in the part under the tracks where the frequency
    // labels are.
    donde = QPoint(sobre.x(), n->height() - 2);
    QTest::mouseMove(n, donde);
    EXPECT_FALSE(g->rueda().banda.has_value());
    EXPECT_FALSE(girar({}, {0, 120}));
    EXPECT_TRUE(dueno.movidas.empty());
    g->hide();
    // A hidden graph must let go of the watch, or it would go on taking wheel events that are no
    // longer its own.
    EXPECT_FALSE(g->vigilaLaRueda());
}

TEST_F(GraficaDeBandasTest, TrasDesplazarLaTiraLaRuedaVaAlNiveladorQueQuedoDebajo) {
    auto g = mostrar({1000, 300}, dueno.campos());
    // The active band is 0, so centring leaves the strip at its start; waiting for that makes the
    // position of band 10 below a settled one.
    ASSERT_TRUE(esperarEventos([&] { return g->desplazador().desplazamiento() == 0; }));
    QWidget* n = g->niveladores();
    const QPoint sobre = en(n, *g, g->pulgar(10, 0));
    QTest::mouseMove(n, sobre);
    ASSERT_EQ(g->rueda().banda, 10);
    // The place on the screen is kept before the scroll, since the pointer is meant to stand still
    // while the strip moves.
    const QPointF global = n->mapToGlobal(QPointF(sobre));
    // The strip scrolls two bands under the still pointer (no move event follows).
    g->desplazador().ir(2 * 44, false);
    // The same screen point is now 2 * 44 = 88 further along the fader strip, which puts it over
    // band 12.
    const QPoint ahora = n->mapFromGlobal(global.toPoint());
    QWheelEvent e(ahora, global, {}, {0, 120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(n, &e);
    ASSERT_EQ(dueno.movidas.size(), 1u);
    // The band is worked out from where the wheel event falls and not from the 10 remembered at
    // the last move: one notch takes band 12 from 0 to 0.5 and leaves band 10 alone.
    EXPECT_EQ(dueno.movidas[0], std::make_pair(12, 0.5));
}

TEST_F(GraficaDeBandasTest, LecturaYRotulos) {
    dueno.g[31] = 12;
    dueno.activa = 31;
    auto g = mostrar({1600, 300}, dueno.campos());
    EXPECT_EQ(g->textosDeLectura(), (std::vector<QString>{"BANDA", "20kHz", "+12.0 dB"}));
    EXPECT_EQ(g->colorDeLectura(), Fichas::azulAgudos);
    // The readout ends 16 above the foot of the canvas: 178 - 16 = 162 in a graph 300 high.
    EXPECT_DOUBLE_EQ(g->marcoDeLectura().bottom(), g->alturas().lienzo - 16);
    // Changed in the owner only; the readout must follow without new fields being set.
    dueno.activa = 4;
    EXPECT_EQ(g->textosDeLectura().back(), "0.0 dB");
    const auto rotulos = g->rotulosDeY();
    ASSERT_EQ(rotulos.size(), 3u);
    EXPECT_EQ(rotulos[0].first, "+12");
    EXPECT_EQ(rotulos[1].first, "0");
    // The label uses the real minus sign, U+2212, so a comparison with a plain hyphen would fail.
    EXPECT_EQ(rotulos[2].first, QString::fromUtf8("\u221212"));
    EXPECT_DOUBLE_EQ(rotulos[0].second, g->punto(0, 12).y());
    EXPECT_DOUBLE_EQ(rotulos[1].second, g->punto(0, 0).y());
    EXPECT_DOUBLE_EQ(rotulos[2].second, g->punto(0, -12).y());

    // A short curve and an active band out of range draw and read 0 dB.
    DuenoDeBandas corto;
    corto.g = {1, 2};
    // Band 40 is read as the last one, 31, hence "20kHz"; the curve has only two values, so its
    // gain counts as 0 dB.
    corto.activa = 40;
    auto c = mostrar({1000, 300}, corto.campos());
    EXPECT_EQ(c->textosDeLectura()[1], "20kHz");
    EXPECT_EQ(c->textosDeLectura()[2], "0.0 dB");
    EXPECT_FALSE(retratar(*c, QStringLiteral("bandas-corta")).isNull());
}

// The dB labels and the readout lie over the live spectrum, which repaints them every frame: they
// are drawn once and copied until what they show changes; then they are drawn anew, exactly as a
// graph drawing them for the first time.
TEST_F(GraficaDeBandasTest, LoDeEncimaSeCopiaHastaQueCambiaLoQueMuestra) {
    dueno.activa = 4;
    auto g = mostrar({1000, 300}, dueno.campos());
    auto* sobre = g->findChild<QWidget*>(QStringLiteral("sobre"));
    ASSERT_NE(sobre, nullptr);
    const auto foto = [](QWidget* w) { return w->grab().toImage(); };
    QImage antes = foto(sobre);
    // Counts how often the labels and the readout were really drawn, as opposed to copied; the
    // test follows this number and the pixels together.
    int dibujos = g->dibujosDeLoDeEncima();
    ASSERT_GE(dibujos, 1);
    // repaint paints at once, whereas update could join the ten requests into a single paint and
    // prove less.
    for (int i = 0; i < 10; ++i) sobre->repaint();
    EXPECT_EQ(g->dibujosDeLoDeEncima(), dibujos) << "nothing changed: copied";
    EXPECT_EQ(foto(sobre), antes);

    // The changes go to the owner or to the window's look and never through fijar, so the paint
    // itself has to notice that its copy no longer fits.
    const std::vector<std::pair<const char*, std::function<void(GraficaDeBandas*)>>> cambios = {
        {"la ganancia de la banda activa", [this](GraficaDeBandas*) { dueno.g[4] = 6; }},
        {"otra banda activa", [this](GraficaDeBandas*) { dueno.activa = 20; }},
        {"el aspecto oscuro", [](GraficaDeBandas* x) { AspectoDeVentana::fijar(x, Aspecto::oscuro); }},
    };
    for (const auto& [nombre, cambiar] : cambios) {
        SCOPED_TRACE(nombre);
        cambiar(g.get());
        const QImage ahora = foto(sobre);
        EXPECT_GT(g->dibujosDeLoDeEncima(), dibujos);
        EXPECT_NE(ahora, antes);
        // A graph in the same state drawing them for the first time shows the same pixels.
        auto nueva = std::make_unique<GraficaDeBandas>(dueno.campos());
        // The name is turned into a std::string because comparing two const char* would compare
        // addresses. The new graph gets the dark look before it is shown, so its first drawing is
        // already in it.
        if (std::string(nombre) == "el aspecto oscuro") AspectoDeVentana::fijar(nueva.get(), Aspecto::oscuro);
        nueva->resize(1000, 300);
        nueva->show();
        // At the same scroll position too: the zone captions follow it.
        esperarEventos([] { return false; }, std::chrono::milliseconds(500));  // the three centrings are done
        // The strip sits at minus the scroll distance, so the sign is turned to ask for the same
        // place.
        nueva->desplazador().ir(-g->tira()->x(), false);
        ASSERT_TRUE(esperarEventos([&] { return nueva->tira()->x() == g->tira()->x(); }));
        EXPECT_EQ(foto(nueva->findChild<QWidget*>(QStringLiteral("sobre"))), ahora);
        // The changes pile up: the dark case still has band 20 active and 6 dB in band 4. Each one
        // is therefore compared with the state just before it and not with the first.
        antes = ahora;
        dibujos = g->dibujosDeLoDeEncima();
    }
    retratar(*g, QStringLiteral("bandas-encima-oscuro"));
}

// Narrow columns: every fader value drawn shows whole and stands apart from the next (fewer values,
// or a smaller face); the frequency labels, one every third band, show whole too.
TEST_F(GraficaDeBandasTest, EnColumnasAngostasLosValoresNoSeCortanNiSeJuntan) {
    // A chosen width this small takes away the floor of 44, so the bands can get as narrow as the
    // view asks and their values run out of room.
    Preferencias::estandar().fijarDoble(GraficaDeBandas::kAnchoDeBanda, 16);
    // Every other band gets "+12.0", the widest text, next to "-9.0", so neighbouring values crowd
    // as much as they can.
    for (std::size_t i = 0; i < dueno.g.size(); ++i) dueno.g[i] = i % 2 == 0 ? -9.0 : 12.0;
    dueno.activa = 7;
    for (const int ancho : {512, 640, 768, 896, 1100, 1600}) {
        SCOPED_TRACE(ancho);
        auto g = mostrar({ancho, 300}, dueno.campos());
        std::vector<QRectF> valores;
        bool laActiva = false;
        for (const auto& t : textosPintados(*g->niveladores())) {
            EXPECT_FALSE(t.texto.contains(QChar(0x2026))) << t.texto.toStdString() << " cut";
            // Only the values over the tracks are wanted; what ends lower than 30 is left out of
            // the spacing check, though the test for cut text above has already covered it.
            if (t.marco.bottom() > 30) continue;  // the frequency labels, under the tracks
            valores.push_back(t.marco);
            // The active band's value has to be among those drawn even when others are dropped: it
            // is found by its centre, (7 + 0.5) bands from the left, within one point.
            laActiva = laActiva || std::abs(t.marco.center().x() - (dueno.activa + 0.5) * g->anchoBanda()) < 1;
        }
        EXPECT_TRUE(laActiva) << "the active band shows its value";
        // 11 is what remains when only one band in three shows its value: 0, 3 and so on up to 30.
        EXPECT_GE(valores.size(), 11u);
        // Put in order from left to right, because the order of painting need not be that of the
        // bands and the gaps are measured between neighbours.
        std::sort(valores.begin(), valores.end(), [](const QRectF& a, const QRectF& b) { return a.x() < b.x(); });
        for (std::size_t i = 1; i < valores.size(); ++i)
            EXPECT_GE(valores[i].left() - valores[i - 1].right(), 2) << "values " << i - 1 << " and " << i << " touch";
    }
}

// A zone that begins off the left edge keeps its whole caption in view.
TEST_F(GraficaDeBandasTest, ElRotuloDeUnaZonaCorridaQuedaEnteroALaVista) {
    Retratos::fijarEnCurso(true);
    dueno.activa = 20;
    auto g = mostrar({600, 300}, dueno.campos());
    // The strip is shifted by 20.5 * 44 - 300 = 602 and band 13 starts at 13 * 44 = 572, so the
    // zone begins 30 off the edge. Were it in view, the check below would pass without proving
    // anything.
    ASSERT_LT(g->tira()->x() + g->punto(13, 0).x() - g->anchoBanda() / 2, 0) << "the mid zone begins off the edge";
    const QImage foto = g->grab().toImage();
    // Looks at the ink found in the picture and asks for 85 % of the caption rather than all of
    // it, which leaves room for softened edges.
    EXPECT_GT(parteDelRotuloALaVista(foto, QRect(0, 8, 300, 24), Banda::Zona::medios, g.get()), 0.85);

    // The console's smallest graph: the readout at the canvas's foot reaches its top, and the
    // caption goes past it, whole.
    auto c = dueno.campos();
    c.compacta = true;
    auto chica = mostrar({404, 100}, c);
    ASSERT_LT(chica->marcoDeLectura().top(), 14 + 12) << "the readout reaches the captions' line";
    const QImage fotoChica = chica->grab().toImage();
    EXPECT_GT(parteDelRotuloALaVista(fotoChica, QRect(0, 0, 404, chica->lienzo()->height()), Banda::Zona::medios,
                                     chica.get()),
              0.85);
}

TEST_F(GraficaDeBandasTest, LaMiniaturaSaltaYCambiaElAncho) {
    auto g = mostrar({1000, 300}, dueno.campos());
    QWidget* m = g->miniatura();
    // The visor's travel starts at x = 4, so a click there goes to the very beginning.
    QTest::mouseClick(m, Qt::LeftButton, {}, QPoint(4, 30));
    EXPECT_EQ(g->desplazador().desplazamiento(), 0);
    // x = 75 is 4 + 142 / 2, the middle of the overview, so the middle of the strip, 1408 / 2 =
    // 704, lands in the middle of the view.
    QTest::mouseClick(m, Qt::LeftButton, {}, QPoint(75, 30));
    EXPECT_EQ(g->desplazador().desplazamiento(), 704 - g->area()->viewport()->width() / 2);

    // The right handle dragged outward until the visor fills the overview: all 32 fit.
    const QPoint derecho(static_cast<int>(g->visorX() + g->visorLargo() - 5), 15);
    QTest::mousePress(m, Qt::LeftButton, {}, derecho);
    QTest::mouseMove(m, derecho + QPoint(300, 0));
    QTest::mouseRelease(m, Qt::LeftButton, {}, derecho + QPoint(300, 0));
    // The visor cannot grow past the overview, so the 300 dragged end at the width where the view
    // holds all 32 bands: 1000 / 32 = 31.25.
    EXPECT_DOUBLE_EQ(Preferencias::estandar().doble(GraficaDeBandas::kAnchoDeBanda).value_or(0), 1000.0 / 32);
    EXPECT_DOUBLE_EQ(g->anchoBanda(), 1000.0 / 32);
    EXPECT_FALSE(g->barra()->isVisible());

    // Inward below 26: the visor stays 26 wide, the bands as wide as that asks (at most 96).
    const QPoint otra(static_cast<int>(g->visorX() + g->visorLargo() - 5), 15);
    QTest::mousePress(m, Qt::LeftButton, {}, otra);
    QTest::mouseMove(m, otra - QPoint(300, 0));
    QTest::mouseRelease(m, Qt::LeftButton, {}, otra - QPoint(300, 0));
    // The stored width is not cut to 96: a visor of 26 out of 142 asks for 1000 / (26 / 142) / 32,
    // about 170.7. The limit is applied when the graph works out its bands, as the next check
    // shows.
    EXPECT_NEAR(Preferencias::estandar().doble(GraficaDeBandas::kAnchoDeBanda).value_or(0), 1000 / (26.0 / 142) / 32,
                1e-9);
    EXPECT_EQ(g->anchoBanda(), 96);
    ASSERT_TRUE(esperarEventos([&] { return g->desplazador().fraccionVisible() < 0.4; }));
    // At 96 the strip is 3072 long and about a third of it is seen, so the visor settles near 46,
    // wider than the 26 it was dragged to.
    EXPECT_EQ(g->visorLargo(), std::max(142 * g->desplazador().fraccionVisible(), 26.0));
}

TEST_F(GraficaDeBandasTest, ElJaladorCambiaLaAlturaGuardada) {
    auto g = mostrar({1000, 400}, dueno.campos());
    QWidget* j = g->jalador();
    EXPECT_EQ(j->cursor().shape(), Qt::SizeVerCursor);
    const QPoint medio = j->rect().center();
    QTest::mousePress(j, Qt::LeftButton, {}, medio);
    QTest::mouseMove(j, medio - QPoint(0, 40));
    // 112 + 40. The height is stored during the drag, before the button is released.
    EXPECT_EQ(Preferencias::estandar().doble(GraficaDeBandas::kAltoDeNiveladores), 152);
    QTest::mouseMove(j, medio - QPoint(0, 500));
    EXPECT_EQ(Preferencias::estandar().doble(GraficaDeBandas::kAltoDeNiveladores), 200) << "el tope";
    // Dragging far down stops at 112, the same height a graph has with nothing stored.
    QTest::mouseMove(j, medio + QPoint(0, 300));
    EXPECT_EQ(Preferencias::estandar().doble(GraficaDeBandas::kAltoDeNiveladores), 112);
    QTest::mouseRelease(j, Qt::LeftButton, {}, medio + QPoint(0, 300));
}

TEST_F(GraficaDeBandasTest, LaBandaActivaQuedaALaVista) {
    dueno.activa = 20;
    auto g = mostrar({1000, 300}, dueno.campos());
    const double visible = g->area()->viewport()->width();
    // The distance is the middle of band 20, 20.5 * 44 = 902, less half the view. It is reached
    // with an animation, so the test waits for it.
    ASSERT_TRUE(esperarEventos([&] { return g->desplazador().desplazamiento() == std::round(20.5 * 44 - visible / 2); }))
        << g->desplazador().desplazamiento();
    dueno.activa = 30;
    g->fijar(dueno.campos());
    // Centring band 30 would need 1342 less half the view, more than the strip can move, so it
    // stops at its end.
    EXPECT_TRUE(esperarEventos([&] { return g->desplazador().desplazamiento() == 1408 - visible; }))
        << g->desplazador().desplazamiento();
}

TEST_F(GraficaDeBandasTest, EnUnRetratoLaTiraSeCorre) {
    Retratos::fijarEnCurso(true);
    dueno.activa = 20;
    auto g = mostrar({1000, 300}, dueno.campos());
    // A picture has no scroll area and no bar, so code that uses area() or barra() must allow for
    // null. The strip itself is moved instead, by the same 402 that centring band 20 asks for.
    EXPECT_EQ(g->area(), nullptr);
    EXPECT_EQ(g->barra(), nullptr);
    EXPECT_FALSE(g->miniatura()->isVisible());
    EXPECT_FALSE(g->vigilaLaRueda());
    EXPECT_EQ(g->tira()->x(), -402);
    EXPECT_FALSE(retratar(*g, QStringLiteral("bandas-retrato")).isNull());
}

TEST_F(GraficaDeBandasTest, NadaSeRepintaMientrasNadaSeMueve) {
    auto c = dueno.campos();
    // A spectrum that does not change: having one on show must not by itself keep the graph
    // repainting.
    c.espectro = std::vector<GraficaDeBandas::Fila>(6, std::vector<double>(32, 0.5));
    auto g = mostrar({1000, 300}, c);
    // The last centring comes at 0.45 s, so after 0.7 s any paint that is seen has no such excuse.
    esperarEventos([] { return false; }, std::chrono::milliseconds(700));  // the centring is done
    // Sits on the application and so sees the events of all widgets; it counts the paints of the
    // graph and its descendants. Returning false lets the event go on, so watching does not stop
    // the painting.
    struct Pintadas : QObject {
        QWidget* raiz = nullptr;
        int veces = 0;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint && o->isWidgetType() &&
                (o == raiz || raiz->isAncestorOf(static_cast<QWidget*>(o))))
                ++veces;
            return false;
        }
    } pintadas;
    pintadas.raiz = g.get();
    qApp->installEventFilter(&pintadas);
    esperarEventos([] { return false; }, std::chrono::milliseconds(300));
    // Taken off before the filter, a local, goes out of scope.
    qApp->removeEventFilter(&pintadas);
    EXPECT_EQ(pintadas.veces, 0);
}

// The background is opaque but for its rounded corners: a live frame inside the graph repaints
// none of what lies behind it, and a repaint that reaches a corner paints what shows there.
TEST_F(GraficaDeBandasTest, LoDeDetrasSoloSePintaEnLasEsquinas) {
    QWidget detras;
    detras.resize(1000, 300);
    // The graph is a child of detras, which deletes it; its fields refer to the fixture's owner,
    // which lives longer than both.
    auto* g = new GraficaDeBandas(dueno.campos(), &detras);
    g->setGeometry(detras.rect());
    detras.show();
    esperarEventos([] { return false; }, std::chrono::milliseconds(700));  // the centring is done
    // Counts the paints of one widget only, the one behind; Qt paints it whenever what lies over
    // it does not cover the zone with opaque pixels.
    struct Pintadas : QObject {
        QObject* quien = nullptr;
        int veces = 0;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (o == quien && e->type() == QEvent::Paint) ++veces;
            return false;
        }
    } pintadas;
    pintadas.quien = &detras;
    struct Caso {
        const char* nombre;
        QRect zona;
        bool detrasSePinta;
    };
    // The two strips along the edges are there because they run right up to the border yet away
    // from the corners: the graph must be opaque to its last pixel there, with only the rounded
    // corners letting the parent through.
    const std::vector<Caso> casos = {
        {"el medio del lienzo", QRect(300, 80, 200, 60), false},
        {"junto al borde izquierdo", QRect(0, 100, 3, 40), false},
        {"junto al borde de arriba", QRect(400, 0, 50, 3), false},
        {"la esquina de arriba a la izquierda", QRect(0, 0, 5, 5), true},
        {"la esquina de abajo a la derecha", QRect(995, 295, 5, 5), true},
    };
    detras.installEventFilter(&pintadas);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        pintadas.veces = 0;
        g->update(c.zona);
        // update only asks for a paint, so events have to run before the count is read.
        esperarEventos([] { return false; }, std::chrono::milliseconds(50));
        EXPECT_EQ(pintadas.veces > 0, c.detrasSePinta);
    }
    detras.removeEventFilter(&pintadas);
}

// Under the canvas the background and the grid are one opaque picture: the graph shows the same
// pixels as with the two painted one over the other, wherever the strip is scrolled, and a
// repaint inside the canvas paints neither the grid nor the scroll area and background under it.
TEST_F(GraficaDeBandasTest, ElFondoDelLienzoDaLosMismosPixelesYTapaLoDeDebajo) {
    struct Caso {
        const char* nombre;
        int ancho;
        double desplazamiento;
    };
    // At 700 the strip of 1408 can move 708 at most, so asking for 5000 stands for the very end.
    const std::vector<Caso> casos = {
        {"cabe entera", 1600, 0},
        {"al principio", 700, 0},
        {"desplazada al medio", 700, 333},
        {"hasta el final", 700, 5000},
    };
    // Counts the paints of the widgets in the set; the set is filled anew for each case because
    // each case has its own graph.
    struct Pintadas : QObject {
        std::set<QObject*> quienes;
        int veces = 0;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint && quienes.count(o) > 0) ++veces;
            return false;
        }
    } pintadas;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto g = mostrar({c.ancho, 300}, dueno.campos());
        esperarEventos([] { return false; }, std::chrono::milliseconds(700));  // the centring is done
        g->desplazador().ir(c.desplazamiento, false);
        // The visor trails the scroll with an animation of its own; if it were still moving, the
        // two pictures below would differ for a reason that has nothing to do with the background.
        esperarEventos([] { return false; }, std::chrono::milliseconds(700));  // the overview's visor follows
        QWidget* fondo = g->lienzo()->findChild<QWidget*>(QStringLiteral("fondoDelLienzo"));
        ASSERT_NE(fondo, nullptr);
        ASSERT_TRUE(fondo->isVisible());
        const QImage conElFondo = g->grab().toImage();
        // With the opaque picture hidden, the grid and the background beneath it are painted one
        // over the other; that is the reference the joined picture has to match pixel by pixel.
        fondo->hide();
        const QImage sinElFondo = g->grab().toImage();
        // Shown again before counting, since it is the piece that must cover the widgets watched
        // below.
        fondo->show();
        EXPECT_TRUE(conElFondo == sinElFondo);

        pintadas.quienes = {g->lienzo(), g->tira(), g.get()};
        for (QObject* o : pintadas.quienes) o->installEventFilter(&pintadas);
        pintadas.veces = 0;
        // A zone of 120 by 50 that starts at the middle of the graph and 60 down, well inside the
        // canvas of 178 and away from its borders.
        const QPoint medio = g->lienzo()->mapFrom(g.get(), QPoint(c.ancho / 2, 60));
        g->lienzo()->update(QRect(medio, QSize(120, 50)));
        esperarEventos([] { return false; }, std::chrono::milliseconds(50));
        // The filters come off here because the same object is used again with the next graph.
        for (QObject* o : pintadas.quienes) o->removeEventFilter(&pintadas);
        EXPECT_EQ(pintadas.veces, 0);
    }
}

// The curve, the overview's small curve and a hovered point follow on the thumb spring, in the
// program's clock run by hand.
class GraficaDeBandasResorte : public ConRelojManual {
protected:
    // The picture mode is put back before the base class takes down its part of the fixture.
    void TearDown() override {
        Retratos::fijarEnCurso(false);
        ConRelojManual::TearDown();
    }
    std::unique_ptr<GraficaDeBandas> mostrar() {
        auto g = std::make_unique<GraficaDeBandas>(dueno.campos());
        // At 1600 the bands fit exactly, so no scroll or centring mixes with the movements
        // measured in these tests.
        g->resize(1600, 300);
        g->show();
        // This waits in real time to let the graph be laid out; the animations go by reloj and
        // stand still until a test moves it forward.
        esperarEventos([] { return false; }, std::chrono::milliseconds(30));
        return g;
    }
    static QPoint en(QWidget* w, const GraficaDeBandas& g, QPointF p) { return w->mapFrom(&g, p.toPoint()); }
    DuenoDeBandas dueno;
};

TEST_F(GraficaDeBandasResorte, LaCurvaVaConReboteHastaLasGanancias) {
    auto g = mostrar();
    EXPECT_EQ(g->gananciasVistas(), std::vector<double>(32, 0.0));
    dueno.g[10] = 8;
    dueno.g[20] = -4;
    g->fijar(dueno.campos());
    EXPECT_EQ(g->gananciasVistas()[10], 0) << "starts where it stood";
    // 0.05 s is enough to have set off and too little to have arrived, so the values are asked to
    // lie strictly between start and target on both the rising and the falling band.
    reloj.avanzar(0.05);
    const auto medio = g->gananciasVistas();
    EXPECT_GT(medio[10], 0.5);
    EXPECT_LT(medio[10], 7.5);
    EXPECT_LT(medio[20], -0.25);
    EXPECT_GT(medio[20], -3.75);
    EXPECT_EQ(medio[0], 0);
    double mayor = 0;
    // Small steps are needed to see the highest point: a single long step would jump over the
    // moment when the spring goes past 8.
    for (int i = 0; i < 60; ++i) {
        reloj.avanzar(0.01);
        mayor = std::max(mayor, g->gananciasVistas()[10]);
    }
    EXPECT_GT(mayor, 8.05) << "a spring passes the target before it settles";
    reloj.avanzar(1.0);
    // Compared exactly: the spring ends on the gains themselves and not merely close to them.
    EXPECT_EQ(g->gananciasVistas(), dueno.g);

    // A change made by dragging a fader (the owner's gains change under the graph) springs too.
    QWidget* n = g->niveladores();
    const QPoint pulgar = en(n, *g, g->pulgar(3, 0));
    QTest::mousePress(n, Qt::LeftButton, {}, pulgar);
    QTest::mouseMove(n, pulgar - QPoint(0, 14));
    QTest::mouseRelease(n, Qt::LeftButton, {}, pulgar - QPoint(0, 14));
    ASSERT_DOUBLE_EQ(dueno.g[3], 6.0);
    // The owner already has the 6 dB that 14 pixels are worth, while the curve drawn is still on
    // its way.
    EXPECT_LT(g->gananciasVistas()[3], 6.0);
    reloj.avanzar(1.0);
    EXPECT_EQ(g->gananciasVistas()[3], 6.0);
}

TEST_F(GraficaDeBandasResorte, ElPuntoEncimaCreceConElResorte) {
    auto g = mostrar();
    QWidget* curva = g->lienzo()->findChild<QWidget*>(QStringLiteral("curvaDeBandas"));
    QTest::mouseMove(curva, en(curva, *g, g->punto(6, 0)));
    ASSERT_EQ(g->encimaDe(), 6);
    EXPECT_EQ(g->escalaDelPunto(6), 1);
    reloj.avanzar(0.05);
    EXPECT_GT(g->escalaDelPunto(6), 1.1);
    EXPECT_LT(g->escalaDelPunto(6), 2.5);
    reloj.avanzar(1.0);
    EXPECT_EQ(g->escalaDelPunto(6), 2.6);
    QTest::mouseMove(curva, en(curva, *g, g->punto(9, 0)));
    reloj.avanzar(1.0);
    // The point left behind shrinks on the same spring while the new one grows, so both have
    // arrived after the same second.
    EXPECT_EQ(g->escalaDelPunto(6), 1);
    EXPECT_EQ(g->escalaDelPunto(9), 2.6);
}

// The visor follows a scroll of the strip on a 0.08-s ease-out: from where it stood, more than half
// way at half the time, exactly there at the end.
TEST_F(GraficaDeBandasResorte, ElVisorSigueALaTiraEnOchoCentesimas) {
    auto g = std::make_unique<GraficaDeBandas>(dueno.campos());
    g->resize(1000, 300);
    g->show();
    // Built here and not with mostrar because it must be narrow enough to scroll; until part of
    // the strip is out of view there is no travel for the visor to follow.
    ASSERT_TRUE(esperarEventos([&] { return g->desplazador().fraccionVisible() < 1; }));
    esperarEventos([] { return false; }, std::chrono::milliseconds(600));  // the three centrings on show are done
    // With one argument ir takes a position from 0 to 1, as posicion gives it, and not a distance
    // in points like the calls with two arguments.
    g->desplazador().ir(0.0);
    reloj.avanzar(1.0);
    ASSERT_EQ(g->visorX(), 4);
    g->desplazador().ir(1.0);
    ASSERT_EQ(g->desplazador().posicion(), 1);
    // The visor travels inside 142 starting at 4. With about 1000 of 1408 in view it is some 101
    // long, so its end is near x = 45.
    const double fin = 4 + (142 - g->visorLargo());
    EXPECT_EQ(g->visorX(), 4) << "starts where it stood";
    reloj.avanzar(0.04);
    EXPECT_GT(g->visorX(), 4 + (fin - 4) / 2) << "an ease-out is past half way at half the time";
    EXPECT_LT(g->visorX(), fin);
    // 0.04 + 0.041 goes just past the 0.08 s, so the rounding of the sum cannot leave the
    // animation short of its end.
    reloj.avanzar(0.041);
    EXPECT_DOUBLE_EQ(g->visorX(), fin);
}

// Hovering a fader and choosing a band fade over 0.22 s on an ease-out: the hovered thumb grows
// from 13 to 15 pt, the new active fader's thumb turns from the text colour to its band's.
TEST_F(GraficaDeBandasResorte, ElPasoYLaBandaActivaSeFunden) {
    dueno.activa = 3;
    auto g = mostrar();
    QWidget* n = g->niveladores();
    EXPECT_EQ(g->fundidoActivo(3), 1) << "the first frame shows the active band at once";
    const QPoint centro = en(n, *g, g->pulgar(9, 0));
    QTest::mouseMove(n, centro);
    ASSERT_EQ(g->encimaDelNivelador(), 9);
    // Painted at once, before the clock is moved, so that the fade is seen at its starting point.
    n->repaint();
    EXPECT_EQ(g->fundidoAlPasar(9), 0) << "starts where it stood";
    reloj.avanzar(0.11);
    EXPECT_GT(g->fundidoAlPasar(9), 0.5);
    EXPECT_LT(g->fundidoAlPasar(9), 1);
    // 0.11 + 0.12 is just over the 0.22 s of the fade, which is why an exact 1 can be asked for.
    reloj.avanzar(0.12);
    EXPECT_EQ(g->fundidoAlPasar(9), 1);

    QTest::mouseClick(n, Qt::LeftButton, {}, centro);
    ASSERT_EQ(dueno.activa, 9);
    g->fijar(dueno.campos());
    n->repaint();
    // Reads the colour at the centre of band 9's thumb. The point is multiplied by the pixel ratio
    // because the grabbed picture has more pixels than points on a dense screen.
    const auto pulgar = [&] {
        const QImage i = n->grab().toImage();
        return i.pixelColor(static_cast<int>(centro.x() * i.devicePixelRatio()),
                            static_cast<int>(centro.y() * i.devicePixelRatio()));
    };
    const QColor banda = GraficaDeBandas::colorDeBanda(9, false).en(n);
    EXPECT_FALSE(parecido(pulgar(), banda, 12)) << "not yet in the band's colour";
    reloj.avanzar(0.11);
    EXPECT_GT(g->fundidoActivo(9), 0.5);
    EXPECT_LT(g->fundidoActivo(9), 1);
    // The two fades run side by side: while the new band goes past half way, the old one has
    // already dropped below it.
    EXPECT_LT(g->fundidoActivo(3), 0.5) << "the old band fades out meanwhile";
    reloj.avanzar(0.12);
    EXPECT_EQ(g->fundidoActivo(9), 1);
    EXPECT_EQ(g->fundidoActivo(3), 0);
    EXPECT_TRUE(parecido(pulgar(), banda, 12));
}

TEST_F(GraficaDeBandasResorte, EnUnRetratoLaCurvaEstaEnSuSitio) {
    Retratos::fijarEnCurso(true);
    auto g = mostrar();
    dueno.g[10] = 8;
    g->fijar(dueno.campos());
    // The clock is not moved at all: in a picture the curve must stand at the new gains at once,
    // since nothing would wait for a spring.
    EXPECT_EQ(g->gananciasVistas(), dueno.g);
}

TEST_F(GraficaDeBandasTest, Retratos) {
    std::vector<double> curva;
    for (int b = 0; b < 32; ++b) curva.push_back(7 * std::sin(b / 4.0));
    dueno.g = curva;
    dueno.activa = 8;
    auto tomar = [&](const char* nombre, QSize tam, GraficaDeBandas::Campos c) {
        auto g = mostrar(tam, std::move(c));
        // Longer than the 0.45 s of the last centring, so the picture is taken with the strip
        // already in its place.
        esperarEventos([] { return false; }, std::chrono::milliseconds(500));
        EXPECT_FALSE(retratar(*g, QString::fromLatin1(nombre)).isNull()) << nombre;
    };
    tomar("bandas", {1600, 320}, dueno.campos());
    // Each variant starts from fresh fields, so compact, switched off, references and ridges do
    // not add up; all of them still read the same curve from the owner.
    auto compacta = dueno.campos();
    compacta.compacta = true;
    tomar("bandas-compacta", {800, 160}, compacta);
    auto apagada = dueno.campos();
    apagada.apagada = true;
    tomar("bandas-apagada", {1600, 320}, apagada);
    auto refs = dueno.campos();
    refs.referencias = {{std::vector<double>(32, 3.0), Fichas::ambar, "L"},
                        {std::vector<double>(32, -4.0), Fichas::azulAgudos, "R"}};
    tomar("bandas-referencias", {1600, 320}, refs);
    auto cordillera = dueno.campos();
    std::vector<GraficaDeBandas::Fila> filas;
    for (int k = 0; k < 8; ++k) {
        GraficaDeBandas::Fila f;
        // The values swing between 0.1 and 0.9, and each row is shifted by k, so the eight ridges
        // can be told apart.
        for (int b = 0; b < 32; ++b) f.push_back(0.5 + 0.4 * std::sin(b / 3.0 + k));
        filas.push_back(f);
    }
    cordillera.espectro = filas;
    tomar("bandas-cordillera", {1600, 320}, cordillera);
    dueno.activa = 20;
    tomar("bandas-desplazada", {1000, 320}, dueno.campos());
    // Stays stored until TearDown clears it, so a picture added after this one would have the tall
    // faders too.
    Preferencias::estandar().fijarDoble(GraficaDeBandas::kAltoDeNiveladores, 200);
    tomar("bandas-alta", {1000, 400}, dueno.campos());
}

// On show the strip is centred three times, at 0, 0.15 and 0.45 s (the area may take its size late);
// a graph gone before the last one is not called again.
TEST(GraficaDeBandasCentrado, TresVecesAlMostrarYNuncaTrasIrse) {
    QElapsedTimer reloj;
    reloj.start();
    std::vector<qint64> veces;
    QObject dueno;
    PiezasDeGrafica::tresVeces(&dueno, "prueba", [&] { veces.push_back(reloj.elapsed()); });
    ASSERT_TRUE(esperarEventos([&] { return veces.size() == 3; }, std::chrono::seconds(10)));
    EXPECT_LT(veces[0], 150);
    // Only lower limits for the later calls, because a timer may fire late on a busy machine but
    // not early; the order is checked apart.
    EXPECT_GE(veces[1], 150);
    EXPECT_GE(veces[2], 450);
    EXPECT_LT(veces[1], veces[2]);

    int llamadas = 0;
    auto breve = std::make_unique<QObject>();
    PiezasDeGrafica::tresVeces(breve.get(), "prueba", [&] { ++llamadas; });
    // The object is let go only after the first call has come, so the test is about the calls
    // still waiting.
    ASSERT_TRUE(esperarEventos([&] { return llamadas >= 1; }));
    // Noted rather than taken to be 1, since on a slow machine the second call may already have
    // come.
    const int alIrse = llamadas;
    breve.reset();
    // 600 ms goes beyond the last of the three times, so a call that had survived its object would
    // show up here.
    esperarEventos([] { return false; }, std::chrono::milliseconds(600));
    EXPECT_EQ(llamadas, alIrse);
}

}  // namespace
}  // namespace zunar::pruebas
