// The band graph's live tick: it repaints only the bars of the spectrum that moved, nothing when
// none did, rests when nothing moves, and stops with its window.
#include "Pantallas/Graficas/GraficaDeBandas.h"

#include "Nucleo/DSP/Analizador.h"
#include "apoyo/Esperas.h"

#include <gtest/gtest.h>

#include <QPaintEvent>

#include <cmath>
#include <vector>

namespace zunar::pruebas {
namespace {

// Every region the graph is asked to paint.
class Pintadas : public QObject {
public:
    explicit Pintadas(QWidget* w) { w->installEventFilter(this); }
    QRegion todas;
    int veces = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            todas |= static_cast<QPaintEvent*>(e)->region();
            ++veces;
        }
        return false;
    }
};

// A tenth of a second of a tone: the bands around it rise.
void sonar(Analizador& a, double hz) {
    std::vector<float> x(4800);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = 0.5f * static_cast<float>(std::sin(2 * M_PI * hz * static_cast<double>(i) / 48000.0));
    a.tragar(x.data(), static_cast<int>(x.size()));
    a.medir(0.1);
}

TEST(GraficaDeBandas, ElLatidoRepintaSoloLasBarrasQueSeMovieron) {
    Analizador analizador;
    analizador.preparar(48000);
    GraficaDeBandas::Campos campos;
    campos.fuente = &analizador;
    GraficaDeBandas g(campos);
    g.resize(980, 400);
    g.show();
    ASSERT_TRUE(esperarEventos([&] { return g.latiendo(); }));
    esperarEventos([] { return false; }, std::chrono::milliseconds(50));
    Pintadas pintadas(&g);

    g.latir();
    esperarEventos([] { return false; }, std::chrono::milliseconds(20));
    EXPECT_EQ(pintadas.veces, 0) << "sin sonido no hay nada que repintar";

    sonar(analizador, 1000);
    g.latir();
    ASSERT_TRUE(esperarEventos([&] { return pintadas.veces > 0; }));
    const QRect r = pintadas.todas.boundingRect();
    EXPECT_LT(r.width(), g.width() / 2) << "un tono mueve unas pocas barras, no la gráfica entera";
    EXPECT_GT(r.top(), 0);
    const int hz1000 = g.bandaEn(r.center().x());
    EXPECT_NEAR(g.punto(hz1000, 0).x(), r.center().x(), r.width()) << "las barras del tono";

    pintadas.veces = 0;
    g.latir();
    esperarEventos([] { return false; }, std::chrono::milliseconds(20));
    EXPECT_EQ(pintadas.veces, 0) << "el mismo espectro no se repinta";

    // A second of ticks with nothing moving: the tick rests until the controller's spectrum moves.
    for (int i = 0; i < 30; ++i) g.latir();
    EXPECT_FALSE(g.latiendo());
    g.despertar();
    EXPECT_TRUE(g.latiendo());

    g.hide();
    ASSERT_TRUE(esperarEventos([&] { return !g.latiendo(); }));
}

}  // namespace
}  // namespace zunar::pruebas
