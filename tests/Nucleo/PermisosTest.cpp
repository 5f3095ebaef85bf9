/*
 * Checks the one shared Permisos object: how it reports state changes, names privacy panels,
 * rereads permissions, asks for the microphone and probes system audio. The PermisosPrueba tests
 * first set the answers of a simulated audio system, then compare what Permisos remembers. That
 * object outlives each test and keeps its states, so a starting state has to be set before
 * anything is measured. An undecided microphone request and the audio probe answer later through a
 * callback, which the tests wait for.
 */
#include "Nucleo/Permisos.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "Nucleo/ProcesosDeAudio.h"
#include "apoyo/EscenarioDelMotor.h"
#include "apoyo/FuenteDeTeclasDePrueba.h"

namespace zunar::pruebas {
namespace {

using Estado = Permisos::Estado;
using Quien = SistemaDeAudio::QuePermiso;
using Sistema = SistemaDeAudio::Permiso;

TEST(Permisos, AudioDelSistemaAvisaSoloAlCambiar) {
    auto& permisos = Permisos::compartido();
    EXPECT_EQ(&permisos, &Permisos::compartido());

    permisos.fijarAudioDelSistema(Permisos::Estado::sinDecidir);
    std::vector<Permisos::Estado> avisos;
    auto conexion = QObject::connect(&permisos, &Permisos::audioDelSistemaCambiado,
                                     [&](Permisos::Estado estado) { avisos.push_back(estado); });
    // Two of these four calls repeat the current state and must stay silent: sinDecidir after
    // sinDecidir, and the second negado. Only the two real changes reach avisos.
    permisos.fijarAudioDelSistema(Permisos::Estado::sinDecidir);
    permisos.fijarAudioDelSistema(Permisos::Estado::negado);
    permisos.fijarAudioDelSistema(Permisos::Estado::negado);
    permisos.fijarAudioDelSistema(Permisos::Estado::concedido);
    EXPECT_EQ(avisos, (std::vector<Permisos::Estado>{Permisos::Estado::negado, Permisos::Estado::concedido}));
    EXPECT_EQ(permisos.audioDelSistema(), Permisos::Estado::concedido);
    // The slot writes to a local vector while the sender outlives the test, so a connection left
    // in place would later write to a dead vector.
    QObject::disconnect(conexion);
}

TEST(Permisos, ElPanelSeLeeSoloDeSusTresTextos) {
    using P = Permisos::Panel;
    for (auto p : {P::audio, P::microfono, P::accesibilidad}) EXPECT_EQ(Permisos::panelDe(Permisos::texto(p)), p);
    EXPECT_EQ(Permisos::texto(P::audio), "Privacy_ScreenCapture");
    EXPECT_EQ(Permisos::texto(P::microfono), "Privacy_Microphone");
    EXPECT_EQ(Permisos::texto(P::accesibilidad), "Privacy_Accessibility");
    // The match is exact: an unlisted name, an empty one and one that differs only in case all
    // give no panel.
    EXPECT_EQ(Permisos::panelDe("Privacy_Automation"), std::nullopt);
    EXPECT_EQ(Permisos::panelDe(""), std::nullopt);
    EXPECT_EQ(Permisos::panelDe("privacy_microphone"), std::nullopt);
}

// SetUp resets the microphone and system audio states but not accesibilidad, so a test has to run
// revisar before it relies on that one.
class PermisosPrueba : public EscenarioDelMotor {
protected:
    void SetUp() override {
        EscenarioDelMotor::SetUp();
        auto& p = Permisos::compartido();
        p.fijarMicrofono(Estado::sinDecidir);
        p.fijarAudioDelSistema(Estado::sinDecidir);
    }
    Permisos& permisos = Permisos::compartido();
    FuenteDeTeclasDePrueba teclas;
};

TEST_F(PermisosPrueba, RevisarLeeMicrofonoYAccesibilidadPeroNoElAudio) {
    struct Caso {
        Sistema mic;
        bool puedeTomar;
        Estado microfono, accesibilidad;
    };
    // A key source that cannot take keys gives sinDecidir, not negado: in the third row the
    // microphone is denied while accessibility is still undecided.
    for (const auto& c : {Caso{Sistema::concedido, true, Estado::concedido, Estado::concedido},
                          Caso{Sistema::sinDecidir, false, Estado::sinDecidir, Estado::sinDecidir},
                          Caso{Sistema::negado, false, Estado::negado, Estado::sinDecidir}}) {
        sistema->fijarPermiso(Quien::microfono, c.mic);
        // Denied in the system yet expected to stay sinDecidir below, so every row would fail if
        // revisar read this permission too.
        sistema->fijarPermiso(Quien::capturaDeAudio, Sistema::negado);
        teclas.puede = c.puedeTomar;
        permisos.revisar();
        EXPECT_EQ(permisos.microfono(), c.microfono);
        EXPECT_EQ(permisos.accesibilidad(), c.accesibilidad);
        EXPECT_EQ(permisos.audioDelSistema(), Estado::sinDecidir);
    }
}

TEST_F(PermisosPrueba, UnMicrofonoNegadoRespondeFalsoEnElActoSinPreguntar) {
    sistema->fijarPermiso(Quien::microfono, Sistema::negado);
    // A yes is lined up so that asking by mistake would show as a true answer or a changed
    // permission.
    sistema->fijarRespuestaAlPedir(Quien::microfono, Sistema::concedido);
    std::optional<bool> respuesta;
    permisos.pedirMicrofono([&](bool si) { respuesta = si; });
    EXPECT_EQ(respuesta, false);  // at once, before any event runs
    EXPECT_EQ(permisos.microfono(), Estado::negado);
    EXPECT_EQ(sistema->permiso(Quien::microfono), Sistema::negado);  // never asked

    sistema->fijarPermiso(Quien::microfono, Sistema::concedido);
    // Permisos still remembers negado here, so a true answer shows that the request reads the
    // system's current permission, not the stored state.
    permisos.pedirMicrofono([&](bool si) { respuesta = si; });
    EXPECT_EQ(respuesta, true);
    EXPECT_EQ(permisos.microfono(), Estado::concedido);
}

TEST_F(PermisosPrueba, UnMicrofonoSinDecidirEsperaLaRespuesta) {
    for (auto respuestaDelUsuario : {Sistema::concedido, Sistema::negado}) {
        permisos.fijarMicrofono(Estado::sinDecidir);
        sistema->fijarPermiso(Quien::microfono, Sistema::sinDecidir);
        sistema->fijarRespuestaAlPedir(Quien::microfono, respuestaDelUsuario);
        std::optional<bool> respuesta;
        permisos.pedirMicrofono([&](bool si) { respuesta = si; });
        EXPECT_FALSE(respuesta.has_value());
        ASSERT_TRUE(esperar([&] { return respuesta.has_value(); }));
        EXPECT_EQ(*respuesta, respuestaDelUsuario == Sistema::concedido);
        EXPECT_EQ(permisos.microfono(), *respuesta ? Estado::concedido : Estado::negado);
    }
}

TEST_F(PermisosPrueba, LaPruebaDelAudioHaceUnTapPrivadoYLoDestruye) {
    std::optional<Estado> resultado;
    permisos.probarAudioDelSistema([&](Estado e) { resultado = e; });
    ASSERT_TRUE(esperar([&] { return resultado.has_value(); }));
    EXPECT_EQ(*resultado, Estado::concedido);
    EXPECT_EQ(permisos.audioDelSistema(), Estado::concedido);
    EXPECT_EQ(sistema->tapsVivos(), 0);
    const auto pedidos = sistema->tapsPedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    const auto& d = pedidos.front();
    EXPECT_EQ(d.nombre, "Zunar · permiso");
    EXPECT_TRUE(d.exclusiva);
    EXPECT_FALSE(d.mono);
    EXPECT_TRUE(d.privada);
    EXPECT_EQ(d.silencio, SistemaDeAudio::DescripcionDeTap::Silencio::nunca);
    // A UUID written without braces: 32 hexadecimal digits plus 4 hyphens.
    EXPECT_EQ(d.uuid.size(), 36u);
    EXPECT_EQ(d.procesos, ProcesosDeAudio::objetosDeZunar());

    sistema->fijarPermiso(Quien::capturaDeAudio, Sistema::negado);
    // Without this the wait below would end at once on the earlier concedido.
    resultado.reset();
    permisos.probarAudioDelSistema([&](Estado e) { resultado = e; });
    ASSERT_TRUE(esperar([&] { return resultado.has_value(); }));
    EXPECT_EQ(*resultado, Estado::negado);
    EXPECT_EQ(permisos.audioDelSistema(), Estado::negado);
    EXPECT_EQ(sistema->tapsVivos(), 0);
}

}  // namespace
}  // namespace zunar::pruebas
