// The D-Bus power side without a session bus: holds are handed out but hold nothing, the display
// counts as awake, and the audio service restart is the audio system's own reset.
#include <gtest/gtest.h>

#include <memory>

#include "Plataforma/EnergiaDBus.h"
#include "Plataforma/Audio/SistemaDeAudioSimulado.h"

namespace zunar::pruebas {
namespace {

TEST(EnergiaDBus, SinBusNadaSeSostieneYLaPantallaEstaDespierta) {
    EnergiaDBus energia;
    const auto a = energia.mantenerDespierto("Ecualizando el audio del sistema");
    const auto b = energia.mantenerDespierto("otra");
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    energia.soltar(a);
    energia.soltar(a);  // twice: harmless
    EXPECT_FALSE(energia.pantallaDormida());
}

TEST(EnergiaDBus, ReiniciarElAudioEsElReinicioDelSistemaDeAudio) {
    EnergiaDBus energia;
    auto simulado = std::make_shared<SistemaDeAudioSimulado>();
    auto anterior = SistemaDeAudio::instalar(simulado);
    EXPECT_TRUE(energia.reiniciarElAudio());
    SistemaDeAudio::instalar(anterior);
}

}  // namespace
}  // namespace zunar::pruebas
