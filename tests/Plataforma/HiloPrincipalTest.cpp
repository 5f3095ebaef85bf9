/*
 * Tests how work reaches the main thread. encolar leaves a closure for a later turn of the event
 * loop, whichever thread calls it, while sincronico holds a worker until its closure has run. The
 * test thread is the main one, so each test has to turn the loop through esperar before queued
 * work can show.
 */
#include "Plataforma/HiloPrincipal.h"

#include "apoyo/Esperas.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

using namespace zunar;

namespace {

template <typename Condicion>
bool esperar(Condicion listo) {
    return pruebas::esperarEventos(listo);
}

}  // namespace

TEST(HiloPrincipal, LosCierresEncoladosDesdeOtroHiloCorrenEnElPrincipalEnOrden) {
    EXPECT_TRUE(HiloPrincipal::esEste());
    std::vector<int> orden;  // touched on the main thread only
    std::atomic<bool> todosEnElPrincipal{true};
    std::atomic<bool> trabajadorNoEsElPrincipal{false};
    std::thread trabajador([&] {
        trabajadorNoEsElPrincipal = !HiloPrincipal::esEste();
        for (int i = 0; i < 50; ++i)
            EXPECT_TRUE(HiloPrincipal::encolar([&, i] {
                if (!HiloPrincipal::esEste()) todosEnElPrincipal = false;
                orden.push_back(i);
            }));
    });
    // With the loop still, the worker can queue all 50 closures and end before one of them runs,
    // so the empty check below is certain.
    trabajador.join();
    EXPECT_TRUE(orden.empty()) << "nothing runs before the main loop turns";
    ASSERT_TRUE(esperar([&] { return orden.size() == 50; }));
    for (int i = 0; i < 50; ++i) EXPECT_EQ(orden[i], i);
    EXPECT_TRUE(todosEnElPrincipal);
    EXPECT_TRUE(trabajadorNoEsElPrincipal);
}

TEST(HiloPrincipal, EncolarDesdeElPrincipalTambienEsperaAlBucle) {
    bool corrio = false;
    HiloPrincipal::encolar([&] { corrio = true; });
    EXPECT_FALSE(corrio);
    ASSERT_TRUE(esperar([&] { return corrio; }));
}

TEST(HiloPrincipal, ElSaltoSincronicoEsperaAlCierre) {
    std::atomic<bool> listo{false};
    bool enElPrincipal = false;
    int valor = 0;
    std::thread trabajador([&] {
        HiloPrincipal::sincronico([&] {
            enElPrincipal = HiloPrincipal::esEste();
            valor = 42;
        });
        // The closure has finished by now.
        EXPECT_EQ(valor, 42);
        listo = true;
    });
    // Turning the loop has to come before join: the worker is held in sincronico until this thread
    // runs its closure, so joining first would deadlock.
    ASSERT_TRUE(esperar([&] { return listo.load(); }));
    trabajador.join();
    EXPECT_TRUE(enElPrincipal);

    // On the main thread it runs in place.
    bool enSitio = false;
    HiloPrincipal::sincronico([&] { enSitio = true; });
    EXPECT_TRUE(enSitio);
}
