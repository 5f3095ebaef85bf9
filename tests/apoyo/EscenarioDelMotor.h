#pragma once
// What the engine tests share: a fresh simulated audio system and a manual clock per test, a small
// world of two outputs and two applications playing pure tones, and helpers that wait for the
// engine's queue and the main thread.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "Nucleo/MotorDeAudio.h"
#include "apoyo/Esperas.h"
#include "Plataforma/RelojManual.h"
#include "Plataforma/Audio/SistemaDeAudioSimulado.h"

namespace zunar::pruebas {

class EscenarioDelMotor : public ::testing::Test {
public:
    using Sim = SistemaDeAudioSimulado;
    using IdDeObjeto = SistemaDeAudio::IdDeObjeto;
    using Resultado = MotorDeAudio::Resultado;

    static constexpr const char* kAltavoces = "prueba.altavoces";
    static constexpr const char* kAudifonos = "prueba.audifonos";
    static constexpr std::int32_t kPidA = 4101;  // plays 1000 Hz
    static constexpr std::int32_t kPidB = 4102;  // plays 3000 Hz
    static constexpr double kNivel = -20.0;      // dBFS peak of both tones
    static constexpr double kAmplitud = 0.1;     // the same as a linear peak

    static Sim::Mundo mundoBasico() {
        Sim::Mundo m;
        Sim::Aparato altavoces;
        altavoces.uid = kAltavoces;
        altavoces.nombre = "Altavoces";
        m.aparatos.push_back(altavoces);
        Sim::Aparato audifonos;
        audifonos.uid = kAudifonos;
        audifonos.nombre = "Audífonos";
        audifonos.transporte = codigo("usb ");
        m.aparatos.push_back(audifonos);
        m.salidaPredeterminada = kAltavoces;
        m.procesos.push_back(proceso(kPidA, "org.prueba.a", 1000));
        m.procesos.push_back(proceso(kPidB, "org.prueba.b", 3000));
        return m;
    }

    static Sim::Proceso proceso(std::int32_t pid, const std::string& paquete, double hz) {
        Sim::Proceso p;
        p.pid = pid;
        p.paquete = paquete;
        p.nombre = paquete;
        p.senal = {Sim::Senal::Cual::seno, hz, kNivel, {}};
        p.reproduciendo = true;
        return p;
    }

protected:
    void SetUp() override { instalar(mundoBasico()); }

    void instalar(Sim::Mundo mundo) {
        sistema = std::make_shared<Sim>(std::move(mundo), Sim::Reloj::manual);
        anterior = SistemaDeAudio::instalar(sistema);
        Reloj::usar(&reloj);
    }

    void TearDown() override {
        for (auto& m : motores) {
            apagarYEsperar(*m);
            m->devolverHueco();
        }
        motores.clear();
        // Late completions release their objects on the audio queue: wait for them, not for a fixed time.
        esperar([&] {
            return sistema->tapsVivos() == 0 && sistema->agregadosVivos() == 0 && sistema->procedimientosVivos() == 0;
        }, std::chrono::seconds(10));
        EXPECT_EQ(sistema->tapsVivos(), 0);
        EXPECT_EQ(sistema->agregadosVivos(), 0);
        EXPECT_EQ(sistema->procedimientosVivos(), 0);
        Reloj::usar(nullptr);
        SistemaDeAudio::instalar(anterior);
    }

    // Engines made here are stopped at the end of the test.
    std::shared_ptr<MotorDeAudio> crearMotor(bool principal = true) {
        motores.push_back(MotorDeAudio::crear(principal));
        return motores.back();
    }

    // Runs the main thread's events until the condition holds (false after the guard time).
    static bool esperar(const std::function<bool()>& condicion,
                        std::chrono::milliseconds guarda = std::chrono::seconds(30)) {
        return pruebas::esperarEventos(condicion, guarda);
    }

    // Starts with the 4 s limit and waits for the result.
    Resultado encender(MotorDeAudio& motor, IdDeObjeto salida) {
        std::optional<Resultado> resultado;
        motor.encender(salida, 4.0, [&](Resultado r) { resultado = r; });
        EXPECT_TRUE(esperar([&] { return resultado.has_value(); }));
        return resultado.value_or(MotorDeAudio::Falla::sistemaTrabado());
    }

    static void apagarYEsperar(MotorDeAudio& motor) {
        bool hecho = false;
        motor.apagarEnFila([&] { hecho = true; });
        EXPECT_TRUE(esperar([&] { return hecho; }));
    }

    IdDeObjeto aparato(const char* uid) const { return sistema->aparatoDeUID(uid); }
    IdDeObjeto objeto(std::int32_t pid) const { return sistema->procesoDePid(pid); }

    // Renders whole seconds of audio (rounded up to whole cycles of 512 frames at 48 kHz).
    void renderizarSegundos(double segundos) {
        sistema->renderizar(static_cast<int>(std::ceil(segundos * 48000.0 / 512.0)));
    }

    // Amplitude of the tone at `hz` on one channel of what reached the device lately: the
    // projection on a complex exponential over a whole number of its periods.
    double amplitud(IdDeObjeto aparato, int canal, double hz, std::size_t cuadros = 9600, int canales = 2) const {
        const auto sumidero = sistema->sumidero(aparato, cuadros);
        const std::size_t n = sumidero.size() / static_cast<std::size_t>(canales);
        std::complex<double> suma = 0;
        for (std::size_t k = 0; k < n; ++k)
            suma += static_cast<double>(sumidero[k * canales + canal]) *
                    std::polar(1.0, -2.0 * M_PI * hz * static_cast<double>(k) / 48000.0);
        return n == 0 ? 0.0 : 2.0 * std::abs(suma) / static_cast<double>(n);
    }

    std::shared_ptr<Sim> sistema;
    std::shared_ptr<SistemaDeAudio> anterior;
    RelojManual reloj;
    std::vector<std::shared_ptr<MotorDeAudio>> motores;
};

}  // namespace zunar::pruebas
