#pragma once
#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace zunar::pruebas {

// How much longer every guard time is in this run: ZUNAR_FACTOR_DE_TIEMPO (scripts/correr-pruebas.sh
// sets it for instrumented builds and small machines, where everything runs slower), else 1.
inline int factorDeEspera() {
    static const int factor = [] {
        const char* valor = std::getenv("ZUNAR_FACTOR_DE_TIEMPO");
        const int f = valor != nullptr ? std::atoi(valor) : 1;
        return std::clamp(f, 1, 20);
    }();
    return factor;
}

// Runs the main thread's events until the condition holds; false once the guard time is over
// (the guard only keeps a fault from hanging the test, nothing measures time; it is stretched by
// factorDeEspera).
// A look that costs (a screen read, a process started) is followed by a rest three times as
// long, so a waiting test leaves most of a core to the program it waits for (on two loaded cores a
// look in a tight loop starved it). Cheap looks come every 200 µs at first, every 2 ms as the
// wait goes on.
template <typename Condicion>
bool esperarEventos(Condicion condicion, std::chrono::milliseconds guarda = std::chrono::seconds(5)) {
    using std::chrono::microseconds;
    const auto hasta = std::chrono::steady_clock::now() + guarda * factorDeEspera();
    microseconds minimo(200);
    for (;;) {
        QCoreApplication::processEvents();
        const auto antes = std::chrono::steady_clock::now();
        if (condicion()) return true;
        const auto ahora = std::chrono::steady_clock::now();
        if (ahora > hasta) return false;
        const auto costo = std::chrono::duration_cast<microseconds>(ahora - antes);
        std::this_thread::sleep_for(std::min(std::max(minimo, 3 * costo), microseconds(30000)));
        minimo = std::min(2 * minimo, microseconds(2000));
    }
}

// A whole file's bytes; empty when it cannot be read.
inline std::string leerArchivo(const std::filesystem::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace zunar::pruebas
