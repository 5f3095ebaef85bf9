// Choosing a profile and moving a band: what is notified, pushed and recorded.
#include "Negocio/ContadorDeGuardados.h"
#include "Negocio/EscenarioDelSistema.h"

namespace zunar::pruebas {
namespace {

using C = ZunarFacade::Campo;

// Watches three effects of an edit: notices to observers, pushes to the engine and saves to the
// store. The base set-up goes first, since both the counter and the connection use what it
// creates.
class ZunarFacadeEdicionTest : public EscenarioDelSistema {
protected:
    void SetUp() override {
        EscenarioDelSistema::SetUp();
        contador = std::make_unique<ContadorDeGuardados>(baul->archivo());
        QObject::connect(facade.get(), &ZunarFacade::cambio, [this](ZunarFacade::Campo c) { avisos.push_back(c); });
    }
    // The version also moves outside the edit under test, so compare two readings instead of
    // expecting an absolute value.
    std::int32_t empujes() { return motor().mandos().version.load(); }
    int avisosDe(C c) const { return static_cast<int>(std::count(avisos.begin(), avisos.end(), c)); }

    std::unique_ptr<ContadorDeGuardados> contador;
    std::vector<ZunarFacade::Campo> avisos;
};

TEST_F(ZunarFacadeEdicionTest, ElegirEmpujaYGuardaPorCadaSeguimiento) {
    arrancar();
    facade->fijarAppSonando(std::nullopt);
    struct Caso {
        Perfil perfil;
        int empujes;
        std::size_t guardados;  // six per recordar, plus one for the output's last profile
    };
    // The order matters: graves keeps the starting range, and noche then changes it. The saves are
    // 2 x 6 + 1 = 13 and 3 x 6 + 1 = 19.
    const Caso casos[] = {
        {Perfil::graves(), 2, 13},  // same range (sin): margenManual and ganancias
        {Perfil::noche(), 3, 19},   // another range: a third round from rango
    };
    for (const auto& c : casos) {
        contador->cuantos();
        const auto antes = empujes();
        facade->elegir(c.perfil);
        EXPECT_EQ(empujes() - antes, c.empujes) << c.perfil.id();
        EXPECT_EQ(contador->cuantos(), c.guardados) << c.perfil.id();
        EXPECT_EQ(facade->origen(), OrigenDelPerfil::aMano());
        EXPECT_FALSE(facade->propuesta().has_value());  // nothing plays
    }
}

// Bands run from 0 to 31 and gains stop at 12, so 15 is stored as 12. An index outside leaves no
// trace: no notice, no save.
TEST_F(ZunarFacadeEdicionTest, MoverAcotaIgnoraFueraDeRangoYAvisaAunqueSeaIgual) {
    arrancar();
    facade->mover(31, 15);
    EXPECT_DOUBLE_EQ(facade->ganancias()[31], 12.0);
    EXPECT_EQ(facade->bandaActiva(), 31);
    EXPECT_EQ(facade->origen(), OrigenDelPerfil::aMano());
    const auto curva = facade->ganancias();
    avisos.clear();
    contador->cuantos();
    facade->mover(32, 0);
    facade->mover(-1, 0);
    EXPECT_EQ(facade->ganancias(), curva);
    EXPECT_TRUE(avisos.empty());
    EXPECT_EQ(contador->cuantos(), 0u);

    const auto antes = empujes();
    facade->mover(31, 12);  // the value it already has
    EXPECT_EQ(avisosDe(C::ganancias), 1);
    EXPECT_EQ(empujes() - antes, 1);
    // One round of recordar, although the value didn't change.
    EXPECT_EQ(contador->cuantos(), 6u);
}

// While a group is being edited, mover writes to that group's own source and turns it into a
// manual one. The global curve and its origin stay as they were, but the active band still
// follows.
TEST_F(ZunarFacadeEdicionTest, ConUnGrupoEnEdicionMoverSoloTocaSuCurva) {
    facade->fijarOrigen(OrigenDelPerfil::guardado());
    facade->fijarGrupoEnEdicion(GrupoDeCanales::izquierdo);
    const auto curva = facade->ganancias();
    facade->mover(5, 7);
    EXPECT_EQ(facade->ganancias(), curva);
    EXPECT_EQ(facade->origen(), OrigenDelPerfil::guardado());
    const auto propia = facade->fuente(GrupoDeCanales::izquierdo);
    // Must hold before the gains are read, since they belong to a manual source.
    ASSERT_EQ(propia.cual(), FuenteDeGrupo::Cual::aMano);
    EXPECT_DOUBLE_EQ(propia.ganancias()[5], 7.0);
    EXPECT_EQ(facade->bandaActiva(), 5);
}

}  // namespace
}  // namespace zunar::pruebas
