#include "Plataforma/Audio/ColaSerial.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

using namespace zunar;
using namespace std::chrono_literals;

TEST(ColaSerial, RunsPostsInOrderOnItsOwnThread) {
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

TEST(ColaSerial, DelayedPostsRunByDueTimeAfterImmediateOnes) {
    ColaSerial cola("com.zunar.prueba");
    std::mutex m;
    std::vector<int> orden;
    auto anotar = [&](int v) {
        std::lock_guard g(m);
        orden.push_back(v);
    };
    cola.encolarTras(60ms, [&] { anotar(3); });
    cola.encolarTras(20ms, [&] { anotar(2); });
    cola.encolar([&] { anotar(1); });
    std::this_thread::sleep_for(150ms);
    cola.sincronico([] {});
    EXPECT_EQ(orden, (std::vector<int>{1, 2, 3}));
}

TEST(ColaSerial, SynchronousPostFromInsideRunsInPlace) {
    ColaSerial cola("com.zunar.prueba");
    int valor = 0;
    cola.sincronico([&] { cola.sincronico([&] { valor = 7; }); });
    EXPECT_EQ(valor, 7);
}

TEST(ColaSerial, StopDropsDelayedWorkAndIgnoresLaterPosts) {
    std::atomic<int> corridas{0};
    ColaSerial cola("com.zunar.prueba");
    cola.encolar([&] { ++corridas; });
    cola.encolarTras(10s, [&] { corridas += 100; });
    cola.detener();
    cola.encolar([&] { corridas += 1000; });
    EXPECT_EQ(corridas.load(), 1);
}
