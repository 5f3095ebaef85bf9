/*
 * Exercises a serial task queue with its own thread: immediate tasks run in submission order,
 * delayed ones when their time comes, and a synchronous call returns once its task has run. The
 * tests use an empty synchronous task as a barrier, as it finishes after the tasks queued before
 * it.
 */
#include "Plataforma/Audio/ColaSerial.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

using namespace zunar;
using namespace std::chrono_literals;

TEST(ColaSerial, CorreLasTareasEnOrdenEnSuPropioHilo) {
    ColaSerial cola("com.zunar.prueba");
    std::vector<int> orden;
    std::atomic<bool> enLaCola{true};
    for (int i = 0; i < 100; ++i)
        cola.encolar([&, i] {
            orden.push_back(i);
            if (!cola.enEstaCola()) enLaCola = false;
        });
    cola.sincronico([] {});
    ASSERT_EQ(orden.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(orden[i], i);
    EXPECT_TRUE(enLaCola);
    EXPECT_FALSE(cola.enEstaCola());
}

TEST(ColaSerial, LasTareasDiferidasCorrenPorHoraTrasLasInmediatas) {
    ColaSerial cola("com.zunar.prueba");
    std::mutex m;
    std::condition_variable anotada;
    std::vector<int> orden;
    auto anotar = [&](int v) {
        std::lock_guard g(m);
        orden.push_back(v);
        anotada.notify_all();
    };
    // Submitted latest first, so 1, 2, 3 can't come from submission order.
    cola.encolarTras(60ms, [&] { anotar(3); });
    cola.encolarTras(20ms, [&] { anotar(2); });
    cola.encolar([&] { anotar(1); });
    std::unique_lock g(m);
    ASSERT_TRUE(anotada.wait_for(g, 10s, [&] { return orden.size() == 3; })) << orden.size();
    EXPECT_EQ(orden, (std::vector<int>{1, 2, 3}));
}

TEST(ColaSerial, UnaTareaSincronicaDesdeDentroCorreAhiMismo) {
    ColaSerial cola("com.zunar.prueba");
    int valor = 0;
    // Waiting for the queue from its own thread would deadlock, so the nested task must run in
    // place.
    cola.sincronico([&] { cola.sincronico([&] { valor = 7; }); });
    EXPECT_EQ(valor, 7);
}

TEST(ColaSerial, PararSueltaLoDiferidoEIgnoraLoQueLlegaDespues) {
    std::atomic<int> corridas{0};
    ColaSerial cola("com.zunar.prueba");
    cola.encolar([&] { ++corridas; });
    cola.encolarTras(10s, [&] { corridas += 100; });
    // The weights tell which tasks ran: 1 is the first alone, 101 would include the delayed one.
    cola.detener();
    cola.encolar([&] { corridas += 1000; });
    EXPECT_EQ(corridas.load(), 1);
}
