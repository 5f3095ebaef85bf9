// The live tick runs only while wanted and on screen.
#include "SistemaDeDiseno/RitmoALaVista.h"

#include "Plataforma/RelojQt.h"
#include "apoyo/Esperas.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <algorithm>
#include <chrono>
#include <vector>

namespace zunar::pruebas {
namespace {

TEST(RitmoALaVista, LateSoloQueridoYALaVistaYAlVolverPintaEnSeguida) {
    QWidget ventana;
    auto* hijo = new QWidget(&ventana);
    int tics = 0;
    auto* ritmo = new RitmoALaVista(hijo, [&] { ++tics; });
    ritmo->querer(true);
    EXPECT_FALSE(ritmo->enMarcha()) << "sin mostrar no late";
    EXPECT_FALSE(ritmo->aLaVista());

    ventana.resize(200, 100);
    ventana.show();
    ASSERT_TRUE(esperarEventos([&] { return ritmo->enMarcha(); }));
    EXPECT_GE(tics, 1) << "lo cambiado mientras no se veía se pinta al volver";
    ASSERT_TRUE(esperarEventos([&] { return tics >= 3; }));

    hijo->hide();
    ASSERT_TRUE(esperarEventos([&] { return !ritmo->enMarcha(); }));
    hijo->show();
    ASSERT_TRUE(esperarEventos([&] { return ritmo->enMarcha(); }));

    ventana.hide();
    ASSERT_TRUE(esperarEventos([&] { return !ritmo->enMarcha(); }));
    const int antes = tics;
    esperarEventos([] { return false; }, std::chrono::milliseconds(60));
    EXPECT_EQ(tics, antes) << "con la ventana escondida nadie despierta";

    ventana.show();
    ASSERT_TRUE(esperarEventos([&] { return ritmo->enMarcha(); }));
    ritmo->querer(false);
    EXPECT_FALSE(ritmo->enMarcha()) << "sin nada vivo que mostrar no late";
}

// Covered whole by other windows (where the window system tells it), a window's ticks stop; told
// it shows again, they start at once.
TEST(RitmoALaVista, CalladoMientrasOtraVentanaLaTapaToda) {
    bool tapada = false;
    const QWindow* preguntada = nullptr;
    RitmoALaVista::tapada() = [&](const QWindow& w) {
        preguntada = &w;
        return tapada;
    };
    struct Quitar {
        ~Quitar() { RitmoALaVista::tapada() = nullptr; }
    } quitar;
    QWidget ventana, otra;
    int tics = 0, otros = 0;
    auto* ritmo = new RitmoALaVista(new QWidget(&ventana), [&] { ++tics; });
    auto* otroRitmo = new RitmoALaVista(&otra, [&] { ++otros; });
    ritmo->querer(true);
    otroRitmo->querer(true);
    ventana.show();
    otra.show();
    ASSERT_TRUE(esperarEventos([&] { return ritmo->enMarcha() && otroRitmo->enMarcha(); }));
    EXPECT_TRUE(preguntada == ventana.windowHandle() || preguntada == otra.windowHandle())
        << "se pregunta por la ventana de arriba";

    tapada = true;
    RitmoALaVista::revisarTodos();
    EXPECT_FALSE(ritmo->enMarcha());
    EXPECT_FALSE(otroRitmo->enMarcha()) << "cada ritmo del programa vuelve a mirar";
    const int antes = tics;
    esperarEventos([] { return false; }, std::chrono::milliseconds(60));
    EXPECT_EQ(tics, antes);

    tapada = false;
    RitmoALaVista::revisarTodos();
    EXPECT_TRUE(ritmo->enMarcha());
    EXPECT_EQ(tics, antes + 1) << "lo que cambió tapada se pinta en seguida";
    delete otroRitmo;
    RitmoALaVista::revisarTodos();  // one gone is no longer asked
    EXPECT_TRUE(ritmo->enMarcha());
}

// A live tick and the program's 60-Hz timers (the coordinator's heartbeat) run in the same wake-up
// of the main thread, not in one each: every beat of the clock finds a tick beside it.
TEST(RitmoALaVista, LateEnLaMismaVueltaQueLosTemporizadoresDeSesentaHercios) {
    using Reloj = std::chrono::steady_clock;
    RelojQt reloj;
    QWidget ventana;
    std::vector<Reloj::time_point> tics, latidos;
    auto* ritmo = new RitmoALaVista(&ventana, [&] { tics.push_back(Reloj::now()); });
    ritmo->querer(true);
    ventana.resize(200, 100);
    ventana.show();
    ASSERT_TRUE(esperarEventos([&] { return ritmo->enMarcha(); }));
    // Half a beat later: a timer of its own would keep that distance.
    esperarEventos([] { return false; }, std::chrono::milliseconds(8));
    const auto latido = reloj.repetir(1.0 / 60, [&] { latidos.push_back(Reloj::now()); });
    ASSERT_TRUE(esperarEventos([&] { return latidos.size() >= 24; }));
    reloj.cancelar(latido);
    const auto juntos = std::count_if(latidos.begin(), latidos.end(), [&](Reloj::time_point l) {
        return std::any_of(tics.begin(), tics.end(), [&](Reloj::time_point t) {
            return t - l < std::chrono::microseconds(500) && l - t < std::chrono::microseconds(500);
        });
    });
    // A loaded machine may put the odd moment between the two.
    EXPECT_GE(juntos, static_cast<long>(latidos.size()) - 2) << juntos << " de " << latidos.size();
}

}  // namespace
}  // namespace zunar::pruebas
