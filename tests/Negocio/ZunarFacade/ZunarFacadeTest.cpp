// The controller's observable fields, as far as the coordinator uses them.
#include "Negocio/EscenarioDelSistema.h"

namespace zunar::pruebas {
namespace {

// Records which fields announce a change, before and after it, in order of arrival. Comparing both
// lists shows whether the two signals come in pairs.
class ZunarFacadePrueba : public EscenarioDelSistema {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the connections need the facade it provides.
        EscenarioDelSistema::SetUp();
        QObject::connect(facade.get(), &ZunarFacade::vaACambiar, [this](ZunarFacade::Campo c) { antes.push_back(c); });
        QObject::connect(facade.get(), &ZunarFacade::cambio, [this](ZunarFacade::Campo c) { despues.push_back(c); });
    }
    std::vector<ZunarFacade::Campo> antes, despues;
};

// The first four calls repeat the initial state: engine stopped, no dialog, empty distribution,
// same origin. Neither signal may fire for them.
TEST_F(ZunarFacadePrueba, SoloUnCambioRealAvisa) {
    using C = ZunarFacade::Campo;
    facade->fijarMotorAndando(false);
    facade->fijarDialogo(std::nullopt);
    facade->fijarReparto({});
    facade->fijarOrigen(facade->origen());
    EXPECT_TRUE(antes.empty());
    facade->fijarMotorAndando(true);
    facade->fijarOrigen(OrigenDelPerfil::automatico("otra razón"));
    EXPECT_EQ(antes, (std::vector<C>{C::motorAndando, C::origen}));
    EXPECT_EQ(despues, antes);
    // The automatic origin compares its reason too.
    facade->fijarOrigen(OrigenDelPerfil::automatico("otra razón"));
    EXPECT_EQ(despues.size(), 2u);
    // A route's entry set and removed as one change each.
    facade->fijarPerfilEnRuta("u", ZunarFacade::PerfilEnRuta{"Voz", "r"});
    facade->fijarPerfilEnRuta("u", ZunarFacade::PerfilEnRuta{"Voz", "r"});
    facade->fijarPerfilEnRuta("u", std::nullopt);
    // Three calls but two notices: the repeated entry is equal, so only the first set and the
    // removal count.
    EXPECT_EQ(std::count(despues.begin(), despues.end(), C::perfilesEnRutas), 2);
}

// Setters save the state as they go, except while restaurando is up. The facade still takes the
// new curve and power state then, so the explicit recordar() at the end writes both.
TEST_F(ZunarFacadePrueba, RecordarGuardaElEstadoSalvoRestaurando) {
    facade->fijarGanancias(Perfil::graves().ganancias());
    EXPECT_EQ(almacen->curva(), Perfil::graves().ganancias());
    facade->fijarCambioAutomatico(false);
    EXPECT_FALSE(almacen->cambioAutomatico());
    facade->restaurando = true;
    facade->fijarGanancias(Perfil::voz().ganancias());
    facade->fijarPrendido(false);
    // The store still holds the values from before the flag went up.
    EXPECT_EQ(almacen->curva(), Perfil::graves().ganancias());
    EXPECT_TRUE(almacen->prendido());
    facade->restaurando = false;
    facade->recordar();
    EXPECT_EQ(almacen->curva(), Perfil::voz().ganancias());
    EXPECT_FALSE(almacen->prendido());
}

TEST_F(ZunarFacadePrueba, ElegirPoneElPerfilYProponeLaRegla) {
    // A rule is proposed only for a playing app, so one must be set before choosing.
    facade->fijarAppSonando(std::string("Música"));
    facade->elegir(Perfil::graves());
    EXPECT_EQ(facade->perfil(), Perfil::graves());
    EXPECT_EQ(facade->ganancias(), Perfil::graves().ganancias());
    EXPECT_EQ(facade->origen(), OrigenDelPerfil::aMano());
    ASSERT_TRUE(facade->propuesta().has_value());
    EXPECT_EQ(facade->propuesta()->app, "Música");
    EXPECT_EQ(almacen->perfilId(), "graves");
    // The same profile unedited changes nothing.
    antes.clear();
    facade->elegir(Perfil::graves());
    EXPECT_TRUE(antes.empty());
}

TEST_F(ZunarFacadePrueba, ElNivelDeUnaAppSeAcotaYSeRedondeaEnLosExtremos) {
    // poner needs an existing entry, and sono creates it. It stays the only one, which is why
    // at(0) below finds it.
    almacen->sono("app", "App");
    const std::pair<double, double> casos[] = {{0.975, 1.0}, {0.02, 0.0}, {1.7, 1.0}, {-0.5, 0.0}, {0.5, 0.5}};
    for (const auto& [dado, guardado] : casos) {
        facade->poner(dado, "app");
        EXPECT_DOUBLE_EQ(almacen->volumenPorApp().at(0).nivel, guardado) << dado;
    }
    facade->poner(0.5, "otra");  // unknown: nothing
    EXPECT_EQ(almacen->volumenPorApp().size(), 1u);
}

}  // namespace
}  // namespace zunar::pruebas
