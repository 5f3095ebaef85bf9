/*
 * Checks the clock that runs on Qt's event loop and real time. Its timers fire only while the
 * owning thread processes events, so the tests set them and then turn the loop with esperarEventos
 * until a flag changes. The last test swaps the clock that the whole process uses and puts it
 * back.
 */
#include "Plataforma/RelojQt.h"

#include "apoyo/Esperas.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <thread>

using namespace zunar;
using namespace std::chrono_literals;

TEST(RelojQt, LosTemporizadoresUnicosYRepetidosSaltanYCancelarLosPara) {
    RelojQt reloj;
    int unaVez = 0;
    int repetidas = 0;
    bool cancelado = false;
    reloj.unaVez(5ms, [&] { ++unaVez; });
    const Reloj::Id nunca = reloj.unaVez(10ms, [&] { cancelado = true; });
    reloj.cancelar(nunca);
    Reloj::Id id = 0;
    id = reloj.repetir(2ms, [&] {
        if (++repetidas == 3) reloj.cancelar(id);
    });
    // The last of them is set to fire after every other timer here.
    bool fin = false;
    reloj.unaVez(60ms, [&] { fin = true; });
    ASSERT_TRUE(pruebas::esperarEventos([&] { return fin; }));
    EXPECT_EQ(unaVez, 1);
    EXPECT_EQ(repetidas, 3);
    EXPECT_FALSE(cancelado);
}

// The helper thread runs no event loop, so its timers must be carried out by the clock's own
// thread. A cancel sent right after its timer, from the same thread, must still take effect.
TEST(RelojQt, LosTemporizadoresPuestosDesdeOtroHiloCorrenEnElSuyo) {
    RelojQt reloj;
    std::atomic<bool> corrio{false};
    std::atomic<bool> enElDueno{false};
    std::atomic<bool> cancelado{false};
    QThread* dueno = reloj.thread();
    std::thread otro([&] {
        reloj.unaVez(1ms, [&] {
            enElDueno = QThread::currentThread() == dueno;
            corrio = true;
        });
        const Reloj::Id id = reloj.unaVez(2ms, [&] { cancelado = true; });
        reloj.cancelar(id);
    });
    // The owner is blocked here and handles no events, so unaVez and cancelar must return without
    // waiting for it, or both threads would hang.
    otro.join();
    ASSERT_TRUE(pruebas::esperarEventos([&] { return corrio.load(); }));
    EXPECT_TRUE(enElDueno);
    // One more turn of the loop after the cancelled timer's time.
    bool despues = false;
    reloj.unaVez(20ms, [&] { despues = true; });
    ASSERT_TRUE(pruebas::esperarEventos([&] { return despues; }));
    EXPECT_FALSE(cancelado);
}

// The monotonic reading must fall between two direct readings of steady_clock. The wall clock can
// be adjusted at any moment, so it only has to be within 5 s.
TEST(RelojQt, LaHoraSaleDeLosRelojesDelSistema) {
    RelojQt reloj;
    const auto antes = std::chrono::steady_clock::now();
    const auto monotono = reloj.monotono();
    EXPECT_GE(monotono, antes);
    EXPECT_LE(monotono, std::chrono::steady_clock::now());
    const auto pared = std::chrono::system_clock::now();
    EXPECT_LE(std::chrono::abs(reloj.ahora() - pared), 5s);
}

TEST(Reloj, ElRelojDelProcesoSePuedeCambiarEnLasPruebas) {
    Reloj& programa = Reloj::actual();
    EXPECT_NE(dynamic_cast<RelojQt*>(&programa), nullptr);
    EXPECT_EQ(dynamic_cast<QObject*>(&programa)->thread(), QCoreApplication::instance()->thread());
    RelojQt otro;
    Reloj::usar(&otro);
    EXPECT_EQ(&Reloj::actual(), &otro);
    // A null pointer brings the program's own clock back. This has to happen before otro goes out
    // of scope, or actual() would refer to a destroyed object.
    Reloj::usar(nullptr);
    EXPECT_EQ(&Reloj::actual(), &programa);
}
