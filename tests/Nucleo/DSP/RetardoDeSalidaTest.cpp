/*
 * Checks that RetardoDeSalida::de reads a device's output latency, safety offset, buffer size and
 * sample rate, and that milisegundos turns them into a delay. The fixture installs a simulated
 * audio system holding one output device and one input-only device, and the tests then alter or
 * break that device's properties through the simulator. Since the installed system is shared
 * state, it has to be in place before a measurement and put back afterwards.
 */
#include "Nucleo/DSP/RetardoDeSalida.h"

#include "Plataforma/Audio/SistemaDeAudioSimulado.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace zunar {
namespace {

using Sim = SistemaDeAudioSimulado;

// Copies the double's in-memory bytes, so the simulated property has the size and byte order of a
// native value.
std::vector<std::uint8_t> bytesDe(double v) {
    std::vector<std::uint8_t> b(sizeof v);
    std::memcpy(b.data(), &v, sizeof v);
    return b;
}

class RetardoDeSalidaPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        Sim::Mundo mundo;
        Sim::Aparato salida;
        salida.uid = "altavoces";
        salida.nombre = "Altavoces";
        salida.muestreo = 44100;
        salida.cuadros = 256;
        salida.latencia = 37;
        salida.seguridad = 12;
        Sim::Aparato microfono;
        microfono.uid = "microfono";
        microfono.nombre = "Micrófono";
        microfono.salidas = 0;
        microfono.entradas = 1;
        microfono.latencia = 5;
        mundo.aparatos = {salida, microfono};
        sim_ = std::make_shared<Sim>(mundo);
        // The system that was installed before is kept so TearDown can put it back; otherwise the
        // simulator would leak into later tests.
        anterior_ = SistemaDeAudio::instalar(sim_);
        salida_ = sim_->aparatoDeUID("altavoces");
        microfono_ = sim_->aparatoDeUID("microfono");
        ASSERT_NE(salida_, 0u);
        ASSERT_NE(microfono_, 0u);
    }
    void TearDown() override { SistemaDeAudio::instalar(anterior_); }

    std::shared_ptr<Sim> sim_;
    std::shared_ptr<SistemaDeAudio> anterior_;
    SistemaDeAudio::IdDeObjeto salida_ = 0, microfono_ = 0;
};

TEST_F(RetardoDeSalidaPrueba, LeeLasCifrasDeLaSalida) {
    const auto m = RetardoDeSalida::de(salida_);
    ASSERT_TRUE(m.has_value());
    // The three frame counts all differ, so swapping any two fields would fail the comparison.
    EXPECT_EQ(*m, (RetardoDeSalida::Medida{37, 12, 256, 44100.0}));
}

TEST_F(RetardoDeSalidaPrueba, NingunaSinLadoDeSalidaOMuestreoUtil) {
    EXPECT_FALSE(RetardoDeSalida::de(0).has_value());
    EXPECT_FALSE(RetardoDeSalida::de(microfono_).has_value());  // input only
    EXPECT_FALSE(RetardoDeSalida::de(9999).has_value());        // no such object

    const SistemaDeAudio::Direccion tasa{codigo("nsrt")};
    for (double malo : {0.0, -48000.0}) {
        sim_->fijarPropiedad(salida_, tasa, bytesDe(malo));
        EXPECT_FALSE(RetardoDeSalida::de(salida_).has_value()) << malo;
    }
    // Four bytes cannot fill the eight-byte double written by bytesDe.
    sim_->fijarPropiedad(salida_, tasa, {0, 0, 0, 0});  // wrong size
    EXPECT_FALSE(RetardoDeSalida::de(salida_).has_value());
    sim_->quitarPropiedad(salida_, tasa);
    EXPECT_FALSE(RetardoDeSalida::de(salida_).has_value());
    // A valid rate must return first, or the failures expected below could come from the rate
    // instead of the injected fault.
    sim_->restaurarPropiedades();
    ASSERT_TRUE(RetardoDeSalida::de(salida_).has_value());

    for (std::uint32_t selector : {codigo("ltnc"), codigo("saft"), codigo("fsiz")}) {
        Sim::Falla falla;
        falla.operacion = Sim::Operacion::leer;
        falla.objeto = salida_;
        falla.selector = selector;
        falla.veces = 1;
        sim_->inyectar(falla);
        EXPECT_FALSE(RetardoDeSalida::de(salida_).has_value()) << selector;
        EXPECT_TRUE(RetardoDeSalida::de(salida_).has_value()) << selector;  // the fault was one-shot
    }
}

TEST_F(RetardoDeSalidaPrueba, ElRetardoSumaEnSesentaYCuatroBits) {
    // Three full 32-bit counts read from the device would wrap in 32 bits.
    const std::uint32_t lleno = 0xFFFFFFFFu;
    std::vector<std::uint8_t> bytes(sizeof lleno);
    std::memcpy(bytes.data(), &lleno, sizeof lleno);
    // The frame counts are set in the output scope, while the rate is set without naming one.
    for (std::uint32_t selector : {codigo("ltnc"), codigo("saft"), codigo("fsiz")})
        sim_->fijarPropiedad(salida_, {selector, SistemaDeAudio::alcanceSalida}, bytes);
    sim_->fijarPropiedad(salida_, {codigo("nsrt")}, bytesDe(48000.0));
    const auto m = RetardoDeSalida::de(salida_);
    ASSERT_TRUE(m.has_value());
    EXPECT_DOUBLE_EQ(m->milisegundos(), 3.0 * 4294967295.0 / 48000.0 * 1000.0);

    struct Caso {
        RetardoDeSalida::Medida medida;
        double ms;
    };
    // For the first case, 64 + 70 + 256 = 390 frames, and 390 / 48000 * 1000 = 8.125 ms.
    for (const auto& c : {Caso{{64, 70, 256, 48000}, 8.125}, Caso{{1088, 70, 256, 48000}, 29.458333333333332},
                          Caso{{0, 0, 441, 44100}, 10.0}})
        EXPECT_DOUBLE_EQ(c.medida.milisegundos(), c.ms);
}

}  // namespace
}  // namespace zunar
