// Channel-group curves: names, the summary line and linking every group back.
#include "Negocio/ContadorDeGuardados.h"
#include "Negocio/EscenarioDelSistema.h"

namespace zunar::pruebas {
namespace {

using ZunarFacadeGruposPrueba = EscenarioDelSistema;
using G = GrupoDeCanales;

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
        facade->enlazarTodos();
        if (c.izquierdo) facade->fijar(G::izquierdo, *c.izquierdo);
        if (c.derecho) facade->fijar(G::derecho, *c.derecho);
        EXPECT_TRUE(facade->porGrupo());
        EXPECT_EQ(facade->nombreDeLosGrupos(), c.resumen);
    }
}

TEST_F(ZunarFacadeGruposPrueba, ComoSeLlamaCadaFuente) {
    EXPECT_FALSE(facade->comoSeLlama(G::izquierdo).has_value());
    facade->fijar(G::izquierdo, FuenteDeGrupo::perfil("nadie"));
    EXPECT_FALSE(facade->comoSeLlama(G::izquierdo).has_value());
    facade->fijar(G::izquierdo, FuenteDeGrupo::perfil("pelicula"));
    EXPECT_EQ(facade->comoSeLlama(G::izquierdo), "Película");
    facade->fijar(G::derecho, FuenteDeGrupo::aMano(std::vector<double>(32, 0.0)));
    EXPECT_EQ(facade->comoSeLlama(G::derecho), "a mano");
}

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
    EXPECT_EQ(almacen->fuentePorGrupo().begin()->second.count("sub"), 1u);

    // The left group set to the global curve it already follows: no push, but a save.
    contador.cuantos();
    const auto antes = empujes();
    facade->fijar(G::izquierdo, FuenteDeGrupo::global());
    EXPECT_EQ(empujes(), antes);
    EXPECT_EQ(contador.cuantos(), 1u);
}

TEST_F(ZunarFacadeGruposPrueba, LasCurvasDeReferencia) {
    using R = ZunarFacade::ReferenciaDeGrupo;
    using T = ZunarFacade::TonoDeReferencia;
    EXPECT_TRUE(facade->referenciasDeGrupos().empty());
    // The sub has no channel on a stereo layout: no reference while no group is in edit.
    facade->fijar(G::sub, FuenteDeGrupo::perfil("musica"));
    EXPECT_TRUE(facade->referenciasDeGrupos().empty());

    // A group in edit and no other on a curve of its own: the lone global curve.
    facade->enlazarTodos();
    facade->fijarGrupoEnEdicion(G::izquierdo);
    EXPECT_EQ(facade->referenciasDeGrupos(), (std::vector<R>{{facade->ganancias(), T{std::nullopt, 0.55}, "global"}}));

    // The other side on a profile comes first, in its own colour; the group in edit is left out.
    facade->fijar(G::derecho, FuenteDeGrupo::perfil("musica"));
    facade->fijar(G::izquierdo, FuenteDeGrupo::aMano(std::vector<double>(32, 2.0)));
    EXPECT_EQ(facade->referenciasDeGrupos(),
              (std::vector<R>{{Perfil::musica().ganancias(), T{G::derecho, 1.0}, "Der · Música"},
                              {facade->ganancias(), T{std::nullopt, 0.55}, "global"}}));
}

TEST_F(ZunarFacadeGruposPrueba, RecuperarConservaOQuitaElGrupoEnEdicion) {
    arrancar();
    asentar();
    facade->fijar(G::izquierdo, FuenteDeGrupo::perfil("musica"));
    facade->fijarGrupoEnEdicion(G::izquierdo);
    facade->fijarFuenteDeGrupo({});
    facade->recuperarLosGrupos();  // the output has a set-up stored
    EXPECT_EQ(facade->fuente(G::izquierdo), FuenteDeGrupo::perfil("musica"));
    EXPECT_EQ(facade->grupoEnEdicion(), G::izquierdo);

    almacen->fijarFuentePorGrupo({});
    facade->recuperarLosGrupos();  // and now none
    EXPECT_FALSE(facade->porGrupo());
    EXPECT_FALSE(facade->grupoEnEdicion().has_value());
}

TEST_F(ZunarFacadeGruposPrueba, LasCurvasDeGrupoEditanSinCambiarElNombre) {
    facade->fijar(G::izquierdo, FuenteDeGrupo::perfil("musica"));
    EXPECT_TRUE(facade->editado());
    EXPECT_EQ(facade->nombreVisible(), "Voz");
    EXPECT_EQ(facade->razon(), "a partir de Voz");

    // A preset that keeps that very set is not edited once chosen.
    Almacen::Preset p;
    p.nombre = "Con izquierdo";
    p.ganancias = Perfil::voz().ganancias();
    p.curvasPorGrupo = std::map<std::string, std::vector<double>>{{"izquierdo", Perfil::musica().ganancias()}};
    almacen->fijarPresets({p});
    facade->elegir(ZunarFacade::comoPerfil(p));
    EXPECT_FALSE(facade->editado());
    facade->enlazarTodos();
    EXPECT_TRUE(facade->editado());
    EXPECT_EQ(facade->nombreVisible(), "Con izquierdo");
}

}  // namespace
}  // namespace zunar::pruebas
