/*
 * Checks a clock whose time moves only when a test calls avanzar. Timers that fall due run inside
 * that call, in order of their time, and while each one runs the clock shows its own due time and
 * not the end of the step. The call returns how many fired. The later tests cover the wall clock,
 * which can be set apart from the monotonic one, and threads that sleep on the clock until it
 * advances or a stop is requested.
 */
#include "Plataforma/RelojManual.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <stop_token>
#include <thread>
#include <string>
#include <vector>

using namespace zunar;
using namespace std::chrono;
using namespace std::chrono_literals;

namespace {

// Who fired, and when by the clock itself (milliseconds since the test began).
struct Disparo {
    std::string quien;
    long long ms;
    bool operator==(const Disparo&) const = default;
};
[[maybe_unused]] void PrintTo(const Disparo& d, std::ostream* os) { *os << d.quien << "@" << d.ms; }

// Makes timer actions that note a name and the clock's time at the moment they run. The actions
// hold a pointer to this object, so it must stay in place and alive for as long as the clock may
// fire them.
class Bitacora {
public:
    explicit Bitacora(RelojManual& reloj) : reloj_(reloj), origen_(reloj.monotono()) {}
    Reloj::Accion de(std::string quien) {
        return [this, quien] {
            disparos.push_back({quien, duration_cast<milliseconds>(reloj_.monotono() - origen_).count()});
        };
    }
    std::vector<Disparo> disparos;

private:
    RelojManual& reloj_;
    steady_clock::time_point origen_;
};

}  // namespace

TEST(RelojManual, LosTemporizadoresVencidosSaltanEnOrdenCadaUnoASuHora) {
    RelojManual reloj;
    Bitacora b(reloj);
    reloj.unaVez(3.0, b.de("c"));
    reloj.unaVez(1.0, b.de("a1"));
    reloj.unaVez(1s, b.de("a2"));  // same time as a1: the order they were set
    reloj.unaVez(2s, b.de("b"));
    reloj.repetir(0.75, b.de("r"));

    EXPECT_EQ(reloj.avanzar(0.5), 0u);
    // From 0.5 s to 2.2 s fall r at 0.75, a1 and a2 at 1, r at 1.5 and b at 2 s: five. The next r
    // is due at 2.25 s, 50 ms beyond the end of the step.
    EXPECT_EQ(reloj.avanzar(1.7), 5u);  // up to 2.2 s
    EXPECT_EQ(b.disparos, (std::vector<Disparo>{{"r", 750}, {"a1", 1000}, {"a2", 1000}, {"r", 1500}, {"b", 2000}}));
    EXPECT_EQ(reloj.pendientes(), 2u);  // c, and r again at 2.25 s
    ASSERT_TRUE(reloj.proximo());
    EXPECT_EQ(*reloj.proximo() - reloj.monotono(), 50ms);
}

// One step must fire all the ticks it spans, each counted from the last due time. 600 times
// 16666666 ns is 9999999600 ns, 400 ns before the end, and tick 601 would come near 10.017 s.
TEST(RelojManual, UnTemporizadorRepetidoMantieneSuRitmoEnUnPasoLargo) {
    RelojManual reloj;
    int ticks = 0;
    reloj.repetir(1.0 / 60.0, [&] { ++ticks; });
    reloj.avanzar(10s);
    // 1/60 s is 16666666 ns as a duration; 10 s holds 600 such intervals.
    EXPECT_EQ(ticks, 600);
}

TEST(RelojManual, CancelarParaUnTemporizadorTambienDesdeSuPropiaAccion) {
    RelojManual reloj;
    int veces = 0;
    // Declared before the timer and captured by reference, because the action needs an id that is
    // known only once repetir has returned. That is in time, as nothing fires before avanzar.
    Reloj::Id id = 0;
    id = reloj.repetir(1s, [&] {
        if (++veces == 3) reloj.cancelar(id);
    });
    const Reloj::Id nunca = reloj.unaVez(5s, [&] { ADD_FAILURE() << "a cancelled timer fired"; });
    reloj.cancelar(nunca);
    reloj.cancelar(nunca);      // twice is harmless
    reloj.cancelar(987654321);  // unknown too
    reloj.avanzar(20s);
    EXPECT_EQ(veces, 3);
    EXPECT_EQ(reloj.pendientes(), 0u);
}

TEST(RelojManual, LosTemporizadoresPuestosPorAccionesSaltanEnElMismoPasoAlVencer) {
    RelojManual reloj;
    Bitacora b(reloj);
    reloj.unaVez(1s, [&] {
        b.de("primero")();
        // The delay counts from the 1 s at which the running action fires, not from the start or
        // the end of the step. So this timer comes due inside the same avanzar, ahead of
        // "segundo".
        reloj.unaVez(0.5, b.de("encadenado"));  // due at 1.5 s
        reloj.unaVez(5s, b.de("tarde"));        // due at 6 s
    });
    reloj.unaVez(2s, b.de("segundo"));
    reloj.avanzar(3s);
    EXPECT_EQ(b.disparos, (std::vector<Disparo>{{"primero", 1000}, {"encadenado", 1500}, {"segundo", 2000}}));
}

// A due time already past is treated as due now: the action does not run within unaVez, but even a
// step of zero length fires it.
TEST(RelojManual, UnaEsperaNegativaSaltaEnElPasoSiguiente) {
    RelojManual reloj;
    bool corrio = false;
    reloj.unaVez(-5s, [&] { corrio = true; });
    EXPECT_FALSE(corrio) << "nothing runs before avanzar";
    EXPECT_EQ(reloj.avanzar(0s), 1u);
    EXPECT_TRUE(corrio);
}

TEST(RelojManual, LaHoraDeParedAvanzaConElRelojYSePuedeFijarSola) {
    const auto inicio = system_clock::time_point{} + seconds(1700000000);
    RelojManual reloj(inicio);
    EXPECT_EQ(reloj.ahora(), inicio);
    reloj.avanzar(90s);
    EXPECT_EQ(reloj.ahora(), inicio + 90s);
    const auto monotono = reloj.monotono();
    // Moves the wall clock alone. Later steps add to the new value, so after 1 s it reads one hour
    // before the start plus 1 s.
    reloj.fijarPared(inicio - hours(1));  // the user turns the system clock back
    EXPECT_EQ(reloj.ahora(), inicio - hours(1));
    EXPECT_EQ(reloj.monotono(), monotono) << "monotonic time never goes back";
    reloj.avanzar(1s);
    EXPECT_EQ(reloj.ahora(), inicio - hours(1) + 1s);
}

// Ten firings in 10 ms show a floor of 1 ms. With a true interval of zero, the next due time would
// never pass the end of the step and avanzar could not finish.
TEST(RelojManual, UnIntervaloDiminutoSubeAlMinimo) {
    RelojManual reloj;
    int veces = 0;
    reloj.repetir(0ns, [&] { ++veces; });
    reloj.avanzar(10ms);
    EXPECT_EQ(veces, 10);
}

// Waiting until esperasEmpezadas is no longer zero ensures the thread has begun its sleep before
// time moves. The first half second must not wake it; the second reaches the hour exactly, and
// that is enough.
TEST(RelojManual, DormirHastaDespiertaCuandoAvanzarPasaLaHora) {
    RelojManual reloj;
    const auto hasta = reloj.monotono() + std::chrono::seconds(1);
    std::atomic<bool> desperto{false};
    std::thread hilo([&] {
        reloj.dormirHasta(hasta, std::stop_token{});
        desperto = true;
    });
    while (reloj.esperasEmpezadas() == 0) std::this_thread::yield();
    reloj.avanzar(0.5);
    // Proves that nothing happens: a short look, as there is no event to wait for.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(desperto);
    reloj.avanzar(0.5);
    hilo.join();
    EXPECT_TRUE(desperto);
}

// Nobody advances this clock, so only the stop request can end the sleep; if it were ignored, join
// would hang. The count is of sleeps begun, and remains 1 after this one has ended.
TEST(RelojManual, DormirHastaTerminaConLaPeticionDeAlto) {
    RelojManual reloj;
    std::stop_source alto;
    std::thread hilo([&] { reloj.dormirHasta(reloj.monotono() + std::chrono::hours(1), alto.get_token()); });
    while (reloj.esperasEmpezadas() == 0) std::this_thread::yield();
    alto.request_stop();
    hilo.join();
    EXPECT_EQ(reloj.esperasEmpezadas(), 1u);
}
