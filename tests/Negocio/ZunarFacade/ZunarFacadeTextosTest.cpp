// Texts and figures the controller derives from its equalizer state.
#include "Negocio/EscenarioDelSistema.h"

namespace zunar::pruebas {
namespace {

using ZunarFacadeTextosPrueba = EscenarioDelSistema;

// The facade starts on Voz. The name depends on comparing the current gains and range with the
// profile's own, so either difference is enough, and choosing the profile again brings its name
// back.
TEST_F(ZunarFacadeTextosPrueba, ElNombreCambiaAPersonalizadoConUnaGananciaOElRango) {
    EXPECT_EQ(facade->nombreVisible(), "Voz");
    // Adds to the current gain so as to differ from Voz without relying on its figures.
    facade->mover(3, facade->ganancias()[3] + 0.5);
    EXPECT_EQ(facade->nombreVisible(), "Personalizado");
    facade->elegir(Perfil::voz());  // back to the profile's own curve
    EXPECT_EQ(facade->nombreVisible(), "Voz");
    facade->fijarRango(Rango::noche);
    EXPECT_EQ(facade->nombreVisible(), "Personalizado");
}

// Each origin has its own text, and the automatic one puts "porque" before its reason. Once the
// range departs from the profile, the text names that profile instead of the origin.
TEST_F(ZunarFacadeTextosPrueba, LaRazonSegunElOrigen) {
    const std::pair<OrigenDelPerfil, std::string> casos[] = {
        {OrigenDelPerfil::aMano(), "lo acabas de elegir tú"},
        {OrigenDelPerfil::recienGuardado(), "lo acabas de guardar"},
        {OrigenDelPerfil::guardado(), "como lo dejaste"},
        {OrigenDelPerfil::automatico("Spotify suena"), "porque Spotify suena"},
    };
    for (const auto& [origen, texto] : casos) {
        facade->fijarOrigen(origen);
        EXPECT_EQ(facade->razon(), texto);
    }
    facade->fijarRango(Rango::suave);
    EXPECT_EQ(facade->razon(), "a partir de Voz");
}

// An unsaved edit takes precedence over the origin. The loop ends on guardado, which shows no
// badge, so the final badge can come only from the range change.
TEST_F(ZunarFacadeTextosPrueba, LaInsigniaSegunElOrigenOSinGuardar) {
    using T = Insignia::Tono;
    const std::pair<OrigenDelPerfil, std::optional<Insignia>> casos[] = {
        {OrigenDelPerfil::automatico("x"), Insignia{"AUTO", T::acento}},
        {OrigenDelPerfil::aMano(), Insignia{"A MANO", T::gris}},
        {OrigenDelPerfil::recienGuardado(), Insignia{"A MANO", T::gris}},
        {OrigenDelPerfil::guardado(), std::nullopt},
    };
    for (const auto& [origen, insignia] : casos) {
        facade->fijarOrigen(origen);
        EXPECT_EQ(facade->insigniaVisible(), insignia);
    }
    facade->fijarRango(Rango::noche);
    EXPECT_EQ(facade->insigniaVisible(), (Insignia{"SIN GUARDAR", T::ambar}));
}

// The margin maps from -12..0 dB onto 0..1 and is clamped outside: -3.5 gives (12 - 3.5) / 12 =
// 8.5 / 12, -20 gives 0 and 2 gives 1. A flat curve needs no margin, so it reads 1.
TEST_F(ZunarFacadeTextosPrueba, ElMargenComoTextoYNormalizado) {
    facade->fijarGanancias(Perfil::plano().ganancias());
    EXPECT_EQ(facade->margenTexto(), "0.0 dB");
    EXPECT_DOUBLE_EQ(facade->margenNormalizado(), 1.0);
    const std::pair<double, double> casos[] = {{-3.5, 8.5 / 12}, {-12, 0}, {-20, 0}, {0, 1}, {2, 1}};
    for (const auto& [m, normalizado] : casos) {
        facade->fijarMargenManual(m);
        EXPECT_DOUBLE_EQ(facade->margenNormalizado(), normalizado) << m;
    }
    facade->fijarMargenManual(-3.5);
    EXPECT_EQ(facade->margenTexto(), "-3.5 dB");
}

// Without a coordinator each range has a fixed sample reduction.
TEST_F(ZunarFacadeTextosPrueba, LaReduccionDelRangoSinCoordinadorEsDeMuestra) {
    const std::pair<Rango, double> casos[] = {{Rango::suave, 2.4}, {Rango::noche, 6.2}, {Rango::sin, 0}};
    for (const auto& [rango, dB] : casos) {
        facade->fijarRango(rango);
        EXPECT_DOUBLE_EQ(facade->reduccionDeRango(), dB);
    }
    crearSistema();
    // The same range that gave 6.2 above now gives 0, because the figure comes from the engine
    // once the system exists.
    facade->fijarRango(Rango::noche);
    EXPECT_DOUBLE_EQ(facade->reduccionDeRango(), 0.0);  // a stopped engine takes nothing off
}

}  // namespace
}  // namespace zunar::pruebas
