#pragma once
// A fixture that runs only on a private session bus (dbus-run-session), with a child of the test
// that only waits: an app's audio process whose parent, the test, owns the test's players, as a
// browser's audio process is of the browser that owns the player.
#include <gtest/gtest.h>

#include <QDBusConnection>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace zunar::pruebas {

template <class Base>
class HijoEnElBus : public Base {
protected:
    void SetUp() override {
        if (!std::getenv("ZUNAR_BUS_DE_PRUEBA") || !QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "solo bajo dbus-run-session";
        Base::SetUp();
        hijo = fork();
        if (hijo == 0) {
            ::pause();
            _exit(0);
        }
        ASSERT_GT(hijo, 0);
    }
    void TearDown() override {
        if (hijo > 0) {
            kill(hijo, SIGKILL);
            waitpid(hijo, nullptr, 0);
        }
        if (!this->IsSkipped()) Base::TearDown();
    }
    pid_t hijo = -1;
};

}  // namespace zunar::pruebas
