#pragma once
// A fresh simulated audio system per test, installed as the current one; every test must leave it
// with no tap, aggregate or IO procedure alive.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Plataforma/Audio/SistemaDeAudioSimulado.h"

namespace zunar::pruebas {

class ConSistemaDeAudio : public ::testing::Test {
protected:
    using Sim = SistemaDeAudioSimulado;

    void SetUp() override { usarMundo(Sim::Mundo::porDefecto()); }

    void TearDown() override {
        if (!sim) return;
        EXPECT_EQ(sim->tapsVivos(), 0);
        EXPECT_EQ(sim->agregadosVivos(), 0);
        EXPECT_EQ(sim->procedimientosVivos(), 0);
        SistemaDeAudio::instalar(nullptr);
    }

    void usarMundo(Sim::Mundo mundo, Sim::Reloj reloj = Sim::Reloj::manual) {
        if (sim) SistemaDeAudio::instalar(nullptr);
        sim = std::make_shared<Sim>(std::move(mundo), reloj);
        SistemaDeAudio::instalar(sim);
    }

    std::shared_ptr<Sim> sim;
};

// Amplitude of the f Hz component of one channel, over a whole number of periods.
inline double amplitudEn(const std::vector<float>& x, int canales, int canal, double f, double fs) {
    const std::size_t n = x.size() / static_cast<std::size_t>(canales);
    double re = 0, im = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double v = x[k * canales + canal];
        re += v * std::cos(2 * M_PI * f * k / fs);
        im += v * std::sin(2 * M_PI * f * k / fs);
    }
    return n == 0 ? 0 : 2 * std::sqrt(re * re + im * im) / static_cast<double>(n);
}

inline double rms(const std::vector<float>& x, int canales, int canal) {
    const std::size_t n = x.size() / static_cast<std::size_t>(canales);
    double s = 0;
    for (std::size_t k = 0; k < n; ++k) s += double(x[k * canales + canal]) * x[k * canales + canal];
    return n == 0 ? 0 : std::sqrt(s / static_cast<double>(n));
}

inline double pico(const std::vector<float>& x) {
    double p = 0;
    for (float v : x) p = std::max(p, std::fabs(double(v)));
    return p;
}

inline SistemaDeAudioSimulado::Proceso procesoQueSuena(std::int32_t pid, std::string paquete, double frecuencia,
                                                       double nivel, std::string salida = {}) {
    SistemaDeAudioSimulado::Proceso p;
    p.pid = pid;
    p.paquete = std::move(paquete);
    p.nombre = p.paquete;
    p.senal = {SistemaDeAudioSimulado::Senal::Cual::seno, frecuencia, nivel, {}};
    p.reproduciendo = true;
    p.salida = std::move(salida);
    return p;
}

// Speakers, headphones and a microphone, and no process.
inline SistemaDeAudioSimulado::Mundo mundoCallado() {
    auto m = SistemaDeAudioSimulado::Mundo::porDefecto();
    m.procesos.clear();
    return m;
}

}  // namespace zunar::pruebas
