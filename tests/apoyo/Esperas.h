#pragma once
#include <QCoreApplication>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace zunar::pruebas {

// Runs the main thread's events until the condition holds; false once the guard time is over
// (the guard only keeps a fault from hanging the test, nothing measures time).
template <typename Condicion>
bool esperarEventos(Condicion condicion, std::chrono::milliseconds guarda = std::chrono::seconds(5)) {
    const auto hasta = std::chrono::steady_clock::now() + guarda;
    for (;;) {
        QCoreApplication::processEvents();
        if (condicion()) return true;
        if (std::chrono::steady_clock::now() > hasta) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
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
