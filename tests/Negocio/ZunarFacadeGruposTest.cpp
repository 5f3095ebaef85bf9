// Channel-group curves: names, the summary line and linking every group back.
#include "Negocio/ContadorDeGuardados.h"
#include "Negocio/EscenarioDelSistema.h"

namespace zunar::pruebas {
namespace {

using ZunarFacadeGruposPrueba = EscenarioDelSistema;
using G = GrupoDeCanales;

// The summary joins the names of the curves in play, with groups that have no source counted under
// the global one, Voz. When only one distinct name is left there is no summary.
TEST_F(ZunarFacadeGruposPrueba, ElResumenDeLasCurvasEnJuego) {
    EXPECT_FALSE(facade->porGrupo());
    EXPECT_FALSE(facade->nombreDeLosGrupos().has_value());
    struct Caso {
        std::optional<FuenteDeGrupo> izquierdo, derecho;
        std::optional<std::string> resumen;
    };
    const Caso casos[] = {
        {FuenteDeGrupo::perfil("musica"), FuenteDeGrupo::perfil("pelicula"), "Música · Película"},
        {FuenteDeGrupo::perfil("musica"), FuenteDeGrupo::perfil("musica"), std::nullopt},
        {FuenteDeGrupo::perfil("musica"), std::nullopt, "Música · Voz"},
        {FuenteDeGrupo::perfil("voz"), std::nullopt, std::nullopt},  // the same name as the global curve
        {FuenteDeGrupo::aMano(std::vector<double>(32, 1.0)), std::nullopt, "a mano · Voz"},
    };
    for (const auto& c : casos) {
        // Clears the groups left by the previous case, so that an absent source really means the
        // global curve.
        facade->enlazarTodos();
        if (c.izquierdo) facade->fijar(G::izquierdo, *c.izquierdo);
        if (c.derecho) facade->fijar(G::derecho, *c.derecho);
        // True even where the summary is empty: a group with its own source counts, whatever its
        // name.
        EXPECT_TRUE(facade->porGrupo());
        EXPECT_EQ(facade->nombreDeLosGrupos(), c.resumen);
    }
}

// A group has no name of its own without a source, nor when its profile id matches no profile.
TEST_F(ZunarFacadeGruposPrueba, ComoSeLlamaCadaFuente) {
    EXPECT_FALSE(facade->comoSeLlama(G::izquierdo).has_value());
    facade->fijar(G::izquierdo, FuenteDeGrupo::perfil("nadie"));
    EXPECT_FALSE(facade->comoSeLlama(G::izquierdo).has_value());
    facade->fijar(G::izquierdo, FuenteDeGrupo::perfil("pelicula"));
    EXPECT_EQ(facade->comoSeLlama(G::izquierdo), "Película");
    facade->fijar(G::derecho, FuenteDeGrupo::aMano(std::vector<double>(32, 0.0)));
    EXPECT_EQ(facade->comoSeLlama(G::derecho), "a mano");
}

// Linking clears the sources and the group being edited, and removes the output's whole entry from
// the store instead of leaving an empty one behind.
TEST_F(ZunarFacadeGruposPrueba, EnlazarTodosQuitaLaEntradaDeLaSalida) {
    arrancar();
    asentar();
    facade->fijarGrupoEnEdicion(G::izquierdo);
    facade->fijar(G::izquierdo, FuenteDeGrupo::perfil("musica"));
    ASSERT_EQ(almacen->fuentePorGrupo().size(), 1u);
    facade->enlazarTodos();
    EXPECT_TRUE(facade->fuenteDeGrupo().empty());
    EXPECT_FALSE(facade->grupoEnEdicion().has_value());
    EXPECT_TRUE(almacen->fuentePorGrupo().empty());
}

// Saving and pushing are separate: what the current layout can't use, or what changes nothing
// audible, is still written to the store.
TEST_F(ZunarFacadeGruposPrueba, UnGrupoFueraDelRepartoYUnoQueVuelveAlGlobal) {
    arrancar();
    asentar();
    ContadorDeGuardados contador(baul->archivo());
    const auto empujes = [&] { return motor().mandos().version.load(); };

    // The sub on a stereo layout: stored and counted, but no curve reaches the engine.
    facade->fijar(G::sub, FuenteDeGrupo::perfil("musica"));
    EXPECT_TRUE(facade->porGrupo());
    EXPECT_TRUE(facade->curvasPorGrupo().empty());
    ASSERT_EQ(almacen->fuentePorGrupo().size(), 1u);
    // The store is keyed first by output and then by group name, so this looks inside the single
    // output's entry.
    EXPECT_EQ(almacen->fuentePorGrupo().begin()->second.count("sub"), 1u);

    // The left group set to the global curve it already follows: no push, but a save.
    contador.cuantos();
    const auto antes = empujes();
    // Setting a group to global gives it no curve of its own, so the engine's version must stay
    // put while exactly one save is made.
    facade->fijar(G::izquierdo, FuenteDeGrupo::global());
    EXPECT_EQ(empujes(), antes);
    EXPECT_EQ(contador.cuantos(), 1u);
}

}  // namespace
}  // namespace zunar::pruebas
