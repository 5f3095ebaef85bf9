// Headphone curves: saved twice over, the base they write, used, forgotten and renamed.
#include "Negocio/ContadorDeGuardados.h"
#include "Negocio/EscenarioDelSistema.h"

#include <limits>

namespace zunar::pruebas {
namespace {

class ZunarFacadeAudifonosPrueba : public EscenarioDelSistema {
protected:
    void SetUp() override {
        EscenarioDelSistema::SetUp();
        facade->fijarAppSonando(std::nullopt);
    }
    static BaseDeAudifonos::Modelo modelo(std::string nombre) {
        // The braces evaluate left to right, so the path is built from nombre before the move
        // empties it. Swapping the order would break the path.
        return {"oratory1990/over-ear/" + nombre, std::move(nombre), "oratory1990", std::string("GRAS 43AG-7")};
    }
    // Saves a flat curve of 32 equal gains with a fixed preamp, target 3 and intensity 70. value()
    // throws on an empty result, so this is only for saves expected to succeed.
    Almacen::Audifono guardar(const std::string& nombre, double dB = 1.0, bool automatico = true) {
        return facade->guardar(modelo(nombre), std::vector<double>(32, dB), -3.5, 3, 70, automatico).value();
    }
    // Matches by aparato and not by nombre, so a renamed preset is still found. The store's order
    // is kept, which lets tests tell older from newer.
    std::vector<Almacen::Preset> presetsDe(const std::string& aparato) const {
        std::vector<Almacen::Preset> r;
        for (const auto& p : almacen->presets())
            if (p.aparato == aparato) r.push_back(p);
        return r;
    }
};

TEST_F(ZunarFacadeAudifonosPrueba, GuardarDosVecesDejaUnaCurvaYUnPresetAlFinal) {
    Almacen::Preset antes;
    antes.nombre = "Antes";
    almacen->fijarPresets({antes});
    // Created after the first preset is stored, so the count is about the headphone save alone.
    ContadorDeGuardados contador(baul->archivo());
    const auto primera = guardar("HD 600", 1.0);
    EXPECT_EQ(contador.cuantos(), 1u);  // curves out, curve in, preset out, preset in, base: one save
    const auto preset = almacen->presets().back();
    EXPECT_EQ(preset.nombre, "HD 600");
    EXPECT_EQ(preset.aparato, "HD 600");
    EXPECT_EQ(preset.fuente, "oratory1990");
    EXPECT_EQ(preset.rig, "GRAS 43AG-7");
    EXPECT_EQ(preset.objetivo, 3);
    EXPECT_EQ(preset.intensidad, 70);
    EXPECT_EQ(preset.automatico, true);
    // Curve and preset carry the same moment, which the second save below must not change in the
    // preset.
    EXPECT_EQ(preset.creado, primera.guardado);
    EXPECT_EQ(primera.preamp, -3.5);
    EXPECT_EQ(primera.fuente, "oratory1990");

    // A preset placed after the model's one makes the order visible: the second save takes the
    // model's preset out and appends it, giving Antes, Después, HD 600. The preset keeps its id
    // and creation time, while the curve gets a new id.
    Almacen::Preset despues;
    despues.nombre = "Después";
    auto lista = almacen->presets();
    lista.push_back(despues);
    almacen->fijarPresets(lista);
    const auto segunda = guardar("HD 600", 2.0);
    ASSERT_EQ(almacen->audifonos().size(), 1u);
    EXPECT_EQ(almacen->audifonos()[0].id, segunda.id);
    EXPECT_NE(segunda.id, primera.id);
    ASSERT_EQ(almacen->presets().size(), 3u);
    EXPECT_EQ(almacen->presets()[1].nombre, "Después");
    EXPECT_EQ(almacen->presets()[2].id, preset.id);
    EXPECT_EQ(almacen->presets()[2].ganancias, std::vector<double>(32, 2.0));
    EXPECT_EQ(almacen->presets()[2].creado, preset.creado);
}

// A correction the store cannot keep (a gain that is not a number) loses nothing that was there:
// the model's earlier curve, its preset and its base all stay.
TEST_F(ZunarFacadeAudifonosPrueba, UnGuardadoRechazadoNoBorraLaCurvaNiElPresetDeAntes) {
    guardar("HD 600", 1.0);
    // A second model, so that the comparison also covers entries the rejected save has no business
    // with.
    guardar("Otros", 1.0);
    const auto curvas = almacen->audifonos();
    const auto presets = almacen->presets();
    const auto bases = almacen->basesDeSalida();
    ASSERT_EQ(curvas.size(), 2u);
    auto malas = std::vector<double>(32, 2.0);
    // One bad gain among 32 is enough to reject the whole curve.
    malas[7] = std::numeric_limits<double>::quiet_NaN();
    // Called directly because the helper's value() would throw on an empty result. What counts
    // here is the store's contents, compared whole with the copies taken before.
    const auto guardada = facade->guardar(modelo("HD 600"), malas, -3.5, 3, 70, true);
    (void)guardada;
    EXPECT_EQ(almacen->audifonos(), curvas);
    EXPECT_EQ(almacen->presets(), presets);
    EXPECT_EQ(almacen->basesDeSalida(), bases);
}

TEST_F(ZunarFacadeAudifonosPrueba, LaBaseVaBajoElUidDeLosAudifonosEnUsoOBajoElModelo) {
    auto mundo = mundoBasico();
    // The default output has to be the headphones before arrancar(), so that the facade's output
    // name equals the first case's model name.
    mundo.salidaPredeterminada = kAudifonos;
    reinstalar(mundo);
    arrancar();
    ASSERT_EQ(facade->salida(), "Audífonos");
    struct Caso {
        const char* modelo;
        bool automatico;
        std::string clave;
    };
    const Caso casos[] = {
        {"Audífonos", true, kAudifonos},          // the headphones in use: their device UID
        {"HD 600", false, "modelo:HD 600"},       // others: the model's key, and off
    };
    for (const auto& c : casos) {
        guardar(c.modelo, 1.0, c.automatico);
        const auto suyo = presetsDe(c.modelo);
        ASSERT_EQ(suyo.size(), 1u) << c.modelo;
        ASSERT_EQ(almacen->basesDeSalida().count(c.clave), 1u) << c.modelo;
        // The expected base points at the model's preset by its id as text, and activa follows the
        // automatico flag passed to the save.
        Almacen::BaseDeSalida base;
        base.modo = Almacen::BaseDeSalida::Modo::preset;
        base.perfilId = suyo[0].id.texto();
        base.activa = c.automatico;
        EXPECT_EQ(almacen->basesDeSalida().at(c.clave), base) << c.modelo;
    }
}

TEST_F(ZunarFacadeAudifonosPrueba, UnaCurvaSinPresetSeUsaComoPerfilPasajero) {
    Almacen::Audifono curva;
    curva.modelo = "HD 600";
    curva.ganancias = std::vector<double>(32, 2.5);
    Almacen::Audifono otra;
    otra.modelo = "Otros";
    // Writing the curves straight to the store skips the preset that guardar() would add. With
    // none to choose, usar() makes a profile whose id is "audifono:" plus the curve's id, and
    // presetActual() stays empty.
    almacen->fijarAudifonos({curva, otra});
    EXPECT_EQ(facade->audifono(curva.id), curva);
    EXPECT_FALSE(facade->audifono(Uuid::aleatorio()).has_value());

    facade->usar(curva);
    EXPECT_EQ(facade->perfil(), Perfil("audifono:" + curva.id.texto(), "HD 600", curva.ganancias, Rango::sin));
    EXPECT_FALSE(facade->presetActual().has_value());
    // Forgetting the curve in play can't leave its profile behind, so music takes over; the other
    // curve stays.
    facade->olvidar(curva.id);
    EXPECT_EQ(facade->perfil(), Perfil::musica());
    EXPECT_EQ(almacen->audifonos(), std::vector<Almacen::Audifono>{otra});

    // An unknown id: nothing at all.
    ContadorDeGuardados contador(baul->archivo());
    facade->olvidar(Uuid::aleatorio());
    EXPECT_EQ(contador.cuantos(), 0u);
}

TEST_F(ZunarFacadeAudifonosPrueba, OlvidarLaCurvaDelPresetEnUsoLoBorraYPoneMusica) {
    const auto curva = guardar("HD 600");
    guardar("Otros");
    // guardar() has left a preset for this model, so usar() chooses that preset instead of a
    // passing profile. Forgetting the curve then has to remove both and leave the other model's
    // curve.
    facade->usar(curva);
    const auto preset = facade->presetActual();
    ASSERT_TRUE(preset.has_value());
    EXPECT_EQ(preset->aparato, "HD 600");
    facade->olvidar(curva.id);
    EXPECT_EQ(facade->perfil(), Perfil::musica());
    EXPECT_FALSE(facade->preset(preset->id).has_value());
    ASSERT_EQ(almacen->audifonos().size(), 1u);
    EXPECT_EQ(almacen->audifonos()[0].modelo, "Otros");
}

TEST_F(ZunarFacadeAudifonosPrueba, UnPresetRenombradoSeSigueEncontrandoYVuelveASuNombre) {
    const auto curva = guardar("HD 600");
    const auto id = almacen->presets().back().id;
    // Renaming changes nombre but leaves aparato as the model, and that is the link usar() and the
    // next save follow.
    facade->renombrar(id, "Mis cascos");
    facade->usar(curva);
    EXPECT_EQ(facade->perfil().id(), id.texto());
    EXPECT_EQ(facade->perfil().nombre(), "Mis cascos");

    // The next save finds it by its model and gives it the model's name back.
    guardar("HD 600", 4.0);
    ASSERT_EQ(presetsDe("HD 600").size(), 1u);
    EXPECT_EQ(facade->preset(id)->nombre, "HD 600");
    EXPECT_EQ(facade->preset(id)->ganancias, std::vector<double>(32, 4.0));
}

// Saving the model whose preset is in use puts the new curve and name into play, edited or not.
TEST_F(ZunarFacadeAudifonosPrueba, GuardarElModeloEnUsoPoneLaCurvaNueva) {
    struct Caso {
        const char* que;
        bool renombrado;
        bool editado;
    };
    const Caso casos[] = {{"sin tocar", false, false}, {"renombrado", true, false}, {"editado", false, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // Each case starts with no presets or curves and with music chosen, so the profile left in
        // use by the case before can't affect it.
        almacen->fijarPresets({});
        almacen->fijarAudifonos({});
        facade->elegir(Perfil::musica());
        const auto curva = guardar("HD 600", 1.0);
        const auto id = almacen->presets().back().id;
        // Renamed before usar(), so the profile in play carries the user's name and the save has
        // to replace it there too.
        if (c.renombrado) facade->renombrar(id, "Mis cascos");
        facade->usar(curva);
        ASSERT_EQ(facade->perfil().id(), id.texto());
        // Moving one band makes the gains in play differ from the preset. The save below drops
        // that edit: all 32 gains become 2.5 and editado() is false again.
        if (c.editado) facade->mover(3, 6.0);
        EXPECT_EQ(facade->editado(), c.editado);

        guardar("HD 600", 2.5);
        EXPECT_EQ(facade->perfil().id(), id.texto());
        EXPECT_EQ(facade->perfil().nombre(), "HD 600");
        EXPECT_EQ(facade->perfil().ganancias(), std::vector<double>(32, 2.5));
        EXPECT_EQ(facade->ganancias(), std::vector<double>(32, 2.5));
        EXPECT_FALSE(facade->editado());
    }
}

TEST_F(ZunarFacadeAudifonosPrueba, UnPresetDelUsuarioParaLosAudifonosNoEsElDelModelo) {
    // With the output named like the model, the user's preset gets the same aparato as the model's
    // one. Only fuente tells them apart: empty in the user's, set in the one guardar() writes.
    facade->fijarSalida("HD 600");
    const auto mio = facade->guardarComoPreset("Mío", true, false);
    EXPECT_FALSE(mio.fuente.has_value());
    const auto curva = guardar("HD 600");
    const auto suyos = presetsDe("HD 600");
    // Two presets, not one: the save must not take the user's for its own and overwrite it. The
    // user's stays first and unchanged.
    ASSERT_EQ(suyos.size(), 2u);
    EXPECT_EQ(suyos[0], mio);
    EXPECT_TRUE(suyos[1].fuente.has_value());
    facade->usar(curva);
    // Taking the first preset with a matching aparato would give the user's; usar() has to reach
    // the second.
    EXPECT_EQ(facade->perfil().id(), suyos[1].id.texto());
    // Deleting the user's preset leaves the model's curve.
    facade->borrar(mio.id);
    EXPECT_EQ(almacen->audifonos().size(), 1u);
}

}  // namespace
}  // namespace zunar::pruebas
